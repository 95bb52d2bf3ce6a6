// Code 128 A/B/C and EAN-128 (GS1-128) A/B/C (ISO/IEC 15417). Each type keeps the whole
// data in the code set its start character selects; the encoder adds no set changes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "BarDef.h"
#include "Code128Auto.h"

namespace quorvel {

namespace {

struct TCode128Char {
    char CharA;              // data byte of code set A; a space where the set has none here
    char CharB;              // data byte of code set B; likewise
    std::string_view TextC;  // digit pair of code set C, or the function character's name
    std::string_view Widths; // bar, space, ... in modules
};

// Code 128 symbol characters, values 0-102 (ISO/IEC 15417, Table 1). Sets A and B carry
// only the printable bytes; values 100-102 have names in set C so that data can reach them.
constexpr std::array<TCode128Char, 103> Code128Table{{
    /*   0 */ {' ', ' ', "00", "212222"},
    {'!', '!', "01", "222122"},
    {'"', '"', "02", "222221"},
    {'#', '#', "03", "121223"},
    {'$', '$', "04", "121322"},
    /*   5 */ {'%', '%', "05", "131222"},
    {'&', '&', "06", "122213"},
    {'\'', '\'', "07", "122312"},
    {'(', '(', "08", "132212"},
    {')', ')', "09", "221213"},
    /*  10 */ {'*', '*', "10", "221312"},
    {'+', '+', "11", "231212"},
    {',', ',', "12", "112232"},
    {'-', '-', "13", "122132"},
    {'.', '.', "14", "122231"},
    /*  15 */ {'/', '/', "15", "113222"},
    {'0', '0', "16", "123122"},
    {'1', '1', "17", "123221"},
    {'2', '2', "18", "223211"},
    {'3', '3', "19", "221132"},
    /*  20 */ {'4', '4', "20", "221231"},
    {'5', '5', "21", "213212"},
    {'6', '6', "22", "223112"},
    {'7', '7', "23", "312131"},
    {'8', '8', "24", "311222"},
    /*  25 */ {'9', '9', "25", "321122"},
    {':', ':', "26", "321221"},
    {';', ';', "27", "312212"},
    {'<', '<', "28", "322112"},
    {'=', '=', "29", "322211"},
    /*  30 */ {'>', '>', "30", "212123"},
    {'?', '?', "31", "212321"},
    {'@', '@', "32", "232121"},
    {'A', 'A', "33", "111323"},
    {'B', 'B', "34", "131123"},
    /*  35 */ {'C', 'C', "35", "131321"},
    {'D', 'D', "36", "112313"},
    {'E', 'E', "37", "132113"},
    {'F', 'F', "38", "132311"},
    {'G', 'G', "39", "211313"},
    /*  40 */ {'H', 'H', "40", "231113"},
    {'I', 'I', "41", "231311"},
    {'J', 'J', "42", "112133"},
    {'K', 'K', "43", "112331"},
    {'L', 'L', "44", "132131"},
    /*  45 */ {'M', 'M', "45", "113123"},
    {'N', 'N', "46", "113321"},
    {'O', 'O', "47", "133121"},
    {'P', 'P', "48", "313121"},
    {'Q', 'Q', "49", "211331"},
    /*  50 */ {'R', 'R', "50", "231131"},
    {'S', 'S', "51", "213113"},
    {'T', 'T', "52", "213311"},
    {'U', 'U', "53", "213131"},
    {'V', 'V', "54", "311123"},
    /*  55 */ {'W', 'W', "55", "311321"},
    {'X', 'X', "56", "331121"},
    {'Y', 'Y', "57", "312113"},
    {'Z', 'Z', "58", "312311"},
    {'[', '[', "59", "332111"},
    /*  60 */ {'\\', '\\', "60", "314111"},
    {']', ']', "61", "221411"},
    {'^', '^', "62", "431111"},
    {'_', '_', "63", "111224"},
    {' ', '`', "64", "111422"},
    /*  65 */ {' ', 'a', "65", "121124"},
    {' ', 'b', "66", "121421"},
    {' ', 'c', "67", "141122"},
    {' ', 'd', "68", "141221"},
    {' ', 'e', "69", "112214"},
    /*  70 */ {' ', 'f', "70", "112412"},
    {' ', 'g', "71", "122114"},
    {' ', 'h', "72", "122411"},
    {' ', 'i', "73", "142112"},
    {' ', 'j', "74", "142211"},
    /*  75 */ {' ', 'k', "75", "241211"},
    {' ', 'l', "76", "221114"},
    {' ', 'm', "77", "413111"},
    {' ', 'n', "78", "241112"},
    {' ', 'o', "79", "134111"},
    /*  80 */ {' ', 'p', "80", "111242"},
    {' ', 'q', "81", "121142"},
    {' ', 'r', "82", "121241"},
    {' ', 's', "83", "114212"},
    {' ', 't', "84", "124112"},
    /*  85 */ {' ', 'u', "85", "124211"},
    {' ', 'v', "86", "411212"},
    {' ', 'w', "87", "421112"},
    {' ', 'x', "88", "421211"},
    {' ', 'y', "89", "212141"},
    /*  90 */ {' ', 'z', "90", "214121"},
    {' ', '{', "91", "412121"},
    {' ', '|', "92", "111143"},
    {' ', '}', "93", "111341"},
    {' ', '~', "94", "131141"},
    /*  95 */ {' ', ' ', "95", "114113"},
    {' ', ' ', "96", "114311"},
    {' ', ' ', "97", "411113"},
    {' ', ' ', "98", "411311"},
    {' ', ' ', "99", "113141"},
    /* 100 */ {' ', ' ', "CB", "114131"},
    {' ', ' ', "CA", "311141"},
    {' ', ' ', "F1", "411131"},
}};

// Start A/B/C and stop with its final bar (ISO/IEC 15417, Table 1, values 103-106).
struct TCode128Start {
    TBarType BarType;
    int Value;
    std::string_view Widths;
};
constexpr std::array<TCode128Start, 6> Code128Starts{{
    {bcCode128A, 103, "211412"},
    {bcCodeEAN128A, 103, "211412"},
    {bcCode128B, 104, "211214"},
    {bcCodeEAN128B, 104, "211214"},
    {bcCode128C, 105, "211232"},
    {bcCodeEAN128C, 105, "211232"},
}};
constexpr std::string_view Code128Stop = "2331112";
constexpr int Fnc1Value = 102;

// Every symbol character is 11 modules in 3 bars and 3 spaces whose bars add up to an
// even number of modules (the standard's self-check); the stop is 13 modules.
constexpr bool IsSymbolCharacter(std::string_view Widths) {
    int BarModules = 0;
    for (std::size_t I = 0; I < Widths.size(); I += 2) BarModules += Widths[I] - '0';
    return Widths.size() == 6 && ModuleCount(Widths) == 11 && BarModules % 2 == 0 &&
           std::ranges::all_of(Widths, [](char C) { return C >= '1' && C <= '4'; });
}
static_assert(std::ranges::all_of(Code128Table, [](const TCode128Char& C) { return IsSymbolCharacter(C.Widths); }));
static_assert(std::ranges::all_of(Code128Starts, [](const TCode128Start& S) { return IsSymbolCharacter(S.Widths); }));
static_assert(Code128Stop.size() == 7 && ModuleCount(Code128Stop) == 13);
static_assert(Code128Table[Fnc1Value].TextC == "F1");
// A digit pair of code set C is the value it spells.
static_assert([] {
    for (int Value = 0; Value < 100; ++Value) {
        const std::string_view Pair = Code128Table[static_cast<std::size_t>(Value)].TextC;
        if (Pair.size() != 2 || Pair[0] != '0' + Value / 10 || Pair[1] != '0' + Value % 10) return false;
    }
    return true;
}());

constexpr std::size_t SymbolElements = Code128SymbolElements;
using SymbolPattern = PatternPiece<SymbolElements>;

}  // namespace

// The pattern characters of every symbol value 0-105 (the start characters last), made
// once at compile time so that encoding copies whole characters.
constexpr std::array<SymbolPattern, 106> Code128ValuePieces = [] {
    std::array<SymbolPattern, 106> Patterns{};
    for (std::size_t Value = 0; Value < Code128Table.size(); ++Value)
        Patterns[Value] = PieceOfWidths<SymbolElements>(Code128Table[Value].Widths);
    for (const TCode128Start& Start : Code128Starts)
        Patterns[static_cast<std::size_t>(Start.Value)] = PieceOfWidths<SymbolElements>(Start.Widths);
    return Patterns;
}();
constexpr PatternPiece<7> Code128StopPiece = PieceOfWidths<Code128Stop.size()>(Code128Stop);

namespace {

// Symbol characters written in place, the modulo-103 check character and the stop after
// them. The start character and the first data character both weigh 1, the next 2, ...; the
// sum is taken modulo 103 once at the end: weights stay below 103, so the 64-bit sum cannot
// overflow for any data that fits in memory.
class Code128Writer {
public:
    /// Pattern sized for Values symbol characters before the check character.
    static std::string PatternFor(std::size_t Values) { return std::string(Code128PatternLength(Values), ' '); }
    explicit Code128Writer(std::string& Pattern) : Out(Pattern) {}

    void Put(int Value) {
        Out.Put(Code128ValuePieces[static_cast<std::size_t>(Value)]);
        Sum += static_cast<std::uint64_t>(Value) * static_cast<std::uint64_t>(Weight);
        if (Started && ++Weight == 103) Weight = 0;
        Started = true;
    }
    void Finish() {
        Out.Put(Code128ValuePieces[static_cast<std::size_t>(Sum % 103)]);
        Out.Put(Code128StopPiece);
        Out.Finish();
    }

private:
    PatternWriter Out;
    std::uint64_t Sum = 0;
    int Weight = 1;
    bool Started = false;
};

// The direct entry of values 95-102 by the bytes 195-202, past the printable columns.
constexpr int DirectEntryOffset = 100;

bool IsSetA(TBarType BarType) { return BarType == bcCode128A || BarType == bcCodeEAN128A; }
bool IsSetB(TBarType BarType) { return BarType == bcCode128B || BarType == bcCodeEAN128B; }

// The value of every byte in code set A or B, looked up once at compile time: the first
// row that holds the byte, else its direct entry, else -1.
constexpr std::array<std::int8_t, 256> ValuesOfSet(bool SetA) {
    std::array<std::int8_t, 256> Values{};
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char C = static_cast<char>(Byte);
        int Value = -1;
        for (std::size_t I = 0; I < Code128Table.size() && Value < 0; ++I)
            if ((SetA ? Code128Table[I].CharA : Code128Table[I].CharB) == C) Value = static_cast<int>(I);
        // Bytes 203-255 would name values 103-155: no data character has one, so they stay
        // outside the set like any other unknown byte (Chinese text typed as data lands here).
        const int Direct = Byte - DirectEntryOffset;
        if (Value < 0 && Direct >= 95 && Direct < static_cast<int>(Code128Table.size())) Value = Direct;
        Values[static_cast<std::size_t>(Byte)] = static_cast<std::int8_t>(Value);
    }
    return Values;
}
constexpr auto SetAValues = ValuesOfSet(true);
constexpr auto SetBValues = ValuesOfSet(false);
bool IsSetC(TBarType BarType) { return BarType == bcCode128C || BarType == bcCodeEAN128C; }
bool IsEan128(TBarType BarType) {
    return BarType == bcCodeEAN128A || BarType == bcCodeEAN128B || BarType == bcCodeEAN128C;
}


}  // namespace

// The standard's sets agree with the table wherever the table has a byte.
static_assert([] {
    for (int Byte = 0; Byte < 256; ++Byte) {
        const auto B = static_cast<unsigned char>(Byte);
        if (Byte >= 32 && Byte < 96 && Code128StandardValueAB(B, true) != SetAValues[B]) return false;
        if (Byte >= 32 && Byte < 127 && Code128StandardValueAB(B, false) != SetBValues[B]) return false;
    }
    return Code128StandardValueAB(0, true) == 64 && Code128StandardValueAB(0x1F, true) == 95 &&
           Code128StandardValueAB(0x7F, false) == 95 && Code128StandardValueAB('a', true) < 0;
}());

int Code128ValueAB(char Byte, TBarType BarType) {
    if (IsSetA(BarType)) return SetAValues[static_cast<unsigned char>(Byte)];
    if (IsSetB(BarType)) return SetBValues[static_cast<unsigned char>(Byte)];
    return -1;
}

namespace {

// The value of a set C text that is not a digit pair: a function character's name, or -1.
int NamedValueC(std::string_view Pair) {
    for (std::size_t I = 0; I < Code128Table.size(); ++I)
        if (Code128Table[I].TextC == Pair) return static_cast<int>(I);
    return -1;
}

// A digit pair names its own value; only the function characters need the search.
inline int ValueC(std::string_view Pair) {
    if (Pair.size() == 2 && Pair[0] >= '0' && Pair[0] <= '9' && Pair[1] >= '0' && Pair[1] <= '9')
        return (Pair[0] - '0') * 10 + (Pair[1] - '0');
    return NamedValueC(Pair);
}

}  // namespace

int Code128ValueC(std::string_view Pair) { return ValueC(Pair); }

std::string EncodeCode128(TBarType BarType, const std::string& Data, TCheckSum CheckSum,
                          std::string& Text, bool StandardSets) {
    const auto Start = std::ranges::find(Code128Starts, BarType, &TCode128Start::BarType);
    if (Start == Code128Starts.end())
        throw EngineError(MessageId::UnknownType, "Code_128 : ");

    std::string Encoded = Data;
    if (IsEan128(BarType)) Encoded = ApplyCheckSum(CheckSum, Encoded);  // only the EAN-128 types take a check digit
    if (IsSetC(BarType) && Encoded.size() % 2 == 1) Encoded.insert(Encoded.begin(), '0');

    // Start, FNC1 of EAN-128, the data, the check character, then the stop: written in place.
    const std::size_t DataValues = IsSetC(BarType) ? Encoded.size() / 2 : Encoded.size();
    const std::size_t Values = 1 + (IsEan128(BarType) ? 1 : 0) + DataValues + 1;
    std::string Pattern = Code128Writer::PatternFor(Values - 1);
    Code128Writer Out(Pattern);
    const auto Append = [&Out](int Value) { Out.Put(Value); };

    Append(Start->Value);
    if (IsEan128(BarType)) Append(Fnc1Value);
    if (IsSetC(BarType)) {
        for (std::size_t I = 0; I < Encoded.size(); I += 2)
            Append(std::max(ValueC(std::string_view(Encoded.data() + I, 2)), 0));  // unknown pair: "00"
    } else {
        const bool SetA = IsSetA(BarType);
        for (char Byte : Encoded) {
            const int Value = StandardSets ? Code128StandardValueAB(static_cast<unsigned char>(Byte), SetA)
                                           : Code128ValueAB(Byte, BarType);
            Append(std::max(Value, 0));  // outside the set: space
        }
    }
    Out.Finish();
    Text = std::move(Encoded);
    return Pattern;
}

std::string Code128PatternOf(std::span<const int> Values) {
    if (Values.empty()) throw EngineError(MessageId::Internal);
    for (int Value : Values)
        if (Value < 0 || Value >= static_cast<int>(Code128ValuePieces.size())) throw EngineError(MessageId::Internal);
    std::string Pattern = Code128Writer::PatternFor(Values.size());
    Code128Writer Out(Pattern);
    for (int Value : Values) Out.Put(Value);
    Out.Finish();
    return Pattern;
}

// The catalogue's uniform entries.
namespace encoders {

std::string Code128(TBarType Type, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions& Options) {
    const auto* Sets = std::get_if<Code128SetOptions>(&Options);
    return EncodeCode128(Type, Data, CheckSum, Text, Sets && Sets->StandardSets);
}

}  // namespace encoders

}  // namespace quorvel
