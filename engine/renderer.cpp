// Bar renderer: draws a pattern string and its human-readable text on any Canvas at any
// angle, and converts printer units to printer pixels.
//
// The symbol lives in its own frame, x along the symbol (0..W), y across the bars (0 at
// the bars' top, H at their foot); each point is turned about the frame's origin and then
// moved so that the turned W x H box lies right of and below the requested position.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "BarDef.h"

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

// A printed symbol's place, height and module in printer pixels. The module follows the
// x axis and the height the y axis, whatever the angle.
struct PrinterPlace {
    int X = 0, Y = 0, BarHeight = 0, Modul = 0;
};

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

}  // namespace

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

std::string ShownText(const Symbol& Encoded, TTextShow TextShow) {
    switch (TextShow) {
    case tsBarCode: return Encoded.Text;
    case tsBarType: return BarTypeName(Encoded.Type);
    case tsBoth: return BarTypeName(Encoded.Type) + " " + Encoded.Text;
    default: return {};
    }
}

void DrawBars(Canvas& Surface, const Symbol& Encoded, const DrawOptions& Options) {
    DrawElements(Encoded.Pattern, Encoded.Widths, Surface, Options.BarColor, Options.SpaceColor, Options.X,
                 Options.Y, Encoded.Width, Options.BarHeight, Options.Angle);
}

void Draw(Canvas& Surface, const Symbol& Encoded, const DrawOptions& Options) {
    // Given back only when drawing succeeds; a failure mid-drawing leaves the surface as
    // far as it got.
    const TFontSpec SavedFont = Surface.Font();
    const TPen SavedPen = Surface.Pen();
    const TBrush SavedBrush = Surface.Brush();

    DrawBars(Surface, Encoded, Options);
    if (Options.TextShow != tsNone)
        DrawBarText(ShownText(Encoded, Options.TextShow), Surface, Options.TextColor, Options.Font, Options.X,
                    Options.Y, Encoded.Width, Options.BarHeight, Options.Angle, Options.TextPosition);

    Surface.SetFont(SavedFont);
    Surface.SetPen(SavedPen);
    Surface.SetBrush(SavedBrush);
}

void DrawBarcode(Canvas& Surface, TBarType BarType, const std::string& Data, int Modul,
                 double Ratio, TCheckSum CheckSum, int X, int Y, int BarHeight,
                 const TFontSpec& Font, TTextShow TextShow, TTextPosition TextPosition,
                 TColor BarColor, TColor SpaceColor, TColor TextColor, double Angle) {
    // Through EncodeBarcode, which leaves the class widths of this symbol for the caller.
    Symbol Encoded;
    Encoded.Type = BarType;
    Encoded.Text = Data;
    Encoded.Ratio = Ratio;
    Encoded.Pattern = EncodeBarcode(BarType, Data, Modul, Encoded.Ratio, CheckSum, Encoded.Text);
    Encoded.Widths = ClassWidths;
    Encoded.Width = PatternWidth(Encoded.Pattern);
    Draw(Surface, Encoded, {X, Y, BarHeight, Font, TextShow, TextPosition, BarColor, SpaceColor, TextColor, Angle});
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

void Print(Printer& Target, SymbolSpec Spec, const PrintPlacement& Placement, DrawOptions Options) {
    const PrinterPlace Place =
        PrinterPixels(Target, Placement.Units, Placement.Modul, Placement.Left, Placement.Top, Placement.Height);
    Spec.Modul = Place.Modul;
    Options.X = Place.X;
    Options.Y = Place.Y;
    Options.BarHeight = Place.BarHeight;
    Draw(Target.PageCanvas(), Encode(Spec), Options);
}

}  // namespace quorvel
