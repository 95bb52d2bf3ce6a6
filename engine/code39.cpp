// Code 39 and Code 39 full ASCII (ISO/IEC 16388).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "BarDef.h"

namespace quorvel {

namespace {

struct TCode39Char {
    char Ch;
    std::string_view Elements;  // bar, space, ... : '5'/'0' narrow, '6'/'1' wide
    int Value;                  // modulo-43 check value
};

// Code 39 character set (ISO/IEC 16388, Table 1); '*' is start/stop and counts 0.
constexpr std::array<TCode39Char, 44> Code39Table{{
    /*  0 */ {'0', "505160605", 0},
    {'1', "605150506", 1},
    {'2', "506150506", 2},
    {'3', "606150505", 3},
    {'4', "505160506", 4},
    /*  5 */ {'5', "605160505", 5},
    {'6', "506160505", 6},
    {'7', "505150606", 7},
    {'8', "605150605", 8},
    {'9', "506150605", 9},
    /* 10 */ {'A', "605051506", 10},
    {'B', "506051506", 11},
    {'C', "606051505", 12},
    {'D', "505061506", 13},
    {'E', "605061505", 14},
    /* 15 */ {'F', "506061505", 15},
    {'G', "505051606", 16},
    {'H', "605051605", 17},
    {'I', "506051605", 18},
    {'J', "505061605", 19},
    /* 20 */ {'K', "605050516", 20},
    {'L', "506050516", 21},
    {'M', "606050515", 22},
    {'N', "505060516", 23},
    {'O', "605060515", 24},
    /* 25 */ {'P', "506060515", 25},
    {'Q', "505050616", 26},
    {'R', "605050615", 27},
    {'S', "506050615", 28},
    {'T', "505060615", 29},
    /* 30 */ {'U', "615050506", 30},
    {'V', "516050506", 31},
    {'W', "616050505", 32},
    {'X', "515060506", 33},
    {'Y', "615060505", 34},
    /* 35 */ {'Z', "516060505", 35},
    {'-', "515050606", 36},
    {'.', "615050605", 37},
    {' ', "516050605", 38},
    {'*', "515060605", 0},
    /* 40 */ {'$', "515151505", 39},
    {'/', "515150515", 40},
    {'+', "515051515", 41},
    {'%', "505151515", 42},
}};
static_assert(std::ranges::all_of(Code39Table, [](const TCode39Char& C) {
    return C.Elements.size() == 9 && std::ranges::count_if(C.Elements, [](char E) {
        return E == '6' || E == '1';
    }) == 3;
}));

// Full ASCII spelling of bytes 0-127 with one or two Code 39 characters
// (ISO/IEC 16388, Annex: full ASCII character set).
constexpr std::array<std::string_view, 128> Code39ExtTable{{
    /*   0 */ "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G",
    /*   8 */ "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    /*  16 */ "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W",
    /*  24 */ "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    /*  32 */ " ", "/A", "/B", "/C", "/D", "/E", "/F", "/G",
    /*  40 */ "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O",
    /*  48 */ "0", "1", "2", "3", "4", "5", "6", "7",
    /*  56 */ "8", "9", "/Z", "%F", "%G", "%H", "%I", "%J",
    /*  64 */ "%V", "A", "B", "C", "D", "E", "F", "G",
    /*  72 */ "H", "I", "J", "K", "L", "M", "N", "O",
    /*  80 */ "P", "Q", "R", "S", "T", "U", "V", "W",
    /*  88 */ "X", "Y", "Z", "%K", "%L", "%M", "%N", "%O",
    /*  96 */ "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G",
    /* 104 */ "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    /* 112 */ "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W",
    /* 120 */ "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
}};

constexpr char InterCharacterGap = '0';

std::string_view StartStop() { return Code39Table[static_cast<std::size_t>(Code39Index('*'))].Elements; }

}  // namespace

int Code39Index(char C) {
    static constexpr auto Rows = FirstRowsByByte(Code39Table);
    return Rows[static_cast<unsigned char>(C)];
}

namespace {

// Each character's elements and the narrow gap after it, made when compiling: encoding
// copies one row a character.
constexpr auto Code39Rows = [] {
    std::array<std::array<char, 10>, Code39Table.size()> Rows{};
    for (std::size_t I = 0; I < Code39Table.size(); ++I) {
        for (std::size_t J = 0; J < 9; ++J) Rows[I][J] = Code39Table[I].Elements[J];
        Rows[I][9] = InterCharacterGap;
    }
    return Rows;
}();

// Start, the characters that ForEach hands over (at most Count; those outside the set
// are left out of the symbol), the check character where asked, and stop.
template <typename ForEachCharacter>
std::string Code39Pattern(std::size_t Count, ForEachCharacter ForEach, TCheckSum CheckSum) {
    std::string Pattern;
    Pattern.reserve(10 * (Count + 3));
    const auto Append = [&Pattern](int Index) {
        const auto& Row = Code39Rows[static_cast<std::size_t>(Index)];
        Pattern.append(Row.data(), Row.size());
    };
    Append(Code39Index('*'));
    // Values are at most 42: 64 bits hold the sum of any data that fits in memory.
    std::uint64_t Sum = 0;
    ForEach([&](char C) {
        const int Index = Code39Index(C);
        if (Index < 0) return;
        Append(Index);
        Sum += static_cast<std::uint64_t>(Code39Table[static_cast<std::size_t>(Index)].Value);
    });
    if (CheckSum != csNone) {
        const auto Check = std::ranges::find(Code39Table, static_cast<int>(Sum % 43), &TCode39Char::Value);
        Append(static_cast<int>(Check - Code39Table.begin()));
    }
    Pattern += StartStop();
    return Pattern;
}

}  // namespace

std::string EncodeCode39(const std::string& Data, TCheckSum CheckSum) {
    return Code39Pattern(Data.size(), [&Data](auto Visit) {
        for (char C : Data) Visit(C);
    }, CheckSum);
}

std::string EncodeCode39Extended(const std::string& Data, TCheckSum CheckSum) {
    // Each byte spelled with one or two characters of the set; 128-255 have no spelling.
    return Code39Pattern(2 * Data.size(), [&Data](auto Visit) {
        for (char C : Data) {
            const auto Byte = static_cast<unsigned char>(C);
            if (Byte < Code39ExtTable.size())
                for (char Spelled : Code39ExtTable[Byte]) Visit(Spelled);
        }
    }, CheckSum);
}

namespace encoders {

std::string Code39(TBarType, const std::string& Data, TCheckSum CheckSum, std::string&, const SymbologyOptions&) { return EncodeCode39(Data, CheckSum); }
std::string Code39Extended(TBarType, const std::string& Data, TCheckSum CheckSum, std::string&, const SymbologyOptions&) { return EncodeCode39Extended(Data, CheckSum); }

}  // namespace encoders

}  // namespace quorvel
