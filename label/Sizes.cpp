#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "Label.h"
#include "Messages.h"

namespace quorvel::label {

namespace {

std::string Millimetres(double Mm) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.3f mm", Mm);
    return Text;
}

// A size drawn on whole dots: the nearest, at least Least, noted when it is more than 5 %
// off the asked (or, Nominal, the symbology's own). What names the size in both languages.
int WholeDots(double Dots, const Words& What, int Dpi, std::vector<Words>& Notices, double Least = 0,
              bool Nominal = false) {
    const double Drawn = std::max(Least, std::round(Dots));
    if (std::fabs(Drawn - Dots) > 0.05 * Dots) {
        const std::string Count = std::to_string(static_cast<long long>(Drawn)), At = std::to_string(Dpi);
        const std::string Size = Millimetres(Drawn * 25.4 / Dpi), Asked = Millimetres(Dots * 25.4 / Dpi);
        const Words Source = Say(Nominal ? LabelMessage::Nominal : LabelMessage::Asked);
        Notices.push_back(Drawn == 1 ? Say(LabelMessage::DrawnAsOneDot, {What, At, Size, Asked, Source})
                                     : Say(LabelMessage::DrawnAsDots, {What, Count, At, Size, Asked, Source}));
    }
    return static_cast<int>(Drawn);
}

// The options of one kind of symbol refused for the others: a 2-D symbol has no bar
// height and no bars to narrow or bear, and each 2-D family takes its own choices.
void CheckOptionsApply(const LabelSpec& Options) {
    const SymbologyInfo& Row = InfoOf(Options.BarType);
    const std::string Title(Row.Title);
    if (Row.Shape == Dimension::Matrix) {
        if (Options.HeightGiven || Options.HeightAsked)
            throw LabelError(Say(LabelMessage::NoBarHeight, {Title}));
        if (Options.BarReduce) throw LabelError(Say(LabelMessage::DoesNotApply, {"--bar-reduce", Title}));
        if (Options.Bearer || Options.BearerModules) throw LabelError(Say(LabelMessage::DoesNotApply, {"--bearer", Title}));
    }
    const OptionsKind Kind = Row.Options;
    const bool QrLike = Kind == OptionsKind::Qr || Kind == OptionsKind::MicroQr || Kind == OptionsKind::Gs1Qr;
    const bool DataMatrixLike = Kind == OptionsKind::DataMatrix || Kind == OptionsKind::Gs1DataMatrix;
    if (!QrLike && Options.Level) throw LabelError(Say(LabelMessage::DoesNotApply, {"--ecc", Title}));
    if (!QrLike && Options.SymbolVersion) throw LabelError(Say(LabelMessage::DoesNotApply, {"--qr-version", Title}));
    if (!QrLike && Options.Mask >= 0) throw LabelError(Say(LabelMessage::DoesNotApply, {"--mask", Title}));
    if (!DataMatrixLike && (Options.MatrixRows || Options.MatrixShape != DataMatrixShape::Square)) throw LabelError(Say(LabelMessage::DoesNotApply, {"--dm-size", Title}));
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
            throw LabelError(Say(LabelMessage::SizeNeedsDpi,
                                 {Option, Size->Unit == SizeUnit::Inches ? Words("inches", "英寸")  // not "in in"
                                                                         : Words(std::string(UnitSuffix(Size->Unit)))}));
    };
    NeedsDpi("--xdim", Options.XDim);
    NeedsDpi("--height", Options.HeightAsked);
    NeedsDpi("--font-size", Options.FontAsked);
    NeedsDpi("--bar-reduce", Options.BarReduce);
    // Dots beyond this are no picture anyone can make; int stays safe below it.
    constexpr double MaxDots = 1 << 24;
    const auto Dots = [&](const char* Option, const PaperSize& Size) {
        const double Value = DotsOf(Size, Options.Dpi, Options.Modul);
        if (Value > MaxDots) throw LabelError(Say(LabelMessage::SizeTooLarge, {Option}));
        return Value;
    };
    const NominalSizes& Nominal = InfoOf(Options.BarType).Nominal;
    // A picture with a size on paper gets the symbology's nominal module, unless one is
    // asked in dots or on paper.
    const bool OnPaper = Options.DpiGiven || Options.SizedOnPaper;
    const bool NominalModule = OnPaper && !ModulGiven && !Options.XDim;
    if (NominalModule) Options.XDim = PaperSize{Nominal.XMm, SizeUnit::Millimetres};
    if (Options.XDim) {
        if (ModulGiven) throw LabelError(Say(LabelMessage::ModulOrXDim));
        const double Asked = Dots("--xdim", *Options.XDim);
        Options.Modul = WholeDots(Asked, Say(LabelMessage::TheModule), Options.Dpi, Notices, 1, NominalModule);
    }
    // The bars follow the module unless a height is asked; on paper no lower than the
    // symbology's least height.
    if (!HeightGiven && Nominal.HeightModules > 0) {
        const double Least = OnPaper ? Nominal.LeastHeightMm * Options.Dpi / 25.4 : 0;
        Options.Height = static_cast<int>(std::lround(std::min(MaxDots, std::max(Least, Nominal.HeightModules * Options.Modul))));
        Options.Height = std::max(1, Options.Height);
    }
    if (Options.HeightAsked)
        Options.Height = std::max(1, static_cast<int>(std::lround(Dots("--height", *Options.HeightAsked))));
    if (Options.FontAsked) {
        const double Asked = Dots("--font-size", *Options.FontAsked);
        if (Asked > MaxFontPixels) throw LabelError(Say(LabelMessage::SizeTooLarge, {"--font-size"}));
        Options.FontSize = std::max(1, static_cast<int>(std::lround(Asked)));
    }
    if (Options.BarReduce) {
        const double Asked = Dots("--bar-reduce", *Options.BarReduce);
        if (Options.BarReduce->Unit == SizeUnit::Dots || std::lround(Asked) == 0)
            Options.BarReduceDots = static_cast<int>(std::lround(Asked));
        else
            Options.BarReduceDots = WholeDots(Asked, Say(LabelMessage::TheBarReduction), Options.Dpi, Notices);
        if (Options.BarReduceDots == 0)
            Notices.push_back(Say(LabelMessage::ReductionUnderHalfDot, {std::to_string(Options.Dpi)}));
        // The narrowest bar is one module wide.
        if (Options.Modul - Options.BarReduceDots < 1)
            throw LabelError(Say(LabelMessage::ReductionLeavesNothing,
                                 {std::to_string(Options.BarReduceDots), std::to_string(Options.Modul)}));
    }
    const bool RetailType = InfoOf(Options.BarType).Retail->Retail;
    if (Options.Layout == TextLayout::Retail && !RetailType)
        throw LabelError(Say(LabelMessage::RetailLayoutTypes));
    const bool Retail = RetailType && Options.Layout != TextLayout::Plain;
    if (Options.QuietZoneMarks && !Retail)
        throw LabelError(Say(LabelMessage::MarksNeedRetail));
    if (Retail && Options.Bearer && *Options.Bearer != BearerStyle::None)
        throw LabelError(Say(LabelMessage::BearerNeedsPlain));
    return Notices;
}


namespace {

Gs1Options Gs1OptionsOf(const LabelSpec& Spec) { return {.NoContentChecks = Spec.Gs1NoCheck, .Partial = Spec.Gs1Partial}; }

}  // namespace

SymbologyOptions SymbologyOptionsOf(const LabelSpec& Spec) {
    const SymbologyInfo& Row = InfoOf(Spec.BarType);
    const MatrixInput Input = Spec.DataIsBytes ? MatrixInput::Bytes : MatrixInput::Text;
    switch (Row.Options) {
    case OptionsKind::Gs1: return Gs1OptionsOf(Spec);
    case OptionsKind::Qr:
        return QrOptions{Spec.Level.value_or(QrLevel::M), Spec.SymbolVersion, Spec.Mask, Input, false};
    case OptionsKind::MicroQr:
        return MicroQrOptions{Spec.Level.value_or(QrLevel::L), Spec.SymbolVersion, Spec.Mask, Input, false};
    case OptionsKind::DataMatrix:
        return DataMatrixOptions{Spec.MatrixShape, Spec.MatrixRows, Spec.MatrixColumns, Input};
    case OptionsKind::Gs1Qr:
        return Gs1QrOptions{Spec.Level.value_or(QrLevel::M), Spec.SymbolVersion, Spec.Mask, Gs1OptionsOf(Spec)};
    case OptionsKind::Gs1DataMatrix:
        return Gs1DataMatrixOptions{Spec.MatrixShape, Spec.MatrixRows, Spec.MatrixColumns, Gs1OptionsOf(Spec)};
    case OptionsKind::Bearers: {
        const BearerStyle Style = Spec.Bearer.value_or(Row.DefaultBearers.Style);
        const int Modules = Spec.BearerModules.value_or(Row.DefaultBearers.Thickness);
        return BearerOptions{{Style, static_cast<std::uint8_t>(Style == BearerStyle::None ? 0 : Modules)}};
    }
    case OptionsKind::Code128Sets: return Code128SetOptions{.StandardSets = true};
    case OptionsKind::Msi: {
        const CheckMode Check = ResolvedCheck(Spec.BarType, Spec.Check);
        return MsiOptions{Check == CheckMode::Auto ? CheckMode::Modulo10 : Check};
    }
    case OptionsKind::Codabar: return CodabarOptions{.StartStopInData = true};
    default: return {};
    }
}

}  // namespace quorvel::label
