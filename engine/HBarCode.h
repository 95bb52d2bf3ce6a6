// Quorvel barcode engine: the published functions, thin wrappers over the value API of
// Symbol.h that keep the behaviour programs rely on.
//
// Encoding turns a symbology, data bytes and two size settings into a pattern
// string (one character per element, see TElementKind); the renderer draws a
// pattern string with its text on any Canvas. No Qt and no I/O in here.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "Canvas.h"
#include "Symbol.h"

namespace quorvel {

enum TOrientation : std::uint8_t { toLeftRight, toRightLeft, toTopBottom, toBottomTop };

/// A symbology's display name and whether it takes digits only, by TBarType.
struct TBCdata {
    const char* Name;
    bool NumericOnly;
};

/// BarTypeInfo, read off the catalogue.
inline constexpr std::array<TBCdata, BarTypeCount> BarTypeInfo = [] {
    std::array<TBCdata, BarTypeCount> Rows{};
    for (std::size_t I = 0; I < Rows.size(); ++I) Rows[I] = {Catalogue[I].DisplayName.data(), Catalogue[I].NumericOnly};
    return Rows;
}();

/// Pixel widths of the four element width classes, set by every EncodeBarcode call.
/// Per thread, so that several threads may encode at once; a pattern is drawn with
/// the widths of the call that made it, before the next encoding on that thread.
extern thread_local std::array<int, 4> ClassWidths;

/// Encodes Data as BarType. Ratio is clamped for the symbology and written back; Text
/// (the display text, set by the caller to the data) may be replaced by the encoder.
std::string EncodeBarcode(TBarType BarType, const std::string& Data, int Modul, double& Ratio,
                          TCheckSum CheckSum, std::string& Text);

/// Width in pixels (from the current ClassWidths) and kind of one pattern character.
void ElementWidth(char Ch, int& Width, TElementKind& Kind);

/// Total width in pixels of the symbol; leaves ClassWidths set for these arguments.
int BarcodeWidth(TBarType BarType, const std::string& Data, int Modul, double Ratio,
                 TCheckSum CheckSum);

/// Total width in pixels of a pattern, with the current ClassWidths.
int PatternWidth(const std::string& Pattern);

/// The display name of a symbology ("Code39", "EAN13", ...).
std::string BarTypeName(TBarType BarType);

/// Turns a bar-first width string of '1'-'4' into the pattern alphabet.
std::string WidthsToPattern(const std::string& Widths);

/// Appends the modulo-10 check digit (weight 3 on the rightmost digit, then 1, 3, ...).
std::string AddModulo10(const std::string& Data);

/// csModulo10 appends the modulo-10 check digit; csNone leaves Data as it is.
std::string ApplyCheckSum(TCheckSum CheckSum, const std::string& Data);

/// Pads Data with leading '0' up to Len characters; never cuts.
std::string PadLeftZeros(std::uint8_t Len, const std::string& Data);

/// Nearest integer, an exact half going to the even neighbour.
double RoundHalfEven(double Value);

/// RoundToInt of a value that is not a whole number in the range of int.
int RoundFractionToInt(double Value);

/// RoundHalfEven as an int; an infinite, NaN or out-of-range value is an EngineError.
inline int RoundToInt(double Value) {
    // Whole numbers, the usual case of pixel sizes, need no rounding; the comparisons also
    // keep NaN and out-of-range values away from the conversion.
    if (Value >= std::numeric_limits<int>::min() && Value <= std::numeric_limits<int>::max()) {
        const int Whole = static_cast<int>(Value);
        if (Whole == Value) return Whole;
    }
    return RoundFractionToInt(Value);
}

// ---- Renderer -------------------------------------------------------------------

/// Turns P about the origin by Angle radians (counter-clockwise on a y-down surface).
TPoint RotatePoint(TPoint P, double Angle);

/// The sum of two points.
TPoint OffsetPoint(TPoint P, TPoint Offset);

/// Where the rotated W x H frame's origin goes so that its box lies right of and below P.
TPoint RotationShift(TPoint P, TPoint Size, double Angle);

/// Draws every element of Pattern as a rotated polygon.
void DrawBarLines(const std::string& Pattern, Canvas& Surface, TColor BarColor, TColor SpaceColor,
                  int X, int Y, int W, int H, double Angle);

/// Draws Text at TextPosition of the rotated W x H box, its box filled with TextColor.
void DrawBarText(const std::string& Text, Canvas& Surface, TColor TextColor, const TFontSpec& Font,
                 int X, int Y, int W, int H, double Angle, TTextPosition TextPosition);

/// Encodes and draws one symbol with its text; gives the surface its font, pen and brush back.
void DrawBarcode(Canvas& Surface, TBarType BarType, const std::string& Data, int Modul,
                 double Ratio, TCheckSum CheckSum, int X, int Y, int BarHeight,
                 const TFontSpec& Font, TTextShow TextShow, TTextPosition TextPosition,
                 TColor BarColor, TColor SpaceColor, TColor TextColor, double Angle);

/// The printer's pixels per inch along x (Horizontal) or y.
int PrinterPixelsPerInch(Printer& Target, bool Horizontal);

int MmToPixelsX(Printer& Target, double Mm);
int MmToPixelsY(Printer& Target, double Mm);
int InchToPixelsX(Printer& Target, double Inch);
int InchToPixelsY(Printer& Target, double Inch);

/// Draws one symbol on the printer's page; Units 0 millimetres, 1 inches, else printer pixels.
void PrintBarcode(Printer& Target, std::uint8_t Units, TBarType BarType, const std::string& Data,
                  double Modul, double Ratio, TCheckSum CheckSum, double Left, double Top,
                  double Height, const TFontSpec& Font, TTextShow TextShow,
                  TTextPosition TextPosition, TColor BarColor, TColor SpaceColor, TColor TextColor,
                  double Angle);

}  // namespace quorvel
