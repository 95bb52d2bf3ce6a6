#include "SvgFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "Fonts.h"
#include "Utf8.h"

namespace quorvel {

namespace {

constexpr int SvgDpi = 96;

void AppendHexColor(std::string& Out, TColor Color) {
    static constexpr char Hex[] = "0123456789abcdef";
    Out += '#';
    for (const int Shift : {0, 8, 16}) {  // $00BBGGRR read from red up
        Out += Hex[Color >> (Shift + 4) & 0xF];
        Out += Hex[Color >> Shift & 0xF];
    }
}

std::string HexColor(TColor Color) {
    std::string Out;
    AppendHexColor(Out, Color);
    return Out;
}

void AppendInteger(std::string& Out, long long Value) {
    char Buffer[24];
    Out.append(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
}

std::string Number(double Value) {
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

// Text for XML: valid UTF-8, none of the control characters XML 1.0 forbids (a zero
// byte included: U+FFFD stands in), markup characters escaped. Appended to Out.
void AppendXmlText(std::string& Out, std::string_view Bytes) {
    const auto Plain = [](unsigned char C) { return C >= 0x20 && C < 0x80 && C != '&' && C != '<' && C != '>' && C != '"'; };
    // Printable ASCII without markup, the usual text under a symbol, goes as it is.
    if (std::ranges::all_of(Bytes, Plain)) {
        Out += Bytes;
        return;
    }
    for (const char32_t C : DecodeUtf8(Bytes)) {
        switch (C) {
        case '&': Out += "&amp;"; break;
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '"': Out += "&quot;"; break;
        default:
            const bool Forbidden = (C < 0x20 && C != '\t' && C != '\n' && C != '\r') || C == 0xFFFE || C == 0xFFFF;
            AppendUtf8(Out, Forbidden ? ReplacementCharacter : C);
        }
    }
}

// A family name as one quoted CSS string; a generic family follows it, for a viewer that
// lacks the font.
std::string CssFamily(std::string_view Name) {
    std::string Quoted = "'";
    for (const char C : Name) {
        if (C == '\'' || C == '\\') Quoted += '\\';
        Quoted += C;
    }
    return Quoted + "'";
}

struct Rect {
    long long Left, Top, Right, Bottom;  // inclusive pixels
};

Rect RectOf(const TRect& Area) { return {Area.Left, Area.Top, Area.Right - 1LL, Area.Bottom - 1LL}; }

// When no two rectangles share a pixel, the order of painting them does not matter, and
// they can go into one path per colour. The renderer lays elements side by side, a
// layout for paper stacks a bar over the space below it: swept from left to right, each
// is compared with those whose columns it shares.
bool NoneOverlaps(const std::vector<Rect>& Rects) {
    thread_local std::vector<const Rect*> ByLeft, Open;
    ByLeft.clear();
    Open.clear();
    for (const Rect& R : Rects) ByLeft.push_back(&R);
    std::sort(ByLeft.begin(), ByLeft.end(), [](const Rect* A, const Rect* B) { return A->Left < B->Left; });
    for (const Rect* R : ByLeft) {
        std::erase_if(Open, [&](const Rect* Earlier) { return Earlier->Right < R->Left; });
        for (const Rect* Earlier : Open)
            if (Earlier->Top <= R->Bottom && R->Top <= Earlier->Bottom) return false;
        Open.push_back(R);
    }
    return true;
}

// Decimal digits of Value at Out; the end of them.
char* PutInteger(char* Out, long long Value) {
    unsigned long long Magnitude = Value < 0 ? 0 - static_cast<unsigned long long>(Value) : Value;
    if (Value < 0) *Out++ = '-';
    char Reversed[20];
    int Count = 0;
    do {
        Reversed[Count++] = static_cast<char>('0' + Magnitude % 10);
        Magnitude /= 10;
    } while (Magnitude != 0);
    while (Count > 0) *Out++ = Reversed[--Count];
    return Out;
}

// The rectangles of one colour as one path: "M x y" and then "h w v h h -w z", the
// latter the same for every bar of one width, so it is written once per width.
class RectanglePath {
public:
    explicit RectanglePath(std::size_t Count) { Path_.reserve(Count * 20); }
    void Add(const Rect& R, TPoint Offset) {
        const long long Width = R.Right - R.Left + 1, Height = R.Bottom - R.Top + 1;
        if (Width != LastWidth_ || Height != LastHeight_) {
            LastWidth_ = Width;
            LastHeight_ = Height;
            char* End = Sides_;
            *End++ = 'h';
            End = PutInteger(End, Width);
            *End++ = 'v';
            End = PutInteger(End, Height);
            *End++ = 'h';
            End = PutInteger(End, -Width);
            *End++ = 'z';
            SidesLength_ = static_cast<std::size_t>(End - Sides_);
        }
        char Corner[48];
        char* End = Corner;
        *End++ = 'M';
        End = PutInteger(End, R.Left + Offset.x);
        *End++ = ' ';
        End = PutInteger(End, R.Top + Offset.y);
        Path_.append(Corner, End);
        Path_.append(Sides_, SidesLength_);
    }
    const std::string& Text() const { return Path_; }

private:
    std::string Path_;
    char Sides_[72];
    std::size_t SidesLength_ = 0;
    long long LastWidth_ = -1, LastHeight_ = -1;
};

// Any other polygon: its corners moved to pixel centres and outlined by a one-pixel pen,
// so that it covers the same pixel squares as on a raster picture.
std::string OutlinedPolygon(const Drawing& Recorded, const DrawOp& Op, TPoint Offset) {
    std::string Path;
    for (const TPoint& P : Recorded.Corners(Op)) {
        Path += Path.empty() ? 'M' : 'L';
        Path += Number(P.x + Offset.x + 0.5);
        Path += ' ';
        Path += Number(P.y + Offset.y + 0.5);
    }
    const std::string Fill = Op.Brush.Style == TBrushStyle::Solid ? HexColor(Op.Brush.Color) : "none";
    return "<path fill=\"" + Fill + "\" stroke=\"" + HexColor(Op.Pen.Color) + "\" stroke-width=\"" +
           std::to_string(std::max(Op.Pen.Width, 1)) + "\" stroke-linejoin=\"miter\" d=\"" + Path + "Z\"/>\n";
}

// A thousandth of a pixel is finer than any device draws; the digits beyond it only
// lengthen the file.
double Thousandths(double Value) { return std::round(Value * 1000) / 1000; }

// An area's outline as a closed subpath, filled without a stroke: its corners are grid
// points, as SVG's coordinates are.
std::string AreaPath(const Drawing& Recorded, const DrawOp& Op, TPoint Offset) {
    std::string Path;
    for (const TGridPoint& P : Recorded.AreaCorners(Op)) {
        Path += Path.empty() ? 'M' : 'L';
        Path += Number(Thousandths(P.x + Offset.x));
        Path += ' ';
        Path += Number(Thousandths(P.y + Offset.y));
    }
    if (!Path.empty()) Path += 'Z';
    return Path;
}

// The box filled with the brush colour and the characters over it, both turned about
// the box's top-left corner; appended to Out piece by piece, a text element for each
// text of every picture.
void AppendTextElement(std::string& Out, const DrawOp& Op, const TextCall& Call, TPoint Offset) {
    const int X = Call.X + Offset.x, Y = Call.Y + Offset.y;
    Out += "<g";
    if (Call.Font.Escapement != 0) {
        Out += " transform=\"rotate(";
        Out += Number(-Call.Font.Escapement / 10.0);
        Out += ' ';
        AppendInteger(Out, X);
        Out += ' ';
        AppendInteger(Out, Y);
        Out += ")\"";
    }
    Out += ">\n";
    if (Op.Brush.Style == TBrushStyle::Solid && Call.Width > 0) {
        Out += "<rect x=\"";
        AppendInteger(Out, X);
        Out += "\" y=\"";
        AppendInteger(Out, Y);
        Out += "\" width=\"";
        AppendInteger(Out, Call.Width);
        Out += "\" height=\"";
        AppendInteger(Out, Call.Height);
        Out += "\" fill=\"";
        AppendHexColor(Out, Op.Brush.Color);
        Out += "\"/>\n";
    }
    TextFont& Font = FontOf(Call.Font, SvgDpi);
    Out += "<text x=\"";
    AppendInteger(Out, X);
    Out += "\" y=\"";
    AppendInteger(Out, static_cast<long long>(Y) + Font.Ascent());
    Out += "\" font-family=\"";
    AppendXmlText(Out, CssFamily(Call.Font.Name));
    Out += ", ";
    Out += Font.GenericFamily();
    Out += "\" font-size=\"";
    AppendInteger(Out, PixelSizeOf(Call.Font, SvgDpi));
    Out += '"';
    if (Call.Font.Bold) Out += " font-weight=\"bold\"";
    if (Call.Font.Italic) Out += " font-style=\"italic\"";
    if (Call.Font.Underline || Call.Font.StrikeOut) {
        Out += " text-decoration=\"";
        if (Call.Font.Underline) Out += "underline";
        if (Call.Font.Underline && Call.Font.StrikeOut) Out += ' ';
        if (Call.Font.StrikeOut) Out += "line-through";
        Out += '"';
    }
    Out += " fill=\"";
    AppendHexColor(Out, Call.Font.Color);
    Out += "\" xml:space=\"preserve\">";
    AppendXmlText(Out, Call.Text);
    Out += "</text>\n</g>\n";
}

}  // namespace

std::string SvgOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background,
                         int Dpi) {
    const std::string W = std::to_string(Width), H = std::to_string(Height);
    // The size on paper: pixels at Dpi in mm, to a thousandth (a micrometre).
    const auto Millimetres = [Dpi](int Pixels) {
        char Text[40];
        std::snprintf(Text, sizeof Text, "%.3fmm", Pixels * 25.4 / Dpi);
        return std::string(Text);
    };
    const std::string SizeW = Dpi > 0 ? Millimetres(Width) : W, SizeH = Dpi > 0 ? Millimetres(Height) : H;
    std::string Svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + SizeW + "\" height=\"" + SizeH +
                      "\" viewBox=\"0 0 " + W + ' ' + H + "\">\n<rect width=\"" + W + "\" height=\"" + H +
                      "\" fill=\"" + HexColor(Background) + "\"/>\n";
    Svg.reserve(Svg.size() + 32 * Recorded.Ops.size() + 512);

    // The usual drawing: rectangles that do not overlap, then text. Its rectangles go into
    // one path per colour, and those of the background colour are left out. Rectangles of
    // the background colour before any other (a matrix's quiet zone painted first) change
    // nothing on the background above and are left out before the overlap is judged.
    std::vector<Rect> Rects;
    std::vector<TColor> RectColors;
    bool Grouped = true, TextSeen = false, Painted = false;
    for (const DrawOp& Op : Recorded.Ops) {
        TextSeen = TextSeen || Op.Kind == DrawKind::Text;
        if (Op.Kind == DrawKind::Text) continue;
        if (Op.Kind != DrawKind::Rectangle || TextSeen) {
            Grouped = false;
            break;
        }
        const RectFill& Fill = Recorded.Rect(Op);
        if (!Painted && Fill.Color == Background) continue;
        Painted = true;
        Rects.push_back(RectOf(Fill.Area));
        RectColors.push_back(Fill.Color);
    }
    Grouped = Grouped && NoneOverlaps(Rects);

    if (Grouped) {
        std::vector<TColor> Colors;
        std::vector<RectanglePath> Paths;
        for (std::size_t K = 0; K < Rects.size(); ++K) {
            const Rect& R = Rects[K];
            const TColor Color = RectColors[K];
            if (Color == Background) continue;
            auto Found = std::ranges::find(Colors, Color);
            if (Found == Colors.end()) {
                Colors.push_back(Color);
                Paths.emplace_back(Rects.size());
                Found = Colors.end() - 1;
            }
            Paths[static_cast<std::size_t>(Found - Colors.begin())].Add(R, Offset);
        }
        for (std::size_t I = 0; I < Colors.size(); ++I)
            Svg += "<path fill=\"" + HexColor(Colors[I]) + "\" d=\"" + Paths[I].Text() + "\"/>\n";
    }
    // Areas in a row of one colour (a turned matrix's modules) share one path.
    std::string Areas;
    TColor AreasColor = clBlack;
    const auto EndAreas = [&] {
        if (!Areas.empty()) Svg += "<path fill=\"" + HexColor(AreasColor) + "\" d=\"" + Areas + "\"/>\n";
        Areas.clear();
    };
    for (const DrawOp& Op : Recorded.Ops) {
        if (Op.Kind != DrawKind::Area || Op.AreaColor != AreasColor) EndAreas();
        switch (Op.Kind) {
        case DrawKind::Area:
            AreasColor = Op.AreaColor;
            Areas += AreaPath(Recorded, Op, Offset);
            break;
        case DrawKind::Text: AppendTextElement(Svg, Op, Recorded.Text(Op), Offset); break;
        case DrawKind::Rectangle:
            if (!Grouped) {
                const RectFill& Fill = Recorded.Rect(Op);
                RectanglePath Path(1);
                Path.Add(RectOf(Fill.Area), Offset);
                Svg += "<path fill=\"" + HexColor(Fill.Color) + "\" d=\"" + Path.Text() + "\"/>\n";
            }
            break;
        case DrawKind::Polygon:
            if (!Grouped) Svg += OutlinedPolygon(Recorded, Op, Offset);
            break;
        }
    }
    EndAreas();
    Svg += "</svg>\n";
    return Svg;
}

}  // namespace quorvel
