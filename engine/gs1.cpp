// GS1 element strings (GS1 General Specifications): Application Identifiers in brackets
// and their data, checked against the GS1 Barcode Syntax Dictionary (its components, their
// content checks, and the AIs that must or must not come together), then laid out for
// GS1-128 with FNC1 in first place and as the separator after every element whose length
// is not predefined.
#include "Gs1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "BarDef.h"
#include "Code128Auto.h"
#include "DataError.h"
#include "TextPool.h"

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

// A row as the generated table writes it. These exist only while compiling: the program
// keeps them packed (Gs1AiRow), its strings in one array (TextPool.h).
struct Gs1AiSource {
    std::string_view Ai;
    bool Predefined;
    std::uint8_t ComponentCount;
    std::array<Gs1Component, 5> Components;
    // The dictionary's req= and ex= attributes. Requires: clauses separated by blanks (each
    // must be met), each a comma list of alternatives, each AIs joined by '+' that must all
    // be there. Excludes: AIs separated by commas or blanks. 'n' in an AI is any digit.
    std::string_view Requires;
    std::string_view Excludes;
    bool DigitalLinkKey;                   // a primary key of GS1 Digital Link URIs
    std::string_view DigitalLinkQualifiers;  // its qualifier sequences, "22,10,21|235"
    std::string_view Title;
};

#include "gs1_ai_table.inc"

/// A row of the dictionary as the program keeps it: Gs1AiSource with its strings in Gs1Texts.
struct Gs1AiRow {
    TextPlace AiText;
    bool Predefined;
    std::uint8_t ComponentCount;
    std::array<Gs1Component, 5> Components;
    TextPlace RequiresText;
    TextPlace ExcludesText;
    bool DigitalLinkKey;
    TextPlace DigitalLinkQualifiersText;
    TextPlace TitleText;

    constexpr std::string_view Ai() const;
    constexpr std::string_view Requires() const;
    constexpr std::string_view Excludes() const;
    constexpr std::string_view DigitalLinkQualifiers() const;
    constexpr std::string_view Title() const;
};

template <std::size_t TextSize>
struct PackedGs1Table {
    TextPool<TextSize> Texts;
    std::array<Gs1AiRow, Gs1AiSources().size()> Rows;
};

template <std::size_t TextSize>
constexpr PackedGs1Table<TextSize> PackGs1Table() {
    PackedGs1Table<TextSize> Table{};
    const auto Sources = Gs1AiSources();
    for (std::size_t I = 0; I < Sources.size(); ++I) {
        const Gs1AiSource& S = Sources[I];
        auto& Texts = Table.Texts;
        Table.Rows[I] = {Texts.Add(S.Ai), S.Predefined, S.ComponentCount, S.Components, Texts.Add(S.Requires),
                         Texts.Add(S.Excludes), S.DigitalLinkKey, Texts.Add(S.DigitalLinkQualifiers), Texts.Add(S.Title)};
    }
    return Table;
}

// Packed once with room for every string, to learn the size of the shared ones.
constexpr std::size_t Gs1TextSize = PackGs1Table<[] {
    std::size_t Size = 0;
    for (const Gs1AiSource& S : Gs1AiSources())
        Size += S.Ai.size() + S.Requires.size() + S.Excludes.size() + S.DigitalLinkQualifiers.size() + S.Title.size();
    return Size;
}()>().Texts.Used;
constexpr PackedGs1Table<Gs1TextSize> Gs1Packed = PackGs1Table<Gs1TextSize>();
constexpr const auto& Gs1AiTable = Gs1Packed.Rows;

constexpr std::string_view Gs1AiRow::Ai() const { return Gs1Packed.Texts[AiText]; }
constexpr std::string_view Gs1AiRow::Requires() const { return Gs1Packed.Texts[RequiresText]; }
constexpr std::string_view Gs1AiRow::Excludes() const { return Gs1Packed.Texts[ExcludesText]; }
constexpr std::string_view Gs1AiRow::DigitalLinkQualifiers() const { return Gs1Packed.Texts[DigitalLinkQualifiersText]; }
constexpr std::string_view Gs1AiRow::Title() const { return Gs1Packed.Texts[TitleText]; }
static_assert([] {
    const auto Sources = Gs1AiSources();
    for (std::size_t I = 0; I < Sources.size(); ++I) {
        const Gs1AiRow& Row = Gs1AiTable[I];
        const Gs1AiSource& S = Sources[I];
        if (Row.Ai() != S.Ai || Row.Requires() != S.Requires || Row.Excludes() != S.Excludes ||
            Row.DigitalLinkQualifiers() != S.DigitalLinkQualifiers || Row.Title() != S.Title)
            return false;
    }
    return true;
}(), "every row packed keeps its strings");

// An ISO code kept in its row, not pointed to: a table of them holds no pointer either.
template <std::size_t Size>
struct IsoCode {
    std::array<char, Size> Chars;
    consteval IsoCode(const char (&Code)[Size + 1]) : Chars{} { std::ranges::copy_n(Code, Size, Chars.begin()); }
    constexpr std::string_view View() const { return {Chars.data(), Size}; }
    friend constexpr auto operator<=>(const IsoCode&, const IsoCode&) = default;
};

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

// Visit on every piece of Text between Separators, none for empty Text; false as soon as
// Visit says so.
template <class Visitor>
constexpr bool EachPiece(std::string_view Text, char Separator, Visitor&& Visit) {
    while (!Text.empty()) {
        const std::size_t End = Text.find(Separator);
        if (!Visit(Text.substr(0, End))) return false;
        if (End == std::string_view::npos) break;
        Text.remove_prefix(End + 1);
    }
    return true;
}

// An AI of the dictionary's attributes: its digits, 'n' standing for any digit.
constexpr bool MatchesPattern(std::string_view Pattern, std::string_view Ai) {
    if (Pattern.size() != Ai.size()) return false;
    for (std::size_t I = 0; I < Pattern.size(); ++I)
        if (Pattern[I] != Ai[I] && !(Pattern[I] == 'n' && IsDigit(Ai[I]))) return false;
    return true;
}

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
    case Gs1Lint::Latitude: case Gs1Lint::Longitude: case Gs1Lint::Mediatype:
        return true;
    default:
        return false;
    }
}

// What the parser and the FNC1 rule rely on, proven for every row of the table.
constexpr bool RowIsWellFormed(const Gs1AiRow& Row) {
    if (Row.Ai().size() < 2 || Row.Ai().size() > 4 || !AllDigits(Row.Ai())) return false;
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
        if (!(Gs1AiTable[I - 1].Ai() < Gs1AiTable[I].Ai()) || Gs1AiTable[I].Ai().starts_with(Gs1AiTable[I - 1].Ai()))
            return false;
    return true;
}());
static_assert(std::ranges::is_sorted(IsoCountryNumeric) && std::ranges::is_sorted(IsoCountryAlpha2) &&
              std::ranges::is_sorted(IsoCurrencyNumeric));

// Every AI or pattern that an attribute names is in the table, so that an association can
// be met and a message names only AIs that exist.
constexpr bool NamesKnownAis(std::string_view Pattern) {
    if (Pattern.size() < 2 || Pattern.size() > 4) return false;
    if (!std::ranges::all_of(Pattern, [](char C) { return IsDigit(C) || C == 'n'; })) return false;
    // The rows that can match start with the digits before the first 'n'.
    const std::string_view Digits = Pattern.substr(0, Pattern.find('n'));
    for (auto It = std::ranges::lower_bound(Gs1AiTable, Digits, {}, &Gs1AiRow::Ai);
         It != Gs1AiTable.end() && It->Ai().starts_with(Digits); ++It)
        if (MatchesPattern(Pattern, It->Ai())) return true;
    return false;
}
constexpr bool AttributesAreWellFormed(const Gs1AiRow& Row) {
    const auto Members = [](std::string_view Group) { return !Group.empty() && EachPiece(Group, '+', NamesKnownAis); };
    const auto Clause = [&Members](std::string_view Groups) { return !Groups.empty() && EachPiece(Groups, ',', Members); };
    const auto Excluded = [](std::string_view List) { return EachPiece(List, ',', NamesKnownAis); };
    return EachPiece(Row.Requires(), ' ', Clause) && EachPiece(Row.Excludes(), ' ', Excluded);
}
// The rows of a range ("3100-3105") share their attributes: each is proven once.
static_assert([] {
    for (std::size_t I = 0; I < Gs1AiTable.size(); ++I) {
        const Gs1AiRow& Row = Gs1AiTable[I];
        const bool AsBefore = I > 0 && Row.Requires() == Gs1AiTable[I - 1].Requires() && Row.Excludes() == Gs1AiTable[I - 1].Excludes();
        if (!AsBefore && !AttributesAreWellFormed(Row)) return false;
    }
    return true;
}());

// An AI of 2-4 characters as one number: its characters from the most significant byte,
// zeros after the last. Characters above zero keep their order that way, so the keys of the
// table's rows are as sorted as their AIs, and a lookup compares numbers, not strings.
constexpr std::uint32_t AiKey(std::string_view Ai) {
    std::uint32_t Key = 0;
    for (std::size_t I = 0; I < 4; ++I) Key = Key << 8 | (I < Ai.size() ? static_cast<std::uint8_t>(Ai[I]) : 0U);
    return Key;
}
constexpr int TwoDigits(std::string_view S, std::size_t At) { return (S[At] - '0') * 10 + (S[At + 1] - '0'); }
constexpr auto Gs1AiKeys = [] {
    std::array<std::uint32_t, Gs1AiTable.size()> Keys{};
    for (std::size_t I = 0; I < Keys.size(); ++I) Keys[I] = AiKey(Gs1AiTable[I].Ai());
    return Keys;
}();
static_assert(std::ranges::adjacent_find(Gs1AiKeys, std::greater_equal<>{}) == Gs1AiKeys.end(), "one key per row, rising");

// Where the rows of each first two digits start (and, one further, end): a look-up
// searches only the rows that share an AI's first two digits, few but for the measures.
constexpr auto RowsByFirstDigits = [] {
    std::array<std::uint16_t, 101> Starts{};
    for (std::size_t Digits = 0, Row = 0; Digits <= 100; ++Digits) {
        while (Row < Gs1AiTable.size() && static_cast<std::size_t>(TwoDigits(Gs1AiTable[Row].Ai(), 0)) < Digits) ++Row;
        Starts[Digits] = static_cast<std::uint16_t>(Row);
    }
    return Starts;
}();

// The key of an AI as typed, 0 for one that no row has (not 2-4 digits).
std::uint32_t TypedAiKey(std::string_view Ai) { return Ai.size() >= 2 && Ai.size() <= 4 && AllDigits(Ai) ? AiKey(Ai) : 0; }

// The row of the AI whose TypedAiKey is Key.
const Gs1AiRow* FindAi(std::uint32_t Key) {
    if (Key == 0) return nullptr;
    const std::size_t Digits = ((Key >> 24) - '0') * 10 + ((Key >> 16 & 0xFF) - '0');
    const auto Begin = Gs1AiKeys.begin() + RowsByFirstDigits[Digits], End = Gs1AiKeys.begin() + RowsByFirstDigits[Digits + 1];
    const auto It = std::lower_bound(Begin, End, Key);
    return It != End && *It == Key ? &Gs1AiTable[static_cast<std::size_t>(It - Gs1AiKeys.begin())] : nullptr;
}

// The attributes once more, as numbers for the checks that every symbol runs; their text
// still words an error. An AI or pattern they name is a key and a mask for an element's
// AiKey: a digit must be itself, an 'n' any digit (a byte 0x3n), the bytes after its end
// zero; so a match is one AND and compare.
struct AiPattern {
    std::uint32_t Key = 0;
    std::uint32_t Mask = 0;
    constexpr bool Matches(std::uint32_t AiKeyOfElement) const { return (AiKeyOfElement & Mask) == Key; }
};
constexpr AiPattern PatternOf(std::string_view Pattern) {
    AiPattern P;
    for (std::size_t I = 0; I < 4; ++I) {
        const char C = I < Pattern.size() ? Pattern[I] : '\0';
        P.Key = P.Key << 8 | (C == 'n' ? 0x30U : static_cast<std::uint8_t>(C));
        P.Mask = P.Mask << 8 | (C == 'n' ? 0xF0U : 0xFFU);
    }
    return P;
}
static_assert(PatternOf("31nn").Matches(AiKey("3103")) && !PatternOf("31nn").Matches(AiKey("310")) &&
              !PatternOf("31n").Matches(AiKey("3103")) && PatternOf("01").Matches(AiKey("01")) &&
              !PatternOf("01").Matches(AiKey("011")) && !PatternOf("253").Matches(AiKey("25")));

// One AI of an attribute, whether it ends a group ('+') or a clause (' ') of req=, and how
// far it is to the end of its clause (past its last entry).
struct Relation {
    AiPattern Ai;
    std::uint8_t Ends = 0;
    std::uint8_t ToClauseEnd = 0;
};
constexpr std::uint8_t EndsGroup = 1, EndsClause = 2;
struct RelationSpan {
    std::uint16_t At = 0;
    std::uint16_t Size = 0;
};

template <std::size_t Capacity>
struct RelationTable {
    std::array<Relation, Capacity> Entries{};
    std::size_t Used = 0;
    std::array<RelationSpan, Gs1AiTable.size()> Requires{};
    std::array<RelationSpan, Gs1AiTable.size()> Excludes{};

    constexpr std::span<const Relation> operator[](RelationSpan Span) const {
        return std::span<const Relation>(Entries.data() + Span.At, Span.Size);
    }
};

template <std::size_t Capacity>
constexpr RelationTable<Capacity> MakeRelations() {
    RelationTable<Capacity> Table;
    const auto Add = [&Table](std::string_view Ai) {
        if (Table.Used == Capacity) throw "RelationTable: capacity too small";  // stops the compilation
        Table.Entries[Table.Used++] = {PatternOf(Ai), 0, 0};
        return true;
    };
    const auto Mark = [&Table](std::uint8_t Ends) { Table.Entries[Table.Used - 1].Ends |= Ends; };
    const auto SameText = [](TextPlace A, TextPlace B) { return A.At == B.At && A.Size == B.Size; };
    for (std::size_t I = 0; I < Gs1AiTable.size(); ++I) {
        const Gs1AiRow& Row = Gs1AiTable[I];
        // The rows of a range share their attributes' text, and so their relations.
        if (I > 0 && SameText(Row.RequiresText, Gs1AiTable[I - 1].RequiresText)) {
            Table.Requires[I] = Table.Requires[I - 1];
        } else {
            const std::size_t At = Table.Used;
            EachPiece(Row.Requires(), ' ', [&](std::string_view Clause) {
                const std::size_t ClauseAt = Table.Used;
                EachPiece(Clause, ',', [&](std::string_view Group) {
                    EachPiece(Group, '+', Add);
                    Mark(EndsGroup);
                    return true;
                });
                Mark(EndsClause);
                if (Table.Used - ClauseAt > 0xFF) throw "RelationTable: a clause too long";  // stops the compilation
                for (std::size_t K = ClauseAt; K < Table.Used; ++K) Table.Entries[K].ToClauseEnd = static_cast<std::uint8_t>(Table.Used - K);
                return true;
            });
            Table.Requires[I] = {static_cast<std::uint16_t>(At), static_cast<std::uint16_t>(Table.Used - At)};
        }
        if (I > 0 && SameText(Row.ExcludesText, Gs1AiTable[I - 1].ExcludesText)) {
            Table.Excludes[I] = Table.Excludes[I - 1];
        } else {
            const std::size_t At = Table.Used;
            EachPiece(Row.Excludes(), ' ', [&](std::string_view List) { return EachPiece(List, ',', Add); });
            Table.Excludes[I] = {static_cast<std::uint16_t>(At), static_cast<std::uint16_t>(Table.Used - At)};
        }
    }
    return Table;
}

// Made once with room for every AI named, to learn how many are kept.
constexpr std::size_t RelationCount = MakeRelations<[] {
    std::size_t Count = 0;
    for (const Gs1AiRow& Row : Gs1AiTable)
        for (char C : Row.Requires()) Count += C == ',' || C == '+' || C == ' ';
    for (const Gs1AiRow& Row : Gs1AiTable)
        for (char C : Row.Excludes()) Count += C == ',' || C == ' ';
    return Count + 2 * Gs1AiTable.size();
}()>().Used;
constexpr RelationTable<RelationCount> Gs1Relations = MakeRelations<RelationCount>();
static_assert(RelationCount <= 0xFFFF);

// The relations say what the attributes say: written back as text, with ex='s blanks as
// commas, they are the attributes, and each clause's entries count down to its end.
constexpr bool SaysTheSame(std::span<const Relation> List, std::string_view Text, bool Requires) {
    std::size_t At = 0;
    const auto Next = [&](char C) { return At < Text.size() && (Text[At] == C || (!Requires && C == ',' && Text[At] == ' ')) && (++At, true); };
    for (std::size_t I = 0; I < List.size(); ++I) {
        const Relation& R = List[I];
        for (int Byte = 3; Byte >= 0; --Byte) {
            const auto Key = static_cast<char>(R.Ai.Key >> (8 * Byte) & 0xFF), Mask = static_cast<char>(R.Ai.Mask >> (8 * Byte) & 0xFF);
            if (Key == '\0') break;
            if (!Next(Mask == '\xF0' ? 'n' : Key)) return false;
        }
        const bool Last = I + 1 == List.size();
        if (Requires) {
            const char Separator = R.Ends & EndsClause ? ' ' : R.Ends & EndsGroup ? ',' : '+';
            if (!Last && !Next(Separator)) return false;
            if (Last && !(R.Ends & EndsClause)) return false;
            std::size_t End = I;
            while (!(List[End].Ends & EndsClause)) ++End;
            if (R.ToClauseEnd != End + 1 - I) return false;
        } else if (!Last && !Next(',')) {
            return false;
        }
    }
    return At == Text.size();
}
static_assert([] {
    for (std::size_t I = 0; I < Gs1AiTable.size(); ++I)
        if (!SaysTheSame(Gs1Relations[Gs1Relations.Requires[I]], Gs1AiTable[I].Requires(), true) ||
            !SaysTheSame(Gs1Relations[Gs1Relations.Excludes[I]], Gs1AiTable[I].Excludes(), false))
            return false;
    return true;
}(), "every row's relations are its attributes");

template <std::size_t Size, std::size_t Count>
bool Listed(const std::array<IsoCode<Size>, Count>& Codes, std::string_view Code) {
    return std::ranges::binary_search(Codes, Code, {}, &IsoCode<Size>::View);
}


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

// Coupon codes are digits in runs: Fixed, a number of digits (a single one perhaps
// limited to Allowed); Sized, an indicator digit from Allowed and then as many digits as
// it says plus Digits (none after the indicator NoneFollows); Date, YYMMDD (DD 00: no day).
enum class CouponRun : std::uint8_t { Fixed, Sized, Date };

struct CouponItem {
    CouponRun Run;
    std::uint8_t Digits = 0;
    std::string_view Allowed = {};
    char NoneFollows = 0;
};

// The items every code has (Indicator 0), or an optional field opened by its indicator
// digit. Optional fields follow in any order, one perhaps again, as GS1's checks of the
// coupon take them.
struct CouponField {
    char Indicator;
    std::uint8_t ItemCount;
    std::array<CouponItem, 6> Items;
};

using enum CouponRun;

// AI (8110), a coupon (GS1 US, North American Coupon Application Guideline Using GS1
// DataBar Expanded Symbols, the coupon data fields).
constexpr std::array<CouponField, 8> CouponCodeFields{{
    // company prefix (6-12 digits), offer code, save value, primary purchase requirement,
    // its code, family code
    {0, 6, {{{Sized, 6, "0123456"}, {Fixed, 6}, {Sized, 0, "12345"}, {Sized, 0, "12345"}, {Fixed, 1, "0123459"}, {Fixed, 3}}}},
    // second purchase: rules code, requirement, its code, family code, company prefix (9: the first's)
    {'1', 5, {{{Fixed, 1, "0123"}, {Sized, 0, "12345"}, {Fixed, 1, "012349"}, {Fixed, 3}, {Sized, 6, "01234569", '9'}}}},
    // third purchase: requirement, its code, family code, company prefix (9: the first's)
    {'2', 4, {{{Sized, 0, "12345"}, {Fixed, 1, "012349"}, {Fixed, 3}, {Sized, 6, "01234569", '9'}}}},
    {'3', 1, {{{Date}}}},                     // expiration date
    /* 4 */ {'4', 1, {{{Date}}}},             // start date
    {'5', 1, {{{Sized, 6, "0123456789"}}}},   // serial number, 6-15 digits
    {'6', 1, {{{Sized, 6, "1234567"}}}},      // retailer's company prefix or GLN, 7-13 digits
    // save value code, save value applies to item, store coupon flag, don't multiply flag
    {'9', 4, {{{Fixed, 1, "01256"}, {Fixed, 1, "012"}, {Fixed, 1}, {Fixed, 1, "01"}}}},
}};

// AI (8112), a paperless coupon (GS1 General Specifications, AI (8112)): format, the
// funder's company prefix (6-12 digits), offer code, serial number (6-15 digits).
constexpr std::array<CouponField, 1> PaperlessCouponFields{{
    {0, 4, {{{Fixed, 1, "01"}, {Sized, 6, "0123456"}, {Fixed, 6}, {Sized, 6, "0123456789"}}}},
}};

constexpr bool CouponFieldIsWellFormed(const CouponField& F) {
    if (F.ItemCount < 1 || F.ItemCount > F.Items.size()) return false;
    for (std::size_t I = 0; I < F.ItemCount; ++I) {
        const CouponItem& P = F.Items[I];
        if (!std::ranges::all_of(P.Allowed, IsDigit)) return false;
        if (P.Run == Fixed && (P.Digits < 1 || (!P.Allowed.empty() && P.Digits != 1))) return false;
        if (P.Run == Sized && (P.Allowed.empty() || (P.NoneFollows && P.Allowed.find(P.NoneFollows) == std::string_view::npos)))
            return false;
    }
    return true;
}
constexpr bool CouponFieldsAreWellFormed(std::span<const CouponField> Fields) {
    // The items every code has first, then optional fields by rising indicator digits, so
    // that an indicator opens one field.
    if (Fields.empty() || Fields[0].Indicator != 0) return false;
    for (std::size_t I = 1; I < Fields.size(); ++I)
        if (!IsDigit(Fields[I].Indicator) || (I > 1 && Fields[I - 1].Indicator >= Fields[I].Indicator)) return false;
    return std::ranges::all_of(Fields, CouponFieldIsWellFormed);
}
static_assert(CouponFieldsAreWellFormed(CouponCodeFields) && CouponFieldsAreWellFormed(PaperlessCouponFields));

// Reads a field's items from Code at At; false at the first character that breaks them,
// with At there.
bool ReadCouponField(std::string_view Code, std::size_t& At, const CouponField& Field) {
    for (std::size_t I = 0; I < Field.ItemCount; ++I) {
        const CouponItem& P = Field.Items[I];
        if (At >= Code.size()) return false;
        if (!P.Allowed.empty() && P.Allowed.find(Code[At]) == std::string_view::npos) return false;
        std::size_t Digits = P.Run == Date ? 6 : P.Digits;
        if (P.Run == Sized) {
            const char Indicator = Code[At++];
            Digits = Indicator == P.NoneFollows ? 0 : P.Digits + static_cast<std::size_t>(Indicator - '0');
        }
        const std::size_t Start = At;
        for (; At < Start + Digits; ++At)
            if (At >= Code.size() || !IsDigit(Code[At])) return false;
        if (P.Run == Date && !ValidDate(Code.substr(Start, 6), false, true)) {
            At = Start;
            return false;
        }
    }
    return true;
}

void CheckCoupon(std::span<const CouponField> Fields, std::string_view Code, std::string_view Subject) {
    std::size_t At = 0;
    bool Valid = ReadCouponField(Code, At, Fields[0]);
    const std::span<const CouponField> Optional = Fields.subspan(1);
    while (Valid && At < Code.size()) {
        const auto Field = std::ranges::find(Optional, Code[At], &CouponField::Indicator);
        Valid = Field != Optional.end() && ReadCouponField(Code, ++At, *Field);
    }
    if (!Valid) throw DataError(MessageId::Gs1Coupon, Subject, {std::to_string(At + 1)});
}

void CheckNotListed(bool Allowed, std::string_view Choices, std::string_view Subject) {
    if (!Allowed) throw DataError(MessageId::Gs1NotListed, Subject, {std::string(Choices)});
}

// One content check of the dictionary on one component. Those left undone return at once
// (see the README for why).
void RunLint(Gs1Lint Lint, std::string_view Part, std::string_view Subject) {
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
    case Gs1Lint::Gcppos1:
    case Gs1Lint::Gcppos2: {
        // The GS1 Company Prefix starts at the first character, or after the indicator or
        // extension digit. Its length needs GS1's allocation lists; every prefix has at
        // least 4 digits.
        const std::string_view Prefix = Part.substr(Lint == Gs1Lint::Gcppos2 ? 1 : 0);
        if (Prefix.size() < 4 || !AllDigits(Prefix.substr(0, 4))) throw DataError(MessageId::Gs1CompanyPrefix, Subject);
        return;
    }
    case Gs1Lint::Mediatype: {
        // The AIDC media types of AI (7241) (GS1 General Specifications, its code list): 01-10,
        // and 80-99 for a company's own use.
        const int Type = TwoDigits(Part, 0);
        CheckNotListed((Type >= 1 && Type <= 10) || Type >= 80, "01-10, 80-99", Subject);
        return;
    }
    case Gs1Lint::Couponcode:
        CheckCoupon(CouponCodeFields, Part, Subject);
        return;
    case Gs1Lint::Couponposoffer:
        CheckCoupon(PaperlessCouponFields, Part, Subject);
        return;
    // Left undone: the package types of AI (7041) are GS1's code list PackageTypeCode,
    // which the tree does not carry (see the README).
    case Gs1Lint::Packagetype:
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

// CSET 64 data may end in up to two '=' of padding, and only where the whole length,
// padding included, is a multiple of 3.
bool ValidPadding(std::string_view Part, bool LastOfElement) {
    const std::size_t Padding = Part.size() - Part.find_last_not_of('=') - 1;
    return Part.find('=') == Part.size() - Padding && LastOfElement && Padding <= 2 && Part.size() % 3 == 0;
}

// Which of the sets N, X, Y and Z each byte belongs to, one bit per set ('=' of CSET 64's
// padding apart): a look-up per character, not a search of the set.
constexpr std::array<std::uint8_t, 256> SetMembers = [] {
    std::array<std::uint8_t, 256> Members{};
    const auto Add = [&Members](std::string_view Set, Gs1Set Bit) {
        for (char C : Set) Members[static_cast<std::uint8_t>(C)] |= static_cast<std::uint8_t>(1U << static_cast<unsigned>(Bit));
    };
    Add("0123456789", Gs1Set::N);
    Add(Cset82, Gs1Set::X);
    Add(Cset39, Gs1Set::Y);
    Add(Cset64, Gs1Set::Z);
    return Members;
}();

constexpr bool InSet(Gs1Set Set, char C) {
    return (SetMembers[static_cast<std::uint8_t>(C)] >> static_cast<unsigned>(Set) & 1U) != 0;
}

void CheckCharacters(Gs1Set Set, std::string_view Part, bool LastOfElement, std::string_view Subject) {
    // Most data is all of its set; the rest is looked at again from the first character
    // outside it, '=' of CSET 64 among them.
    const auto Outside = std::ranges::find_if_not(Part, [Set](char C) { return InSet(Set, C); });
    for (auto I = static_cast<std::size_t>(Outside - Part.begin()); I < Part.size(); ++I) {
        const char C = Part[I];
        bool Allowed = InSet(Set, C);
        if (Set == Gs1Set::Z && C == '=') {
            if (!ValidPadding(Part, LastOfElement)) throw DataError(MessageId::Gs1Base64Padding, Subject);
            Allowed = true;
        }
        if (!Allowed) throw DataError(MessageId::Gs1BadCharacter, Subject, {ByteFigure(C), std::string(SetName(Set))});
    }
}

// An element while the message is checked. Its strings point into the input and into the
// message being built, which are not moved meanwhile.
struct ParsedElement {
    const Gs1AiRow* Row = nullptr;
    std::uint16_t RowAt = 0;   // its place in Gs1AiTable
    std::uint32_t Key = 0;     // AiKey(Ai)
    std::string_view Ai;       // in the input
    std::string_view Subject;  // "(17)250231", in the message's text
    std::string_view Value;    // its data, the end of Subject
    std::uint8_t Sets = 0;     // sets that hold all of Value (SetMembers), maybe not all such
    // Where the data of each component given starts in the value, and its length: together
    // at most 90 characters (RowIsWellFormed). Set by SplitComponents; not cleared before,
    // as an aggregate's would be whole at every element.
    struct Piece {
        std::uint8_t At;
        std::uint8_t Size;
    };
    std::array<Piece, 5> Parts;
    std::size_t PartCount = 0;

    ParsedElement() = default;
    ParsedElement(const Gs1AiRow* Row, std::uint32_t Key, std::string_view Ai, std::string_view Subject, std::string_view Value,
                  std::uint8_t Sets)
        : Row(Row), RowAt(static_cast<std::uint16_t>(Row - Gs1AiTable.data())), Key(Key), Ai(Ai), Subject(Subject), Value(Value),
          Sets(Sets) {}

    std::string_view Part(std::size_t I) const { return Value.substr(Parts[I].At, Parts[I].Size); }
};

// Room for a few elements, each made once it is read: an array of them would be set up
// whole on every call.
union FewElements {
    FewElements() {}
    ParsedElement Items[16];
};
static_assert(std::is_trivially_destructible_v<ParsedElement>);

// The length and character set of every component: the syntax, always checked.
void SplitComponents(ParsedElement& E) {
    const auto Components = ComponentsOf(*E.Row);
    // The shortest and longest data of the AI, for a message.
    const auto Shortest = [Components] {
        std::size_t Min = 0;
        for (const Gs1Component& C : Components) Min += C.Optional ? 0 : C.Min;
        return Min;
    };
    const auto Longest = [Components] {
        std::size_t Max = 0;
        for (const Gs1Component& C : Components) Max += C.Max;
        return Max;
    };
    const std::size_t Length = E.Value.size();
    std::size_t At = 0;
    E.PartCount = 0;
    for (std::size_t I = 0; I < Components.size(); ++I) {
        const Gs1Component& C = Components[I];
        if (At == Length && C.Optional) break;
        if (Length - At < C.Min) {
            // "at least 1 characters" says nothing that "too short" does not.
            const std::size_t Min = Shortest();
            if (Min <= 1) throw DataError(MessageId::Gs1TooShort, E.Subject);
            throw DataError(MessageId::Gs1TooShort, E.Subject, {std::to_string(Min)});
        }
        const std::size_t Take = std::min<std::size_t>(Length - At, C.Max);
        E.Parts[E.PartCount++] = {static_cast<std::uint8_t>(At), static_cast<std::uint8_t>(Take)};
        At += Take;
    }
    if (At != Length) throw DataError(MessageId::Gs1TooLong, E.Subject, {std::to_string(Longest())});
    // A value of one set throughout is looked at no more.
    for (std::size_t I = 0; I < E.PartCount; ++I)
        if (!(E.Sets >> static_cast<unsigned>(Components[I].Set) & 1U))
            CheckCharacters(Components[I].Set, E.Part(I), I + 1 == E.PartCount, E.Subject);
}

// Whether the ex= attribute of By's AI names Other's.
bool Excludes(const ParsedElement& By, const ParsedElement& Other) {
    return std::ranges::any_of(Gs1Relations[Gs1Relations.Excludes[By.RowAt]],
                               [&Other](const Relation& R) { return R.Ai.Matches(Other.Key); });
}

// Whether an element other than those of Self's AI (its row: one per AI) matches Pattern:
// an AI does not meet its own association.
bool Present(std::span<const ParsedElement> Elements, std::string_view Pattern, const Gs1AiRow* Self) {
    return std::ranges::any_of(Elements, [&](const ParsedElement& E) { return E.Row != Self && MatchesPattern(Pattern, E.Ai); });
}
bool Present(std::span<const ParsedElement> Elements, AiPattern Pattern, const Gs1AiRow* Self) {
    return std::ranges::any_of(Elements, [&](const ParsedElement& E) { return E.Row != Self && Pattern.Matches(E.Key); });
}

// Whether every req= clause of every element is met: one group of each wholly present.
bool AssociationsMet(std::span<const ParsedElement> Elements) {
    for (const ParsedElement& E : Elements) {
        const std::span<const Relation> List = Gs1Relations[Gs1Relations.Requires[E.RowAt]];
        for (std::size_t I = 0; I < List.size();) {
            // A group met meets its clause: the rest of it is not looked at.
            std::size_t Last = I;
            bool GroupMet = Present(Elements, List[I].Ai, E.Row);
            while (!(List[Last].Ends & EndsGroup)) {
                ++Last;
                GroupMet = GroupMet && Present(Elements, List[Last].Ai, E.Row);
            }
            if (GroupMet) I += List[I].ToClauseEnd;
            else if (List[Last].Ends & EndsClause) return false;
            else I = Last + 1;
        }
    }
    return true;
}

// The AIs of a req= clause or group as a message names them: "00,01+21,253" is
// "(00), (01)+(21), (253)".
std::string NamedAis(std::string_view List) {
    std::string Named;
    EachPiece(List, ',', [&Named](std::string_view Group) {
        if (!Named.empty()) Named += ", ";
        std::string_view Joiner;
        EachPiece(Group, '+', [&](std::string_view Ai) {
            Named += Joiner;
            Named += BracketedElement(Ai);
            Joiner = "+";
            return true;
        });
        return true;
    });
    return Named;
}

// The mandatory associations (req=): every clause of every element met by the AIs of this
// symbol. A clause of one group names what of it is missing, one of several names them all.
void CheckAssociations(std::span<const ParsedElement> Elements) {
    for (const ParsedElement& E : Elements) {
        EachPiece(E.Row->Requires(), ' ', [&](std::string_view Clause) {
            std::size_t Groups = 0;
            std::string Missing;
            const bool Unmet = EachPiece(Clause, ',', [&](std::string_view Group) {
                ++Groups;
                Missing.clear();
                EachPiece(Group, '+', [&](std::string_view Ai) {
                    if (!Present(Elements, Ai, E.Row)) {
                        if (!Missing.empty()) Missing += '+';
                        Missing += Ai;
                    }
                    return true;
                });
                return !Missing.empty();
            });
            if (!Unmet) return true;
            if (Groups == 1) throw DataError(MessageId::Gs1Requires, E.Subject, {NamedAis(Missing)});
            throw DataError(MessageId::Gs1RequiresOneOf, E.Subject, {NamedAis(Clause)});
        });
    }
}

// A digital signature signs one instance of an item: its req= pairs (01) and (8006) with
// their serial (21), and the keys it names alone that have an optional part, (253) GDTI,
// (255) GCN and (8003) GRAI, carry their serial in that part, so beside (8030) that part
// must be given.
constexpr std::string_view SignatureAi = "8030";
static_assert(std::ranges::binary_search(Gs1AiTable, SignatureAi, {}, &Gs1AiRow::Ai));

void CheckSignedKeys(std::span<const ParsedElement> Elements) {
    const auto Signature = std::ranges::find(Elements, SignatureAi, &ParsedElement::Ai);
    if (Signature == Elements.end()) return;
    for (const ParsedElement& E : Elements) {
        if (E.PartCount == E.Row->ComponentCount) continue;
        const bool NamedAlone = !EachPiece(Signature->Row->Requires(), ' ', [&E](std::string_view Clause) {
            return EachPiece(Clause, ',', [&E](std::string_view Group) { return Group != E.Ai; });
        });
        if (NamedAlone) throw DataError(MessageId::Gs1SignatureSerial, E.Subject, {std::string(SignatureAi)});
    }
}

void CheckContent(std::span<const ParsedElement> Elements, const Gs1Options& Options) {
    for (const ParsedElement& E : Elements) {
        const auto Components = ComponentsOf(*E.Row);
        for (std::size_t I = 0; I < E.PartCount; ++I)
            for (Gs1Lint Lint : Components[I].Lints) {
                if (Lint == Gs1Lint::None) break;  // the checks stand first (RowIsWellFormed)
                RunLint(Lint, E.Part(I), E.Subject);
            }
    }
    // Pairs within one symbol: an AI given twice must say the same; an AI that excludes
    // another may not stand beside it ("an AI is not exclusive of itself").
    for (std::size_t I = 0; I < Elements.size(); ++I)
        for (std::size_t J = 0; J < I; ++J) {
            const ParsedElement& Later = Elements[I];
            const ParsedElement& Earlier = Elements[J];
            if (Later.Row == Earlier.Row) {  // one row per AI
                if (Later.Value != Earlier.Value) throw DataError(MessageId::Gs1Duplicate, Later.Subject);
                continue;
            }
            if (Excludes(Later, Earlier) || Excludes(Earlier, Later))
                throw DataError(MessageId::Gs1Excluded, Later.Subject, {std::string(Earlier.Ai)});
        }
    CheckSignedKeys(Elements);
    // The text of the attributes is read to name what is missing, and must find it.
    if (!Options.Partial && !AssociationsMet(Elements)) {
        CheckAssociations(Elements);
        throw EngineError(MessageId::Internal);
    }
}

// What a character of an element's data is, for each bracket style: the sets it belongs to
// (SetMembers' bits), and whether it is a GS, the style's closing or its opening bracket.
constexpr std::uint8_t IsGs = 1U << 4, IsClose = 1U << 5, IsOpen = 1U << 6;
static_assert(std::ranges::all_of(SetMembers, [](std::uint8_t Sets) { return Sets < IsGs; }));
constexpr std::array<std::uint8_t, 256> DataClasses(char Open, char Close) {
    std::array<std::uint8_t, 256> Classes = SetMembers;
    Classes[0x1D] |= IsGs;
    Classes[static_cast<std::uint8_t>(Close)] |= IsClose;
    Classes[static_cast<std::uint8_t>(Open)] |= IsOpen;
    return Classes;
}
constexpr auto RoundDataClasses = DataClasses('(', ')');
constexpr auto SquareDataClasses = DataClasses('[', ']');

// Whether the eight bytes of Word are all digits: a byte below '0' sets its high bit when
// '0' is taken away, one above '9' when 0x46 is added, one past 0x7F has it; a borrow or
// carry into the next byte only comes from a byte that is no digit.
constexpr bool EightDigits(std::uint64_t Word) {
    constexpr std::uint64_t Bytes = 0x0101010101010101;
    return (((Word - '0' * Bytes) | (Word + 0x46 * Bytes) | Word) & 0x80 * Bytes) == 0;
}
static_assert([] {
    for (int B = 0; B < 256; ++B)
        for (std::uint64_t Digits : {0x3030303030303030ULL, 0x3939393939393939ULL, 0x3132333435363738ULL})
            for (int Place = 0; Place < 8; ++Place) {
                const std::uint64_t Word = (Digits & ~(0xFFULL << (8 * Place))) | static_cast<std::uint64_t>(B) << (8 * Place);
                if (EightDigits(Word) != (B >= '0' && B <= '9')) return false;
            }
    return true;
}());
// Every digit is in every set.
constexpr std::uint8_t DigitSets = SetMembers['0'];
static_assert(DigitSets == 0b1111 && std::ranges::all_of(std::string_view("0123456789"), [](char C) {
                  return SetMembers[static_cast<std::uint8_t>(C)] == DigitSets;
              }));

// One element as typed: the AI between its brackets, and its data up to the next opening
// bracket, written at Text in round brackets ("(17)250231") and at Elements run together
// ("17250231"). In round-bracket data "\(" is a '(' (GS1's bracketed syntax: an AI is only
// read after an opening bracket, so a ')' is data as it is); square brackets cannot be
// data, so that style has no escape.
struct ElementRead {
    std::string_view Ai;       // in the input
    std::string_view Subject;  // the text written
    std::string_view Value;    // its data, the end of Subject
    std::size_t Next;          // where the next element's bracket is, or the input's end
    std::size_t Written;       // the characters written at Elements
    // What the data holds of GS and of the closing bracket, for the caller to refuse in
    // its order.
    bool Gs;
    bool Close;
    std::uint8_t Sets;  // the sets that hold every character written (SetMembers), or fewer
};

ElementRead ReadElement(std::string_view Input, std::size_t Pos, char Open, char Close, char* Text, char* Elements) {
    std::size_t AiEnd = Pos + 1;
    while (AiEnd < Input.size() && Input[AiEnd] != Close && Input[AiEnd] != Open) ++AiEnd;
    if (AiEnd == Input.size() || Input[AiEnd] == Open) throw DataError(MessageId::Gs1MissingBracket, Input.substr(Pos, AiEnd - Pos));
    const std::string_view Ai = Input.substr(Pos + 1, AiEnd - Pos - 1);
    char* Out = Text;
    char* Run = Elements;
    *Out++ = '(';
    for (char C : Ai) *Out++ = C, *Run++ = C;
    *Out++ = ')';
    char* const ValueAt = Out;
    // A backslash is only taken away before an opening bracket, which it keeps in the data;
    // so the data ends at the first opening bracket without one.
    const bool Escapes = Open == '(';
    const auto& Classes = Escapes ? RoundDataClasses : SquareDataClasses;
    std::uint8_t Seen = 0, Sets = 0xFF;
    std::size_t At = AiEnd + 1;
    // Data that starts with digits, as most does, goes eight at a time while they last.
    for (std::uint64_t Word; At + 8 <= Input.size(); At += 8, Out += 8, Run += 8) {
        std::memcpy(&Word, Input.data() + At, 8);
        if (!EightDigits(Word)) break;
        std::memcpy(Out, &Word, 8);
        std::memcpy(Run, &Word, 8);
        Sets &= DigitSets;
    }
    for (; At < Input.size(); ++At) {
        const char C = Input[At];
        const std::uint8_t Class = Classes[static_cast<std::uint8_t>(C)];
        if (Class & IsOpen) {
            // The backslash before it is data's, written last (the AI's bracket is no backslash).
            if (!Escapes || Input[At - 1] != '\\') break;
            Out[-1] = C;
            Run[-1] = C;
            continue;
        }
        Seen |= Class;
        Sets &= Class;
        *Out++ = C;
        *Run++ = C;
    }
    return {Ai,
            std::string_view(Text, static_cast<std::size_t>(Out - Text)),
            std::string_view(ValueAt, static_cast<std::size_t>(Out - ValueAt)),
            At,
            static_cast<std::size_t>(Run - Elements),
            (Seen & IsGs) != 0,
            (Seen & IsClose) != 0,
            Sets};
}

// Reads and checks Input, its text into Text and its element string (GS where FNC1
// separates two elements) into Elements, neither longer than Input: each element has its
// brackets replaced, or taken away for a GS at most, and an escape loses its backslash.
// Gives the elements, the text and the element string to Use, which may keep nothing of
// them: they point into Text and into Input.
template <class User>
void ParseGs1Into(std::string_view Input, const Gs1Options& Options, char* Text, char* Elements, User&& Use) {
    if (Input.empty()) throw EngineError(MessageId::EmptyData);
    if (Input[0] == '\x1D') throw DataError(MessageId::Gs1Fnc1Misplaced, Input);
    const char Open = Input[0];
    if (Open != '(' && Open != '[') throw DataError(MessageId::Gs1MissingBracket, Input);
    const char Close = Open == '(' ? ')' : ']';

    // Every element but a refused last one takes four characters at least ("(01)"); a few
    // are kept on the stack.
    const std::size_t MostElements = Input.size() / 4 + 1;
    FewElements Few;
    std::vector<ParsedElement> Many;
    std::span<ParsedElement> Room(Few.Items);
    if (MostElements > Room.size()) {
        Many.resize(static_cast<std::size_t>(std::ranges::count(Input, Open)));
        Room = Many;
    }
    std::size_t Count = 0;
    char* TextEnd = Text;
    char* ElementsEnd = Elements;
    for (std::size_t Pos = 0; Pos < Input.size(); ++Count) {
        if (Count > 0 && !Room[Count - 1].Row->Predefined) *ElementsEnd++ = '\x1D';
        const ElementRead Read = ReadElement(Input, Pos, Open, Close, TextEnd, ElementsEnd);
        Pos = Read.Next;
        TextEnd += Read.Subject.size();
        ElementsEnd += Read.Written;
        const std::uint32_t Key = TypedAiKey(Read.Ai);
        const Gs1AiRow* Row = FindAi(Key);
        if (!Row) throw DataError(MessageId::Gs1UnknownAi, BracketedElement(Read.Ai));
        if (Read.Gs) throw DataError(MessageId::Gs1Fnc1Misplaced, Read.Subject);
        if (Open == '[' && Read.Close) throw DataError(MessageId::Gs1BracketInData, Read.Subject);
        ParsedElement& E = *::new (static_cast<void*>(&Room[Count])) ParsedElement(Row, Key, Read.Ai, Read.Subject, Read.Value, Read.Sets);
        SplitComponents(E);
    }
    const std::span<const ParsedElement> Parsed(Room.data(), Count);
    if (!Options.NoContentChecks) CheckContent(Parsed, Options);
    Use(Parsed, std::string_view(Text, static_cast<std::size_t>(TextEnd - Text)),
        std::string_view(Elements, static_cast<std::size_t>(ElementsEnd - Elements)));
}

}  // namespace

Gs1Message ParseGs1(std::string_view Input, const Gs1Options& Options) {
    Gs1Message Message;
    Message.Text.resize(Input.size());
    Message.ElementString.resize(Input.size());
    ParseGs1Into(Input, Options, Message.Text.data(), Message.ElementString.data(),
                 [&Message](std::span<const ParsedElement> Elements, std::string_view Text, std::string_view ElementString) {
                     Message.Elements.reserve(Elements.size());
                     for (const ParsedElement& E : Elements)
                         Message.Elements.push_back({std::string(E.Ai), std::string(E.Value), E.Row->Predefined});
                     // Shorter: what points into them keeps its place.
                     Message.Text.resize(Text.size());
                     Message.ElementString.resize(ElementString.size());
                 });
    return Message;
}

std::optional<std::string_view> DigitalLinkQualifiers(std::string_view Ai) {
    const Gs1AiRow* Row = FindAi(TypedAiKey(Ai));
    if (!Row || !Row->DigitalLinkKey) return std::nullopt;
    return Row->DigitalLinkQualifiers();
}

std::string BracketedElement(std::string_view Ai, std::string_view Value, char Open, char Close) {
    std::string Element;
    Element.reserve(Ai.size() + Value.size() + 2);
    Element += Open;
    Element += Ai;
    Element += Close;
    Element += Value;
    return Element;
}

std::string EncodeGs1_128(std::string_view Input, const Gs1Options& Options, std::string& Text) {
    // The text and then the element string, each as long as the input at most, of a
    // symbol's worth of data on the stack; Text takes the text once all is checked. The
    // element string follows a GS for the FNC1 in first place; the data holds no GS
    // (ParseGs1Into), so each GS is an FNC1.
    constexpr std::size_t ShortInput = 4 * Gs1_128MaxCharacters;
    std::array<char, 2 * ShortInput + 1> Short;
    std::string Long;
    char* const TextRoom = Input.size() > ShortInput ? (Long.resize(2 * Input.size() + 1), Long.data()) : Short.data();
    char* const ElementsRoom = TextRoom + Input.size();
    ElementsRoom[0] = '\x1D';
    std::string Pattern;
    std::size_t TextLength = 0;
    ParseGs1Into(Input, Options, TextRoom, ElementsRoom + 1,
                 [&](std::span<const ParsedElement>, std::string_view Bracketed, std::string_view ElementString) {
                     // The limit is GS1-128's own: 2-D symbols carry far more.
                     if (!Options.NoContentChecks && ElementString.size() > Gs1_128MaxCharacters)
                         throw EngineError(MessageId::Gs1SymbolTooLong, Bracketed);
                     Pattern = Code128ShortestPatternGsAsFnc1(std::string_view(ElementsRoom, ElementString.size() + 1));
                     TextLength = Bracketed.size();
                 });
    Text.assign(TextRoom, TextLength);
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
