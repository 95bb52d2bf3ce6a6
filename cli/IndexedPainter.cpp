#include "IndexedPainter.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>


namespace quorvel::cli {

namespace {

void FillRect(IndexedImage& Image, int Left, int Top, int Right, int Bottom, std::uint8_t Index) {
    Left = std::max(Left, 0);
    Top = std::max(Top, 0);
    Right = std::min(Right, Image.Width - 1);
    Bottom = std::min(Bottom, Image.Height - 1);
    for (int Y = Top; Y <= Bottom; ++Y)
        if (Left <= Right) std::fill(Image.Row(Y) + Left, Image.Row(Y) + Right + 1, Index);
}

// An aliased polygon with a one-pixel outline: the outline lights the corner columns and
// rows inclusive, the fill the pixels inside them.
bool PaintRectangle(const DrawOp& Op, std::span<const TPoint> P, TPoint Offset, IndexedImage& Image) {
    const int Left = std::min(P[0].x, P[2].x) + Offset.x, Right = std::max(P[0].x, P[2].x) + Offset.x;
    const int Top = std::min(P[0].y, P[2].y) + Offset.y, Bottom = std::max(P[0].y, P[2].y) + Offset.y;
    const auto Outline = Image.IndexOf(Op.Pen.Color);
    if (!Outline) return false;
    if (Op.Brush.Style == TBrushStyle::Solid && Op.Brush.Color != Op.Pen.Color) {
        const auto Inside = Image.IndexOf(Op.Brush.Color);
        if (!Inside) return false;
        FillRect(Image, Left, Top, Right, Bottom, *Outline);
        FillRect(Image, Left + 1, Top + 1, Right - 1, Bottom - 1, *Inside);
    } else if (Op.Brush.Style == TBrushStyle::Solid) {
        FillRect(Image, Left, Top, Right, Bottom, *Outline);
    } else {
        FillRect(Image, Left, Top, Right, Top, *Outline);
        FillRect(Image, Left, Bottom, Right, Bottom, *Outline);
        FillRect(Image, Left, Top, Left, Bottom, *Outline);
        FillRect(Image, Right, Top, Right, Bottom, *Outline);
    }
    return true;
}

// A run of rectangles: the columns and rows it covers, inclusive, before the offset.
struct Span {
    int Left, Top, Right, Bottom;
};

Span SpanOf(std::span<const TPoint> P) {
    return {std::min(P[0].x, P[2].x), std::min(P[0].y, P[2].y), std::max(P[0].x, P[2].x),
            std::max(P[0].y, P[2].y)};
}

// Filled in one colour, outline and inside alike.
bool IsSolid(const DrawOp& Op) {
    return Op.Brush.Style == TBrushStyle::Solid && Op.Brush.Color == Op.Pen.Color;
}

void CopyRowDown(IndexedImage& Image, const Span& Run, TPoint Offset) {
    const int Left = std::max(Run.Left + Offset.x, 0), Right = std::min(Run.Right + Offset.x, Image.Width - 1);
    const int Top = Run.Top + Offset.y;
    if (Left > Right) return;
    const int Bottom = std::min(Run.Bottom + Offset.y, Image.Height - 1);
    for (int Y = Top + 1; Y <= Bottom; ++Y)
        std::copy(Image.Row(Top) + Left, Image.Row(Top) + Right + 1, Image.Row(Y) + Left);
}

}  // namespace

bool PaintsAsRectangles(const Drawing& Recorded) {
    return std::ranges::all_of(Recorded.Ops, [&](const DrawOp& Op) {
        return Op.IsText || (Op.Pen.Width == 1 && IsAxisRectangle(Recorded.Corners(Op)));
    });
}

// The text drawn by the Qt surface on a transparent scratch image that covers its box
// with room for glyphs that reach beyond it, then every painted pixel copied over.
bool IndexedPainter::PaintText(const DrawOp& Op, TPoint Offset, IndexedImage& Image) {
    QTransform Turn;
    Turn.translate(Op.X + Offset.x, Op.Y + Offset.y);
    Turn.rotate(-Op.Font.Escapement / 10.0);
    const QRect Box = Turn.mapRect(QRectF(0, 0, std::max(Op.TextWidth, 0), Op.TextHeight)).toAlignedRect();
    // Glyphs may reach a little beyond their advance and the font's cell.
    const int Room = Op.TextHeight / 2 + 2;
    const QRect Area = Box.adjusted(-Room, -Room, Room, Room) & QRect(0, 0, Image.Width, Image.Height);
    if (Area.isEmpty()) return true;

    if (Scratch_.width() < Area.width() || Scratch_.height() < Area.height()) {
        Surface_.reset();
        if (Painter_.isActive()) Painter_.end();
        Scratch_ = QImage(std::max(Area.width(), Scratch_.width()), std::max(Area.height(), Scratch_.height()),
                          QImage::Format_ARGB32_Premultiplied);
        Painter_.begin(&Scratch_);
        Surface_.emplace(Painter_);
    }
    const QRect Used(0, 0, Area.width(), Area.height());
    Painter_.setClipRect(Used);
    Painter_.setCompositionMode(QPainter::CompositionMode_Source);
    Painter_.fillRect(Used, Qt::transparent);
    Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Surface_->SetPen(Op.Pen);
    Surface_->SetBrush(Op.Brush);
    if (!(Surface_->Font() == Op.Font)) Surface_->SetFont(Op.Font);
    Surface_->TextOut(Op.X + Offset.x - Area.left(), Op.Y + Offset.y - Area.top(), Op.Text);

    TColor LastColor = 0;
    std::uint8_t LastIndex = 0;
    bool Known = false;
    for (int Y = 0; Y < Area.height(); ++Y) {
        const auto* Source = reinterpret_cast<const QRgb*>(Scratch_.constScanLine(Y));
        std::uint8_t* Target = Image.Row(Area.top() + Y) + Area.left();
        for (int X = 0; X < Area.width(); ++X) {
            if (qAlpha(Source[X]) == 0) continue;
            const QRgb Rgb = qUnpremultiply(Source[X]);
            const TColor Color = static_cast<TColor>(qRed(Rgb) | qGreen(Rgb) << 8 | qBlue(Rgb) << 16);
            if (!Known || Color != LastColor) {
                const auto Index = Image.IndexOf(Color);
                if (!Index) return false;
                LastColor = Color;
                LastIndex = *Index;
                Known = true;
            }
            Target[X] = LastIndex;
        }
    }
    return true;
}

bool IndexedPainter::Paint(const Drawing& Recorded, TPoint Offset, IndexedImage& Image) {
    const auto& Ops = Recorded.Ops;
    for (std::size_t I = 0; I < Ops.size();) {
        if (Ops[I].IsText) {
            if (!PaintText(Ops[I], Offset, Image)) return false;
            ++I;
            continue;
        }
        // Elements side by side over the same rows (a symbol across the picture) are
        // painted on their first row, which is then copied to the others: the run
        // covers its whole span, so every row of it comes out the same.
        const std::size_t First = I;
        Span Run = SpanOf(Recorded.Corners(Ops[I]));
        for (++I; I < Ops.size() && !Ops[I].IsText && IsSolid(Ops[First]) && IsSolid(Ops[I]); ++I) {
            const Span Next = SpanOf(Recorded.Corners(Ops[I]));
            if (Next.Top != Run.Top || Next.Bottom != Run.Bottom) break;
            if (Next.Left == Run.Right + 1) Run.Right = Next.Right;
            else if (Next.Right == Run.Left - 1) Run.Left = Next.Left;
            else break;
        }
        const int RunTop = Run.Top + Offset.y;
        const bool Spread = I - First > 1 && RunTop >= 0 && RunTop < Image.Height;
        for (std::size_t K = First; K < I; ++K) {
            TPoint Corners[4];
            std::ranges::copy(Recorded.Corners(Ops[K]), Corners);
            if (Spread)
                for (TPoint& P : Corners) P.y = std::min(P.y, Run.Top);
            if (!PaintRectangle(Ops[K], Corners, Offset, Image)) return false;
        }
        if (Spread) CopyRowDown(Image, Run, Offset);
    }
    return true;
}

}  // namespace quorvel::cli
