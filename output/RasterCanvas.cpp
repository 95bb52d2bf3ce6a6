#include "RasterCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Drawing.h"
#include "Fonts.h"
#include "PackedRows.h"
#include "PictureError.h"

namespace quorvel {

// Runs of one colour skip the palette lookup. A negative LastIndex_ means that no colour is
// remembered, which LastColor_ cannot say, since 0 is a colour too. A failed lookup leaves it
// negative, so the next call looks again.
std::uint8_t RasterCanvas::IndexOf(TColor Color) {
    if (LastIndex_ < 0 || Color != LastColor_) {
        LastIndex_ = Image_.IndexOf(Color);
        if (LastIndex_ < 0) throw PictureError(PictureMessageId::TooManyColours);
        LastColor_ = Color;
    }
    return static_cast<std::uint8_t>(LastIndex_);
}

void RasterCanvas::FillRectangle(long long Left, long long Top, long long Right, long long Bottom,
                                 std::uint8_t Index) {
    // All four bounds are inclusive and may lie far outside. On a picture 100 wide, columns -5 to
    // 120 become 0 to 99; a rectangle wholly outside ends with its bounds crossed and paints
    // nothing.
    Left = std::max(Left, 0LL);
    Top = std::max(Top, 0LL);
    Right = std::min(Right, static_cast<long long>(Image_.Width) - 1);
    Bottom = std::min(Bottom, static_cast<long long>(Image_.Height) - 1);
    if (Left > Right || Top > Bottom) return;
    for (long long Y = Top; Y <= Bottom; ++Y)
        std::memset(Image_.Row(static_cast<int>(Y)) + Left, Index, static_cast<std::size_t>(Right - Left + 1));
}

// Points must not be empty, as the first one is read at once; Polygon sees to that.
void RasterCanvas::FillPolygon(std::span<const TPoint> Points, std::uint8_t Index) {
    // Rows sampled at whole coordinates (the corners name pixels), each edge counted for
    // the rows from its upper end up to but not including its lower end; the inside by
    // the even-odd rule, as the painter's polygons fill.
    long long Top = Points[0].y, Bottom = Points[0].y;
    for (const TPoint& P : Points) {
        Top = std::min<long long>(Top, P.y);
        Bottom = std::max<long long>(Bottom, P.y);
    }
    Top = std::max(Top, 0LL);
    Bottom = std::min(Bottom, static_cast<long long>(Image_.Height) - 1);
    std::vector<double> Crossings;
    for (long long Y = Top; Y <= Bottom; ++Y) {
        Crossings.clear();
        for (std::size_t I = 0; I < Points.size(); ++I) {
            const TPoint& A = Points[I];
            const TPoint& B = Points[(I + 1) % Points.size()];
            // Leaving out the lower end counts a corner between two descending edges once: at y =
            // 5, an edge from 0 to 5 is skipped and one from 5 to 9 counted. Horizontal edges
            // never count, so there is no division by zero, and the crossings of a closed outline
            // come in pairs.
            if ((A.y <= Y && Y < B.y) || (B.y <= Y && Y < A.y))
                Crossings.push_back(A.x + static_cast<double>(Y - A.y) * (static_cast<double>(B.x) - A.x) /
                                              (static_cast<double>(B.y) - A.y));
        }
        std::sort(Crossings.begin(), Crossings.end());
        for (std::size_t I = 0; I + 1 < Crossings.size(); I += 2) {
            // Crossings at 2.3 and 6.0 fill columns 3 to 5: the left end is included, the right
            // one is not. Limiting both to just outside the picture keeps the casts to long long
            // in range; FillRectangle cuts off the rest.
            const double From = std::max(std::ceil(Crossings[I]), -1.0);
            const double To = std::min(std::ceil(Crossings[I + 1]) - 1, static_cast<double>(Image_.Width));
            if (From <= To)
                FillRectangle(static_cast<long long>(From), Y, static_cast<long long>(To), Y, Index);
        }
    }
}

void RasterCanvas::Line(TPoint From, TPoint To, int Width, std::uint8_t Index) {
    // Clipped to the picture (widened by the pen) first, so that a line far beyond it
    // costs nothing; then stepped along its longer axis, both ends included.
    const double Room = Width + 1.0;
    double X0 = From.x, Y0 = From.y, X1 = To.x, Y1 = To.y;
    double T0 = 0, T1 = 1;
    const double Dx = X1 - X0, Dy = Y1 - Y0;
    // Liang-Barsky clipping: each call keeps the part of T0..T1 where P * T <= Q. A negative P is
    // a line entering at that edge and raises T0, a positive one is leaving and lowers T1. With P
    // zero the line runs parallel to the edge, and the sign of Q alone decides.
    const auto Clip = [&](double P, double Q) {
        if (P == 0) return Q >= 0;
        const double R = Q / P;
        if (P < 0) {
            if (R > T1) return false;
            T0 = std::max(T0, R);
        } else {
            if (R < T0) return false;
            T1 = std::min(T1, R);
        }
        return true;
    };
    if (!Clip(-Dx, X0 + Room) || !Clip(Dx, Image_.Width - 1 + Room - X0) || !Clip(-Dy, Y0 + Room) ||
        !Clip(Dy, Image_.Height - 1 + Room - Y0))
        return;
    // From (0, 0) to (10, 4) there are 10 steps and so 11 points, the sixth at (5, 2). Steps are
    // counted on the unclipped line and the clipped range is rounded outwards, so clipping does
    // not shift the pixels that remain.
    const long long Steps = static_cast<long long>(std::max(std::fabs(Dx), std::fabs(Dy)));
    const long long First = static_cast<long long>(std::floor(T0 * Steps));
    const long long Last = static_cast<long long>(std::ceil(T1 * Steps));
    // An even pen has its extra pixel to the right and below: width 3 spans -1 to 1, width 4 spans
    // -1 to 2.
    const int Low = -(Width - 1) / 2, High = Width / 2;
    for (long long K = First; K <= Last; ++K) {
        // A line whose ends coincide has no steps and paints its one point.
        const double T = Steps == 0 ? 0 : static_cast<double>(K) / Steps;
        const long long X = std::llround(X0 + T * Dx), Y = std::llround(Y0 + T * Dy);
        if (Width == 1) Plot(X, Y, Index);
        else FillRectangle(X + Low, Y + Low, X + High, Y + High, Index);
    }
}

void RasterCanvas::Polygon(std::span<const TPoint> Points) {
    if (Points.empty()) return;
    // Both colours are looked up before their painting starts, so a colour too many throws with no
    // pixel of this polygon changed.
    const std::uint8_t Outline = IndexOf(Pen_.Color);
    const bool Filled = Brush_.Style == TBrushStyle::Solid;
    const int Width = std::max(Pen_.Width, 1);
    if (Filled) FillPolygon(Points, IndexOf(Brush_.Color));
    // The outline goes over the fill and adds the right and bottom borders that FillPolygon leaves
    // out. The remainder closes it from the last corner to the first.
    for (std::size_t I = 0; I < Points.size(); ++I) Line(Points[I], Points[(I + 1) % Points.size()], Width, Outline);
}

void RasterCanvas::FillRect(const TRect& Area, TColor Color) {
    if (Area.Empty()) return;
    // Right and Bottom of a TRect lie one past the area, FillRectangle's are inclusive.
    // Subtracting as long long cannot overflow.
    FillRectangle(Area.Left, Area.Top, Area.Right - 1LL, Area.Bottom - 1LL, IndexOf(Color));
}

int RasterCanvas::TextWidth(const std::string& Text) { return FontOf(Font_, Dpi_).TextWidth(Text); }

int RasterCanvas::TextHeight(const std::string&) { return FontOf(Font_, Dpi_).Height(); }

void RasterCanvas::FillTextBox(int X, int Y, int Escapement, double U0, double V0, double U1, double V1,
                               std::uint8_t Index) {
    if (U1 <= U0 || V1 <= V0) return;
    if (Escapement == 0) {
        // Pixel n belongs to the box when n + 0.5 lies from U0 up to but not including U1. For 1.2
        // to 3.6 that gives ceil(0.7) = 1 to ceil(3.1) - 1 = 3.
        FillRectangle(X + static_cast<long long>(std::ceil(U0 - 0.5)), Y + static_cast<long long>(std::ceil(V0 - 0.5)),
                      X + static_cast<long long>(std::ceil(U1 - 0.5)) - 1,
                      Y + static_cast<long long>(std::ceil(V1 - 0.5)) - 1, Index);
        return;
    }
    // The turned corners give the upright range of pixels to test, cut to the picture before the
    // loops so that a box far outside costs little.
    double Left = 1e300, Top = 1e300, Right = -1e300, Bottom = -1e300;
    for (const auto& [U, V] : {std::pair{U0, V0}, {U1, V0}, {U0, V1}, {U1, V1}}) {
        const TurnedPoint P = TextFramePoint(X, Y, Escapement, U, V);
        Left = std::min(Left, P.X), Right = std::max(Right, P.X);
        Top = std::min(Top, P.Y), Bottom = std::max(Bottom, P.Y);
    }
    const long long FromX = std::max(0LL, static_cast<long long>(std::floor(Left)));
    const long long ToX = std::min(static_cast<long long>(Image_.Width) - 1, static_cast<long long>(std::ceil(Right)));
    const long long FromY = std::max(0LL, static_cast<long long>(std::floor(Top)));
    const long long ToY = std::min(static_cast<long long>(Image_.Height) - 1, static_cast<long long>(std::ceil(Bottom)));
    // A pixel's centre taken back into the text's frame: the inverse turn.
    const TurnedPoint Origin = TextFramePoint(0, 0, Escapement, 1, 0);  // (cos, -sin)
    const double C = Origin.X, S = -Origin.Y;
    for (long long PY = FromY; PY <= ToY; ++PY)
        for (long long PX = FromX; PX <= ToX; ++PX) {
            const double Dx = PX + 0.5 - X, Dy = PY + 0.5 - Y;
            // At an escapement of 900 the cosine is 0 and the sine 1, so U is -Dy: a pixel centre
            // 3 above the anchor lies 3 along the text.
            const double U = Dx * C - Dy * S, V = Dx * S + Dy * C;
            if (U >= U0 && U < U1 && V >= V0 && V < V1) Plot(PX, PY, Index);
        }
}

namespace {

// A text's width in whole pixels from the pen's advance (26.6 fixed point).
int TextWidthOf(std::int64_t Advance) { return static_cast<int>(std::min<std::int64_t>((Advance + 32) >> 6, 1'000'000'000)); }

// The rows of Glyph's ink, its top-left pixel at (Left, Top), that lie on a Width x Height
// picture: Row(Ink, Count, X, Y) for each, Count bytes of ink for the pixels from X on in
// row Y.
template <class PutRow>
void EachInkRow(const GlyphInk& Glyph, long long Left, long long Top, int Width, int Height, PutRow Row) {
    const long long FromX = std::max(0LL, -Left), ToX = std::min<long long>(Glyph.Width, Width - Left);
    const long long FromY = std::max(0LL, -Top), ToY = std::min<long long>(Glyph.Height, Height - Top);
    for (long long GY = FromY; GY < ToY; ++GY)
        Row(Glyph.Ink.data() + GY * Glyph.Width + FromX, ToX - FromX, Left + FromX, Top + GY);
}

// An upright glyph of text whose box has its top-left corner at (X, Y), hinted and drawn at
// its pen rounded down: its ink and where the ink's top-left pixel goes.
struct PlacedInk {
    const GlyphInk& Shape;
    long long Left, Top;
};
PlacedInk UprightInk(TextFont& Font, const PlacedGlyph& Glyph, int X, int Y) {
    const GlyphInk& Shape = Font.Upright(Glyph);
    return {Shape, X + (Glyph.Pen >> 6) + Shape.Left, static_cast<long long>(Y) + Font.Ascent() - Shape.Top};
}

}  // namespace

void RasterCanvas::TextOut(int X, int Y, const std::string& Text) {
    TextFont& Font = FontOf(Font_, Dpi_);
    std::int64_t Advance = 0;
    const std::vector<PlacedGlyph> Glyphs = Font.Layout(Text, &Advance);
    const int Width = TextWidthOf(Advance);
    const int Escapement = Font_.Escapement;
    if (Brush_.Style != TBrushStyle::Clear)
        FillTextBox(X, Y, Escapement, 0, 0, Width, Font.Height(), IndexOf(Brush_.Color));
    const std::uint8_t Ink = IndexOf(Font_.Color);
    const auto Blit = [&](const GlyphInk& Glyph, long long Left, long long Top) {
        EachInkRow(Glyph, Left, Top, Image_.Width, Image_.Height,
                   [&](const std::uint8_t* Source, long long Count, long long AtX, long long AtY) {
                       std::uint8_t* Target = Image_.Row(static_cast<int>(AtY)) + AtX;
                       for (long long I = 0; I < Count; ++I)
                           if (Source[I]) Target[I] = Ink;
                   });
    };
    const double Angle = Escapement / 10.0 * std::numbers::pi / 180.0;
    for (const PlacedGlyph& Glyph : Glyphs) {
        if (Escapement == 0) {
            const PlacedInk Placed = UprightInk(Font, Glyph, X, Y);
            Blit(Placed.Shape, Placed.Left, Placed.Top);
            continue;
        }
        const TurnedPoint Pen = TextFramePoint(X, Y, Escapement, Glyph.Pen / 64.0, Font.Ascent());
        const double Column = std::floor(Pen.X), Row = std::floor(Pen.Y);
        const GlyphInk Shape = Font.Turned(Glyph, Angle, std::lround((Pen.X - Column) * 64),
                                           -std::lround((Pen.Y - Row) * 64));
        Blit(Shape, static_cast<long long>(Column) + Shape.Left, static_cast<long long>(Row) - Shape.Top);
    }
    for (const auto& [Wanted, Decoration] : {std::pair{Font_.Underline, Font.Underline()},
                                             {Font_.StrikeOut, Font.StrikeOut()}})
        if (Wanted) {
            const double Top = Font.Ascent() + Decoration.Offset;
            FillTextBox(X, Y, Escapement, 0, Top, Width, Top + Decoration.Thickness, Ink);
        }
}

namespace {

// A one-colour rectangle of pixels, clipped to the picture, inclusive.
struct PixelRectangle {
    long long Left, Top, Right, Bottom;
    std::uint8_t Index;
};

// Rectangles painted in order on a picture that holds nothing but its background yet:
// the rows between two consecutive tops or bottoms are covered by the same rectangles,
// so the first of them is painted (Paint(Row, Rectangle)) and copied to the others
// (Copy(From, To)).
template <class PaintSpan, class CopyRow>
void PaintBands(const std::vector<PixelRectangle>& Rectangles, PaintSpan Paint, CopyRow Copy) {
    thread_local std::vector<long long> Cuts;
    Cuts.clear();
    // Bars share their tops and bottoms: a few cuts, each looked up before it is added
    // (beyond 64 of them, added and sorted out below).
    const auto Add = [](long long Cut) {
        if (Cuts.size() > 64 || std::find(Cuts.begin(), Cuts.end(), Cut) == Cuts.end()) Cuts.push_back(Cut);
    };
    for (const PixelRectangle& R : Rectangles) {
        Add(R.Top);
        Add(R.Bottom + 1);
    }
    std::sort(Cuts.begin(), Cuts.end());
    Cuts.erase(std::unique(Cuts.begin(), Cuts.end()), Cuts.end());
    for (std::size_t I = 0; I + 1 < Cuts.size(); ++I) {
        const int Top = static_cast<int>(Cuts[I]), End = static_cast<int>(Cuts[I + 1]);
        bool Painted = false;
        for (const PixelRectangle& R : Rectangles)
            if (R.Top <= Top && R.Bottom >= End - 1) {
                Paint(Top, R);
                Painted = true;
            }
        if (Painted)
            for (int Y = Top + 1; Y < End; ++Y) Copy(Top, Y);
    }
}

// The rectangles that a drawing starts with moved by Offset and clipped to the picture,
// their colours entered in Palette (by Enter) in the order PaintDrawing enters them; the
// index of the first operation after them.
template <class EnterColor>
std::size_t LeadingRectangles(const Drawing& Recorded, TPoint Offset, int Width, int Height, EnterColor Enter,
                              std::vector<PixelRectangle>& Rectangles) {
    Rectangles.clear();
    std::size_t First = 0;
    TColor LastColor = 0;
    int Index = -1;
    for (; First < Recorded.Ops.size(); ++First) {
        const DrawOp& Op = Recorded.Ops[First];
        if (Op.Kind != DrawKind::Rectangle) break;
        const RectFill& Fill = Recorded.Rect(Op);
        if (Fill.Color != LastColor || Index < 0) {
            Index = Enter(Fill.Color);
            LastColor = Fill.Color;
        }
        const TRect& A = Fill.Area;
        const PixelRectangle Clipped{std::max(A.Left + static_cast<long long>(Offset.x), 0LL),
                                     std::max(A.Top + static_cast<long long>(Offset.y), 0LL),
                                     std::min(A.Right - 1LL + Offset.x, Width - 1LL),
                                     std::min(A.Bottom - 1LL + Offset.y, Height - 1LL), static_cast<std::uint8_t>(Index)};
        if (Clipped.Left <= Clipped.Right && Clipped.Top <= Clipped.Bottom) Rectangles.push_back(Clipped);
    }
    return First;
}

}  // namespace

IndexedImage PaintDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background, int Dpi) {
    IndexedImage Image(Width, Height, Background);
    thread_local std::vector<PixelRectangle> Rectangles;
    const std::size_t First = LeadingRectangles(
        Recorded, Offset, Width, Height,
        [&](TColor Color) {
            const int Index = Image.IndexOf(Color);
            if (Index < 0) throw PictureError(PictureMessageId::TooManyColours);
            return Index;
        },
        Rectangles);
    PaintBands(
        Rectangles,
        [&](int Y, const PixelRectangle& R) {
            std::memset(Image.Row(Y) + R.Left, R.Index, static_cast<std::size_t>(R.Right - R.Left + 1));
        },
        [&](int From, int To) { std::memcpy(Image.Row(To), Image.Row(From), static_cast<std::size_t>(Image.Width)); });
    if (First < Recorded.Ops.size()) {
        RasterCanvas Surface(Image, Dpi);
        Replay(Recorded, Surface, Offset, First);
    }
    return Image;
}

namespace {

// Pixels Left..Right of a packed row, inclusive and on the row, set to Bit.
void FillBits(std::uint8_t* Row, long long Left, long long Right, int Bit) {
    std::uint8_t* const First = Row + (Left >> 3);
    std::uint8_t* const Last = Row + (Right >> 3);
    const auto Head = static_cast<std::uint8_t>(0xFF >> (Left & 7));
    const auto Tail = static_cast<std::uint8_t>(0xFF00 >> ((Right & 7) + 1));
    const auto Put = [Bit](std::uint8_t& Byte, std::uint8_t Mask) {
        Byte = static_cast<std::uint8_t>(Bit ? Byte | Mask : Byte & ~Mask);
    };
    if (First == Last) {
        Put(*First, Head & Tail);
        return;
    }
    Put(*First, Head);
    std::memset(First + 1, Bit ? 0xFF : 0, static_cast<std::size_t>(Last - First - 1));
    Put(*Last, Tail);
}

// Count pixels of a glyph's ink (a byte each, 0 blank) set to Bit where inked, in a
// packed row from pixel At on: eight at a time where the row has them, the rest (most of
// a small glyph's row) one by one.
void InkBits(const std::uint8_t* Ink, long long Count, std::uint8_t* Row, long long At, int Bit) {
    const auto Put = [Row, Bit](long long Byte, unsigned Mask) {
        Row[Byte] = static_cast<std::uint8_t>(Bit ? Row[Byte] | Mask : Row[Byte] & ~Mask);
    };
    long long I = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; I + 8 <= Count; I += 8) {
            std::uint64_t Eight;
            std::memcpy(&Eight, Ink + I, 8);
            if (Eight == 0) continue;
            // The high bit of every byte that is not 0, moved to the byte's low bit; the
            // multiplication gathers the eight into its top byte, the first pixel highest
            // (each bit lands on a place of its own, so nothing carries).
            Eight = (((Eight & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | Eight) & 0x8080808080808080ull;
            const auto Pixels = static_cast<unsigned>(((Eight >> 7) * 0x8040201008040201ull) >> 56);
            const long long P = At + I;
            const int Shift = static_cast<int>(P & 7);
            Put(P >> 3, Pixels >> Shift);
            // The second byte holds pixels of these eight, so it is on the row.
            if (Shift != 0) Put((P >> 3) + 1, Pixels << (8 - Shift) & 0xFF);
        }
    for (; I < Count; ++I)
        if (Ink[I]) Put((At + I) >> 3, 0x80u >> ((At + I) & 7));
}

// What RasterCanvas paints of upright text and rectangles, on packed rows; the colours
// are in the palette already.
class BitPainter {
public:
    BitPainter(BitImage& Image, int Dpi) : Image_(Image), Dpi_(Dpi) {}

    int BitOf(TColor Color) const { return Color == Image_.Palette[0] ? 0 : 1; }

    void FillRectangle(long long Left, long long Top, long long Right, long long Bottom, int Bit) {
        Left = std::max(Left, 0LL);
        Top = std::max(Top, 0LL);
        Right = std::min(Right, static_cast<long long>(Image_.Width) - 1);
        Bottom = std::min(Bottom, static_cast<long long>(Image_.Height) - 1);
        if (Left > Right || Top > Bottom) return;
        for (long long Y = Top; Y <= Bottom; ++Y) FillBits(Image_.Row(static_cast<int>(Y)), Left, Right, Bit);
    }

    // RasterCanvas::TextOut at escapement 0, whose text box, underline and strike-out are
    // whole pixels of the picture.
    void Text(const TextCall& Call, const TBrush& Brush, TPoint Offset) {
        const int X = Call.X + Offset.x, Y = Call.Y + Offset.y;
        TextFont& Font = FontOf(Call.Font, Dpi_);
        std::int64_t Advance = 0;
        const std::vector<PlacedGlyph> Glyphs = Font.Layout(Call.Text, &Advance);
        const int Width = TextWidthOf(Advance);
        const auto Box = [&](int U0, int V0, int U1, int V1, int Bit) {
            if (U1 > U0 && V1 > V0) FillRectangle(X + U0, Y + V0, X + U1 - 1LL, Y + V1 - 1LL, Bit);
        };
        if (Brush.Style != TBrushStyle::Clear) Box(0, 0, Width, Font.Height(), BitOf(Brush.Color));
        const int Ink = BitOf(Call.Font.Color);
        for (const PlacedGlyph& Glyph : Glyphs) {
            const PlacedInk Placed = UprightInk(Font, Glyph, X, Y);
            EachInkRow(Placed.Shape, Placed.Left, Placed.Top, Image_.Width, Image_.Height,
                       [&](const std::uint8_t* Source, long long Count, long long AtX, long long AtY) {
                           InkBits(Source, Count, Image_.Row(static_cast<int>(AtY)), AtX, Ink);
                       });
        }
        for (const auto& [Wanted, Decoration] : {std::pair{Call.Font.Underline, Font.Underline()},
                                                 {Call.Font.StrikeOut, Font.StrikeOut()}})
            if (Wanted) {
                const int Top = Font.Ascent() + Decoration.Offset;
                Box(0, Top, Width, Top + Decoration.Thickness, Ink);
            }
    }

private:
    BitImage& Image_;
    int Dpi_;
};

}  // namespace

bool PaintDrawingBits(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background,
                      BitImage& Target, int Dpi) {
    // The palette first, in the order PaintDrawing fills it, to know that the picture fits.
    Target.Palette.assign(1, Background);
    bool Fits = true;
    const auto Enter = [&](TColor Color) {
        if (Color == Target.Palette[0]) return 0;
        if (Target.Palette.size() == 1) Target.Palette.push_back(Color);
        else if (Color != Target.Palette[1]) Fits = false;
        return 1;
    };
    thread_local std::vector<PixelRectangle> Rectangles;
    const std::size_t First = LeadingRectangles(Recorded, Offset, Width, Height, Enter, Rectangles);
    for (std::size_t I = First; I < Recorded.Ops.size() && Fits; ++I) {
        const DrawOp& Op = Recorded.Ops[I];
        switch (Op.Kind) {
        case DrawKind::Rectangle:
            // A canvas fills no empty rectangle, nor enters its colour.
            if (!Recorded.Rect(Op).Area.Empty()) Enter(Recorded.Rect(Op).Color);
            break;
        case DrawKind::Text:
            if (Recorded.Text(Op).Font.Escapement != 0) return false;
            if (Op.Brush.Style != TBrushStyle::Clear) Enter(Op.Brush.Color);
            Enter(Recorded.Text(Op).Font.Color);
            break;
        case DrawKind::Polygon:
        case DrawKind::Area: return false;
        }
    }
    if (!Fits) return false;

    Target.Width = Width;
    Target.Height = Height;
    Target.RowBytes = PackedRowBytes(Width, 1);
    Target.Bits.assign(Target.RowBytes * static_cast<std::size_t>(Height), 0);
    PaintBands(
        Rectangles, [&](int Y, const PixelRectangle& R) { FillBits(Target.Row(Y), R.Left, R.Right, R.Index); },
        [&](int From, int To) { std::memcpy(Target.Row(To), Target.Row(From), Target.RowBytes); });
    BitPainter Painter(Target, Dpi);
    for (std::size_t I = First; I < Recorded.Ops.size(); ++I) {
        const DrawOp& Op = Recorded.Ops[I];
        if (Op.Kind == DrawKind::Text) {
            Painter.Text(Recorded.Text(Op), Op.Brush, Offset);
            continue;
        }
        const RectFill& Fill = Recorded.Rect(Op);
        const TRect& A = Fill.Area;
        if (!A.Empty())
            Painter.FillRectangle(A.Left + static_cast<long long>(Offset.x), A.Top + static_cast<long long>(Offset.y),
                                  A.Right - 1LL + Offset.x, A.Bottom - 1LL + Offset.y, Painter.BitOf(Fill.Color));
    }
    return true;
}

}  // namespace quorvel
