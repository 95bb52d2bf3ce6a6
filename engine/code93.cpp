// Code 93 and Code 93 full ASCII (AIM USS-93).
#include <algorithm>
#include <array>
#include <string_view>
#include <cstdint>

#include "BarDef.h"

namespace quorvel {

namespace {

struct TCode93Char {
    char Ch;
    std::string_view Widths;  // six element widths in modules, bar first
};

// Code 93 character set, values 0-46 (AIM USS-93, character table). The shift characters
// (43-46) are stored as bytes no other value uses, so that data and the full-ASCII
// spellings can name them.
constexpr std::array<TCode93Char, 47> Code93Table{{
    /*  0 */ {'0', "131112"},
    {'1', "111213"},
    {'2', "111312"},
    {'3', "111411"},
    {'4', "121113"},
    /*  5 */ {'5', "121212"},
    {'6', "121311"},
    {'7', "111114"},
    {'8', "131211"},
    {'9', "141111"},
    /* 10 */ {'A', "211113"},
    {'B', "211212"},
    {'C', "211311"},
    {'D', "221112"},
    {'E', "221211"},
    /* 15 */ {'F', "231111"},
    {'G', "112113"},
    {'H', "112212"},
    {'I', "112311"},
    {'J', "122112"},
    /* 20 */ {'K', "132111"},
    {'L', "111123"},
    {'M', "111222"},
    {'N', "111321"},
    {'O', "121122"},
    /* 25 */ {'P', "131121"},
    {'Q', "212112"},
    {'R', "212211"},
    {'S', "211122"},
    {'T', "211221"},
    /* 30 */ {'U', "221121"},
    {'V', "222111"},
    {'W', "112122"},
    {'X', "112221"},
    {'Y', "122121"},
    /* 35 */ {'Z', "123111"},
    {'-', "121131"},
    {'.', "311112"},
    {' ', "311211"},
    {'$', "321111"},
    /* 40 */ {'/', "112131"},
    {'+', "113121"},
    {'%', "211131"},
    {'[', "121221"},  // ($)
    {']', "312111"},  // (%)
    /* 45 */ {'{', "311121"},  // (/)
    {'}', "122211"},  // (+)
}};
static_assert(std::ranges::all_of(Code93Table, [](const TCode93Char& C) {
    return C.Widths.size() == 6 && ModuleCount(C.Widths) == 9;
}));

// Full ASCII spelling of bytes 0-127 with one or two Code 93 characters; '[', ']', '{'
// and '}' are the shifts ($), (%), (/) and (+) (AIM USS-93, full ASCII table).
constexpr std::array<std::string_view, 128> Code93ExtTable{{
    /*   0 */ "]U", "[A", "[B", "[C", "[D", "[E", "[F", "[G",
    /*   8 */ "[H", "[I", "[J", "[K", "[L", "[M", "[N", "[O",
    /*  16 */ "[P", "[Q", "[R", "[S", "[T", "[U", "[V", "[W",
    /*  24 */ "[X", "[Y", "[Z", "]A", "]B", "]C", "]D", "]E",
    /*  32 */ " ", "{A", "{B", "{C", "{D", "{E", "{F", "{G",
    /*  40 */ "{H", "{I", "{J", "{K", "{L", "{M", "{N", "{O",
    /*  48 */ "0", "1", "2", "3", "4", "5", "6", "7",
    /*  56 */ "8", "9", "{Z", "]F", "]G", "]H", "]I", "]J",
    /*  64 */ "]V", "A", "B", "C", "D", "E", "F", "G",
    /*  72 */ "H", "I", "J", "K", "L", "M", "N", "O",
    /*  80 */ "P", "Q", "R", "S", "T", "U", "V", "W",
    /*  88 */ "X", "Y", "Z", "]K", "]L", "]M", "]N", "]O",
    /*  96 */ "]W", "}A", "}B", "}C", "}D", "}E", "}F", "}G",
    /* 104 */ "}H", "}I", "}J", "}K", "}L", "}M", "}N", "}O",
    /* 112 */ "}P", "}Q", "}R", "}S", "}T", "}U", "}V", "}W",
    /* 120 */ "}X", "}Y", "}Z", "]P", "]Q", "]R", "]S", "]T",
}};

constexpr std::string_view Start = "111141";
constexpr std::string_view Stop = "1111411";  // the start and the termination bar


// The standard's check weights run from the right, 1-20 for C and 1-15 for K.
constexpr int CWeightMax = 20;
constexpr int KWeightMax = 15;

}  // namespace

int Code93Value(char C) {
    static constexpr auto Rows = FirstRowsByByte(Code93Table);
    return Rows[static_cast<unsigned char>(C)];
}

namespace {

// Every character has six elements, so each starts on a bar: its pattern characters are
// the same wherever it stands, made from the widths when compiling.
constexpr std::size_t CharacterElements = 6;
constexpr auto Code93Patterns = [] {
    std::array<PatternPiece<CharacterElements>, Code93Table.size()> Rows{};
    for (std::size_t I = 0; I < Code93Table.size(); ++I) Rows[I] = PieceOfWidths<CharacterElements>(Code93Table[I].Widths);
    return Rows;
}();
constexpr auto StartPattern = PieceOfWidths<Start.size()>(Start);
constexpr auto StopPattern = PieceOfWidths<Stop.size()>(Stop);

// The values that spell a byte in full ASCII, from the table above when compiling: one or
// two, none for 128-255.
struct Spelling {
    std::uint8_t Count;
    std::array<std::uint8_t, 2> Values;
};
constexpr auto Spellings = [] {
    std::array<Spelling, 256> Rows{};
    for (std::size_t Byte = 0; Byte < Code93ExtTable.size(); ++Byte) {
        const std::string_view Spelled = Code93ExtTable[Byte];
        if (Spelled.empty() || Spelled.size() > 2) throw "a spelling of another length";  // no constant: a compile error
        Rows[Byte].Count = static_cast<std::uint8_t>(Spelled.size());
        for (std::size_t I = 0; I < Spelled.size(); ++I) {
            const int Value = FirstRowOf(Code93Table, Spelled[I]);
            if (Value < 0) throw "a spelling outside the set";
            Rows[Byte].Values[I] = static_cast<std::uint8_t>(Value);
        }
    }
    return Rows;
}();

// Start, the Count values that ForEach hands over, the check characters C and K, stop.
template <typename ForEachValue>
std::string Code93Pattern(std::size_t Count, ForEachValue ForEach) {
    std::string Pattern(StartPattern.size() + CharacterElements * (Count + 2) + StopPattern.size(), ' ');
    PatternWriter Out(Pattern);
    Out.Put(StartPattern);
    // The check characters weigh the values from the right: C with 1, 2, ... 20 and again,
    // K with 2, 3, ... 15, 1, ... (weight 1 of K belongs to the C check character). 64 bits
    // hold the sums of any data that fits in memory.
    std::uint64_t C = 0;
    std::uint64_t K = 0;
    // The weights of the leftmost character, counted down from there.
    int CWeight = Count == 0 ? 1 : static_cast<int>((Count - 1) % CWeightMax) + 1;
    int KWeight = static_cast<int>(Count % KWeightMax) + 1;
    ForEach([&](int Value) {
        Out.Put(Code93Patterns[static_cast<std::size_t>(Value)]);
        C += static_cast<std::uint64_t>(Value * CWeight);
        K += static_cast<std::uint64_t>(Value * KWeight);
        CWeight = CWeight == 1 ? CWeightMax : CWeight - 1;
        KWeight = KWeight == 1 ? KWeightMax : KWeight - 1;
    });
    C %= 47;
    K = (K + C) % 47;
    Out.Put(Code93Patterns[C]);
    Out.Put(Code93Patterns[K]);
    Out.Put(StopPattern);
    Out.Finish();
    return Pattern;
}

}  // namespace

std::string EncodeCode93(const std::string& Data) {
    return Code93Pattern(Data.size(), [&Data](auto Visit) {
        for (char C : Data) {
            const int Value = Code93Value(C);
            // A character outside the set refuses the data.
            if (Value < 0) throw EngineError(MessageId::Code93Data, Data);
            Visit(Value);
        }
    });
}

std::string EncodeCode93Extended(const std::string& Data) {
    // Each byte spelled with one or two characters of the set; 128-255 have no spelling.
    std::size_t Count = 0;
    for (char C : Data) Count += Spellings[static_cast<unsigned char>(C)].Count;
    return Code93Pattern(Count, [&Data](auto Visit) {
        for (char C : Data) {
            const Spelling& Spelled = Spellings[static_cast<unsigned char>(C)];
            for (std::size_t I = 0; I < Spelled.Count; ++I) Visit(Spelled.Values[I]);
        }
    });
}

namespace encoders {

std::string Code93(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodeCode93(Data); }
std::string Code93Extended(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodeCode93Extended(Data); }

}  // namespace encoders

}  // namespace quorvel
