#include "PdfFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "Deflate.h"
#include "Fonts.h"
#include "PictureError.h"

namespace quorvel {

namespace {

void Put(std::string& Out, double Value) {
    char Buffer[32];
    // Fixed notation: PDF numbers have no exponent.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed);
    Out.append(Buffer, Result.ptr);
    Out += ' ';
}

// The drawing's operators in pixel coordinates, y downward (the page's matrix maps them).
class Content {
public:
    void Fill(TColor Color) { Use(Color, Fill_, "rg"); }
    void Stroke(TColor Color) { Use(Color, Stroke_, "RG"); }
    void Rectangle(double X, double Y, double W, double H) {
        for (const double V : {X, Y, W, H}) Put(Text, V);
        Text += "re\n";
    }
    void MoveTo(double X, double Y) { Point(X, Y, "m\n"); }
    void LineTo(double X, double Y) { Point(X, Y, "l\n"); }
    void CurveTo(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
        for (const double V : {X1, Y1, X2, Y2}) Put(Text, V);
        Point(X3, Y3, "c\n");
    }
    void Op(const char* Operator) { (Text += Operator) += '\n'; }

    std::string Text;

private:
    void Point(double X, double Y, const char* Operator) {
        Put(Text, X);
        Put(Text, Y);
        Text += Operator;
    }
    void Use(TColor Color, std::optional<TColor>& Current, const char* Operator) {
        if (Current == Color) return;
        Current = Color;
        for (const int Shift : {0, 8, 16}) Put(Text, (Color >> Shift & 0xFF) / 255.0);
        (Text += Operator) += '\n';
    }
    std::optional<TColor> Fill_, Stroke_;
};

// A box of a text's frame, U0..U1 x V0..V1, turned about the text's corner.
void TextBox(Content& Out, const TextCall& Call, int X, int Y, double U0, double V0, double U1, double V1) {
    const auto Corner = [&](double U, double V) { return TextFramePoint(X, Y, Call.Font.Escapement, U, V); };
    const TurnedPoint A = Corner(U0, V0), B = Corner(U1, V0), C = Corner(U1, V1), D = Corner(U0, V1);
    Out.MoveTo(A.X, A.Y);
    Out.LineTo(B.X, B.Y);
    Out.LineTo(C.X, C.Y);
    Out.LineTo(D.X, D.Y);
    Out.Op("h f");
}

void DrawText(Content& Out, const DrawOp& Op, const TextCall& Call, TPoint Offset, int Dpi) {
    const int X = Call.X + Offset.x, Y = Call.Y + Offset.y;
    TextFont& Font = FontOf(Call.Font, Dpi);
    std::int64_t Advance = 0;
    const std::vector<PlacedGlyph> Glyphs = Font.Layout(Call.Text, &Advance);
    const double Width = static_cast<double>((Advance + 32) >> 6);
    if (Op.Brush.Style == TBrushStyle::Solid && Width > 0) {
        Out.Fill(Op.Brush.Color);
        TextBox(Out, Call, X, Y, 0, 0, Width, Font.Height());
    }
    Out.Fill(Call.Font.Color);
    const TurnedPoint Along = TextFramePoint(0, 0, Call.Font.Escapement, 1, 0);  // (cos, -sin)
    const double C = Along.X, S = -Along.Y;
    for (const PlacedGlyph& Glyph : Glyphs) {
        const std::vector<OutlineStep>& Steps = Font.Outline(Glyph);
        if (Steps.empty()) continue;
        const TurnedPoint Pen = TextFramePoint(X, Y, Call.Font.Escapement, Glyph.Pen / 64.0, Font.Ascent());
        // Glyph space (64ths of a pixel, y upward) onto the page's pixels, turned.
        Out.Op("q");
        for (const double V : {C / 64, -S / 64, -S / 64, -C / 64, Pen.X, Pen.Y}) Put(Out.Text, V);
        Out.Op("cm");
        long LastX = 0, LastY = 0;
        for (const OutlineStep& Step : Steps) {
            switch (Step.Kind) {
            case 'M':
                if (&Step != &Steps.front()) Out.Op("h");
                Out.MoveTo(Step.X[0], Step.Y[0]);
                break;
            case 'L': Out.LineTo(Step.X[0], Step.Y[0]); break;
            case 'Q': {
                // A quadratic segment as the cubic that draws it.
                const double C1X = LastX + 2.0 / 3 * (Step.X[0] - LastX), C1Y = LastY + 2.0 / 3 * (Step.Y[0] - LastY);
                const double C2X = Step.X[1] + 2.0 / 3 * (Step.X[0] - Step.X[1]);
                const double C2Y = Step.Y[1] + 2.0 / 3 * (Step.Y[0] - Step.Y[1]);
                Out.CurveTo(C1X, C1Y, C2X, C2Y, Step.X[1], Step.Y[1]);
                break;
            }
            case 'C': Out.CurveTo(Step.X[0], Step.Y[0], Step.X[1], Step.Y[1], Step.X[2], Step.Y[2]); break;
            }
            const int Last = Step.Kind == 'Q' ? 1 : Step.Kind == 'C' ? 2 : 0;
            LastX = Step.X[Last];
            LastY = Step.Y[Last];
        }
        Out.Op("h f Q");  // FreeType's outlines fill by the non-zero rule, as f does
    }
    for (const auto& [Wanted, Decoration] :
         {std::pair{Call.Font.Underline, Font.Underline()}, {Call.Font.StrikeOut, Font.StrikeOut()}})
        if (Wanted) {
            const double Top = Font.Ascent() + Decoration.Offset;
            TextBox(Out, Call, X, Y, 0, Top, Width, Top + Decoration.Thickness);
        }
}

void DrawPolygon(Content& Out, const Drawing& Recorded, const DrawOp& Op, TPoint Offset) {
    const auto Corners = Recorded.Corners(Op);
    if (Corners.empty()) return;
    const bool Filled = Op.Brush.Style == TBrushStyle::Solid;
    // Corners at pixel centres, stroked one pixel wide: the same pixel squares.
    for (std::size_t I = 0; I < Corners.size(); ++I) {
        const double X = Corners[I].x + Offset.x + 0.5, Y = Corners[I].y + Offset.y + 0.5;
        I == 0 ? Out.MoveTo(X, Y) : Out.LineTo(X, Y);
    }
    Out.Stroke(Op.Pen.Color);
    if (Filled) Out.Fill(Op.Brush.Color);
    Put(Out.Text, std::max(Op.Pen.Width, 1));
    Out.Op(Filled ? "w 0 j b*" : "w 0 j s");
}

void DrawRectangle(Content& Out, const RectFill& Fill, TPoint Offset) {
    // The pixel squares of its columns and rows.
    const TRect& A = Fill.Area;
    Out.Fill(Fill.Color);
    Out.Rectangle(static_cast<double>(A.Left) + Offset.x, static_cast<double>(A.Top) + Offset.y,
                  static_cast<double>(A.Right) - A.Left, static_cast<double>(A.Bottom) - A.Top);
    Out.Op("f");
}

// An area's corners are grid points, filled without a stroke.
void DrawArea(Content& Out, const Drawing& Recorded, const DrawOp& Op, TPoint Offset) {
    const auto Corners = Recorded.AreaCorners(Op);
    if (Corners.empty()) return;
    for (std::size_t I = 0; I < Corners.size(); ++I) {
        const double X = Corners[I].x + Offset.x, Y = Corners[I].y + Offset.y;
        I == 0 ? Out.MoveTo(X, Y) : Out.LineTo(X, Y);
    }
    Out.Fill(Op.AreaColor);
    Out.Op("h f*");
}

void DrawOps(Content& Out, const Drawing& Recorded, TPoint Offset, int Dpi) {
    for (const DrawOp& Op : Recorded.Ops) {
        switch (Op.Kind) {
        case DrawKind::Text: DrawText(Out, Op, Recorded.Text(Op), Offset, Dpi); break;
        case DrawKind::Rectangle: DrawRectangle(Out, Recorded.Rect(Op), Offset); break;
        case DrawKind::Polygon: DrawPolygon(Out, Recorded, Op, Offset); break;
        case DrawKind::Area: DrawArea(Out, Recorded, Op, Offset); break;
        }
    }
}

}  // namespace

PdfWriter::PdfWriter(std::size_t PageCount, Sink Out) : Out_(std::move(Out)), PageCount_(PageCount) {
    // Objects 1 and 2 the catalogue and the pages' tree, page K's object 3 + 2K and its
    // content 4 + 2K, the information last.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    Object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string Kids;
    for (std::size_t K = 0; K < PageCount; ++K) {
        if (K > 0) Kids += ' ';
        Kids += std::to_string(3 + 2 * K) + " 0 R";
    }
    Object("<< /Type /Pages /Kids [" + Kids + "] /Count " + std::to_string(PageCount) + " >>");
}

void PdfWriter::Write(std::string_view Bytes) {
    Out_(Bytes);
    Written_ += Bytes.size();
}

void PdfWriter::BeginObject() {
    Offsets_.push_back(Written_);
    Write(std::to_string(Offsets_.size()) + " 0 obj\n");
}

void PdfWriter::Object(std::string_view Body) {
    BeginObject();
    Write(Body);
    Write("\nendobj\n");
}

void PdfWriter::AddPage(const Page& Next) {
    if (PagesAdded_ == PageCount_)
        throw PictureError(PictureMessageId::PdfPageCount, {std::to_string(PageCount_), std::to_string(PageCount_ + 1)});
    if (Next.Dpi < 1) throw PictureError(PictureMessageId::PdfResolution);
    const double Scale = 72.0 / Next.Dpi;  // points per dot
    const double PageWidth = Next.Width * Scale, PageHeight = Next.Height * Scale;
    Content Out;
    Out.Text.swap(Content_);
    Out.Text.clear();
    for (const double V : {Scale, 0.0, 0.0, -Scale, 0.0, PageHeight}) Put(Out.Text, V);
    Out.Op("cm");
    Out.Fill(Next.Background);
    Out.Rectangle(0, 0, Next.Width, Next.Height);
    Out.Op("f");
    for (const PlacedDrawing& Placed : Next.Drawings) DrawOps(Out, *Placed.Recorded, Placed.Offset, Next.Dpi);
    Stream_.clear();
    AppendZlibStream(Out.Text, Stream_);
    Content_.swap(Out.Text);

    std::string Box = "[0 0 ";
    Put(Box, PageWidth);
    Put(Box, PageHeight);
    Box.back() = ']';
    const std::string ContentNumber = std::to_string(Offsets_.size() + 2);
    Object("<< /Type /Page /Parent 2 0 R /MediaBox " + Box + " /Resources << >> /Contents " + ContentNumber +
           " 0 R >>");
    BeginObject();
    Write("<< /Length " + std::to_string(Stream_.size()) + " /Filter /FlateDecode >>\nstream\n");
    Write(Stream_);
    Write("\nendstream\nendobj\n");
    ++PagesAdded_;
}

void PdfWriter::Finish() {
    if (PagesAdded_ != PageCount_)
        throw PictureError(PictureMessageId::PdfPageCount, {std::to_string(PageCount_), std::to_string(PagesAdded_)});
    Object("<< /Creator (quorvel-cli) /Producer (quorvel) >>");
    const std::size_t Table = Written_;
    const std::string Size = std::to_string(Offsets_.size() + 1);
    std::string Xref = "xref\n0 " + Size + "\n0000000000 65535 f \n";
    Xref.reserve(Xref.size() + 20 * Offsets_.size() + 128);
    for (const std::size_t At : Offsets_) {
        char Entry[32];
        std::snprintf(Entry, sizeof Entry, "%010zu 00000 n \n", At);
        Xref += Entry;
    }
    Xref += "trailer\n<< /Size " + Size + " /Root 1 0 R /Info " + std::to_string(Offsets_.size()) +
            " 0 R >>\nstartxref\n" + std::to_string(Table) + "\n%%EOF\n";
    Write(Xref);
}

std::string PdfOfDocument(const Document& Pages) {
    std::string Pdf;
    PdfWriter Writer(Pages.Pages.size(), [&Pdf](std::string_view Bytes) { Pdf += Bytes; });
    for (const Page& Next : Pages.Pages) Writer.AddPage(Next);
    Writer.Finish();
    return Pdf;
}

std::string PdfOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background, int Dpi) {
    Page One{static_cast<double>(Width), static_cast<double>(Height), Dpi, Background, {}};
    One.Place(Recorded, Offset);
    std::string Pdf;
    PdfWriter Writer(1, [&Pdf](std::string_view Bytes) { Pdf += Bytes; });
    Writer.AddPage(One);
    Writer.Finish();
    return Pdf;
}

}  // namespace quorvel
