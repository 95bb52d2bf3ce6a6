// Codabar (EN 798) without a check character: started with A and stopped with B, or with
// the start and stop that the data brings.
#include <algorithm>
#include <array>
#include <string_view>

#include "BarDef.h"

namespace quorvel {

namespace {

struct TCodabarChar {
    char Ch;
    std::string_view Elements;  // bar, space, ... : '5'/'0' narrow, '6'/'1' wide
};

// Codabar character set (EN 798, character table), A-D being the start/stop characters.
constexpr std::array<TCodabarChar, 20> CodabarTable{{
    /*  0 */ {'1', "5050615"},
    {'2', "5051506"},
    {'3', "6150505"},
    {'4', "5060515"},
    {'5', "6050515"},
    /*  5 */ {'6', "5150506"},
    {'7', "5150605"},
    {'8', "5160505"},
    {'9', "6051505"},
    {'0', "5050516"},
    /* 10 */ {'-', "5051605"},
    {'$', "5061505"},
    {':', "6050606"},
    {'/', "6060506"},
    {'.', "6060605"},
    /* 15 */ {'+', "5060606"},
    {'A', "5061515"},
    {'B', "5151506"},
    {'C', "5051516"},
    {'D', "5051615"},
}};
// Seven elements, bars and spaces alternating from a bar; the digits and - $ have two
// wide elements, the rest three.
static_assert(std::ranges::all_of(CodabarTable, [](const TCodabarChar& C) {
    if (C.Elements.size() != 7) return false;
    for (std::size_t I = 0; I < 7; ++I) {
        const char E = C.Elements[I];
        if (I % 2 == 0 ? E != '5' && E != '6' : E != '0' && E != '1') return false;
    }
    const auto Wide = std::ranges::count_if(C.Elements, [](char E) { return E == '6' || E == '1'; });
    return Wide == ((C.Ch >= '0' && C.Ch <= '9') || C.Ch == '-' || C.Ch == '$' ? 2 : 3);
}));

constexpr char InterCharacterGap = '0';

// Each character's elements and the gap after it, made when compiling: encoding copies
// one row a character (the stop character without its gap).
constexpr std::size_t ElementCount = 7;
constexpr auto CodabarRows = [] {
    std::array<PatternPiece<ElementCount + 1>, CodabarTable.size()> Rows{};
    for (std::size_t I = 0; I < CodabarTable.size(); ++I) {
        std::ranges::copy(CodabarTable[I].Elements, Rows[I].begin());
        Rows[I][ElementCount] = InterCharacterGap;
    }
    return Rows;
}();

}  // namespace

int CodabarIndex(char C) {
    static constexpr auto Rows = FirstRowsByByte(CodabarTable);
    return Rows[static_cast<unsigned char>(C)];
}

namespace {

// The row of a character of the table; anything else refuses Data.
const PatternPiece<ElementCount + 1>& RowOf(char C, const std::string& Data) {
    const int Index = CodabarIndex(C);
    if (Index < 0) throw EngineError(MessageId::CodabarData, Data);
    return CodabarRows[static_cast<std::size_t>(Index)];
}

}  // namespace

std::string EncodeCodabar(const std::string& Data, bool StartStopInData) {
    const bool OwnEnds = StartStopInData && Data.size() >= 2 && IsCodabarStartStop(Data.front()) &&
                         IsCodabarStartStop(Data.back());
    const std::string_view Inner = OwnEnds ? std::string_view(Data).substr(1, Data.size() - 2) : std::string_view(Data);
    std::string Pattern((ElementCount + 1) * (Inner.size() + 1) + ElementCount, ' ');
    PatternWriter Out(Pattern);
    Out.Put(RowOf(OwnEnds ? Data.front() : 'A', Data));
    // A byte outside the table has no pattern: the data is refused, never read past.
    for (char C : Inner) Out.Put(RowOf(C, Data));
    Out.Put(std::string_view(RowOf(OwnEnds ? Data.back() : 'B', Data).data(), ElementCount));
    Out.Finish();
    return Pattern;
}

// The catalogue's uniform entries.
namespace encoders {

std::string Codabar(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions& Options) {
    const auto* Own = std::get_if<CodabarOptions>(&Options);
    return EncodeCodabar(Data, Own && Own->StartStopInData);
}

}  // namespace encoders

}  // namespace quorvel
