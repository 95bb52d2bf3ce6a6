// The engine's front: catalogue look-ups, width classes, validation and dispatch, and the
// string helpers that several symbology families share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "BarDef.h"

namespace quorvel {

namespace {

constexpr double IntMin = std::numeric_limits<int>::min();
constexpr double IntMax = std::numeric_limits<int>::max();

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Kind and class of every byte as a pattern character, 0-3 spaces, 4-7 bars, 8-11 half
// bars, -1 outside the alphabet: measuring a pattern is one look-up per element.
constexpr std::array<std::int8_t, 256> ElementCodes = [] {
    std::array<std::int8_t, 256> Codes{};
    // Without this fill the table would start as zeros, and a foreign character would measure as a
    // space of class 0.
    Codes.fill(-1);
    for (int Class = 0; Class < 4; ++Class) {
        Codes[static_cast<std::size_t>('0' + Class)] = static_cast<std::int8_t>(Class);
        Codes[static_cast<std::size_t>('5' + Class)] = static_cast<std::int8_t>(4 + Class);
        Codes[static_cast<std::size_t>('A' + Class)] = static_cast<std::int8_t>(8 + Class);
    }
    return Codes;
}();

}  // namespace

// EncodeBarcode sets these widths, and ElementWidth and PatternWidth read them on the same thread.
// Before that first call they are zeros, so a valid pattern measures 0 on that thread.
thread_local std::array<int, 4> ClassWidths{0, 0, 0, 0};

const SymbologyInfo& InfoOf(TBarType Type) {
    if (Type >= BarTypeCount) throw EngineError(MessageId::UnknownType);
    return Catalogue[Type];
}

// Returns the first row in catalogue order that has Name among its names, or null when none has
// it.
const SymbologyInfo* FindSymbology(std::string_view Name) {
    for (const SymbologyInfo& Row : Catalogue) {
        bool Found = false;
        // The visit may go on after a match, so the result is accumulated with |= and a later name
        // can't undo it.
        ForEachName(Row, [&](std::string_view Each) { Found |= SameName(Each, Name); });
        if (Found) return &Row;
    }
    return nullptr;
}

// Matrix ratios end up in 2.25 to 3.0 and NarrowWide ones in 2.0 to 3.0, so 1.5 becomes 2.25 or
// 2.0. Free ratios pass through as they are, NaN and infinity included, which is why callers still
// test for a finite value.
double ClampRatio(TBarType Type, double Ratio) {
    double Lower = 0;
    switch (InfoOf(Type).Ratios) {
    case RatioGroup::Matrix: Lower = 2.25; break;
    case RatioGroup::NarrowWide: Lower = 2.0; break;
    case RatioGroup::Free: return Ratio;
    }
    // A NaN fails "at least the bound" and so becomes the bound.
    if (!(Ratio >= Lower)) return Lower;
    if (Ratio > 3.0) return 3.0;
    return Ratio;
}

TClassWidths ClassWidthsOf(int Modul, double Ratio) {
    if (!std::isfinite(Ratio)) throw EngineError(MessageId::RatioNotNumber);
    const std::int64_t Narrow = Modul;
    const std::int64_t Wide = RoundToInt(Modul * Ratio);
    // Both wider classes derive from the rounded Wide, not from Ratio, and the division drops the
    // fraction: Modul 2 and Ratio 2.5 give 2, 5, 7 and 10.
    const std::int64_t Wider = Wide * 3 / 2;
    const std::int64_t Widest = Wide * 2;
    constexpr std::int64_t Max = std::numeric_limits<int>::max();
    // Widest has the largest magnitude of the derived widths, so this one test covers Wide and
    // Wider before the narrowing casts. The lower bound matters for a negative Modul.
    if (Widest > Max || Widest < -Max) throw EngineError(MessageId::OutOfRange);
    return {static_cast<int>(Narrow), static_cast<int>(Wide), static_cast<int>(Wider), static_cast<int>(Widest)};
}

TElementKind ElementKindOf(char Ch, int& Class) {
    // The cast keeps bytes above 127 from turning into a negative index where char is signed.
    const int Code = ElementCodes[static_cast<unsigned char>(Ch)];
    if (Code < 0) throw EngineError(MessageId::Internal);
    // The code packs kind and class together: '7' has code 6, so class 2 and kind 1, a bar. The
    // cast below relies on TElementKind counting spaces, bars and half bars from 0.
    Class = Code % 4;
    return static_cast<TElementKind>(Code / 4);
}

int PatternWidthOf(const std::string& Pattern, const TClassWidths& Widths) {
    std::int64_t Total = 0;
    for (char C : Pattern) {
        const int Code = ElementCodes[static_cast<unsigned char>(C)];
        if (Code < 0) throw EngineError(MessageId::Internal);
        // The sum is kept in 64 bits and tested once after the loop, so a long pattern is refused
        // and does not overflow int.
        Total += Widths[static_cast<std::size_t>(Code % 4)];
    }
    if (Total > std::numeric_limits<int>::max() || Total < std::numeric_limits<int>::min())
        throw EngineError(MessageId::OutOfRange);
    return static_cast<int>(Total);
}

std::string EncodePattern(TBarType Type, const std::string& Data, TCheckSum CheckSum, std::string& Text,
                          const SymbologyOptions& Options) {
    const SymbologyInfo& Info = InfoOf(Type);
    if (!Info.Encode) throw EngineError(MessageId::MatrixHasNoPattern, Data);
    // Digits are checked here, ahead of the encoder. Empty data passes this test and is left to
    // the encoder.
    if (Info.NumericOnly)
        for (char C : Data)
            if (!IsDigit(C)) throw EngineError(MessageId::NotNumeric, Data);
    return Info.Encode(Type, Data, CheckSum, Text, Options);
}

std::vector<Element> ElementsOf(const std::string& Pattern) {
    std::vector<Element> Elements(Pattern.size());
    for (std::size_t I = 0; I < Pattern.size(); ++I) {
        int Class = 0;
        const TElementKind Kind = ElementKindOf(Pattern[I], Class);
        Elements[I] = {Kind == ekSpace ? ElementKind::Space : Kind == ekBar ? ElementKind::Bar : ElementKind::ShortBar,
                       static_cast<std::uint8_t>(Class)};
    }
    return Elements;
}

std::string PatternOf(const Symbol& Encoded) {
    std::string Pattern(Encoded.Elements.size(), ' ');
    for (std::size_t I = 0; I < Pattern.size(); ++I) {
        const Element& E = Encoded.Elements[I];
        // A guard bar is written as '5' plus its class, like a plain bar, so turning the pattern
        // back with ElementsOf loses that mark.
        const char First = E.Kind == ElementKind::Space ? '0' : E.Kind == ElementKind::ShortBar ? 'A' : '5';
        Pattern[I] = static_cast<char>(First + E.Class);
    }
    return Pattern;
}

namespace {

// The bars of a retail symbol that reach lower: those in its shape's long-bar modules
// (the retail symbologies are built of modules, class c being c + 1 of them).
void MarkGuardBars(std::vector<Element>& Elements, const RetailShape& Shape) {
    int Module = 0;
    for (Element& E : Elements) {
        // Only the module where a bar starts is tested, against ranges that exclude Last: with a
        // range of 0 to 3, bars starting at modules 0 and 2 are marked, one at 3 is not.
        if (E.Kind == ElementKind::Bar &&
            std::ranges::any_of(Shape.LongBars, [&](const ModuleRange& R) { return Module >= R.First && Module < R.Last; }))
            E.Kind = ElementKind::GuardBar;
        // Spaces advance the position too, otherwise later bars would be compared with the wrong
        // modules.
        Module += E.Class + 1;
    }
}

}  // namespace

Symbol Encode(const SymbolSpec& Spec) {
    const SymbologyInfo& Info = InfoOf(Spec.Type);
    // Options at index 0 are accepted for every symbology; any other alternative must be the one
    // the catalogue row names.
    if (Spec.Options.index() != 0 && Spec.Options.index() != OptionsIndex(Info.Options))
        throw EngineError(MessageId::OptionsOfOtherFamily);
    Symbol Result;
    Result.Type = Spec.Type;
    Result.Ratio = ClampRatio(Spec.Type, Spec.Ratio);
    if (!std::isfinite(Result.Ratio)) throw EngineError(MessageId::RatioNotNumber);
    // The text starts as the raw data because the encoder gets Result.Text by reference and may
    // replace it.
    Result.Text = Spec.Data;
    Result.Options = Spec.Options;
    if (Info.EncodeMatrix) {
        Info.EncodeMatrix(Spec.Data, Spec.Options, Result);
        return Result;
    }
    Result.Elements = ElementsOf(EncodePattern(Spec.Type, Spec.Data, Spec.CheckSum, Result.Text, Spec.Options));
    // Retail is dereferenced without a null test, so every row that reaches this line must point
    // to a shape.
    if (Info.Retail->Retail) MarkGuardBars(Result.Elements, *Info.Retail);
    return Result;
}

Geometry GeometryOf(const Symbol& Encoded, int ModuleDots, int BarReduceDots) {
    return {ClassWidthsOf(ModuleDots, Encoded.Ratio), BarReduceDots};
}

int WidthDotsOf(const Symbol& Encoded, const Geometry& Dots) {
    std::int64_t Total = 0;
    // One factor is widened first so that the product is computed in 64 bits.
    if (Encoded.Matrix.Columns > 0) Total = std::int64_t{Encoded.Matrix.Columns} * Dots.ModuleDots();
    for (const Element& E : Encoded.Elements) Total += DotsOf(E, Dots);
    if (Total > std::numeric_limits<int>::max() || Total < std::numeric_limits<int>::min())
        throw EngineError(MessageId::OutOfRange);
    return static_cast<int>(Total);
}

void ThrowNotAnInteger(std::string_view Text) { throw EngineError(MessageId::NotAnInteger, Text); }

void ThrowNotADigit(char C) { ThrowNotAnInteger(std::string_view(&C, 1)); }

double RoundHalfEven(double Value) {
    const double Nearest = std::round(Value);
    // Half of a tie ends in .25 or .75, so rounding it is never a tie itself: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(Value - std::trunc(Value)) == 0.5) return 2.0 * std::round(Value / 2.0);
    return Nearest;
}

int RoundFractionToInt(double Value) {
    const double Rounded = RoundHalfEven(Value);
    // Both bounds are exact doubles; NaN fails the test too.
    if (!(Rounded >= IntMin && Rounded <= IntMax)) throw EngineError(MessageId::OutOfRange);
    // The range test has to come first, since converting a double that int can't hold is
    // undefined.
    return static_cast<int>(Rounded);
}

std::string EncodeBarcode(TBarType BarType, const std::string& Data, int Modul, double& Ratio,
                          TCheckSum CheckSum, std::string& Text) {
    // The widths are set before the data is looked at, also when the data is refused;
    // an unknown type keeps its ratio.
    if (BarType < BarTypeCount) Ratio = ClampRatio(BarType, Ratio);
    ClassWidths = ClassWidthsOf(Modul, Ratio);
    return EncodePattern(BarType, Data, CheckSum, Text, {});
}

void ElementWidth(char Ch, int& Width, TElementKind& Kind) {
    int Class = 0;
    // A character outside the alphabet throws here, before Width or Kind is changed.
    Kind = ElementKindOf(Ch, Class);
    Width = ClassWidths[static_cast<std::size_t>(Class)];
}

int BarcodeWidth(TBarType BarType, const std::string& Data, int Modul, double Ratio,
                 TCheckSum CheckSum) {
    std::string Discarded = Data;
    // Encoding runs first and sets ClassWidths, which PatternWidth then reads. The new widths stay
    // in force on this thread after the call.
    return PatternWidth(EncodeBarcode(BarType, Data, Modul, Ratio, CheckSum, Discarded));
}

int PatternWidth(const std::string& Pattern) { return PatternWidthOf(Pattern, ClassWidths); }

std::string BarTypeName(TBarType BarType) { return std::string(InfoOf(BarType).DisplayName); }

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
    // An odd length leaves the leftmost digit without a partner; it stands at an odd place from
    // the right, so it is added alone and the rest goes in pairs.
    std::size_t I = Digits.size() % 2;
    if (I == 1) OddPlaces += static_cast<std::uint64_t>(DigitValue(Digits[0]));
    for (; I < Digits.size(); I += 2) {
        EvenPlaces += static_cast<std::uint64_t>(DigitValue(Digits[I]));
        OddPlaces += static_cast<std::uint64_t>(DigitValue(Digits[I + 1]));
    }
    // For "123456" the odd places give 6 + 4 + 2 = 12 and the even ones 5 + 3 + 1 = 9, so 3 * 12 +
    // 9 = 45, Rest is 5 and the check digit is '5'.
    const auto Rest = static_cast<int>((3 * OddPlaces + EvenPlaces) % 10);
    // Rest 0 needs its own case, as 10 - 0 would give the character after '9'. Empty input ends
    // here too and yields '0'.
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
    // Any value other than csNone appends the modulo 10 digit.
    return CheckSum == csNone ? Data : AddModulo10(Data);
}

std::string PadLeftZeros(std::uint8_t Len, const std::string& Data) {
    // Longer data is returned whole, never cut, and the test keeps the unsigned subtraction below
    // from wrapping. With Len 5, "123" becomes "00123".
    if (Data.size() >= Len) return Data;
    return std::string(Len - Data.size(), '0') + Data;
}

}  // namespace quorvel
