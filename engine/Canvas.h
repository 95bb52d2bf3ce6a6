// The drawing surface and printer that the renderer draws on. The engine only
// declares them; the control layer implements them over Qt, tests over a recorder.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quorvel {

/// A point in surface pixels.
struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// A point of the pixel grid in surface pixels, not rounded: (x, y) = (2, 3) is the
/// top-left corner of pixel (2, 3), (2.5, 3.5) its centre.
struct TGridPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const TGridPoint&, const TGridPoint&) = default;
};

/// A rectangle of whole pixels: columns Left..Right-1 and rows Top..Bottom-1 (empty when
/// Right <= Left or Bottom <= Top).
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

/// A colour reference $00BBGGRR: white 0xFFFFFF, black 0, pure red 0x0000FF.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

enum class TBrushStyle : std::uint8_t { Solid, Clear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

/// A font as plain data. Size is in points (converted with the surface's resolution)
/// unless PixelSize is above 0. Escapement turns the text, in tenths of a degree,
/// counter-clockwise.
struct TFontSpec {
    std::string Name = "Courier New";
    int Size = 9;
    int PixelSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;
    int Escapement = 0;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

/// A surface: pen, brush and font state, polygons and text.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual TPen Pen() const = 0;
    virtual void SetPen(const TPen& Pen) = 0;
    virtual TBrush Brush() const = 0;
    virtual void SetBrush(const TBrush& Brush) = 0;
    virtual TFontSpec Font() const = 0;
    virtual void SetFont(const TFontSpec& Font) = 0;

    /// Fills the polygon with the brush and outlines it with the pen.
    virtual void Polygon(std::span<const TPoint> Points) = 0;
    /// Fills Area in Color, nothing outside it; the pen and brush stay as they are. Upright
    /// bars and modules come this way, so that a surface need not find rectangles among
    /// polygons. This fallback draws the polygon of the same pixels.
    virtual void FillRect(const TRect& Area, TColor Color) {
        if (Area.Empty()) return;
        const TPen KeptPen = Pen();
        const TBrush KeptBrush = Brush();
        SetPen({Color, 1});
        SetBrush({Color, TBrushStyle::Solid});
        // With its one-pixel outline the polygon covers the columns and rows of its corners.
        const TPoint Corners[] = {{Area.Left, Area.Top}, {Area.Left, Area.Bottom - 1}, {Area.Right - 1, Area.Bottom - 1},
                                  {Area.Right - 1, Area.Top}};
        Polygon(Corners);
        SetPen(KeptPen);
        SetBrush(KeptBrush);
    }
    /// Fills in Color the pixels whose centres lie inside the polygon (even-odd rule), its
    /// corners points of the pixel grid, unrounded. No outline; the pen and brush stay as
    /// they are. Areas that share an edge cover each pixel along it once, so modules turned
    /// by any angle tile without seams (outlined polygons leave gaps along slanted edges)
    /// and keep their size to the pixel's centre. This fallback fills the inside row by row
    /// with FillRect.
    virtual void FillArea(std::span<const TGridPoint> Corners, TColor Color);
    /// Width and height of Text (UTF-8) in the current font, unrotated.
    virtual int TextWidth(const std::string& Text) = 0;
    virtual int TextHeight(const std::string& Text) = 0;
    /// Writes Text with the top-left corner of its (rotated) box at (X, Y), the box
    /// filled with the brush colour unless the brush is clear.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
};

/// A printer: its resolution per axis and the canvas of the page being printed.
class Printer {
public:
    virtual ~Printer() = default;
    virtual int PixelsPerInchX() = 0;
    virtual int PixelsPerInchY() = 0;
    virtual Canvas& PageCanvas() = 0;
};

}  // namespace quorvel
