// GS1 element strings (GS1 General Specifications): Application Identifiers in brackets
// and their data, checked against the GS1 Barcode Syntax Dictionary, then laid out for
// GS1-128 with FNC1 in first place and as the separator after every element whose length
// is not predefined.
#include "Gs1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "BarDef.h"
#include "Code128Auto.h"
#include "DataError.h"

namespace quorvel {

namespace {

/// The character set of a component: N digits, X CSET 82, Y CSET 39, Z CSET 64.
enum class Gs1Set : std::uint8_t { N, X, Y, Z };
enum class Gs1Lint : std::uint8_t;  // defined by the generated table

struct Gs1Component {
    Gs1Set Set;
    std::uint8_t Min;
    std::uint8_t Max;
    bool Optional;
    std::array<Gs1Lint, 3> Lints;
};

struct Gs1AiRow {
    std::string_view Ai;
    bool Predefined;
    std::uint8_t ComponentCount;
    std::array<Gs1Component, 5> Components;
    std::string_view Requires;  // kept for reference: not checked (see the README)
    std::string_view Excludes;
    bool DigitalLinkKey;                   // a primary key of GS1 Digital Link URIs
    std::string_view DigitalLinkQualifiers;  // its qualifier sequences, "22,10,21|235"
    std::string_view Title;
};

#include "gs1_ai_table.inc"
#include "iso_codes_table.inc"

// The GS1 character sets (GS1 General Specifications, Figures 7.11-1, 7.11-2, 7.11-3), in
// their order: a character's place in CSET 82 is its value in the GMN check pair.
constexpr std::string_view Cset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Cset39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Cset64 = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
static_assert(Cset82.size() == 82 && Cset39.size() == 39 && Cset64.size() == 64);
static_assert(std::ranges::is_sorted(Cset82) && std::ranges::is_sorted(Cset39) && std::ranges::is_sorted(Cset64));
static_assert(std::ranges::all_of(Cset39, [](char C) { return C == '#' || Cset82.find(C) != std::string_view::npos; }));

// GMN check characters (GS1 General Specifications, 7.9.5): the weights are the first
// primes, the largest on the leftmost character; the sum modulo 1021 gives two characters
// of this alphabet, 32 each.
constexpr std::string_view CheckPairAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::array<int, 23> Primes{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
static_assert(CheckPairAlphabet.size() == 32);

// GS1-128 carries at most 48 data characters (GS1 General Specifications, GS1-128 symbol).
constexpr std::size_t Gs1_128MaxCharacters = 48;

constexpr bool IsDigit(char C) { return C >= '0' && C <= '9'; }
constexpr bool AllDigits(std::string_view S) { return std::ranges::all_of(S, IsDigit); }

constexpr std::size_t LintCount(const Gs1Component& C) {
    return static_cast<std::size_t>(std::ranges::count_if(C.Lints, [](Gs1Lint L) { return L != Gs1Lint::None; }));
}

constexpr std::span<const Gs1Component> ComponentsOf(const Gs1AiRow& Row) {
    return std::span<const Gs1Component>(Row.Components.data(), Row.ComponentCount);
}

// The checks that read a component as a number only sit on numeric components.
constexpr bool IsNumericLint(Gs1Lint L) {
    switch (L) {
    case Gs1Lint::Csum: case Gs1Lint::Yymmd0: case Gs1Lint::Yymmdd: case Gs1Lint::Yyyymmdd:
    case Gs1Lint::Hhmi: case Gs1Lint::Hh: case Gs1Lint::Mi: case Gs1Lint::Ss: case Gs1Lint::Nonzero:
    case Gs1Lint::Zero: case Gs1Lint::Yesno: case Gs1Lint::Winding: case Gs1Lint::Iso5218:
    case Gs1Lint::Pieceoftotal: case Gs1Lint::Iso3166: case Gs1Lint::Iso3166999: case Gs1Lint::Iso4217:
    case Gs1Lint::Latitude: case Gs1Lint::Longitude:
        return true;
    default:
        return false;
    }
}

// What the parser and the FNC1 rule rely on, proven for every row of the table.
constexpr bool RowIsWellFormed(const Gs1AiRow& Row) {
    if (Row.Ai.size() < 2 || Row.Ai.size() > 4 || !AllDigits(Row.Ai)) return false;
    if (Row.ComponentCount < 1 || Row.ComponentCount > Row.Components.size()) return false;
    const auto Parts = ComponentsOf(Row);
    std::size_t Total = 0;
    bool OptionalSeen = false;
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        const Gs1Component& C = Parts[I];
        if (C.Min < 1 || C.Min > C.Max) return false;
        if (C.Min != C.Max && I + 1 != Parts.size()) return false;  // only the last may vary
        if (OptionalSeen && !C.Optional) return false;              // no mandatory after optional
        OptionalSeen |= C.Optional;
        // The checks stand first in their array, and numeric checks on digits only.
        for (std::size_t L = 0; L < C.Lints.size(); ++L) {
            if ((C.Lints[L] == Gs1Lint::None) != (L >= LintCount(C))) return false;
            if (IsNumericLint(C.Lints[L]) && C.Set != Gs1Set::N) return false;
        }
        Total += C.Max;
    }
    if (Total > 90) return false;
    // A predefined length is one fixed length.
    if (Row.Predefined && std::ranges::any_of(Parts, [](const Gs1Component& C) { return C.Optional || C.Min != C.Max; }))
        return false;
    return true;
}
static_assert(std::ranges::all_of(Gs1AiTable, RowIsWellFormed));
// In AI order for the binary search, and no AI the start of another (an element string
// read without brackets splits only one way); in sorted order a prefix would sit just
// before a row that starts with it.
static_assert([] {
    for (std::size_t I = 1; I < Gs1AiTable.size(); ++I)
        if (!(Gs1AiTable[I - 1].Ai < Gs1AiTable[I].Ai) || Gs1AiTable[I].Ai.starts_with(Gs1AiTable[I - 1].Ai))
            return false;
    return true;
}());
static_assert(std::ranges::is_sorted(IsoCountryNumeric) && std::ranges::is_sorted(IsoCountryAlpha2) &&
              std::ranges::is_sorted(IsoCurrencyNumeric));

const Gs1AiRow* FindAi(std::string_view Ai) {
    const auto It = std::ranges::lower_bound(Gs1AiTable, Ai, {}, &Gs1AiRow::Ai);
    return It != Gs1AiTable.end() && It->Ai == Ai ? &*It : nullptr;
}

template <std::size_t Size>
bool Listed(const std::array<std::string_view, Size>& Codes, std::string_view Code) {
    return std::ranges::binary_search(Codes, Code);
}

int TwoDigits(std::string_view S, std::size_t At) { return (S[At] - '0') * 10 + (S[At + 1] - '0'); }

int DaysInMonth(int Year, int Month) {
    constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && Leap ? 29 : Days[static_cast<std::size_t>(Month - 1)];
}

// YYMMDD, or YYYYMMDD when FullYear. A two-digit year is 2000-2099 for the leap years:
// GS1 reads it within 49 years back and 50 ahead of today (General Specifications, 7.12),
// where every year divisible by 4 is a leap year until 2100.
bool ValidDate(std::string_view Date, bool FullYear, bool DayZeroAllowed) {
    const int Year = FullYear ? TwoDigits(Date, 0) * 100 + TwoDigits(Date, 2) : 2000 + TwoDigits(Date, 0);
    const std::size_t At = FullYear ? 4 : 2;
    const int Month = TwoDigits(Date, At);
    const int Day = TwoDigits(Date, At + 2);
    if (Month < 1 || Month > 12) return false;
    if (Day == 0) return DayZeroAllowed;  // "00": the day is not given
    return Day <= DaysInMonth(Year, Month);
}

std::string Figure(char C) { return std::string(1, C); }

// ISO 13616: two letters of the country, two check digits, up to 30 letters and digits of
// the account; moved four places round, with letters as 10-35, the number is 1 modulo 97.
bool ValidIban(std::string_view Iban) {
    if (Iban.size() < 5 || Iban.size() > 34) return false;
    const auto Upper = [](char C) { return C >= 'A' && C <= 'Z'; };
    if (!Upper(Iban[0]) || !Upper(Iban[1]) || !IsDigit(Iban[2]) || !IsDigit(Iban[3])) return false;
    int Rest = 0;
    for (std::size_t I = 0; I < Iban.size(); ++I) {
        const char C = Iban[(I + 4) % Iban.size()];
        if (IsDigit(C)) Rest = (Rest * 10 + (C - '0')) % 97;
        else if (Upper(C)) Rest = (Rest * 100 + (C - 'A' + 10)) % 97;
        else return false;
    }
    return Rest == 1;
}

bool IsHex(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }

// "n/m": the n-th of m, neither with a leading zero, 1 <= n <= m.
bool ValidPositionInSequence(std::string_view S) {
    const std::size_t Slash = S.find('/');
    if (Slash == std::string_view::npos) return false;
    const std::string_view Position = S.substr(0, Slash), Count = S.substr(Slash + 1);
    const auto Number = [](std::string_view N) {
        return !N.empty() && N.size() <= 4 && AllDigits(N) && N[0] != '0';
    };
    if (!Number(Position) || !Number(Count)) return false;
    return Position.size() < Count.size() || (Position.size() == Count.size() && Position <= Count);
}

void CheckNotListed(bool Allowed, std::string_view Choices, const std::string& Subject) {
    if (!Allowed) throw DataError(MessageId::Gs1NotListed, Subject, {std::string(Choices)});
}

// One content check of the dictionary on one component. Those left undone return at once
// (see the README for why).
void RunLint(Gs1Lint Lint, std::string_view Part, const std::string& Subject) {
    switch (Lint) {
    case Gs1Lint::None:
        return;
    case Gs1Lint::Csum: {
        const char Expected = Modulo10CheckDigit(Part.substr(0, Part.size() - 1));
        if (Part.back() != Expected) throw DataError(MessageId::WrongCheckDigit, Subject, {Figure(Part.back()), Figure(Expected)});
        return;
    }
    case Gs1Lint::Csumalpha: {
        if (Part.size() < 2) throw DataError(MessageId::Gs1TooShort, Subject, {"2"});
        const std::string_view Body = Part.substr(0, Part.size() - 2);
        if (Body.size() > Primes.size()) throw DataError(MessageId::Gs1TooLong, Subject, {std::to_string(Primes.size() + 2)});
        int Sum = 0;
        for (std::size_t I = 0; I < Body.size(); ++I)
            Sum += static_cast<int>(Cset82.find(Body[I])) * Primes[Body.size() - 1 - I];
        Sum %= 1021;
        const std::string Expected{CheckPairAlphabet[static_cast<std::size_t>(Sum >> 5)],
                                   CheckPairAlphabet[static_cast<std::size_t>(Sum & 31)]};
        if (Part.substr(Part.size() - 2) != Expected)
            throw DataError(MessageId::WrongCheckDigit, Subject, {std::string(Part.substr(Part.size() - 2)), Expected});
        return;
    }
    case Gs1Lint::Yymmd0:
    case Gs1Lint::Yymmdd:
    case Gs1Lint::Yyyymmdd:
        if (!ValidDate(Part, Lint == Gs1Lint::Yyyymmdd, Lint == Gs1Lint::Yymmd0)) throw DataError(MessageId::Gs1Date, Subject);
        return;
    case Gs1Lint::Hhmi:
        if (TwoDigits(Part, 0) > 23 || TwoDigits(Part, 2) > 59) throw DataError(MessageId::Gs1Time, Subject);
        return;
    case Gs1Lint::Hh:
        if (TwoDigits(Part, 0) > 23) throw DataError(MessageId::Gs1Time, Subject);
        return;
    case Gs1Lint::Mi:
    case Gs1Lint::Ss:
        if (TwoDigits(Part, 0) > 59) throw DataError(MessageId::Gs1Time, Subject);
        return;
    case Gs1Lint::Nonzero:
        if (std::ranges::all_of(Part, [](char C) { return C == '0'; })) throw DataError(MessageId::Gs1AllZeros, Subject);
        return;
    case Gs1Lint::Zero:
        if (Part != "0") throw DataError(MessageId::Gs1NotZero, Subject);
        return;
    case Gs1Lint::Yesno:
        CheckNotListed(Part == "0" || Part == "1", "0, 1", Subject);
        return;
    case Gs1Lint::Winding:  // face out, face in, undetermined
        CheckNotListed(Part == "0" || Part == "1" || Part == "9", "0, 1, 9", Subject);
        return;
    case Gs1Lint::Iso5218:  // not known, male, female, not applicable
        CheckNotListed(Part == "0" || Part == "1" || Part == "2" || Part == "9", "0, 1, 2, 9", Subject);
        return;
    case Gs1Lint::Hyphen:
        CheckNotListed(std::ranges::all_of(Part, [](char C) { return C == '-'; }), "-", Subject);
        return;
    case Gs1Lint::Pieceoftotal: {
        const std::size_t Half = Part.size() / 2;
        const std::string_view Piece = Part.substr(0, Half), Total = Part.substr(Half);
        const auto Zero = [](std::string_view N) { return std::ranges::all_of(N, [](char C) { return C == '0'; }); };
        if (Part.size() % 2 != 0 || Zero(Piece) || Zero(Total) || Piece > Total)
            throw DataError(MessageId::Gs1PieceOfTotal, Subject);
        return;
    }
    case Gs1Lint::Iso3166:
        if (!Listed(IsoCountryNumeric, Part)) throw DataError(MessageId::Gs1Country, Subject);
        return;
    case Gs1Lint::Iso3166999:
        if (Part != "999" && !Listed(IsoCountryNumeric, Part)) throw DataError(MessageId::Gs1Country, Subject);
        return;
    case Gs1Lint::Iso3166alpha2:
        if (!Listed(IsoCountryAlpha2, Part)) throw DataError(MessageId::Gs1Country, Subject);
        return;
    case Gs1Lint::Iso4217:
        if (!Listed(IsoCurrencyNumeric, Part)) throw DataError(MessageId::Gs1Currency, Subject);
        return;
    case Gs1Lint::Latitude:
    case Gs1Lint::Longitude: {
        // Ten digits: degrees plus 90 (or 180) in units of 10^-7 degrees.
        const std::string_view Max = Lint == Gs1Lint::Latitude ? "1800000000" : "3600000000";
        if (Part.size() != Max.size() || Part > Max) throw DataError(MessageId::Gs1Coordinate, Subject, {std::string(Max)});
        return;
    }
    case Gs1Lint::Iban:
        if (!ValidIban(Part)) throw DataError(MessageId::Gs1Iban, Subject);
        return;
    case Gs1Lint::Pcenc:
        for (std::size_t I = 0; I < Part.size(); ++I)
            if (Part[I] == '%' && (I + 2 >= Part.size() || !IsHex(Part[I + 1]) || !IsHex(Part[I + 2])))
                throw DataError(MessageId::Gs1PercentEncoding, Subject);
        return;
    case Gs1Lint::Hasnondigit:
        if (AllDigits(Part)) throw DataError(MessageId::Gs1NeedsNonDigit, Subject);
        return;
    case Gs1Lint::Nozeroprefix:
        if (Part.size() > 1 && Part[0] == '0') throw DataError(MessageId::Gs1ZeroPrefix, Subject);
        return;
    case Gs1Lint::Importeridx:  // one character of the URI-safe base 64 set
        for (char C : Part)
            if (Cset64.find(C) == std::string_view::npos)
                throw DataError(MessageId::Gs1BadCharacter, Subject, {ByteFigure(C), "CSET 64"});
        return;
    case Gs1Lint::Posinseqslash:
        if (!ValidPositionInSequence(Part)) throw DataError(MessageId::Gs1Sequence, Subject);
        return;
    // Left undone: the GS1 Company Prefix checks need GS1's prefix allocation lists, and
    // the code lists of media and package types and the coupon formats are not in the
    // dictionary.
    case Gs1Lint::Gcppos1:
    case Gs1Lint::Gcppos2:
    case Gs1Lint::Mediatype:
    case Gs1Lint::Packagetype:
    case Gs1Lint::Couponcode:
    case Gs1Lint::Couponposoffer:
        return;
    }
}

std::string_view SetName(Gs1Set Set) {
    switch (Set) {
    case Gs1Set::N: return "0-9";
    case Gs1Set::X: return "CSET 82";
    case Gs1Set::Y: return "CSET 39";
    case Gs1Set::Z: return "CSET 64";
    }
    return "";
}

void CheckCharacters(Gs1Set Set, std::string_view Part, bool LastOfElement, const std::string& Subject) {
    for (std::size_t I = 0; I < Part.size(); ++I) {
        const char C = Part[I];
        bool Allowed = false;
        switch (Set) {
        case Gs1Set::N: Allowed = IsDigit(C); break;
        case Gs1Set::X: Allowed = Cset82.find(C) != std::string_view::npos; break;
        case Gs1Set::Y: Allowed = Cset39.find(C) != std::string_view::npos; break;
        case Gs1Set::Z:
            // Base 64 may end in up to two '=' of padding.
            Allowed = Cset64.find(C) != std::string_view::npos ||
                      (C == '=' && LastOfElement && Part.size() - I <= 2 &&
                       Part.find_first_not_of('=', I) == std::string_view::npos);
            break;
        }
        if (!Allowed) throw DataError(MessageId::Gs1BadCharacter, Subject, {ByteFigure(C), std::string(SetName(Set))});
    }
}

struct ParsedElement {
    const Gs1AiRow* Row;
    Gs1Element Element;
    std::string Subject;  // "(17)250231"
    // Where the data of each component given starts in the value, and its length.
    std::array<std::pair<std::size_t, std::size_t>, 5> Parts{};
    std::size_t PartCount = 0;

    std::string_view Part(std::size_t I) const {
        return std::string_view(Element.Value).substr(Parts[I].first, Parts[I].second);
    }
};

// The length and character set of every component: the syntax, always checked.
void SplitComponents(ParsedElement& E) {
    const auto Components = ComponentsOf(*E.Row);
    std::size_t Min = 0, Max = 0;
    for (const Gs1Component& C : Components) {
        Min += C.Optional ? 0 : C.Min;
        Max += C.Max;
    }
    const std::size_t Length = E.Element.Value.size();
    std::size_t At = 0;
    for (std::size_t I = 0; I < Components.size(); ++I) {
        const Gs1Component& C = Components[I];
        if (At == Length && C.Optional) break;
        if (Length - At < C.Min) {
            // "at least 1 characters" says nothing that "too short" does not.
            if (Min <= 1) throw DataError(MessageId::Gs1TooShort, E.Subject);
            throw DataError(MessageId::Gs1TooShort, E.Subject, {std::to_string(Min)});
        }
        const std::size_t Take = std::min<std::size_t>(Length - At, C.Max);
        E.Parts[E.PartCount++] = {At, Take};
        At += Take;
    }
    if (At != Length) throw DataError(MessageId::Gs1TooLong, E.Subject, {std::to_string(Max)});
    for (std::size_t I = 0; I < E.PartCount; ++I)
        CheckCharacters(Components[I].Set, E.Part(I), I + 1 == E.PartCount, E.Subject);
}

bool MatchesPattern(std::string_view Pattern, std::string_view Ai) {
    if (Pattern.size() != Ai.size()) return false;
    for (std::size_t I = 0; I < Pattern.size(); ++I)
        if (Pattern[I] != Ai[I] && !(Pattern[I] == 'n' && IsDigit(Ai[I]))) return false;
    return true;
}

// Whether Row's ex= attribute names Ai: a comma or blank separated list of AIs and
// patterns, 'n' standing for any digit.
bool Excludes(const Gs1AiRow& Row, std::string_view Ai) {
    std::string_view Rest = Row.Excludes;
    while (!Rest.empty()) {
        const std::size_t End = Rest.find_first_of(", ");
        if (MatchesPattern(Rest.substr(0, End), Ai)) return true;
        Rest = End == std::string_view::npos ? std::string_view{} : Rest.substr(End + 1);
    }
    return false;
}

void CheckContent(const std::vector<ParsedElement>& Elements) {
    for (const ParsedElement& E : Elements) {
        const auto Components = ComponentsOf(*E.Row);
        for (std::size_t I = 0; I < E.PartCount; ++I)
            for (Gs1Lint Lint : Components[I].Lints) RunLint(Lint, E.Part(I), E.Subject);
    }
    // Pairs within one symbol: an AI given twice must say the same; an AI that excludes
    // another may not stand beside it ("an AI is not exclusive of itself").
    for (std::size_t I = 0; I < Elements.size(); ++I)
        for (std::size_t J = 0; J < I; ++J) {
            const ParsedElement& Later = Elements[I];
            const ParsedElement& Earlier = Elements[J];
            if (Later.Element.Ai == Earlier.Element.Ai) {
                if (Later.Element.Value != Earlier.Element.Value) throw DataError(MessageId::Gs1Duplicate, Later.Subject);
                continue;
            }
            if (Excludes(*Later.Row, Earlier.Element.Ai) || Excludes(*Earlier.Row, Later.Element.Ai))
                throw DataError(MessageId::Gs1Excluded, Later.Subject, {Earlier.Element.Ai});
        }
}

}  // namespace

Gs1Message ParseGs1(std::string_view Input, const Gs1Options& Options) {
    if (Input.empty()) throw EngineError(MessageId::EmptyData);
    if (Input[0] == '\x1D') throw DataError(MessageId::Gs1Fnc1Misplaced, Input);
    const char Open = Input[0];
    if (Open != '(' && Open != '[') throw DataError(MessageId::Gs1MissingBracket, Input);
    const char Close = Open == '(' ? ')' : ']';

    std::vector<ParsedElement> Elements;
    std::size_t Pos = 0;
    while (Pos < Input.size()) {
        const std::size_t AiEnd = Input.find(Close, Pos + 1);
        const std::size_t NextOpen = Input.find(Open, Pos + 1);
        if (AiEnd == std::string_view::npos || NextOpen < AiEnd)
            throw DataError(MessageId::Gs1MissingBracket, Input.substr(Pos, NextOpen - Pos));
        const std::string_view Ai = Input.substr(Pos + 1, AiEnd - Pos - 1);
        const std::size_t ValueEnd = std::min(Input.find(Open, AiEnd + 1), Input.size());
        const std::string_view Value = Input.substr(AiEnd + 1, ValueEnd - AiEnd - 1);

        ParsedElement E{};
        E.Subject = "(" + std::string(Ai) + ")" + std::string(Value);
        E.Row = AllDigits(Ai) ? FindAi(Ai) : nullptr;
        if (!E.Row) throw DataError(MessageId::Gs1UnknownAi, "(" + std::string(Ai) + ")");
        if (Value.find('\x1D') != std::string_view::npos) throw DataError(MessageId::Gs1Fnc1Misplaced, E.Subject);
        if (Value.find(Close) != std::string_view::npos) throw DataError(MessageId::Gs1BracketInData, E.Subject);
        E.Element = {std::string(Ai), std::string(Value), E.Row->Predefined};
        SplitComponents(E);
        Elements.push_back(std::move(E));
        Pos = ValueEnd;
    }

    Gs1Message Message;
    for (std::size_t I = 0; I < Elements.size(); ++I) {
        const Gs1Element& E = Elements[I].Element;
        Message.Text += Elements[I].Subject;
        Message.ElementString += E.Ai;
        Message.ElementString += E.Value;
        if (!E.PredefinedLength && I + 1 < Elements.size()) Message.ElementString += '\x1D';
        Message.Elements.push_back(E);
    }
    if (!Options.NoContentChecks) CheckContent(Elements);
    return Message;
}

std::optional<std::string_view> DigitalLinkQualifiers(std::string_view Ai) {
    const Gs1AiRow* Row = AllDigits(Ai) ? FindAi(Ai) : nullptr;
    if (!Row || !Row->DigitalLinkKey) return std::nullopt;
    return Row->DigitalLinkQualifiers;
}

std::string EncodeGs1_128(std::string_view Input, const Gs1Options& Options, std::string& Text) {
    const Gs1Message Message = ParseGs1(Input, Options);
    // The limit is GS1-128's own: 2-D symbols carry far more.
    if (!Options.NoContentChecks && Message.ElementString.size() > Gs1_128MaxCharacters)
        throw EngineError(MessageId::Gs1SymbolTooLong, Message.Text);
    std::vector<int> Code128Input{Code128Fnc1};
    for (char C : Message.ElementString)
        Code128Input.push_back(C == '\x1D' ? Code128Fnc1 : static_cast<int>(static_cast<unsigned char>(C)));
    const std::string Pattern = Code128PatternOf(Code128ShortestValues(std::span<const int>(Code128Input)));
    Text = Message.Text;
    return Pattern;
}

// The catalogue's uniform entry.
namespace encoders {

std::string Gs1_128(TBarType, const std::string& Data, TCheckSum, std::string& Text, const SymbologyOptions& Options) {
    const auto* Asked = std::get_if<Gs1Options>(&Options);
    return EncodeGs1_128(Data, Asked ? *Asked : Gs1Options{}, Text);
}

}  // namespace encoders

}  // namespace quorvel
