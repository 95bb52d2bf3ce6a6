// GS1 Digital Link URIs read into element strings, so that the AI dictionary's checks run
// on them as on bracketed input; the URI's own rules (scheme, key, the qualifiers' order,
// what the query may hold) are checked here.
#include "DigitalLink.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "DataError.h"

namespace quorvel {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool AllDigits(std::string_view S) { return !S.empty() && std::ranges::all_of(S, IsDigit); }
char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
    return Text.size() >= Prefix.size() &&
           std::ranges::equal(Text.substr(0, Prefix.size()), Prefix, [](char A, char B) { return Lower(A) == B; });
}

int HexValue(char C) {
    if (IsDigit(C)) return C - '0';
    if (Lower(C) >= 'a' && Lower(C) <= 'f') return Lower(C) - 'a' + 10;
    return -1;
}

// RFC 3986 percent-decoding; a '%' without two hexadecimal digits refuses Part.
std::string Decoded(std::string_view Part) {
    std::string Out;
    for (std::size_t I = 0; I < Part.size(); ++I) {
        if (Part[I] != '%') {
            Out += Part[I];
            continue;
        }
        const int High = I + 2 < Part.size() ? HexValue(Part[I + 1]) : -1;
        const int Low = I + 2 < Part.size() ? HexValue(Part[I + 2]) : -1;
        if (High < 0 || Low < 0) throw DataError(MessageId::Gs1PercentEncoding, Part);
        Out += static_cast<char>(High * 16 + Low);
        I += 2;
    }
    return Out;
}

std::vector<std::string_view> Split(std::string_view Text, char At) {
    std::vector<std::string_view> Parts;
    for (std::size_t From = 0;;) {
        const std::size_t End = Text.find(At, From);
        Parts.push_back(Text.substr(From, End - From));
        if (End == std::string_view::npos) return Parts;
        From = End + 1;
    }
}

// A host name or address with an optional port: letters, digits, '-', '.', and the
// brackets and colons of an IPv6 address.
bool ValidAuthority(std::string_view Host) {
    return !Host.empty() && std::ranges::all_of(Host, [](char C) {
        return IsDigit(C) || (Lower(C) >= 'a' && Lower(C) <= 'z') || C == '-' || C == '.' || C == ':' || C == '[' || C == ']';
    });
}

struct UriAi {
    std::string Ai;
    std::string Value;
};

// The qualifier sequences of a key, "22,10,21|235", as lists of AIs.
std::vector<std::vector<std::string_view>> SequencesOf(std::string_view Qualifiers) {
    std::vector<std::vector<std::string_view>> Sequences;
    for (std::string_view Each : Split(Qualifiers, '|')) Sequences.push_back(Each.empty() ? std::vector<std::string_view>{} : Split(Each, ','));
    return Sequences;
}

// The qualifiers given must follow one sequence, each optional, in its order. Throws at the
// first one that no sequence allows where it stands.
void CheckQualifierOrder(const UriAi& Key, std::string_view Qualifiers, const std::vector<UriAi>& Given) {
    const auto Sequences = SequencesOf(Qualifiers);
    std::size_t Furthest = 0;  // the most qualifiers any one sequence takes in order
    for (const auto& Sequence : Sequences) {
        std::size_t Taken = 0, At = 0;
        while (Taken < Given.size()) {
            const auto Found = std::find(Sequence.begin() + static_cast<std::ptrdiff_t>(At), Sequence.end(), Given[Taken].Ai);
            if (Found == Sequence.end()) break;
            At = static_cast<std::size_t>(Found - Sequence.begin()) + 1;
            ++Taken;
        }
        if (Taken == Given.size()) return;
        Furthest = std::max(Furthest, Taken);
    }
    const UriAi& Wrong = Given[Furthest];
    const std::string Part = "/" + Wrong.Ai + "/" + Wrong.Value;
    if (Qualifiers.empty()) throw EngineError(MessageId::Gs1DigitalLinkQualifier, Part);
    // The sequences as paths, "/22/10/21 | /235": the same figure in both languages.
    std::string Allowed;
    for (const auto& Sequence : Sequences) {
        Allowed += Allowed.empty() ? "" : " | ";
        for (std::string_view Ai : Sequence) {
            Allowed += '/';
            Allowed += Ai;
        }
    }
    throw DataError(MessageId::Gs1DigitalLinkQualifier, Part, {Key.Ai, Allowed});
}

// The AIs' values go into brackets for ParseGs1: a bracket in a value is a character no
// AI takes, said as such rather than as a misplaced bracket.
void CheckNoBrackets(const UriAi& Each) {
    const std::size_t At = Each.Value.find_first_of("[]");
    if (At != std::string::npos)
        throw DataError(MessageId::Gs1BadCharacter, BracketedElement(Each.Ai, Each.Value), {ByteFigure(Each.Value[At]), "CSET 82"});
}

// The short names of keys and qualifiers that early Digital Link URIs used in place of the
// AIs; the standard has since withdrawn them, so a URI made now writes the AI.
struct ShortName {
    std::string_view Name;
    std::string_view Ai;
};
constexpr std::array<ShortName, 20> ShortNames{{
    {"gtin", "01"},   {"itip", "8006"},  {"gmn", "8013"},   {"sscc", "00"},   {"gln", "414"},
    {"party", "417"}, {"gsrnp", "8017"}, {"gsrn", "8018"},  {"gdti", "253"},  {"ginc", "401"},
    {"gsin", "402"},  {"grai", "8003"},  {"giai", "8004"},  {"cpid", "8010"}, {"gcn", "255"},
    {"cpv", "22"},    {"lot", "10"},     {"ser", "21"},     {"glnx", "254"},  {"cpsn", "8011"},
}};

// Refuses Segment when it is one of the withdrawn short names, naming the AI to write.
void RefuseShortName(std::string_view Segment) {
    const auto Found = std::ranges::find_if(ShortNames, [&](const ShortName& Each) {
        return Each.Name.size() == Segment.size() &&
               std::ranges::equal(Each.Name, Segment, [](char A, char B) { return A == Lower(B); });
    });
    if (Found != ShortNames.end())
        throw DataError(MessageId::Gs1DigitalLinkShortName, "/" + std::string(Segment) + "/", {std::string(Found->Ai)});
}

}  // namespace

bool IsDigitalLinkUri(std::string_view Data) {
    return StartsWithNoCase(Data, "http://") || StartsWithNoCase(Data, "https://");
}

Gs1Message ParseDigitalLink(std::string_view Uri, const Gs1Options& Options) {
    if (!IsDigitalLinkUri(Uri)) throw EngineError(MessageId::Gs1DigitalLinkUri, Uri);
    std::string_view Rest = Uri.substr(Uri.find("//") + 2);
    // The fragment is the browser's: no AI lives there.
    Rest = Rest.substr(0, Rest.find('#'));
    const std::size_t PathStart = Rest.find_first_of("/?");
    const std::string_view Host = Rest.substr(0, PathStart);
    if (!ValidAuthority(Host)) throw EngineError(MessageId::Gs1DigitalLinkUri, Uri);
    Rest = PathStart == std::string_view::npos ? std::string_view{} : Rest.substr(PathStart);
    const std::size_t QueryStart = Rest.find('?');
    const std::string_view Path = Rest.substr(0, QueryStart);
    const std::string_view Query = QueryStart == std::string_view::npos ? std::string_view{} : Rest.substr(QueryStart + 1);

    // The key is the first segment that names one; what stands before it is the resolver's.
    std::vector<std::string_view> Segments = Path.empty() ? std::vector<std::string_view>{} : Split(Path.substr(1), '/');
    if (!Segments.empty() && Segments.back().empty()) Segments.pop_back();  // a trailing '/'
    const auto KeyAt = std::ranges::find_if(Segments, [](std::string_view S) { return DigitalLinkQualifiers(S).has_value(); });
    if (KeyAt == Segments.end()) std::ranges::for_each(Segments, RefuseShortName);
    if (KeyAt == Segments.end()) throw EngineError(MessageId::Gs1DigitalLinkNoKey, Path.empty() ? Uri : Path);
    std::vector<UriAi> PathAis;
    for (auto It = KeyAt; It != Segments.end(); It += 2) {
        if (It + 1 == Segments.end() || (It + 1)->empty())
            throw EngineError(MessageId::Gs1DigitalLinkNoValue, "/" + std::string(*It));
        if (!AllDigits(*It)) RefuseShortName(*It);
        if (!AllDigits(*It)) throw DataError(MessageId::Gs1UnknownAi, BracketedElement(*It));
        PathAis.push_back({std::string(*It), Decoded(*(It + 1))});
    }
    const UriAi& Key = PathAis.front();
    const std::string_view Qualifiers = *DigitalLinkQualifiers(Key.Ai);
    CheckQualifierOrder(Key, Qualifiers, {PathAis.begin() + 1, PathAis.end()});

    std::vector<UriAi> QueryAis;
    const auto Sequences = SequencesOf(Qualifiers);
    for (std::string_view Parameter : Query.empty() ? std::vector<std::string_view>{} : Split(Query, '&')) {
        const std::size_t Equals = Parameter.find('=');
        const std::string_view Name = Parameter.substr(0, Equals);
        if (!AllDigits(Name)) continue;  // linkType and the like: for the resolver
        if (Equals == std::string_view::npos || Equals + 1 == Parameter.size())
            throw EngineError(MessageId::Gs1DigitalLinkNoValue, Parameter);
        const bool InPath = Name == Key.Ai || std::ranges::any_of(Sequences, [&](const auto& Sequence) {
                                return std::ranges::find(Sequence, Name) != Sequence.end();
                            });
        if (InPath) throw DataError(MessageId::Gs1DigitalLinkInQuery, Parameter, {Key.Ai});
        QueryAis.push_back({std::string(Name), Decoded(Parameter.substr(Equals + 1))});
    }

    std::string Bracketed;
    for (const auto* List : {&PathAis, &QueryAis})
        for (const UriAi& Each : *List) {
            CheckNoBrackets(Each);
            Bracketed += BracketedElement(Each.Ai, Each.Value, '[', ']');
        }
    return ParseGs1(Bracketed, Options);
}

Gs1MatrixData Gs1MatrixDataOf(std::string_view Data, const Gs1Options& Options) {
    if (IsDigitalLinkUri(Data)) {
        // A URI is stored as it is, without FNC1: scanners hand it on as text.
        return {std::string(Data), MatrixInput::Bytes, ParseDigitalLink(Data, Options).Text};
    }
    Gs1Message Message = ParseGs1(Data, Options);
    return {std::move(Message.ElementString), MatrixInput::Gs1, std::move(Message.Text)};
}

}  // namespace quorvel
