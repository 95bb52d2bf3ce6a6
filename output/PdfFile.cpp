#include "PdfFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "CffSubset.h"
#include "Deflate.h"
#include "Fonts.h"
#include "PictureError.h"
#include "TrueTypeSubset.h"
#include "Utf8.h"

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

// An OpenType font drawn as text: its glyphs used so far and the characters they stand
// for, embedded as a subset when the document ends.
struct EmbeddedFont {
    std::string Resource;  // its name in the pages' resources, "F1"
    std::string Bytes;     // the font file
    int Index = 0;
    TrueTypeFacts Facts;
    std::map<unsigned, char32_t> Used;  // glyph to the character it was drawn for first

    // A glyph's advance in thousandths of the font size, as /W gives it.
    long Width(unsigned Glyph) const {
        const std::uint16_t Advance = Glyph < Facts.Advances.size() ? Facts.Advances[Glyph] : 0;
        return std::lround(Advance * 1000.0 / Facts.UnitsPerEm);
    }
};

}  // namespace

// The fonts of a document, by file and face; a face that cannot be embedded keyed by
// glyph number (a font of other outlines, CFF outlines without HarfBuzz's subsetter) is
// drawn as outlines and has none.
struct PdfFonts {
    std::map<std::pair<std::string, int>, std::unique_ptr<EmbeddedFont>> ByFace;
    std::vector<EmbeddedFont*> InOrder;

    EmbeddedFont* For(const FontChoice& Choice) {
        // Synthetic bold and slant change the outlines: those are drawn as outlines.
        if (Choice.Embolden || Choice.Shear != 0) return nullptr;
        auto [At, New] = ByFace.try_emplace({Choice.File, Choice.Index});
        if (!New) return At->second.get();
        std::ifstream In(Choice.File, std::ios::binary);
        std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        std::optional<TrueTypeFacts> Facts = ReadTrueTypeFacts(Bytes, Choice.Index);
        if (!Facts || (Facts->Cff && !CanCutCffFonts())) return nullptr;
        auto Font = std::make_unique<EmbeddedFont>();
        Font->Resource = std::string("F").append(std::to_string(InOrder.size() + 1));
        Font->Bytes = std::move(Bytes);
        Font->Index = Choice.Index;
        Font->Facts = std::move(*Facts);
        At->second = std::move(Font);
        InOrder.push_back(At->second.get());
        return InOrder.back();
    }
};

namespace {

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

// A glyph drawn as its outline, for a face that is not embedded.
void OutlineGlyph(Content& Out, TextFont& Font, const PlacedGlyph& Glyph, TurnedPoint Pen, double C, double S) {
    const std::vector<OutlineStep>& Steps = Font.Outline(Glyph);
    if (Steps.empty()) return;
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

// Glyphs [First, End) of one embedded face as one text object: the first at its pen, each
// next one moved from where the font's advance leaves it to its own pen.
void ShowGlyphs(Content& Out, EmbeddedFont& Font, const std::vector<PlacedGlyph>& Glyphs, const std::vector<char32_t>& Characters,
                std::size_t First, std::size_t End, double Size, TurnedPoint Start, double C, double S) {
    Out.Text += "BT\n/" + Font.Resource + ' ';
    Put(Out.Text, Size);
    Out.Op("Tf");
    // Text space: the page's pixels along the baseline, y upward, turned.
    for (const double V : {C, -S, -S, -C, Start.X, Start.Y}) Put(Out.Text, V);
    Out.Op("Tm");
    Out.Text += "[<";
    double At = Glyphs[First].Pen / 64.0;  // the pen along the baseline, in pixels
    for (std::size_t I = First; I < End; ++I) {
        const unsigned Glyph = Glyphs[I].Glyph;
        if (I > First) {
            const long Adjust = std::lround((At - Glyphs[I].Pen / 64.0) * 1000 / Size);
            if (Adjust != 0) {
                Out.Text += "> " + std::to_string(Adjust) + " <";
                At -= static_cast<double>(Adjust) * Size / 1000;
            }
        }
        char Hex[8];
        std::snprintf(Hex, sizeof Hex, "%04X", Glyph & 0xFFFF);
        Out.Text += Hex;
        Font.Used.try_emplace(Glyph, I < Characters.size() ? Characters[I] : U'\uFFFD');
        At += static_cast<double>(Font.Width(Glyph)) * Size / 1000;
    }
    Out.Text += ">] TJ\nET\n";
}

void DrawText(Content& Out, const DrawOp& Op, const TextCall& Call, TPoint Offset, int Dpi, PdfFonts& Fonts) {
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
    // One glyph a character, as the layout makes them: the characters the text can be
    // copied as.
    const std::vector<char32_t> Characters = DecodeUtf8(Call.Text);
    for (std::size_t First = 0; First < Glyphs.size();) {
        std::size_t End = First + 1;
        while (End < Glyphs.size() && Glyphs[End].Face == Glyphs[First].Face) ++End;
        const auto PenOf = [&](std::size_t I) { return TextFramePoint(X, Y, Call.Font.Escapement, Glyphs[I].Pen / 64.0, Font.Ascent()); };
        if (EmbeddedFont* Embedded = Fonts.For(Font.ChoiceOf(Glyphs[First].Face)))
            ShowGlyphs(Out, *Embedded, Glyphs, Characters, First, End, Font.Request().PixelSize, PenOf(First), C, S);
        else
            for (std::size_t I = First; I < End; ++I) OutlineGlyph(Out, Font, Glyphs[I], PenOf(I), C, S);
        First = End;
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

void DrawOps(Content& Out, const Drawing& Recorded, TPoint Offset, int Dpi, PdfFonts& Fonts) {
    for (const DrawOp& Op : Recorded.Ops) {
        switch (Op.Kind) {
        case DrawKind::Text: DrawText(Out, Op, Recorded.Text(Op), Offset, Dpi, Fonts); break;
        case DrawKind::Rectangle: DrawRectangle(Out, Recorded.Rect(Op), Offset); break;
        case DrawKind::Polygon: DrawPolygon(Out, Recorded, Op, Offset); break;
        case DrawKind::Area: DrawArea(Out, Recorded, Op, Offset); break;
        }
    }
}

}  // namespace

// Objects 1 and 2 are the catalogue and the pages' tree, 3 the pages' resources (written
// last, when the fonts are known), page K's object 4 + 2K and its content 5 + 2K, then
// the fonts and the information.
constexpr std::size_t ResourcesObject = 3;

PdfWriter::PdfWriter(std::size_t PageCount, Sink Out) : Out_(std::move(Out)), PageCount_(PageCount), Fonts_(std::make_unique<PdfFonts>()) {
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    Object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string Kids;
    for (std::size_t K = 0; K < PageCount; ++K) {
        if (K > 0) Kids += ' ';
        Kids += std::to_string(ResourcesObject + 1 + 2 * K) + " 0 R";
    }
    Object("<< /Type /Pages /Kids [" + Kids + "] /Count " + std::to_string(PageCount) + " >>");
    Offsets_.push_back(0);  // the resources' place, known at the end
}

PdfWriter::~PdfWriter() = default;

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

void PdfWriter::Stream(std::string_view Dictionary, std::string_view Plain) {
    Stream_.clear();
    AppendZlibStream(Plain, Stream_);
    BeginObject();
    Write("<< /Length " + std::to_string(Stream_.size()) + " /Filter /FlateDecode");
    Write(Dictionary);
    Write(" >>\nstream\n");
    Write(Stream_);
    Write("\nendstream\nendobj\n");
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
    for (const PlacedDrawing& Placed : Next.Drawings) DrawOps(Out, *Placed.Recorded, Placed.Offset, Next.Dpi, *Fonts_);

    std::string Box = "[0 0 ";
    Put(Box, PageWidth);
    Put(Box, PageHeight);
    Box.back() = ']';
    const std::string ContentNumber = std::to_string(Offsets_.size() + 2);
    Object("<< /Type /Page /Parent 2 0 R /MediaBox " + Box + " /Resources " + std::to_string(ResourcesObject) + " 0 R /Contents " +
           ContentNumber + " 0 R >>");
    Stream("", Out.Text);
    Content_.swap(Out.Text);
    ++PagesAdded_;
}

namespace {

// A subset's name: six capitals made from the glyphs it holds, then the font's name.
std::string SubsetName(const EmbeddedFont& Font) {
    std::uint32_t Hash = 2166136261u;  // FNV-1a over the glyph numbers
    for (const auto& [Glyph, Character] : Font.Used)
        for (int Shift : {0, 8}) Hash = (Hash ^ (Glyph >> Shift & 0xFF)) * 16777619u;
    std::string Tag;
    for (int I = 0; I < 6; ++I, Hash /= 26) Tag += static_cast<char>('A' + Hash % 26);
    return Tag + "+" + (Font.Facts.PostScriptName.empty() ? std::string("Font") + Font.Resource : Font.Facts.PostScriptName);
}

// The CMap that gives each glyph's character back (PDF 32000-1, 9.10.3), in blocks of
// at most 100 as the format asks.
std::string ToUnicodeOf(const EmbeddedFont& Font) {
    std::string Map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::size_t InBlock = 0;
    std::string Block;
    const auto EndBlock = [&] {
        if (InBlock == 0) return;
        Map += std::to_string(InBlock) + " beginbfchar\n" + Block + "endbfchar\n";
        Block.clear();
        InBlock = 0;
    };
    for (const auto& [Glyph, Character] : Font.Used) {
        char Entry[40];
        if (Character < 0x10000) {
            std::snprintf(Entry, sizeof Entry, "<%04X> <%04X>\n", Glyph & 0xFFFF, static_cast<unsigned>(Character));
        } else {
            const unsigned Above = static_cast<unsigned>(Character) - 0x10000;
            std::snprintf(Entry, sizeof Entry, "<%04X> <%04X%04X>\n", Glyph & 0xFFFF, 0xD800 + (Above >> 10), 0xDC00 + (Above & 0x3FF));
        }
        Block += Entry;
        if (++InBlock == 100) EndBlock();
    }
    EndBlock();
    Map += "endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
    return Map;
}

}  // namespace

void PdfWriter::WriteFonts() {
    std::string Resources = "<< /Font << ";
    for (const EmbeddedFont* Font : Fonts_->InOrder) {
        if (Font->Used.empty()) continue;
        std::set<unsigned> Glyphs;
        for (const auto& [Glyph, Character] : Font->Used) Glyphs.insert(Glyph);
        const TrueTypeFacts& Facts = Font->Facts;
        // A font whose glyph data will not cut (its tables read, its outlines broken) goes in
        // whole. CFF outlines go in as the bare CFF table: keyed by name, its glyph numbers
        // are the CIDs (PDF 32000-1, 9.7.4.2), and so it needs no later PDF than 1.4.
        std::string Program;
        if (Facts.Cff) {
            const std::optional<std::string> Cut = CffSubset(Font->Bytes, Font->Index, Glyphs);
            const std::optional<std::string_view> Table = Cut ? FontTable(*Cut, 0, "CFF ") : FontTable(Font->Bytes, Font->Index, "CFF ");
            Program = Table ? std::string(*Table) : std::string();
        } else {
            std::optional<std::string> Cut = TrueTypeSubset(Font->Bytes, Font->Index, Glyphs);
            Program = Cut ? std::move(*Cut) : Font->Bytes;
        }
        const std::string Name = SubsetName(*Font);
        const auto Units = [&](int Value) { return std::to_string(std::lround(Value * 1000.0 / Facts.UnitsPerEm)); };
        // Five objects from the next number: the font, its glyphs' font, their descriptor,
        // the font program and the characters.
        const std::size_t First = Offsets_.size() + 1;
        const auto Ref = [&](std::size_t K) { return std::to_string(First + K) + " 0 R"; };
        Resources += "/" + Font->Resource + " " + Ref(0) + " ";
        Object("<< /Type /Font /Subtype /Type0 /BaseFont /" + Name + " /Encoding /Identity-H /DescendantFonts [" + Ref(1) +
               "] /ToUnicode " + Ref(4) + " >>");
        std::string Widths;
        for (const unsigned Glyph : Glyphs) Widths += std::to_string(Glyph) + " [" + std::to_string(Font->Width(Glyph)) + "] ";
        Object(std::string("<< /Type /Font /Subtype ") + (Facts.Cff ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont /" + Name +
               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " + Ref(2) +
               (Facts.Cff ? "" : " /CIDToGIDMap /Identity") + " /DW 1000 /W [" + Widths + "] >>");
        // Flags: symbolic (its own glyph numbers), fixed pitch and italic as the font says.
        const int Flags = 4 | (Facts.FixedPitch ? 1 : 0) | (Facts.ItalicAngle != 0 ? 64 : 0);
        std::string Angle;
        Put(Angle, Facts.ItalicAngle);
        Object("<< /Type /FontDescriptor /FontName /" + Name + " /Flags " + std::to_string(Flags) + " /FontBBox [" + Units(Facts.XMin) +
               " " + Units(Facts.YMin) + " " + Units(Facts.XMax) + " " + Units(Facts.YMax) + "] /ItalicAngle " + Angle + "/Ascent " +
               Units(Facts.Ascender) + " /Descent " + Units(Facts.Descender) + " /CapHeight " + Units(Facts.Ascender) +
               " /StemV 80 " + (Facts.Cff ? "/FontFile3 " : "/FontFile2 ") + Ref(3) + " >>");
        Stream(Facts.Cff ? " /Subtype /CIDFontType0C" : " /Length1 " + std::to_string(Program.size()), Program);
        Stream("", ToUnicodeOf(*Font));
    }
    Resources += ">> >>";
    Offsets_[ResourcesObject - 1] = Written_;
    Write(std::to_string(ResourcesObject) + " 0 obj\n" + Resources + "\nendobj\n");
}

void PdfWriter::Finish() {
    if (PagesAdded_ != PageCount_)
        throw PictureError(PictureMessageId::PdfPageCount, {std::to_string(PageCount_), std::to_string(PagesAdded_)});
    WriteFonts();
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
