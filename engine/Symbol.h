// The engine's value API: a symbol spec in, a symbol value out; drawing and printing take
// the symbol and their options as structs. Nothing here keeps state between calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Catalogue.h"
#include "EngineError.h"

namespace quorvel {

enum TTextShow : std::uint8_t { tsNone, tsBarCode, tsBarType, tsBoth };
enum TTextPosition : std::uint8_t {
    tpTopLeft,
    tpTopRight,
    tpTopCenter,
    tpBottomLeft,
    tpBottomRight,
    tpBottomCenter,
};

/// What a pattern character draws: '0'-'3' spaces, '5'-'8' bars, 'A'-'D' half-height bars.
enum TElementKind : std::uint8_t { ekSpace, ekBar, ekHalfBar };

/// The units of a printed symbol's sizes and place.
enum class TUnits : std::uint8_t { Millimetres, Inches, Pixels };

/// Pixel widths of the four element width classes: narrow, wide, 1.5 wide, 2 wide.
using TClassWidths = std::array<int, 4>;

/// A turn about the origin by one angle in radians (counter-clockwise on a y-down
/// surface), its sine and cosine taken once for every point it moves; quarter turns are
/// exact. RotatePoint(P, Angle) is PointTurn(Angle)(P).
class PointTurn {
public:
    explicit PointTurn(double Radians);
    TPoint operator()(TPoint P) const;

private:
    static constexpr int NotUnit = 2;
    double S_, C_;
    int UnitS_ = NotUnit, UnitC_ = NotUnit;
    bool Quarter_ = false;
};

/// What to encode.
struct SymbolSpec {
    TBarType Type = bcCode39;
    std::string Data;
    int Modul = 1;        // the narrow element in pixels
    double Ratio = 2.0;   // wide to narrow, clamped for the symbology
    TCheckSum CheckSum = csNone;
};

/// An encoded symbol: everything drawing, measuring and describing it needs.
struct Symbol {
    TBarType Type = bcCode39;
    std::string Pattern;     // one character per element, see TElementKind
    TClassWidths Widths{};   // pixels per width class
    std::string Text;        // the human-readable text the encoder gives
    double Ratio = 2.0;      // the ratio after the symbology's clamp
    int Width = 0;           // the whole pattern in pixels
};

/// Encodes a spec. Engine errors are thrown as EngineError.
Symbol Encode(const SymbolSpec& Spec);

/// The ratio a symbology draws with: Ratio clamped to its group's range (a NaN becomes
/// the lower bound of a clamped group).
double ClampRatio(TBarType Type, double Ratio);

/// The width classes of a module and a clamped ratio; a ratio that is not finite or
/// widths beyond int are an EngineError.
TClassWidths ClassWidthsOf(int Modul, double Ratio);

/// Kind and width class (0-3) of a pattern character; anything else is an EngineError.
TElementKind ElementKindOf(char Ch, int& Class);

/// The width in pixels of Pattern drawn with Widths; beyond int is an EngineError.
int PatternWidthOf(const std::string& Pattern, const TClassWidths& Widths);

/// How and where a symbol is drawn.
struct DrawOptions {
    int X = 0, Y = 0;        // the top-left corner of the turned symbol's box
    int BarHeight = 50;      // pixels
    TFontSpec Font;
    TTextShow TextShow = tsBarCode;
    TTextPosition TextPosition = tpBottomCenter;
    TColor BarColor = clBlack;
    TColor SpaceColor = clWhite;
    TColor TextColor = clWhite;  // the text box's fill
    double Angle = 0;            // degrees, counter-clockwise
};

/// The text shown with a symbol: its text, its symbology's display name or both.
std::string ShownText(const Symbol& Encoded, TTextShow TextShow);

/// Draws every element of a symbol as a turned polygon, W x H pixels at Options' place.
void DrawBars(Canvas& Surface, const Symbol& Encoded, const DrawOptions& Options);

/// Draws a symbol with its text; gives the surface its font, pen and brush back.
void Draw(Canvas& Surface, const Symbol& Encoded, const DrawOptions& Options);

/// Where and how large a printed symbol is, in Units.
struct PrintPlacement {
    TUnits Units = TUnits::Millimetres;
    double Modul = 0.5;
    double Left = 0, Top = 0;
    double Height = 15;
};

/// Encodes Spec (its Modul replaced by the placement's, in printer pixels) and draws it on
/// the printer's page; the font keeps its point size. Options' place and height are
/// those of the placement.
void Print(Printer& Target, SymbolSpec Spec, const PrintPlacement& Placement, DrawOptions Options);

}  // namespace quorvel
