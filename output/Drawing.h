// One symbol's drawing calls, recorded once and then played onto any picture: the
// renderer's output moved by whole pixels is the same drawing made at another place,
// so a symbol is encoded and laid out once per picture, and the picture is made just
// large enough for what was drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Canvas.h"

namespace quorvel {

/// The pixels a drawing touches, inclusive on every side.
struct PixelBox {
    bool Empty = true;
    long long Left = 0, Top = 0, Right = -1, Bottom = -1;
    void Add(long long X, long long Y);
};

/// What a text output wrote: where, which text, in which font, and its measure.
struct TextCall {
    int X = 0, Y = 0;  // the top-left corner of its box
    std::string Text;
    TFontSpec Font;    // escapement included
    int Width = 0, Height = 0;
};

/// A rectangle filled in one colour, as Canvas::FillRect draws it.
struct RectFill {
    TRect Area;
    TColor Color = clBlack;
};

enum class DrawKind : std::uint8_t { Polygon, Rectangle, Text, Area };

/// A polygon, a filled rectangle, a text output or an area (Canvas::FillArea) with the pen
/// and brush the surface had.
struct DrawOp {
    DrawKind Kind = DrawKind::Polygon;
    TPen Pen;
    TBrush Brush;
    // A polygon's corners in Drawing::Points, an area's in Drawing::GridPoints, a
    // rectangle's place in Drawing::Rects, a text's call in Drawing::Texts.
    std::size_t First = 0, Count = 0;
    TColor AreaColor = clBlack;
};

struct Drawing {
    std::vector<DrawOp> Ops;
    std::vector<TPoint> Points;
    std::vector<TGridPoint> GridPoints;
    std::vector<RectFill> Rects;
    std::vector<TextCall> Texts;
    PixelBox Box;

    std::span<const TPoint> Corners(const DrawOp& Op) const {
        return std::span<const TPoint>(Points).subspan(Op.First, Op.Count);
    }
    std::span<const TGridPoint> AreaCorners(const DrawOp& Op) const {
        return std::span<const TGridPoint>(GridPoints).subspan(Op.First, Op.Count);
    }
    const RectFill& Rect(const DrawOp& Op) const { return Rects[Op.First]; }
    const TextCall& Text(const DrawOp& Op) const { return Texts[Op.First]; }
    /// Empty again, keeping the room of the last drawing for the next one.
    void Clear();
};

/// A canvas that keeps every call in a Drawing, measuring text with the fonts of the
/// picture files at Dpi pixels per inch (for fonts given in points). A polygon that is
/// the very one Canvas::FillRect falls back to (a rectangle along the pixel axes, a
/// one-pixel pen and a solid brush of the pen's colour) is kept as that rectangle, so a
/// caller that still draws its bars as polygons gets the same pictures as one that fills
/// rectangles.
class RecordingCanvas : public Canvas {
public:
    /// Records into Target, emptied first.
    explicit RecordingCanvas(Drawing& Target, int Dpi = 96) : Recorded(Target), Dpi_(Dpi) { Recorded.Clear(); }

    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override { Pen_ = Pen; }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override { Brush_ = Brush; }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override { Font_ = Font; }
    void Polygon(std::span<const TPoint> Points) override;
    void FillRect(const TRect& Area, TColor Color) override;
    void FillArea(std::span<const TGridPoint> Corners, TColor Color) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void TextOut(int X, int Y, const std::string& Text) override;

    Drawing& Recorded;

private:
    int Dpi_;
    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
};

/// A picture that holds a recording with a margin on every side: its size, and the offset
/// that moves the recording into it. Sizes beyond int are the caller's to refuse.
struct PictureFrame {
    long long Width = 1, Height = 1;
    long long OffsetX = 0, OffsetY = 0;
};

/// The picture just large enough for what Recorded drew plus Margin on every side; a
/// recording that drew nothing gets the margins alone.
PictureFrame PictureFrameOf(const Drawing& Recorded, long long Margin);

/// Plays Recorded onto Target with every point moved by Offset, from its operation
/// FirstOp on.
void Replay(const Drawing& Recorded, Canvas& Target, TPoint Offset, std::size_t FirstOp = 0);

/// The corner of a text box at (U, V) in the text's own frame, on the surface: the box's
/// top-left corner at (X, Y), turned counter-clockwise by Escapement tenths of a degree.
struct TurnedPoint {
    double X, Y;
};
TurnedPoint TextFramePoint(int X, int Y, int Escapement, double U, double V);

}  // namespace quorvel
