// The engine's value API: a symbol spec in, a symbol value out; drawing and printing take
// the symbol and their options as structs. Nothing here keeps state between calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    /// The point (X, Y) turned, unrounded.
    TGridPoint Exact(double X, double Y) const { return {X * C_ + Y * S_, -X * S_ + Y * C_}; }
    /// Whether the turn is a whole number of quarter turns: rectangles stay rectangles.
    bool IsQuarter() const { return Quarter_; }

private:
    static constexpr int NotUnit = 2;
    double S_, C_;
    int UnitS_ = NotUnit, UnitC_ = NotUnit;
    bool Quarter_ = false;
};

/// What to encode. The module's size is not the symbol's business: drawing maps modules
/// to dots (see Geometry).
struct SymbolSpec {
    TBarType Type = bcCode39;
    std::string Data;
    double Ratio = 2.0;   // wide to narrow, clamped for the symbology
    TCheckSum CheckSum = csNone;
    SymbologyOptions Options{};  // the family's struct (see the catalogue's Options), or its defaults
};

/// What an element of a 1-D symbol is: a space, a bar, a bar of the lower two fifths
/// (POSTNET's short bars), or a guard bar that reaches lower in the retail text layout.
enum class ElementKind : std::uint8_t { Space, Bar, ShortBar, GuardBar };

/// One bar or space. Its width in modules is its class's: 1, the ratio R, 1.5 R or 2 R
/// (1, 2, 3 and 4 modules for the symbologies built of modules).
struct Element {
    ElementKind Kind = ElementKind::Space;
    std::uint8_t Class = 0;
    friend bool operator==(const Element&, const Element&) = default;
};

/// A 2-D symbol's modules, row by row: 1 dark, 0 light.
struct ModuleMatrix {
    int Rows = 0, Columns = 0;
    std::vector<std::uint8_t> Dark;
    bool At(int Row, int Column) const { return Dark[static_cast<std::size_t>(Row) * Columns + Column] != 0; }
    friend bool operator==(const ModuleMatrix&, const ModuleMatrix&) = default;
};

/// What a 2-D encoder chose: the size, the error correction level and the mask (QR Code
/// and Micro QR), and the codewords in the order they are placed.
struct MatrixFacts {
    std::string Size;   // "version 3", "M2", "24x24"
    std::string Level;  // "L", "M", "Q", "H"; "" where the symbology has no levels
    int Mask = -1;      // -1 where it has no masks
    std::vector<std::uint8_t> Codewords;
};

/// An encoded symbol in modules: a run of elements (1-D) or a matrix (2-D), the text it
/// shows and what drawing needs to know of its type. Nothing in it is in pixels.
struct Symbol {
    TBarType Type = bcCode39;
    std::vector<Element> Elements;  // 1-D
    ModuleMatrix Matrix;            // 2-D
    MatrixFacts Facts;              // 2-D: what its encoder chose
    std::string Text;               // the human-readable text the encoder gives
    double Ratio = 2.0;             // the ratio after the symbology's clamp
    SymbologyOptions Options{};     // as encoded: drawing reads the bearer bars here
};

/// Encodes a spec: a 1-D type's elements or a 2-D type's matrix. Engine errors are thrown
/// as EngineError; options of another family than the type's are an EngineError too.
Symbol Encode(const SymbolSpec& Spec);

/// The elements of a pattern string; a character outside the alphabet is an EngineError.
std::vector<Element> ElementsOf(const std::string& Pattern);

/// The pattern string of a 1-D symbol, one character per element (guard bars are bars).
std::string PatternOf(const Symbol& Encoded);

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

/// How a symbol's modules become dots: the one place where the module's size, the width
/// classes and the bar-width reduction meet. Every drawing of a symbol reads it.
struct Geometry {
    TClassWidths ClassDots{};  // dots of each width class; ClassDots[0] is the module
    int BarReduceDots = 0;     // every bar this much narrower, every space this much wider
    int ModuleDots() const { return ClassDots[0]; }
};

/// The geometry of Encoded drawn with modules of ModuleDots whole dots, its bars
/// BarReduceDots narrower. An impossible size is an EngineError.
Geometry GeometryOf(const Symbol& Encoded, int ModuleDots, int BarReduceDots = 0);

/// The dots of one element.
inline int DotsOf(const Element& Of, const Geometry& Dots) { return Dots.ClassDots[Of.Class]; }

/// The symbol's width in dots: its elements' or its matrix columns'; beyond int is an
/// EngineError.
int WidthDotsOf(const Symbol& Encoded, const Geometry& Dots);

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

/// Draws every element of a symbol, or every dark module of a matrix, at Options' place:
/// the box is the symbol's width in dots by Options.BarHeight (a matrix: its rows). Upright
/// and quarter-turned symbols are filled rectangles, others turned polygons.
void DrawBars(Canvas& Surface, const Symbol& Encoded, const Geometry& Dots, const DrawOptions& Options);

/// Draws a symbol with its text; gives the surface its font, pen and brush back.
void Draw(Canvas& Surface, const Symbol& Encoded, const Geometry& Dots, const DrawOptions& Options);

/// Where and how large a printed symbol is, in Units.
struct PrintPlacement {
    TUnits Units = TUnits::Millimetres;
    double Modul = 0.5;
    double Left = 0, Top = 0;
    double Height = 15;
};

/// A printed symbol's place, height and module in printer pixels. The module follows the
/// x axis and the height the y axis, whatever the angle.
struct PrinterPlace {
    int X = 0, Y = 0, BarHeight = 0, Modul = 0;
};

/// The placement's sizes in Target's pixels; pixels are rounded to whole ones.
PrinterPlace PrinterPixels(Printer& Target, TUnits Units, double Modul, double Left, double Top, double Height);

/// Encodes Spec and draws it on the printer's page with the placement's module in printer
/// pixels; the font keeps its point size. Options' place and height are those of the
/// placement.
void Print(Printer& Target, const SymbolSpec& Spec, const PrintPlacement& Placement, DrawOptions Options);

}  // namespace quorvel
