// The engine's front: the catalogue, width classes, validation and dispatch, and the
// string helpers that several symbology families share.
#include <cmath>
#include <cstdint>
#include <limits>

#include "BarDef.h"

namespace quorvel {

namespace {

constexpr const char* NumericMessage = "条码必须是数字！";
constexpr const char* TypeMessage = "错误的条码类型！";
constexpr const char* InternalMessage = "内部出错！";
constexpr const char* RatioMessage = "宽窄比不是有效的数字！";
constexpr const char* RangeMessage = "数值超出范围！";
constexpr double IntMin = std::numeric_limits<int>::min();
constexpr double IntMax = std::numeric_limits<int>::max();

// Which ratios a symbology accepts: the wide element of a narrow/wide symbology must
// stay 2-3 times the narrow one, matrix 2 of 5 at least 2.25; module-based ones are free.
enum class RatioGroup { Matrix, NarrowWide, Free };

RatioGroup RatioGroupOf(TBarType BarType) {
    switch (BarType) {
    case bcCode_2_5_matrix:
        return RatioGroup::Matrix;
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode39:
    case bcCode39Extended:
    case bcCodeCodabar:
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        return RatioGroup::NarrowWide;
    default:
        return RatioGroup::Free;
    }
}

// A NaN fails "at least the bound" and so becomes the bound.
double ClampRatio(TBarType BarType, double Ratio) {
    double Lower = 0;
    switch (RatioGroupOf(BarType)) {
    case RatioGroup::Matrix: Lower = 2.25; break;
    case RatioGroup::NarrowWide: Lower = 2.0; break;
    case RatioGroup::Free: return Ratio;
    }
    if (!(Ratio >= Lower)) return Lower;
    if (Ratio > 3.0) return 3.0;
    return Ratio;
}

void SetClassWidths(int Modul, double Ratio) {
    if (!std::isfinite(Ratio)) throw EngineError(RatioMessage);
    const std::int64_t Narrow = Modul;
    const std::int64_t Wide = RoundToInt(Modul * Ratio);
    const std::int64_t Wider = Wide * 3 / 2;
    const std::int64_t Widest = Wide * 2;
    constexpr std::int64_t Max = std::numeric_limits<int>::max();
    if (Widest > Max || Widest < -Max) throw EngineError(RangeMessage);
    ClassWidths = {static_cast<int>(Narrow), static_cast<int>(Wide), static_cast<int>(Wider),
                   static_cast<int>(Widest)};
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

}  // namespace

thread_local std::array<int, 4> ClassWidths{0, 0, 0, 0};

const std::array<TBCdata, BarTypeCount> BarTypeInfo{{
    {"Code25 interleaved", true},
    {"Code25 industrial", true},
    {"Code25 matrix", true},
    {"Code39", false},
    {"Code39 Extended", false},
    {"Code128A", false},
    {"Code128B", false},
    {"Code128C", false},
    {"Code93", false},
    {"Code93 Extended", false},
    {"MSI", true},
    {"PostNet", true},
    {"Codebar", false},
    {"EAN8", true},
    {"EAN13", true},
    {"UPC_A", true},
    {"UPC_E0", true},
    {"UPC_E1", true},
    {"UPC Supp2", true},
    {"UPC Supp5", true},
    {"EAN128A", false},
    {"EAN128B", false},
    {"EAN128C", false},
}};

std::string SubjectMessage(std::string_view Subject, std::string_view Reason) {
    std::string Message(Subject);
    Message += " : ";
    Message += Reason;
    return Message;
}

void ThrowNotAnInteger(std::string_view Text) {
    throw EngineError("'" + std::string(Text) + "' is not a valid integer value");
}

void ThrowNotADigit(char C) { ThrowNotAnInteger(std::string_view(&C, 1)); }

double RoundHalfEven(double Value) {
    const double Nearest = std::round(Value);
    if (std::fabs(Value - std::trunc(Value)) == 0.5) return 2.0 * std::round(Value / 2.0);
    return Nearest;
}

int RoundFractionToInt(double Value) {
    const double Rounded = RoundHalfEven(Value);
    // Both bounds are exact doubles; NaN fails the test too.
    if (!(Rounded >= IntMin && Rounded <= IntMax)) throw EngineError(RangeMessage);
    return static_cast<int>(Rounded);
}

std::string EncodeBarcode(TBarType BarType, const std::string& Data, int Modul, double& Ratio,
                          TCheckSum CheckSum, std::string& Text) {
    Ratio = ClampRatio(BarType, Ratio);
    SetClassWidths(Modul, Ratio);
    if (BarType >= BarTypeCount) throw EngineError(TypeMessage);
    if (BarTypeInfo[BarType].NumericOnly)
        for (char C : Data)
            if (!IsDigit(C)) throw EngineError(SubjectMessage(Data, NumericMessage));

    switch (BarType) {
    case bcCode_2_5_interleaved: return EncodeCode25Interleaved(Data);
    case bcCode_2_5_industrial: return EncodeCode25Industrial(Data);
    case bcCode_2_5_matrix: return EncodeCode25Matrix(Data);
    case bcCode39: return EncodeCode39(Data, CheckSum);
    case bcCode39Extended: return EncodeCode39Extended(Data, CheckSum);
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C: return EncodeCode128(BarType, Data, CheckSum, Text);
    case bcCode93: return EncodeCode93(Data);
    case bcCode93Extended: return EncodeCode93Extended(Data);
    case bcCodeMSI: return EncodeMSI(Data);
    case bcCodePostNet: return EncodePostNet(Data);
    case bcCodeCodabar: return EncodeCodabar(Data);
    case bcCodeEAN8: return EncodeEAN8(Data, CheckSum);
    case bcCodeEAN13: return EncodeEAN13(Data, CheckSum);
    case bcCodeUPC_A: return EncodeUPCA(Data, CheckSum, Text);
    case bcCodeUPC_E0: return EncodeUPCE0(Data, CheckSum, Text);
    case bcCodeUPC_E1: return EncodeUPCE1(Data, CheckSum, Text);
    case bcCodeUPC_Supp2: return EncodeUPCSupp2(Data, CheckSum, Text);
    case bcCodeUPC_Supp5: return EncodeUPCSupp5(Data, CheckSum, Text);
    }
    throw EngineError(TypeMessage);
}

void ElementWidth(char Ch, int& Width, TElementKind& Kind) {
    int Class = 0;
    if (Ch >= '0' && Ch <= '3') {
        Kind = ekSpace;
        Class = Ch - '0';
    } else if (Ch >= '5' && Ch <= '8') {
        Kind = ekBar;
        Class = Ch - '5';
    } else if (Ch >= 'A' && Ch <= 'D') {
        Kind = ekHalfBar;
        Class = Ch - 'A';
    } else {
        throw EngineError(InternalMessage);
    }
    Width = ClassWidths[Class];
}

int BarcodeWidth(TBarType BarType, const std::string& Data, int Modul, double Ratio,
                 TCheckSum CheckSum) {
    std::string Discarded;
    return PatternWidth(EncodeBarcode(BarType, Data, Modul, Ratio, CheckSum, Discarded));
}

int PatternWidth(const std::string& Pattern) {
    std::int64_t Total = 0;
    for (char C : Pattern) {
        int Width = 0;
        TElementKind Kind{};
        ElementWidth(C, Width, Kind);
        Total += Width;
    }
    if (Total > std::numeric_limits<int>::max() || Total < std::numeric_limits<int>::min())
        throw EngineError(RangeMessage);
    return static_cast<int>(Total);
}

std::string BarTypeName(TBarType BarType) {
    if (BarType >= BarTypeCount) throw EngineError(TypeMessage);
    return BarTypeInfo[BarType].Name;
}

std::string WidthsToPattern(const std::string& Widths) {
    std::string Pattern(Widths.size(), ' ');
    for (std::size_t I = 0; I < Widths.size(); ++I)
        Pattern[I] = WidthPatternChar(Widths[I], I);
    return Pattern;
}

char Modulo10CheckDigit(std::string_view Digits) {
    // Weight 3 on the rightmost digit, then 1, 3, ...: the digits at odd places from the
    // right count three times. 64 bits hold the sums of any string that fits in memory.
    std::uint64_t OddPlaces = 0;
    std::uint64_t EvenPlaces = 0;
    std::size_t I = Digits.size() % 2;
    if (I == 1) OddPlaces += static_cast<std::uint64_t>(DigitValue(Digits[0]));
    for (; I < Digits.size(); I += 2) {
        EvenPlaces += static_cast<std::uint64_t>(DigitValue(Digits[I]));
        OddPlaces += static_cast<std::uint64_t>(DigitValue(Digits[I + 1]));
    }
    const auto Rest = static_cast<int>((3 * OddPlaces + EvenPlaces) % 10);
    return static_cast<char>('0' + (Rest == 0 ? 0 : 10 - Rest));
}

std::string AddModulo10(const std::string& Data) {
    std::string Checked;
    Checked.reserve(Data.size() + 1);
    Checked += Data;
    Checked += Modulo10CheckDigit(Data);
    return Checked;
}

std::string ApplyCheckSum(TCheckSum CheckSum, const std::string& Data) {
    return CheckSum == csNone ? Data : AddModulo10(Data);
}

std::string PadLeftZeros(std::uint8_t Len, const std::string& Data) {
    if (Data.size() >= Len) return Data;
    return std::string(Len - Data.size(), '0') + Data;
}

}  // namespace quorvel
