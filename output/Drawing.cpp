/*
 * Records drawing calls and plays them back at another place. RecordingCanvas appends each call's
 * data to the Drawing's list for its kind, and to Ops an operation that notes where that data
 * begins and which pen and brush were set; meanwhile Box grows over the pixels touched.
 * PictureFrameOf turns Box into a picture size and the offset that moves the drawing inside it.
 * Replay walks Ops in order, so later calls still paint over earlier ones.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Fonts.h"

namespace quorvel {

// The first point replaces the initial bounds; merged with them, 0 and -1 would pull in pixels
// that were not drawn.
void PixelBox::Add(long long X, long long Y) {
    if (Empty) {
        Left = Right = X;
        Top = Bottom = Y;
        Empty = false;
        return;
    }
    Left = std::min(Left, X);
    Right = std::max(Right, X);
    Top = std::min(Top, Y);
    Bottom = std::max(Bottom, Y);
}

// Both ends of Box are inclusive, hence the + 1. Pixels 10 to 19 with a margin of 4 give a width
// of 19 - 10 + 1 + 8 = 18 and an offset of 4 - 10 = -6, which puts pixel 10 at 4. An empty box
// without a margin would come to 0 and is raised to 1.
PictureFrame PictureFrameOf(const Drawing& Recorded, long long Margin) {
    PixelBox Box = Recorded.Box;
    if (Box.Empty) Box.Right = Box.Bottom = -1;  // nothing drawn: the margins alone
    return {std::max(1LL, Box.Right - Box.Left + 1 + 2 * Margin), std::max(1LL, Box.Bottom - Box.Top + 1 + 2 * Margin),
            Margin - Box.Left, Margin - Box.Top};
}

void Drawing::Clear() {
    Ops.clear();
    Points.clear();
    GridPoints.clear();
    Rects.clear();
    Texts.clear();
    Box = {};
}

// Escapement 900 sends U = 10, V = 0 to (X, Y - 10): the text runs up the surface.
TurnedPoint TextFramePoint(int X, int Y, int Escapement, double U, double V) {
    // Quarter turns exactly: the sine and cosine of 90 degrees miss 0 and 1.
    int Quarter = -1;
    // Adding 4 brings negative turns into 0 to 3: -900 gives -1, then 3, the same as 2700.
    if (Escapement % 900 == 0) Quarter = ((Escapement / 900) % 4 + 4) % 4;
    double C = 0, S = 0;
    switch (Quarter) {
    case 0: C = 1; break;
    case 1: S = 1; break;
    case 2: C = -1; break;
    case 3: S = -1; break;
    default: {
        const double Angle = Escapement / 10.0 * std::numbers::pi / 180.0;
        C = std::cos(Angle);
        S = std::sin(Angle);
    }
    }
    // Counter-clockwise on a surface whose y grows downward.
    return {X + U * C + V * S, Y - U * S + V * C};
}

void RecordingCanvas::Polygon(std::span<const TPoint> Points) {
    DrawOp Op;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    // Taken before the points are appended, so that it is where they start. An empty polygon still
    // becomes an operation but leaves Box alone.
    Op.First = Recorded.Points.size();
    Op.Count = Points.size();
    Recorded.Points.insert(Recorded.Points.end(), Points.begin(), Points.end());
    Recorded.Ops.push_back(Op);
    if (Points.empty()) return;
    // With a one-pixel pen every corner's own pixel is drawn.
    int Left = Points[0].x, Right = Left, Top = Points[0].y, Bottom = Top;
    for (const TPoint& P : Points.subspan(1)) {
        Left = std::min(Left, P.x);
        Right = std::max(Right, P.x);
        Top = std::min(Top, P.y);
        Bottom = std::max(Bottom, P.y);
    }
    Recorded.Box.Add(Left, Top);
    Recorded.Box.Add(Right, Bottom);
}

void RecordingCanvas::FillRect(const TRect& Area, TColor Color) {
    if (Area.Empty()) return;  // no pixels, as the fallback draws none
    DrawOp Op;
    Op.Kind = DrawKind::Rectangle;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    Op.First = Recorded.Rects.size();
    Op.Count = 1;
    Recorded.Rects.push_back({Area, Color});
    Recorded.Ops.push_back(Op);
    Recorded.Box.Add(Area.Left, Area.Top);
    // Right and Bottom lie one past the last pixel: an area from 5 to 8 touches 5, 6 and 7.
    Recorded.Box.Add(static_cast<long long>(Area.Right) - 1, static_cast<long long>(Area.Bottom) - 1);
}

void RecordingCanvas::FillArea(std::span<const TGridPoint> Corners, TColor Color) {
    DrawOp Op;
    Op.Kind = DrawKind::Area;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    Op.First = Recorded.GridPoints.size();
    Op.Count = Corners.size();
    Op.AreaColor = Color;
    Recorded.GridPoints.insert(Recorded.GridPoints.end(), Corners.begin(), Corners.end());
    Recorded.Ops.push_back(Op);
    if (Corners.empty()) return;
    // The pixels whose squares the corners' box overlaps: no fewer than those whose
    // centres it holds.
    const auto [Left, Right] = std::ranges::minmax(Corners, {}, &TGridPoint::x);
    // Each pair holds whole corners, of which just y is the extreme here, and just x in the pair
    // above.
    const auto [Top, Bottom] = std::ranges::minmax(Corners, {}, &TGridPoint::y);
    if (!(Right.x > Left.x && Bottom.y > Top.y)) return;
    // For x from 2.25 to 5.5 the pixels run from floor(2.25) = 2 to ceil(5.5) - 1 = 5.
    Recorded.Box.Add(static_cast<long long>(std::floor(Left.x)), static_cast<long long>(std::floor(Top.y)));
    Recorded.Box.Add(static_cast<long long>(std::ceil(Right.x)) - 1, static_cast<long long>(std::ceil(Bottom.y)) - 1);
}

int RecordingCanvas::TextWidth(const std::string& Text) { return FontOf(Font_, Dpi_).TextWidth(Text); }

int RecordingCanvas::TextHeight(const std::string&) {
    // The height of the font's cell, whatever the text: the box that TextOut fills.
    return FontOf(Font_, Dpi_).Height();
}

void RecordingCanvas::TextOut(int X, int Y, const std::string& Text) {
    TextCall Call;
    Call.X = X;
    Call.Y = Y;
    Call.Text = Text;
    Call.Font = Font_;
    Call.Width = TextWidth(Text);
    Call.Height = TextHeight(Text);
    if (Call.Width > 0) {  // no characters, no box
        // These start values stand for the corner at (0, 0); the loop adds the other three, since
        // a turn can make any of them the outermost.
        double Left = X, Top = Y, Right = X, Bottom = Y;
        for (const auto& [U, V] : {std::pair{Call.Width, 0}, {0, Call.Height}, {Call.Width, Call.Height}}) {
            const TurnedPoint P = TextFramePoint(X, Y, Font_.Escapement, U, V);
            Left = std::min(Left, P.X);
            Right = std::max(Right, P.X);
            Top = std::min(Top, P.Y);
            Bottom = std::max(Bottom, P.Y);
        }
        // Pixels whose squares the box overlaps; the tolerance keeps an exact edge (no
        // turn) from counting the pixel beyond it.
        constexpr double Tolerance = 1e-6;
        // Unturned at X = 10 and 5 wide: floor(10.000001) = 10 and ceil(14.999999) - 1 = 14, five
        // pixels.
        Recorded.Box.Add(static_cast<long long>(std::floor(Left + Tolerance)),
                         static_cast<long long>(std::floor(Top + Tolerance)));
        Recorded.Box.Add(static_cast<long long>(std::ceil(Right - Tolerance)) - 1,
                         static_cast<long long>(std::ceil(Bottom - Tolerance)) - 1);
    }
    DrawOp Op;
    Op.Kind = DrawKind::Text;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    Op.First = Recorded.Texts.size();
    Recorded.Texts.push_back(std::move(Call));
    Recorded.Ops.push_back(Op);
}

// Target must not be recording into Recorded, because Op refers into a list that would then grow.
// Target is left with the pen and brush of the last operation played, and a FirstOp past the end
// plays nothing.
void Replay(const Drawing& Recorded, Canvas& Target, TPoint Offset, std::size_t FirstOp) {
    std::vector<TPoint> Moved;
    std::vector<TGridPoint> MovedArea;
    for (std::size_t I = FirstOp; I < Recorded.Ops.size(); ++I) {
        const DrawOp& Op = Recorded.Ops[I];
        Target.SetPen(Op.Pen);
        Target.SetBrush(Op.Brush);
        switch (Op.Kind) {
        case DrawKind::Text: {
            const TextCall& Call = Recorded.Text(Op);
            if (!(Target.Font() == Call.Font)) Target.SetFont(Call.Font);
            Target.TextOut(Call.X + Offset.x, Call.Y + Offset.y, Call.Text);
            break;
        }
        case DrawKind::Rectangle: {
            const RectFill& Fill = Recorded.Rect(Op);
            const TRect& A = Fill.Area;
            Target.FillRect({A.Left + Offset.x, A.Top + Offset.y, A.Right + Offset.x, A.Bottom + Offset.y}, Fill.Color);
            break;
        }
        case DrawKind::Polygon:
            Moved.clear();
            for (const TPoint& P : Recorded.Corners(Op)) Moved.push_back({P.x + Offset.x, P.y + Offset.y});
            Target.Polygon(Moved);
            break;
        case DrawKind::Area:
            // Offset is whole, so the corners keep their fractions and the area lies on the pixel
            // grid as it did when recorded.
            MovedArea.clear();
            for (const TGridPoint& P : Recorded.AreaCorners(Op)) MovedArea.push_back({P.x + Offset.x, P.y + Offset.y});
            Target.FillArea(MovedArea, Op.AreaColor);
            break;
        }
    }
}

}  // namespace quorvel
