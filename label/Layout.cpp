#include "Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <string_view>

#include "Frame.h"
#include "HBarCode.h"

namespace quorvel::label {

namespace {

// The guard bars of EAN and UPC reach 5 modules below the data bars (ISO/IEC 15420).
constexpr int GuardExtensionModules = 5;

// The quiet zone after an EAN/UPC add-on, in modules.
constexpr int AddOnQuietModules = 5;

bool IsTop(TTextPosition Position) { return Position == tpTopLeft || Position == tpTopRight || Position == tpTopCenter; }

// Where a text box of TextW stands along a symbol from Left to Right, as Position says.
long long TextXOf(TTextPosition Position, long long Left, long long Right, long long TextW) {
    if (Position == tpTopLeft || Position == tpBottomLeft) return Left;
    if (Position == tpTopRight || Position == tpBottomRight) return Right - TextW;
    return Left + (Right - Left - TextW) / 2;
}

// A matrix in its quiet zone, the text in one box below or above them.
void MatrixOnPaper(FrameSurface& Frame, const Symbol& Encoded, const Geometry& Dots, const PaperLayout& Layout) {
    const DrawOptions& Draw = Layout.Draw;
    const ModuleMatrix& M = Encoded.Matrix;
    const long long X = Dots.ModuleDots();
    const long long Left = Layout.QuietLeft * X, Top = Layout.QuietTop * X;
    const long long Right = Left + M.Columns * X;
    const long long Total = Right + Layout.QuietRight * X;
    const long long TotalH = Top + M.Rows * X + Layout.QuietBottom * X;
    Frame.Fill(Draw.SpaceColor, 0, 0, Total, TotalH);
    Frame.FillModules(Draw.BarColor, M, X, Left, Top);
    if (Draw.TextShow == tsNone) return;
    const std::string Text = ShownText(Encoded, Draw.TextShow);
    const auto [TextW, BoxH] = Frame.Measure(Draw.Font, Text);
    Frame.Write(Draw.Font, TextXOf(Draw.TextPosition, Left, Right, TextW), IsTop(Draw.TextPosition) ? -BoxH : TotalH, Text,
                Draw.TextColor);
}

}  // namespace

PaperLayout PaperLayoutOf(const LabelSpec& Options, TBarType Type) {
    const SymbologyInfo& Row = InfoOf(Type);
    PaperLayout Layout;
    Layout.QuietLeft = Options.QuietZoneModules.value_or(Row.Quiet.Left);
    Layout.QuietRight = Options.QuietZoneModules.value_or(Row.Quiet.Right);
    Layout.Matrix = Row.Shape == Dimension::Matrix;
    if (Layout.Matrix) Layout.QuietTop = Layout.QuietBottom = Layout.QuietLeft;
    Layout.BarHeight = Options.Height;
    Layout.Bearer = Options.Bearer.value_or(Row.DefaultBearers.Style);
    const int BearerModules = Options.BearerModules.value_or(Row.DefaultBearers.Thickness ? Row.DefaultBearers.Thickness : 5);
    Layout.BearerDots = Layout.Bearer == BearerStyle::None ? 0 : BearerModules * Options.Modul;
    Layout.Retail = Row.Retail->Retail && Options.Layout != TextLayout::Plain;
    Layout.QuietZoneMarks = Options.QuietZoneMarks;
    Layout.AddOnGapModules = Options.AddOnGapModules;
    Layout.Draw = DrawOptionsOf(Options);
    return Layout;
}

TFontSpec FontOf(const LabelSpec& Options) {
    const SymbologyInfo& Row = InfoOf(Options.BarType);
    TFontSpec Font;
    const bool Retail = Row.Retail->Retail && Options.Layout != TextLayout::Plain;
    Font.Name = !Options.FontName.empty() ? Options.FontName : std::string(Retail ? RetailFontFamily : PlainFontFamily);
    // Text not tied to the module: the pixels asked (12 by default), on paper 8 points.
    const bool OnPaper = Options.DpiGiven || Options.SizedOnPaper;
    const double Pixels = Row.Nominal.TextModules > 0 ? std::round(Row.Nominal.TextModules * Options.Modul)
                          : OnPaper                   ? std::round(8.0 * Options.Dpi / 72)
                                                      : Options.FontSize;
    Font.PixelSize = Options.FontSizeGiven || Options.FontAsked ? Options.FontSize
                                                                : static_cast<int>(std::clamp(Pixels, 1.0, double(1 << 24)));
    Font.Color = Options.FontColor;
    return Font;
}

DrawOptions DrawOptionsOf(const LabelSpec& Options) {
    DrawOptions Draw;
    Draw.BarHeight = Options.Height;
    Draw.Font = FontOf(Options);
    Draw.TextShow = Options.TextShow;
    Draw.TextPosition = Options.TextPosition;
    Draw.BarColor = Options.BarColor;
    Draw.SpaceColor = Options.SpaceColor;
    Draw.TextColor = Options.TextColor;
    Draw.Angle = Options.Angle;
    return Draw;
}


bool NeedsPaperLayout(const PaperLayout& Layout, const Geometry& Dots) {
    return Layout.Matrix || Layout.QuietLeft > 0 || Layout.QuietRight > 0 || Layout.Bearer != BearerStyle::None ||
           Dots.BarReduceDots > 0 || Layout.Retail;
}

void DrawLabel(Canvas& Surface, const PreparedSymbol& Prepared, const LabelSpec& Spec) {
    if (const PaperLayout Layout = PaperLayoutOf(Spec, Prepared.Encoded.Type);
        Prepared.AddOn || NeedsPaperLayout(Layout, Prepared.Dots))
        DrawOnPaper(Surface, Prepared, Layout);
    else
        Draw(Surface, Prepared.Encoded, Prepared.Dots, DrawOptionsOf(Spec));
}

void DrawOnPaper(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout, TPoint Origin) {
    const Symbol& Encoded = Prepared.Encoded;
    const Symbol* AddOn = Prepared.AddOn ? &*Prepared.AddOn : nullptr;
    const Geometry& Dots = Prepared.Dots;
    const DrawOptions& Draw = Layout.Draw;
    FrameSurface Frame(Surface, Draw.Angle, Origin);
    if (Encoded.Matrix.Rows > 0) return MatrixOnPaper(Frame, Encoded, Dots, Layout);
    const long long X = Dots.ModuleDots();
    const long long H = Layout.BarHeight;
    const long long Left = Layout.QuietLeft * X;                   // where the bars start
    const long long Right = Left + WidthDotsOf(Encoded, Dots);     // where they end
    // An add-on stands the gap to the right, its own quiet zone after it.
    const long long AddOnLeft = AddOn ? Right + Layout.AddOnGapModules * X : Right;
    const long long AddOnRight = AddOn ? AddOnLeft + WidthDotsOf(*AddOn, Dots) : Right;
    const long long Total = AddOnRight + (AddOn ? AddOnQuietModules : Layout.QuietRight) * X;  // with the quiet zones
    const long long R = Dots.BarReduceDots;

    // The retail layout where the text is the symbol's digits; other text keeps its box.
    const RetailShape* Shape = Layout.Retail ? InfoOf(Encoded.Type).Retail : nullptr;
    const bool DigitsShown = Draw.TextShow == tsBarCode && Shape && Encoded.Text.size() == Shape->Digits &&
                             std::ranges::all_of(Encoded.Text, [](char C) { return C >= '0' && C <= '9'; });
    if (Shape && Draw.TextShow != tsNone && !DigitsShown) Shape = nullptr;
    const RetailShape* AddOnShape = AddOn ? InfoOf(AddOn->Type).Retail : nullptr;
    const bool AddOnDigitsShown = AddOn && Draw.TextShow != tsNone;
    TFontSpec Font = Draw.Font;
    TFontSpec Small = Font;
    Small.PixelSize = std::max(1, Font.PixelSize * 3 / 4);
    const int TextH = DigitsShown || AddOnDigitsShown ? Frame.Measure(Font, "0").second : 0;
    const int SmallH = DigitsShown ? Frame.Measure(Small, "0").second : 0;

    // Guard bars reach into the text line; the light area covers it, under the bars. An
    // add-on's bars reach as low as the guard bars, their top lowered for its digits.
    const long long LongH = Shape && !Shape->TextAbove ? H + GuardExtensionModules * X : H;
    const long long LightBottom = Shape && !Shape->TextAbove ? std::max(LongH, H + TextH) : H;
    if (Shape && Shape->TextAbove && DigitsShown) Frame.Fill(Draw.SpaceColor, 0, -TextH, Total, 0);

    // Bars narrowed by R from their right edge; the light area between them widened by as
    // much, so every bar keeps its left edge on the module grid.
    long long Light = 0;  // where the light area not yet drawn begins
    const auto Bars = [&](const Symbol& Drawn, bool GuardsReachLower, long long Start, long long BarTop,
                          long long Bottom) {
        long long At = Start;
        for (const Element& E : Drawn.Elements) {
            const long long Width = DotsOf(E, Dots);
            if (E.Kind != ElementKind::Space) {
                const bool IsLong = GuardsReachLower && E.Kind == ElementKind::GuardBar;
                const long long Top = E.Kind == ElementKind::ShortBar ? H * 3 / 5 : BarTop;  // as the window draws POSTNET
                const long long End = IsLong ? LongH : Bottom;
                Frame.Fill(Draw.SpaceColor, Light, 0, At, LightBottom);
                Frame.Fill(Draw.SpaceColor, At, 0, At + Width - R, Top);
                Frame.Fill(Draw.BarColor, At, Top, At + Width - R, End);
                Frame.Fill(Draw.SpaceColor, At, End, At + Width - R, LightBottom);
                Light = At + Width - R;
            }
            At += Width;
        }
    };
    Bars(Encoded, Shape != nullptr, Left, 0, H);
    if (AddOn) Bars(*AddOn, false, AddOnLeft, AddOnDigitsShown ? TextH : 0, LongH);
    Frame.Fill(Draw.SpaceColor, Light, 0, Total, LightBottom);

    // Bearer bars: a frame round the bars and their quiet zones, or bars above and below.
    const long long T = Layout.BearerDots;
    if (Layout.Bearer == BearerStyle::Frame) {
        Frame.Fill(Draw.BarColor, -T, -T, Total + T, 0);
        Frame.Fill(Draw.BarColor, -T, H, Total + T, H + T);
        Frame.Fill(Draw.BarColor, -T, 0, 0, H);
        Frame.Fill(Draw.BarColor, Total, 0, Total + T, H);
    } else if (Layout.Bearer == BearerStyle::Bars) {
        Frame.Fill(Draw.BarColor, 0, -T, Total, 0);
        Frame.Fill(Draw.BarColor, 0, H, Total, H + T);
    }

    if (Draw.TextShow == tsNone) return;
    // Digits centred over or under their modules, standing on the light area without
    // boxes of their own.
    const auto Groups = [&](const std::string& Text, const RetailShape& Of, long long Start, long long TextY) {
        for (std::size_t I = 0; I < Of.GroupCount; ++I) {
            const DigitGroup& Group = Of.Groups[I];
            const std::string Digits = Text.substr(static_cast<std::size_t>(Group.FirstDigit), static_cast<std::size_t>(Group.Count));
            const long long Span = (Group.To - Group.From) * X;
            const long long TextW = Frame.Measure(Font, Digits).first;
            Frame.Write(Font, Start + Group.From * X + (Span - TextW) / 2, TextY, Digits, std::nullopt);
        }
    };
    if (AddOn && AddOnShape && AddOn->Text.size() == AddOnShape->Digits) Groups(AddOn->Text, *AddOnShape, AddOnLeft, 0);
    if (!Shape) {
        // One box beside the bars (below or above them and their bearers), placed along
        // the bars as --text-position says.
        const std::string Text = ShownText(Encoded, Draw.TextShow);
        const auto [TextW, BoxH] = Frame.Measure(Font, Text);
        const long long TextY = IsTop(Draw.TextPosition) ? -T - BoxH : H + T;
        Frame.Write(Font, TextXOf(Draw.TextPosition, Left, Right, TextW), TextY, Text, Draw.TextColor);
        return;
    }
    if (!DigitsShown) return;

    const long long TextY = Shape->TextAbove ? -TextH : H;
    Groups(Encoded.Text, *Shape, Left, TextY);
    // Outside digits one module clear of the guards, their foot on the digits' line.
    const auto Digit = [&](int Place) { return Encoded.Text.substr(static_cast<std::size_t>(Place), 1); };
    const TFontSpec& Outside = Shape->OutsideSmall ? Small : Font;
    const long long OutsideY = TextY + TextH - (Shape->OutsideSmall ? SmallH : TextH);
    if (Shape->LeftDigit >= 0) {
        const std::string Text = Digit(Shape->LeftDigit);
        Frame.Write(Outside, Left - X - Frame.Measure(Outside, Text).first, OutsideY, Text, std::nullopt);
    }
    if (Shape->RightDigit >= 0) Frame.Write(Outside, Right + X, OutsideY, Digit(Shape->RightDigit), std::nullopt);
    // The marks stand at the outer edges of the quiet zones. An add-on's stands beside its
    // digits, one module clear of its bars: its quiet zone is narrower than the mark.
    if (Layout.QuietZoneMarks) {
        if (Shape->MarkLeft) Frame.Write(Font, 0, TextY, "<", std::nullopt);
        if (AddOn) Frame.Write(Font, AddOnRight + X, 0, ">", std::nullopt);
        else if (Shape->MarkRight) Frame.Write(Font, Total - Frame.Measure(Font, ">").first, TextY, ">", std::nullopt);
    }
}

LabelBox BoxOf(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout, int BoxHeight) {
    const long long X = Prepared.Dots.ModuleDots();
    const long long Total = (Layout.QuietLeft + Layout.QuietRight) * X + WidthDotsOf(Prepared.Encoded, Prepared.Dots);
    const long long T = Layout.BearerDots;
    // A frame stands outside the quiet zones on all four sides, bars above and below only.
    const long long Side = Layout.Bearer == BearerStyle::Frame ? T : 0;
    const long long Band = Layout.Bearer == BearerStyle::None ? 0 : T;
    long long TextH = 0;
    if (const std::string Text = ShownText(Prepared.Encoded, Layout.Draw.TextShow);
        Layout.Draw.TextShow != tsNone && !Text.empty())
        TextH = FrameSurface(Surface, 0).Measure(Layout.Draw.Font, Text).second;
    const long long Above = IsTop(Layout.Draw.TextPosition) ? TextH : 0;
    LabelBox Box;
    Box.Width = RoundToInt(static_cast<double>(Total + 2 * Side));
    // A matrix is as high as its rows and quiet zones, whatever the box would give bars.
    if (const int Rows = Prepared.Encoded.Matrix.Rows; Rows > 0)
        BoxHeight = RoundToInt(static_cast<double>((Rows + Layout.QuietTop + Layout.QuietBottom) * X + TextH));
    Box.Height = BoxHeight;
    Box.BarHeight = static_cast<int>(std::max(0LL, BoxHeight - 2 * Band - TextH));
    Box.Origin = {static_cast<int>(Side), static_cast<int>(Band + Above)};
    return Box;
}

void DrawInBox(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout) {
    if (!Prepared.AddOn && !NeedsPaperLayout(Layout, Prepared.Dots)) return Draw(Surface, Prepared.Encoded, Prepared.Dots, Layout.Draw);
    const TFontSpec SavedFont = Surface.Font();
    const TPen SavedPen = Surface.Pen();
    const TBrush SavedBrush = Surface.Brush();
    const LabelBox Box = BoxOf(Surface, Prepared, Layout, Layout.Draw.BarHeight);
    const double Radians = Layout.Draw.Angle * std::numbers::pi / 180;
    // The turned box's corner as the engine finds it, then the frame's origin inside it.
    const TPoint Corner = RotationShift({Layout.Draw.X, Layout.Draw.Y}, {Box.Width, Box.Height}, Radians);
    PaperLayout InBox = Layout;
    InBox.BarHeight = Box.BarHeight;
    DrawOnPaper(Surface, Prepared, InBox, OffsetPoint(RotatePoint(Box.Origin, Radians), Corner));
    Surface.SetFont(SavedFont);
    Surface.SetPen(SavedPen);
    Surface.SetBrush(SavedBrush);
}

}  // namespace quorvel::label
