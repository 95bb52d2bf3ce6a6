/*
 * Records drawing calls as a list of operations that can be measured and later played onto another
 * canvas. Polygon and TextOut store the current pen and brush with each operation, append it in
 * call order and widen one shared box of touched pixels. An operation refers to its corners or
 * text by position, so the lists have to be filled and emptied together. Replay walks the
 * operations in the same order, shifted by an offset, so later ones still paint over earlier ones.
 */
#include "Drawing.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace quorvel::cli {

// Edges are inclusive: adding (5, 7) and then (2, 9) gives columns 2 to 5 and rows 7 to 9.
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

void Drawing::Clear() {
    Ops.clear();
    Points.clear();
    Texts.clear();
    Box = {};
}

void RecordingCanvas::Polygon(std::span<const TPoint> Points) {
    DrawOp Op;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    Op.First = Recorded.Points.size();
    Op.Count = Points.size();
    // With a one-pixel pen every corner's own pixel is drawn.
    for (const TPoint& P : Points) {
        Recorded.Points.push_back(P);
        Recorded.Box.Add(P.x, P.y);
    }
    Recorded.Ops.push_back(Op);
}

const RecordingCanvas::Extent& RecordingCanvas::ExtentOf(const std::string& Text) {
    // One measurement is kept, so asking for the width and then the height of a text measures it
    // once. The returned reference holds until another text or font is asked for.
    if (!Extent_ || Extent_->Text != Text || !(Extent_->Font == Font_)) {
        Canvas& Measure = Measure_();
        if (!(Measure.Font() == Font_)) Measure.SetFont(Font_);
        Extent_ = Extent{Text, Font_, Measure.TextWidth(Text), Measure.TextHeight(Text)};
    }
    return *Extent_;
}

int RecordingCanvas::TextWidth(const std::string& Text) { return ExtentOf(Text).Width; }

int RecordingCanvas::TextHeight(const std::string& Text) { return ExtentOf(Text).Height; }

void RecordingCanvas::TextOut(int X, int Y, const std::string& Text) {
    TextCall Call;
    Call.X = X;
    Call.Y = Y;
    Call.Text = Text;
    Call.Font = Font_;
    Call.Width = TextWidth(Text);
    Call.Height = TextHeight(Text);
    if (Call.Width > 0) {  // no characters, no box
        QTransform Turn;
        Turn.translate(X, Y);
        // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise, hence
        // the minus. With 900, a 30 x 10 text at (100, 100) covers x 100 to 110 and y 70 to 100.
        Turn.rotate(-Font_.Escapement / 10.0);
        const QRectF Area = Turn.mapRect(QRectF(0, 0, Call.Width, Call.Height));
        // Pixels whose squares the box overlaps; the tolerance keeps an exact edge (no
        // turn) from counting the pixel beyond it.
        constexpr double Tolerance = 1e-6;
        Recorded.Box.Add(static_cast<long long>(std::floor(Area.left() + Tolerance)),
                         static_cast<long long>(std::floor(Area.top() + Tolerance)));
        // The far edge lies one past the last pixel: a right edge at 110 makes column 109 the
        // last.
        Recorded.Box.Add(static_cast<long long>(std::ceil(Area.right() - Tolerance)) - 1,
                         static_cast<long long>(std::ceil(Area.bottom() - Tolerance)) - 1);
    }
    DrawOp Op;
    Op.IsText = true;
    Op.Pen = Pen_;
    Op.Brush = Brush_;
    Op.First = Recorded.Texts.size();
    Recorded.Texts.push_back(std::move(Call));
    Recorded.Ops.push_back(Op);
}

// The first side may run down or across. Either way P[0] and P[2] are opposite corners, and a
// rectangle of no width or height passes too.
bool IsAxisRectangle(std::span<const TPoint> P) {
    if (P.size() != 4) return false;
    return (P[0].x == P[1].x && P[1].y == P[2].y && P[2].x == P[3].x && P[3].y == P[0].y) ||
           (P[0].y == P[1].y && P[1].x == P[2].x && P[2].y == P[3].y && P[3].x == P[0].x);
}

void Replay(const Drawing& Recorded, Canvas& Target, TPoint Offset) {
    std::vector<TPoint> Moved;
    for (const DrawOp& Op : Recorded.Ops) {
        Target.SetPen(Op.Pen);
        Target.SetBrush(Op.Brush);
        if (Op.IsText) {
            const TextCall& Call = Recorded.Text(Op);
            if (!(Target.Font() == Call.Font)) Target.SetFont(Call.Font);
            Target.TextOut(Call.X + Offset.x, Call.Y + Offset.y, Call.Text);
        } else {
            Moved.clear();
            for (const TPoint& P : Recorded.Corners(Op)) Moved.push_back({P.x + Offset.x, P.y + Offset.y});
            Target.Polygon(Moved);
        }
    }
}

}  // namespace quorvel::cli
