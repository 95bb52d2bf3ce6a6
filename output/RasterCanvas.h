// The engine's drawing surface over a palette picture, without any toolkit: polygons
// filled and outlined by a one-pixel pen as an aliased painter covers them, text from
// the monochrome glyphs of the picture fonts.
#pragma once

#include <cstdint>

#include "Canvas.h"
#include "IndexedImage.h"

namespace quorvel {

/// A Canvas painting into Image. Fonts in points become pixels at Dpi pixels per inch.
/// A polygon covers the pixels whose points lie inside it plus the pixels its outline
/// passes through, so an axis rectangle from (a, c) to (b, d) covers columns a..b and
/// rows c..d exactly; text is placed by the top-left corner of its box, turned about it
/// by the font's escapement. A PictureError once the picture would need a 257th colour.
class RasterCanvas : public Canvas {
public:
    explicit RasterCanvas(IndexedImage& Image, int Dpi = 96) : Image_(Image), Dpi_(Dpi) {}

    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override { Pen_ = Pen; }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override { Brush_ = Brush; }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override { Font_ = Font; }

    void Polygon(std::span<const TPoint> Points) override;
    void FillRect(const TRect& Area, TColor Color) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void TextOut(int X, int Y, const std::string& Text) override;

private:
    std::uint8_t IndexOf(TColor Color);
    void FillRectangle(long long Left, long long Top, long long Right, long long Bottom, std::uint8_t Index);
    void FillPolygon(std::span<const TPoint> Points, std::uint8_t Index);
    void Line(TPoint From, TPoint To, int Width, std::uint8_t Index);
    void Plot(long long X, long long Y, std::uint8_t Index) {
        if (X >= 0 && Y >= 0 && X < Image_.Width && Y < Image_.Height)
            Image_.Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Image_.Width) +
                          static_cast<std::size_t>(X)] = Index;
    }
    // The pixels whose centres lie in the box U0..U1 x V0..V1 of a text's frame.
    void FillTextBox(int X, int Y, int Escapement, double U0, double V0, double U1, double V1, std::uint8_t Index);

    IndexedImage& Image_;
    int Dpi_;
    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
    TColor LastColor_ = 0;
    int LastIndex_ = -1;
};

struct Drawing;

/// A Width x Height picture of Recorded moved by Offset on Background, painted as a
/// RasterCanvas paints it. The rectangles that a drawing starts with (its bars and spaces)
/// are painted by bands of rows that the same of them cover: one row painted, the others
/// copied.
IndexedImage PaintDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background,
                          int Dpi = 96);

/// PaintDrawing's picture at one bit a pixel, painted as packed rows without a byte per
/// pixel, when the picture needs no more: Recorded holds only rectangles and upright text,
/// in two colours at most (the background's included). False for any other drawing, which
/// PaintDrawing paints; Target's room is kept for the next picture either way.
bool PaintDrawingBits(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background,
                      BitImage& Target, int Dpi = 96);

}  // namespace quorvel
