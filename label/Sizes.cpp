#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "Label.h"

namespace quorvel::label {

namespace {

std::string Millimetres(double Mm) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.3f mm", Mm);
    return Text;
}

// A size drawn on whole dots: the nearest, noted when it is more than 5 % off the asked.
// What names the size in both languages.
int WholeDots(double Dots, const Words& What, int Dpi, std::vector<Words>& Notices) {
    const double Drawn = std::round(Dots);
    if (std::fabs(Drawn - Dots) > 0.05 * Dots) {
        const std::string Count = std::to_string(static_cast<long long>(Drawn)), At = std::to_string(Dpi);
        const std::string Size = Millimetres(Drawn * 25.4 / Dpi), Asked = Millimetres(Dots * 25.4 / Dpi);
        Notices.push_back({What.English + " is drawn as " + Count + (Drawn == 1 ? " dot at " : " dots at ") + At + " dpi, " +
                               Size + " (asked " + Asked + ")",
                           What.Chinese + "按 " + At + " dpi 画作 " + Count + " 点，" + Size + "（要求 " + Asked + "）"});
    }
    return static_cast<int>(Drawn);
}

// An option given for a type it does not shape, named with the type.
[[noreturn]] void DoesNotApply(std::string_view Option, const SymbologyInfo& Row, std::string_view Why, std::string_view WhyChinese) {
    const std::string Title(Row.Title);
    throw LabelError(std::string(Option) + " does not apply to " + Title + std::string(Why),
                     std::string(Option) + " 不适用于 " + Title + std::string(WhyChinese));
}

// The options of one kind of symbol refused for the others: a 2-D symbol has no bar
// height and no bars to narrow or bear, and each 2-D family takes its own choices.
void CheckOptionsApply(const LabelSpec& Options) {
    const SymbologyInfo& Row = InfoOf(Options.BarType);
    if (Row.Shape == Dimension::Matrix) {
        if (Options.HeightGiven || Options.HeightAsked)
            DoesNotApply("--height", Row, ": a 2-D symbol is as high as its rows of modules", "：二维码的高度由模块行数决定");
        if (Options.BarReduce) DoesNotApply("--bar-reduce", Row, "", "");
        if (Options.Bearer || Options.BearerModules) DoesNotApply("--bearer", Row, "", "");
    }
    const OptionsKind Kind = Row.Options;
    const bool QrLike = Kind == OptionsKind::Qr || Kind == OptionsKind::MicroQr || Kind == OptionsKind::Gs1Qr;
    const bool DataMatrixLike = Kind == OptionsKind::DataMatrix || Kind == OptionsKind::Gs1DataMatrix;
    if (!QrLike && Options.Level) DoesNotApply("--ecc", Row, "", "");
    if (!QrLike && Options.SymbolVersion) DoesNotApply("--qr-version", Row, "", "");
    if (!QrLike && Options.Mask >= 0) DoesNotApply("--mask", Row, "", "");
    if (!DataMatrixLike && Options.MatrixRows) DoesNotApply("--dm-size", Row, "", "");
}

}  // namespace

// Sizes on paper to dots, once the resolution and the symbology are known; the
// combinations that cannot be drawn are refused here, before any data is read.
std::vector<Words> ResolveSizes(LabelSpec& Options) {
    std::vector<Words> Notices;
    CheckOptionsApply(Options);
    const bool ModulGiven = Options.ModulGiven;
    const bool HeightGiven = Options.HeightGiven || Options.HeightAsked;
    const auto NeedsDpi = [&](const char* Option, const std::optional<PaperSize>& Size) {
        if (Size && MillimetresOf(*Size) && !Options.DpiGiven)
            throw LabelError(std::string(Option) + " in " + std::string(UnitSuffix(Size->Unit)) +
                                 " needs --dpi, the printer's dots per inch",
                             std::string(Option) + " 以 " + std::string(UnitSuffix(Size->Unit)) +
                                 " 为单位时需要 --dpi（打印机每英寸的点数）");
    };
    NeedsDpi("--xdim", Options.XDim);
    NeedsDpi("--height", Options.HeightAsked);
    NeedsDpi("--font-size", Options.FontAsked);
    NeedsDpi("--bar-reduce", Options.BarReduce);
    // Dots beyond this are no picture anyone can make; int stays safe below it.
    constexpr double MaxDots = 1 << 24;
    const auto Dots = [&](const char* Option, const PaperSize& Size) {
        const double Value = DotsOf(Size, Options.Dpi, Options.Modul);
        if (Value > MaxDots) throw LabelError(std::string(Option) + " is too large", std::string(Option) + " 过大");
        return Value;
    };
    if (Options.XDim) {
        if (ModulGiven) throw LabelError("give --modul or --xdim, not both", "--modul 和 --xdim 只能给出一个");
        const double Asked = Dots("--xdim", *Options.XDim);
        Options.Modul = std::max(1, WholeDots(Asked, {"the module", "模块"}, Options.Dpi, Notices));
    }
    if (Options.XDim && !HeightGiven) Options.HeightAsked = PaperSize{InfoOf(Options.BarType).NominalHeightModules, SizeUnit::Modules};
    if (Options.HeightAsked)
        Options.Height = std::max(1, static_cast<int>(std::lround(Dots("--height", *Options.HeightAsked))));
    if (Options.FontAsked)
        Options.FontSize = std::max(1, static_cast<int>(std::lround(Dots("--font-size", *Options.FontAsked))));
    if (Options.BarReduce) {
        const double Asked = Dots("--bar-reduce", *Options.BarReduce);
        if (Options.BarReduce->Unit == SizeUnit::Dots || std::lround(Asked) == 0)
            Options.BarReduceDots = static_cast<int>(std::lround(Asked));
        else
            Options.BarReduceDots = WholeDots(Asked, {"the bar width reduction", "条宽缩减"}, Options.Dpi, Notices);
        if (Options.BarReduceDots == 0)
            Notices.push_back({"the bar width reduction is less than half a dot at " + std::to_string(Options.Dpi) +
                                           " dpi: bars are drawn at full width",
                                       "条宽缩减在 " + std::to_string(Options.Dpi) + " dpi 下不足半点：条按全宽画出"});
        // The narrowest bar is one module wide.
        if (Options.Modul - Options.BarReduceDots < 1)
            throw LabelError("--bar-reduce of " + std::to_string(Options.BarReduceDots) + " dots leaves nothing of bars " +
                                 std::to_string(Options.Modul) + " dots wide: at least one dot must stay",
                             std::to_string(Options.BarReduceDots) + " 点的 --bar-reduce 会使 " +
                                 std::to_string(Options.Modul) + " 点宽的条消失：至少要留下一点");
    }
    const bool RetailType = InfoOf(Options.BarType).Retail->Retail;
    if (Options.Layout == TextLayout::Retail && !RetailType)
        throw LabelError("--text-layout retail is for EAN-8, EAN-13, UPC-A, UPC-E and the add-ons",
                         "--text-layout retail 只用于 EAN-8、EAN-13、UPC-A、UPC-E 和附加码");
    const bool Retail = RetailType && Options.Layout != TextLayout::Plain;
    if (Options.QuietZoneMarks && !Retail)
        throw LabelError("--quiet-zone-marks go with the retail text layout", "--quiet-zone-marks 只用于 retail 文字布局");
    if (Retail && Options.Bearer && *Options.Bearer != BearerStyle::None)
        throw LabelError("--bearer goes with --text-layout plain: the retail text stands where the bearer would",
                         "--bearer 需要 --text-layout plain：retail 文字正好位于保护条的位置");
    return Notices;
}


SymbologyOptions SymbologyOptionsOf(const LabelSpec& Spec) {
    const SymbologyInfo& Row = InfoOf(Spec.BarType);
    const MatrixInput Input = Spec.DataIsBytes ? MatrixInput::Bytes : MatrixInput::Text;
    switch (Row.Options) {
    case OptionsKind::Gs1: return Gs1Options{Spec.Gs1NoCheck};
    case OptionsKind::Qr:
        return QrOptions{Spec.Level.value_or(QrLevel::M), Spec.SymbolVersion, Spec.Mask, Input, false};
    case OptionsKind::MicroQr:
        return MicroQrOptions{Spec.Level.value_or(QrLevel::L), Spec.SymbolVersion, Spec.Mask, Input, false};
    case OptionsKind::DataMatrix:
        return DataMatrixOptions{DataMatrixShape::Square, Spec.MatrixRows, Spec.MatrixColumns, Input};
    case OptionsKind::Gs1Qr:
        return Gs1QrOptions{Spec.Level.value_or(QrLevel::M), Spec.SymbolVersion, Spec.Mask, {Spec.Gs1NoCheck}};
    case OptionsKind::Gs1DataMatrix:
        return Gs1DataMatrixOptions{DataMatrixShape::Square, Spec.MatrixRows, Spec.MatrixColumns, {Spec.Gs1NoCheck}};
    case OptionsKind::Bearers: {
        const BearerStyle Style = Spec.Bearer.value_or(Row.DefaultBearers.Style);
        const int Modules = Spec.BearerModules.value_or(Row.DefaultBearers.Thickness);
        return BearerOptions{{Style, static_cast<std::uint8_t>(Style == BearerStyle::None ? 0 : Modules)}};
    }
    default: return {};
    }
}

}  // namespace quorvel::label
