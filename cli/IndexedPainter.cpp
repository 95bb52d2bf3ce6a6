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

void IndexedPainter::UseScratch(int Width, int Height) {
    if (Scratch_.width() >= Width && Scratch_.height() >= Height) return;
    Surface_.reset();
    if (Painter_.isActive()) Painter_.end();
    Scratch_ = QImage(std::max(Width, Scratch_.width()), std::max(Height, Scratch_.height()),
                      QImage::Format_ARGB32_Premultiplied);
    Painter_.begin(&Scratch_);
    Surface_.emplace(Painter_);
}

int IndexedPainter::PenOffset(const GlyphSet& Set, int K) {
    const int Exact64 = K * Set.Pitch64;
    return Set.RoundToNearest ? (Exact64 + 32) >> 6 : Exact64 >> 6;
}

// Draws a run of Character through Qt and compares it with the run composed of its glyph.
bool IndexedPainter::DrawsAsComposed(const GlyphSet& Set, char Character, int Room) {
    const std::string Run(CalibrationRun, Character);
    const int Width = PenOffset(Set, CalibrationRun) + 2 * Room, Height = 3 * Room;
    const QRect Used(0, 0, Width, Height);
    Painter_.setClipRect(Used);
    Painter_.setCompositionMode(QPainter::CompositionMode_Source);
    Painter_.fillRect(Used, Qt::transparent);
    Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Surface_->TextOut(Room, Room, Run);
    std::vector<std::uint8_t> Composed(static_cast<std::size_t>(Width) * Height, 0);
    const Glyph& G = Set.Glyphs[Character == ' ' ? 10 : static_cast<std::size_t>(Character - '0')];
    for (int K = 0; K < CalibrationRun; ++K)
        for (int Y = 0; Y < G.Height; ++Y)
            for (int X = 0; X < G.Width; ++X) {
                const int PX = Room + PenOffset(Set, K) + G.Left + X, PY = Room + G.Top + Y;
                if (G.Ink[static_cast<std::size_t>(Y) * G.Width + X] && PX >= 0 && PX < Width && PY >= 0 && PY < Height)
                    Composed[static_cast<std::size_t>(PY) * Width + PX] = 1;
            }
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if ((qAlpha(Scratch_.pixel(X, Y)) != 0) != (Composed[static_cast<std::size_t>(Y) * Width + X] != 0))
                return false;
    return true;
}

const IndexedPainter::GlyphSet& IndexedPainter::GlyphsOf(const TFontSpec& Font, int TextHeight) {
    if (Glyphs_ && Glyphs_->Font == Font) return *Glyphs_;
    Glyphs_ = GlyphSet{};  // not emplace(): clang holds the nested type not default-constructible here
    GlyphSet& Set = *Glyphs_;
    Set.Font = Font;
    const int Room = TextHeight + 4;
    UseScratch(3 * Room, 3 * Room);
    Surface_->SetFont(Font);

    // One pitch for all: Qt lays text out in 64ths of a pixel, so a run of 64 is exact.
    Set.Pitch64 = Surface_->TextWidth(std::string(64, '0'));
    for (char C : std::string_view("0123456789 "))
        if (Surface_->TextWidth(std::string(64, C)) != Set.Pitch64) return Set;
    if (Set.Pitch64 <= 0 || Set.Pitch64 > 64 * Room) return Set;
    // Room for a whole run; a larger scratch comes with a new surface, set up after.
    UseScratch(((CalibrationRun * Set.Pitch64) >> 6) + 1 + 2 * Room, 3 * Room);
    Surface_->SetFont(Font);
    Surface_->SetBrush({clBlack, TBrushStyle::Clear});

    // Each glyph drawn alone with its text's corner at (Room, Room) of a clear scratch.
    const QRect Used(0, 0, 3 * Room, 3 * Room);
    Painter_.setClipRect(Used);
    for (std::size_t K = 0; K < Set.Glyphs.size(); ++K) {
        Glyph& G = Set.Glyphs[K];
        Painter_.setCompositionMode(QPainter::CompositionMode_Source);
        Painter_.fillRect(Used, Qt::transparent);
        Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Surface_->TextOut(Room, Room, std::string(1, K < 10 ? static_cast<char>('0' + K) : ' '));
        QRect Inked;
        for (int Y = 0; Y < Used.height(); ++Y)
            for (int X = 0; X < Used.width(); ++X)
                if (qAlpha(Scratch_.pixel(X, Y)) != 0) Inked |= QRect(X, Y, 1, 1);
        G.Left = Inked.isEmpty() ? 0 : Inked.left() - Room;
        G.Top = Inked.isEmpty() ? 0 : Inked.top() - Room;
        G.Width = Inked.isEmpty() ? 0 : Inked.width();
        G.Height = Inked.isEmpty() ? 0 : Inked.height();
        G.Ink.assign(static_cast<std::size_t>(G.Width) * G.Height, 0);
        for (int Y = 0; Y < G.Height; ++Y)
            for (int X = 0; X < G.Width; ++X)
                G.Ink[static_cast<std::size_t>(Y) * G.Width + X] = qAlpha(Scratch_.pixel(Inked.left() + X, Inked.top() + Y)) != 0;
    }

    // The font shows how Qt sets runs of each glyph; with a rule that holds for all of
    // them (and so for every pen position a text up to the run's length reaches), any
    // such text is composed. Otherwise every text of the font goes through Qt.
    for (const bool Nearest : {false, true}) {
        Set.RoundToNearest = Nearest;
        if (std::ranges::all_of(std::string_view("0123456789 "), [&](char C) { return DrawsAsComposed(Set, C, Room); })) {
            Set.Composable = true;
            break;
        }
    }
    return Set;
}

// Digits and blanks in a font that composes, not turned (the human-readable text of
// most symbols): the box, then each glyph's ink from the cache at its pen position.
// Any other text goes through Qt.
bool IndexedPainter::ComposeText(const DrawOp& Op, const TextCall& Call, TPoint Offset, IndexedImage& Image) {
    if (Call.Font.Escapement != 0 || Call.Text.empty() || Call.Text.size() > CalibrationRun) return false;
    if (!std::ranges::all_of(Call.Text, [](char C) { return (C >= '0' && C <= '9') || C == ' '; })) return false;
    TFontSpec Plain = Call.Font;
    Plain.Color = clBlack;
    const GlyphSet& Set = GlyphsOf(Plain, Call.Height);
    // The text's width as Qt measured it tells that its glyphs kept the pitch.
    const int N = static_cast<int>(Call.Text.size());
    if (!Set.Composable || ((N * Set.Pitch64 + 32) >> 6) != Call.Width) return false;
    const auto Ink = Image.IndexOf(Call.Font.Color);
    if (!Ink) return false;
    const int X = Call.X + Offset.x, Y = Call.Y + Offset.y;
    if (Op.Brush.Style == TBrushStyle::Solid) {
        const auto Box = Image.IndexOf(Op.Brush.Color);
        if (!Box) return false;
        FillRect(Image, X, Y, X + Call.Width - 1, Y + Call.Height - 1, *Box);
    }
    for (int K = 0; K < N; ++K) {
        const char C = Call.Text[static_cast<std::size_t>(K)];
        const Glyph& G = Set.Glyphs[C == ' ' ? 10 : static_cast<std::size_t>(C - '0')];
        const int Pen = X + PenOffset(Set, K);
        for (int Row = 0; Row < G.Height; ++Row) {
            const int TargetY = Y + G.Top + Row;
            if (TargetY < 0 || TargetY >= Image.Height) continue;
            const std::uint8_t* Source = G.Ink.data() + static_cast<std::size_t>(Row) * G.Width;
            for (int Column = 0; Column < G.Width; ++Column) {
                const int TargetX = Pen + G.Left + Column;
                if (Source[Column] && TargetX >= 0 && TargetX < Image.Width) Image.Row(TargetY)[TargetX] = *Ink;
            }
        }
    }
    return true;
}

// The text drawn by the Qt surface on a transparent scratch image that covers its box
// with room for glyphs that reach beyond it, then every painted pixel copied over.
bool IndexedPainter::PaintText(const DrawOp& Op, const TextCall& Call, TPoint Offset, IndexedImage& Image) {
    if (ComposeText(Op, Call, Offset, Image)) return true;
    QTransform Turn;
    Turn.translate(Call.X + Offset.x, Call.Y + Offset.y);
    Turn.rotate(-Call.Font.Escapement / 10.0);
    const QRect Box = Turn.mapRect(QRectF(0, 0, std::max(Call.Width, 0), Call.Height)).toAlignedRect();
    // Glyphs may reach a little beyond their advance and the font's cell.
    const int Room = Call.Height / 2 + 2;
    const QRect Area = Box.adjusted(-Room, -Room, Room, Room) & QRect(0, 0, Image.Width, Image.Height);
    if (Area.isEmpty()) return true;

    UseScratch(Area.width(), Area.height());
    const QRect Used(0, 0, Area.width(), Area.height());
    Painter_.setClipRect(Used);
    Painter_.setCompositionMode(QPainter::CompositionMode_Source);
    Painter_.fillRect(Used, Qt::transparent);
    Painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Surface_->SetPen(Op.Pen);
    Surface_->SetBrush(Op.Brush);
    if (!(Surface_->Font() == Call.Font)) Surface_->SetFont(Call.Font);
    Surface_->TextOut(Call.X + Offset.x - Area.left(), Call.Y + Offset.y - Area.top(), Call.Text);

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
            if (!PaintText(Ops[I], Recorded.Text(Ops[I]), Offset, Image)) return false;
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
