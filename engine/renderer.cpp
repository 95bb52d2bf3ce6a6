// Bar renderer: draws a pattern string and its human-readable text on any Canvas at any
// angle, and converts printer units to printer pixels.
//
// The symbol lives in its own frame, x along the symbol (0..W), y across the bars (0 at
// the bars' top, H at their foot); each point is turned about the frame's origin and then
// moved so that the turned W x H box lies right of and below the requested position.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "BarDef.h"
#include "Frame.h"

namespace quorvel {

namespace {

double Radians(double Degrees) { return Degrees / 180.0 * std::numbers::pi; }

// Coordinate sums are made wide and narrowed with a range check rather than wrapping.
int CheckedInt(std::int64_t Value) {
    if (Value >= std::numeric_limits<int>::min() && Value <= std::numeric_limits<int>::max())
        return static_cast<int>(Value);
    return RoundFractionToInt(static_cast<double>(Value));  // the range error
}

bool IsTopPosition(TTextPosition Position) { return Position < tpBottomLeft; }
bool IsRightPosition(TTextPosition Position) {
    return Position == tpTopRight || Position == tpBottomRight;
}

// Gives the surface back the font it had when the guard was made, also when the text
// output throws.
class FontRestorer {
public:
    explicit FontRestorer(Canvas& Surface) : Surface_(Surface), Kept_(Surface.Font()) {}
    ~FontRestorer() { Surface_.SetFont(Kept_); }
    FontRestorer(const FontRestorer&) = delete;
    FontRestorer& operator=(const FontRestorer&) = delete;

private:
    Canvas& Surface_;
    TFontSpec Kept_;
};

// The text's top-left corner in the unrotated frame. Centred text wider than the symbol
// starts left of it: the division truncates toward zero.
TPoint TextPlace(TTextPosition Position, int W, int H, int TextW, int TextH) {
    int X = 0;
    switch (Position) {
    case tpTopLeft:
    case tpBottomLeft: X = 0; break;
    case tpTopRight:
    case tpBottomRight: X = CheckedInt(std::int64_t{W} - TextW - 1); break;
    default: X = CheckedInt((std::int64_t{W} - TextW) / 2); break;
    }
    const int Y = IsTopPosition(Position) ? 0 : CheckedInt(std::int64_t{H} - TextH);
    return {X, Y};
}

// One-pixel nudges that keep the text off the bars' outline at the usual angles. The
// angle is reduced keeping its sign, so -90 counts among the angles up to 45.
TPoint CorrectTextPoint(TPoint P, double Angle, TTextPosition Position) {
    const int D = RoundToInt(Angle) % 360;
    std::int64_t X = P.x;
    std::int64_t Y = P.y;
    const bool Upright = D <= 45 || D > 315;
    if (Upright && !IsTopPosition(Position)) Y += 1;
    if (Upright && IsRightPosition(Position)) X += 1;
    if (D > 135 && D <= 225 && IsTopPosition(Position)) Y += 1;
    if (D > 225 && D <= 315) X += 1;
    return {CheckedInt(X), CheckedInt(Y)};
}

}  // namespace

// Quarter turns are made in integers: their sine and cosine miss 0 and 1 by so little
// that no int point moves by half a pixel, so both ways round to the same point.
PointTurn::PointTurn(double Radians) : S_(std::sin(Radians)), C_(std::cos(Radians)) {
    // Within this of -1, 0 or 1 the turn moves no int point (|x| + |y| < 2^32) by 0.01.
    constexpr double Tolerance = 1e-12;
    const auto UnitOf = [](double V) {
        for (const int Unit : {-1, 0, 1})
            if (std::fabs(V - Unit) < Tolerance) return Unit;
        return NotUnit;
    };
    UnitS_ = UnitOf(S_);
    UnitC_ = UnitOf(C_);
    Quarter_ = UnitS_ != NotUnit && UnitC_ != NotUnit;
}

TPoint PointTurn::operator()(TPoint P) const {
    if (Quarter_)
        return {CheckedInt(std::int64_t{P.x} * UnitC_ + std::int64_t{P.y} * UnitS_),
                CheckedInt(-std::int64_t{P.x} * UnitS_ + std::int64_t{P.y} * UnitC_)};
    return {RoundToInt(P.x * C_ + P.y * S_), RoundToInt(-static_cast<double>(P.x) * S_ + P.y * C_)};
}

TPoint RotatePoint(TPoint P, double Angle) { return PointTurn(Angle)(P); }

TPoint OffsetPoint(TPoint P, TPoint Offset) {
    return {CheckedInt(std::int64_t{P.x} + Offset.x), CheckedInt(std::int64_t{P.y} + Offset.y)};
}

TPoint RotationShift(TPoint P, TPoint Size, double Angle) {
    const double S = std::sin(Angle);
    const double C = std::cos(Angle);
    const double W = Size.x;
    const double H = Size.y;
    // The turned box's leftmost and topmost corners, by the quadrant of the angle; each
    // term is rounded on its own.
    std::int64_t Dx = 0;
    std::int64_t Dy = 0;
    if (S >= 0 && C >= 0) {
        Dy = RoundToInt(W * S);
    } else if (S >= 0) {
        Dx = -std::int64_t{RoundToInt(W * C)};
        Dy = RoundToInt(W * S - H * C);
    } else if (C >= 0) {
        Dx = -std::int64_t{RoundToInt(H * S)};
    } else {
        Dx = -std::int64_t{RoundToInt(W * C)} - RoundToInt(H * S);
        Dy = -std::int64_t{RoundToInt(H * C)};
    }
    return {CheckedInt(P.x + Dx), CheckedInt(P.y + Dy)};
}

namespace {

// Every element of Pattern with the class widths Widths, W x H at (X, Y) turned by Angle.
void DrawElements(const std::string& Pattern, const TClassWidths& Widths, Canvas& Surface, TColor BarColor,
                  TColor SpaceColor, int X, int Y, int W, int H, double Angle) {
    const double Rad = Radians(Angle);
    const TPoint Origin = RotationShift({X, Y}, {W, H}, Rad);
    const PointTurn Rotate(Rad);
    TPen Pen = Surface.Pen();
    Pen.Width = 1;
    Surface.SetPen(Pen);
    // A half-height bar keeps the lower two fifths of the bar height.
    const int HalfTop = static_cast<int>(std::int64_t{H} * 3 / 5);
    std::int64_t Left = 0;
    for (char Ch : Pattern) {
        int Class = 0;
        const TElementKind Kind = ElementKindOf(Ch, Class);
        const int Width = Widths[static_cast<std::size_t>(Class)];
        Pen.Color = Kind == ekSpace ? SpaceColor : BarColor;
        Surface.SetPen(Pen);
        Surface.SetBrush({Pen.Color, TBrushStyle::Solid});
        const int Top = Kind == ekHalfBar ? HalfTop : 0;
        const int X0 = CheckedInt(Left);
        // With its one-pixel outline the polygon covers columns X0..X1 and rows Top..H.
        const int X1 = CheckedInt(Left + Width - 1);
        const TPoint Corners[] = {{X0, Top}, {X0, H}, {X1, H}, {X1, Top}};
        TPoint Turned[4];
        for (int I = 0; I < 4; ++I) Turned[I] = OffsetPoint(Rotate(Corners[I]), Origin);
        Surface.Polygon(Turned);
        Left += Width;
    }
}

}  // namespace

PrinterPlace PrinterPixels(Printer& Target, TUnits Units, double Modul, double Left, double Top, double Height) {
    switch (Units) {
    case TUnits::Millimetres:
        return {MmToPixelsX(Target, Left), MmToPixelsY(Target, Top), MmToPixelsY(Target, Height),
                MmToPixelsX(Target, Modul)};
    case TUnits::Inches:
        return {InchToPixelsX(Target, Left), InchToPixelsY(Target, Top), InchToPixelsY(Target, Height),
                InchToPixelsX(Target, Modul)};
    case TUnits::Pixels: break;
    }
    return {RoundToInt(Left), RoundToInt(Top), RoundToInt(Height), RoundToInt(Modul)};
}

void DrawBarLines(const std::string& Pattern, Canvas& Surface, TColor BarColor, TColor SpaceColor,
                  int X, int Y, int W, int H, double Angle) {
    DrawElements(Pattern, ClassWidths, Surface, BarColor, SpaceColor, X, Y, W, H, Angle);
}

void DrawBarText(const std::string& Text, Canvas& Surface, TColor TextColor, const TFontSpec& Font,
                 int X, int Y, int W, int H, double Angle, TTextPosition TextPosition) {
    Surface.SetFont(Font);
    const double Rad = Radians(Angle);
    const TPoint Origin = RotationShift({X, Y}, {W, H}, Rad);
    const TPoint Place =
        TextPlace(TextPosition, W, H, Surface.TextWidth(Text), Surface.TextHeight(Text));
    const TPoint At = CorrectTextPoint(OffsetPoint(RotatePoint(Place, Rad), Origin), Angle,
                                       TextPosition);

    TFontSpec Rotated = Surface.Font();
    Rotated.Escapement = RoundToInt(Angle * 10);
    const FontRestorer Restore(Surface);
    Surface.SetFont(Rotated);
    Surface.SetBrush({TextColor, TBrushStyle::Solid});
    // An empty text has neither characters nor a box; surfaces need not know that.
    if (!Text.empty()) Surface.TextOut(At.x, At.y, Text);
}

namespace {

// The text a symbol of Type with Text shows as TextShow asks; nothing for a value that
// is none of the four.
std::string ShownTextOf(TBarType Type, const std::string& Text, TTextShow TextShow) {
    switch (TextShow) {
    case tsBarCode: return Text;
    case tsBarType: return BarTypeName(Type);
    case tsBoth: return BarTypeName(Type) + " " + Text;
    default: return {};
    }
}

}  // namespace

std::string ShownText(const Symbol& Encoded, TTextShow TextShow) {
    return ShownTextOf(Encoded.Type, Encoded.Text, TextShow);
}

FrameSurface::FrameSurface(Canvas& Surface, double Degrees, TPoint Origin)
    : Surface_(Surface), Turn_(Radians(Degrees)), Origin_(Origin), Escapement_(RoundToInt(Degrees * 10)) {}

TPoint FrameSurface::At(long long X, long long Y) const {
    return OffsetPoint(Turn_({RoundToInt(static_cast<double>(X)), RoundToInt(static_cast<double>(Y))}), Origin_);
}

TGridPoint FrameSurface::GridAt(long long X, long long Y) const {
    const TGridPoint P = Turn_.Exact(static_cast<double>(X), static_cast<double>(Y));
    return {P.x + Origin_.x, P.y + Origin_.y};
}

void FrameSurface::Fill(TColor Color, long long X0, long long Y0, long long X1, long long Y1) {
    if (X1 <= X0 || Y1 <= Y0) return;
    const TPoint Corners[] = {At(X0, Y0), At(X0, Y1 - 1), At(X1 - 1, Y1 - 1), At(X1 - 1, Y0)};
    const auto [Left, Right] = std::minmax(Corners[0].x, Corners[2].x);
    const auto [Top, Bottom] = std::minmax(Corners[0].y, Corners[2].y);
    // A rectangle whose last column or row is the last int has no end a TRect can hold: the
    // polygon of its corners covers the same pixels.
    constexpr int Last = std::numeric_limits<int>::max();
    if (Turn_.IsQuarter() && Right < Last && Bottom < Last) {
        Surface_.FillRect({Left, Top, Right + 1, Bottom + 1}, Color);
        return;
    }
    Surface_.SetPen({Color, 1});
    Surface_.SetBrush({Color, TBrushStyle::Solid});
    Surface_.Polygon(Corners);
}

void FrameSurface::FillModules(TColor Color, const ModuleMatrix& Matrix, long long ModuleDots, long long Left, long long Top) {
    const long long X = ModuleDots;
    for (int Row = 0; Row < Matrix.Rows; ++Row)
        for (int Column = 0; Column < Matrix.Columns;) {
            if (!Matrix.At(Row, Column)) {
                ++Column;
                continue;
            }
            const int First = Column;
            while (Column < Matrix.Columns && Matrix.At(Row, Column)) ++Column;
            const long long X0 = Left + First * X, Y0 = Top + Row * X, X1 = Left + Column * X, Y1 = Top + (Row + 1) * X;
            if (Turn_.IsQuarter()) {
                Fill(Color, X0, Y0, X1, Y1);
                continue;
            }
            // Turned, each run is the exact shape of its modules on the pixel grid, edges
            // shared with its neighbours: outlined polygons of their inner corners leave
            // light seams between rows along a slant, which break a finder pattern, and
            // corners rounded to whole pixels make modules up to a pixel too wide or narrow.
            const TGridPoint Corners[] = {GridAt(X0, Y0), GridAt(X0, Y1), GridAt(X1, Y1), GridAt(X1, Y0)};
            Surface_.FillArea(Corners, Color);
        }
}

std::pair<int, int> FrameSurface::Measure(const TFontSpec& Font, const std::string& Text) {
    Surface_.SetFont(Font);
    return {Surface_.TextWidth(Text), Surface_.TextHeight(Text)};
}

void FrameSurface::Write(const TFontSpec& Font, long long X, long long Y, const std::string& Text,
                         std::optional<TColor> Fill) {
    if (Text.empty()) return;
    TFontSpec Turned = Font;
    Turned.Escapement = Escapement_;
    Surface_.SetFont(Turned);
    Surface_.SetBrush(Fill ? TBrush{*Fill, TBrushStyle::Solid} : TBrush{clWhite, TBrushStyle::Clear});
    const TPoint P = At(X, Y);
    Surface_.TextOut(P.x, P.y, Text);
}

namespace {

// The box of a symbol drawn at a bar height: a matrix is as high as its rows.
TPoint SymbolBox(const Symbol& Encoded, const Geometry& Dots, int BarHeight) {
    const int W = WidthDotsOf(Encoded, Dots);
    if (Encoded.Matrix.Rows == 0) return {W, BarHeight};
    return {W, CheckedInt(std::int64_t{Encoded.Matrix.Rows} * Dots.ModuleDots())};
}

}  // namespace

void DrawBars(Canvas& Surface, const Symbol& Encoded, const Geometry& Dots, const DrawOptions& Options) {
    const TPoint Box = SymbolBox(Encoded, Dots, Options.BarHeight);
    FrameSurface Frame(Surface, Options.Angle, RotationShift({Options.X, Options.Y}, Box, Radians(Options.Angle)));
    if (Encoded.Matrix.Rows > 0) return Frame.FillModules(Options.BarColor, Encoded.Matrix, Dots.ModuleDots(), 0, 0);
    // As the window draws them: every element covers its columns and the rows 0..H, a
    // short bar the lower two fifths.
    const long long H = Options.BarHeight;
    const long long ShortTop = H * 3 / 5;
    long long Left = 0;
    for (const Element& E : Encoded.Elements) {
        const int Width = DotsOf(E, Dots);
        const bool IsSpace = E.Kind == ElementKind::Space;
        Frame.Fill(IsSpace ? Options.SpaceColor : Options.BarColor, Left, E.Kind == ElementKind::ShortBar ? ShortTop : 0,
                   Left + Width, H + 1);
        Left += Width;
    }
}

void Draw(Canvas& Surface, const Symbol& Encoded, const Geometry& Dots, const DrawOptions& Options) {
    // Given back only when drawing succeeds; a failure mid-drawing leaves the surface as
    // far as it got.
    const TFontSpec SavedFont = Surface.Font();
    const TPen SavedPen = Surface.Pen();
    const TBrush SavedBrush = Surface.Brush();

    DrawBars(Surface, Encoded, Dots, Options);
    if (Options.TextShow != tsNone) {
        const TPoint Box = SymbolBox(Encoded, Dots, Options.BarHeight);
        DrawBarText(ShownText(Encoded, Options.TextShow), Surface, Options.TextColor, Options.Font, Options.X,
                    Options.Y, Box.x, Box.y, Options.Angle, Options.TextPosition);
    }

    Surface.SetFont(SavedFont);
    Surface.SetPen(SavedPen);
    Surface.SetBrush(SavedBrush);
}

void DrawBarcode(Canvas& Surface, TBarType BarType, const std::string& Data, int Modul,
                 double Ratio, TCheckSum CheckSum, int X, int Y, int BarHeight,
                 const TFontSpec& Font, TTextShow TextShow, TTextPosition TextPosition,
                 TColor BarColor, TColor SpaceColor, TColor TextColor, double Angle) {
    // Through EncodeBarcode, which leaves the class widths of this symbol for the caller;
    // every element a turned polygon, as the window has always drawn.
    const TFontSpec SavedFont = Surface.Font();
    const TPen SavedPen = Surface.Pen();
    const TBrush SavedBrush = Surface.Brush();
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(BarType, Data, Modul, Ratio, CheckSum, Text);
    const int W = PatternWidth(Pattern);
    DrawElements(Pattern, ClassWidths, Surface, BarColor, SpaceColor, X, Y, W, BarHeight, Angle);
    if (TextShow != tsNone)
        DrawBarText(ShownTextOf(BarType, Text, TextShow), Surface, TextColor, Font, X, Y, W, BarHeight, Angle, TextPosition);
    Surface.SetFont(SavedFont);
    Surface.SetPen(SavedPen);
    Surface.SetBrush(SavedBrush);
}

int PrinterPixelsPerInch(Printer& Target, bool Horizontal) {
    return Horizontal ? Target.PixelsPerInchX() : Target.PixelsPerInchY();
}

int MmToPixelsX(Printer& Target, double Mm) {
    return RoundToInt(PrinterPixelsPerInch(Target, true) * Mm / 25.4);
}

int MmToPixelsY(Printer& Target, double Mm) {
    return RoundToInt(PrinterPixelsPerInch(Target, false) * Mm / 25.4);
}

int InchToPixelsX(Printer& Target, double Inch) {
    return RoundToInt(PrinterPixelsPerInch(Target, true) * Inch);
}

int InchToPixelsY(Printer& Target, double Inch) {
    return RoundToInt(PrinterPixelsPerInch(Target, false) * Inch);
}

void PrintBarcode(Printer& Target, std::uint8_t Units, TBarType BarType, const std::string& Data,
                  double Modul, double Ratio, TCheckSum CheckSum, double Left, double Top,
                  double Height, const TFontSpec& Font, TTextShow TextShow,
                  TTextPosition TextPosition, TColor BarColor, TColor SpaceColor, TColor TextColor,
                  double Angle) {
    const TUnits Unit = Units == 0 ? TUnits::Millimetres : Units == 1 ? TUnits::Inches : TUnits::Pixels;
    const PrinterPlace Place = PrinterPixels(Target, Unit, Modul, Left, Top, Height);
    // The font keeps its point size; the page surface scales it to its own resolution.
    DrawBarcode(Target.PageCanvas(), BarType, Data, Place.Modul, Ratio, CheckSum, Place.X, Place.Y, Place.BarHeight,
                Font, TextShow, TextPosition, BarColor, SpaceColor, TextColor, Angle);
}

void Print(Printer& Target, const SymbolSpec& Spec, const PrintPlacement& Placement, DrawOptions Options) {
    const PrinterPlace Place =
        PrinterPixels(Target, Placement.Units, Placement.Modul, Placement.Left, Placement.Top, Placement.Height);
    Options.X = Place.X;
    Options.Y = Place.Y;
    Options.BarHeight = Place.BarHeight;
    // The size is checked before the data, as the window's printing does.
    const TClassWidths Widths = ClassWidthsOf(Place.Modul, ClampRatio(Spec.Type, Spec.Ratio));
    const Symbol Encoded = Encode(Spec);
    Draw(Target.PageCanvas(), Encoded, {Widths, 0}, Options);
}

}  // namespace quorvel
