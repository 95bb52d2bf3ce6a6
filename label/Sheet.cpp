/*
 * Places one barcode and its lines of text on one label of a sheet, in dots. FitOf tries modules
 * from the asked one downwards, measures each symbol by drawing it on a BoxCanvas, and keeps the
 * first that the label's shape has room for; Draw then moves that symbol into place and sets the
 * text beneath it. Check runs the same fitting without drawing, so a list can be tested
 * beforehand. Fits, notices and the text's line height are kept in the maker and shared by its
 * labels.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Layout.h"
#include "Messages.h"

namespace quorvel::label {

namespace {

constexpr double MmPerInch = 25.4;
// Room between the symbol and the first line of text.
constexpr double TextGapMm = 0.5;
// The least bar height: ISO/IEC 15416 asks 15 % of the symbol's width for a linear symbol
// that is scanned across at an angle.
constexpr double LeastHeightOfWidth = 0.15;
// The edge drawn with --outline.
constexpr double OutlineMm = 0.1;

std::string Mm(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.2f mm", Value);
    return Text;
}

// A canvas that draws on another one moved by Offset.
class MovedCanvas : public Canvas {
public:
    // Only positions are moved. Pen, brush and font go straight to the target and stay set there,
    // and the target must outlive this canvas.
    MovedCanvas(Canvas& Target, TPoint Offset) : Target_(Target), Offset_(Offset) {}
    TPen Pen() const override { return Target_.Pen(); }
    void SetPen(const TPen& Pen) override { Target_.SetPen(Pen); }
    TBrush Brush() const override { return Target_.Brush(); }
    void SetBrush(const TBrush& Brush) override { Target_.SetBrush(Brush); }
    TFontSpec Font() const override { return Target_.Font(); }
    void SetFont(const TFontSpec& Font) override { Target_.SetFont(Font); }
    void Polygon(std::span<const TPoint> Points) override {
        Moved_.assign(Points.begin(), Points.end());
        for (TPoint& P : Moved_) P = {P.x + Offset_.x, P.y + Offset_.y};
        Target_.Polygon(Moved_);
    }
    void FillRect(const TRect& Area, TColor Color) override {
        Target_.FillRect({Area.Left + Offset_.x, Area.Top + Offset_.y, Area.Right + Offset_.x, Area.Bottom + Offset_.y}, Color);
    }
    void FillArea(std::span<const TGridPoint> Corners, TColor Color) override {
        MovedArea_.assign(Corners.begin(), Corners.end());
        for (TGridPoint& P : MovedArea_) P = {P.x + Offset_.x, P.y + Offset_.y};
        Target_.FillArea(MovedArea_, Color);
    }
    int TextWidth(const std::string& Text) override { return Target_.TextWidth(Text); }
    int TextHeight(const std::string& Text) override { return Target_.TextHeight(Text); }
    void TextOut(int X, int Y, const std::string& Text) override { Target_.TextOut(X + Offset_.x, Y + Offset_.y, Text); }

private:
    Canvas& Target_;
    TPoint Offset_;
    std::vector<TPoint> Moved_;
    std::vector<TGridPoint> MovedArea_;
};

// A canvas that only measures the box of what is drawn, text measured by another canvas.
class BoxCanvas : public Canvas {
public:
    explicit BoxCanvas(Canvas& Measure) : Measure_(Measure) {}
    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override { Pen_ = Pen; }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override { Brush_ = Brush; }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override { Font_ = Font; }
    void Polygon(std::span<const TPoint> Points) override {
        // A point covers a whole dot, so the box reaches one further: Right and Bottom lie just
        // outside what is drawn.
        for (const TPoint& P : Points) Add(P.x, P.y, P.x + 1, P.y + 1);
    }
    void FillRect(const TRect& Area, TColor) override {
        if (!Area.Empty()) Add(Area.Left, Area.Top, Area.Right, Area.Bottom);
    }
    int TextWidth(const std::string& Text) override { return WithFont([&] { return Measure_.TextWidth(Text); }); }
    int TextHeight(const std::string& Text) override { return WithFont([&] { return Measure_.TextHeight(Text); }); }
    void TextOut(int X, int Y, const std::string& Text) override {
        // Upright text: sheets turn no symbol.
        Add(X, Y, X + TextWidth(Text), Y + TextHeight(Text));
    }
    TRect Box() const { return Box_; }

private:
    // The measuring canvas may be the surface being drawn on, so its own font is put back after
    // each measurement.
    template <class Measuring>
    int WithFont(Measuring&& Measure) {
        const TFontSpec Kept = Measure_.Font();
        Measure_.SetFont(Font_);
        const int Result = Measure();
        Measure_.SetFont(Kept);
        return Result;
    }
    void Add(int Left, int Top, int Right, int Bottom) {
        // The first area replaces the box instead of joining it; otherwise the origin would count
        // as drawn.
        if (Empty_) Box_ = {Left, Top, Right, Bottom};
        else Box_ = {std::min(Box_.Left, Left), std::min(Box_.Top, Top), std::max(Box_.Right, Right), std::max(Box_.Bottom, Bottom)};
        Empty_ = false;
    }
    Canvas& Measure_;
    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
    TRect Box_;
    bool Empty_ = true;
};

// Where content of a width may stand on a label, in dots from its top-left corner.
struct Band {
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The band for content Width dots wide, or empty when no such content fits the shape.
std::optional<Band> BandFor(const SheetTemplate& Sheet, double Dots, double Width) {
    // All sizes are turned from millimetres to dots here. The result depends on Width because on
    // round shapes wider content leaves fewer rows.
    const double W = Sheet.Width * Dots, H = Sheet.Height * Dots, M = Sheet.Margin * Dots;
    switch (Sheet.Shape) {
    case LabelShape::Rectangle: {
        // A round corner takes (1 - 1/sqrt 2) of its radius from the box's diagonal.
        const double Inset = std::max(M, Sheet.Corner * Dots * (1 - 1 / std::numbers::sqrt2));
        if (Width > W - 2 * Inset || H - 2 * Inset <= 0) return std::nullopt;
        return Band{Inset, W - Inset, Inset, H - Inset};
    }
    case LabelShape::Ellipse:
    case LabelShape::Round: {
        const double A = W / 2 - M, B = H / 2 - M;
        if (A <= 0 || B <= 0 || Width >= 2 * A) return std::nullopt;
        // Half the height of the ellipse where the content's side edges stand. With A = 100, B =
        // 50 and Width = 120 the ratio is 0.6 and Half is 40, so the band is 80 rows high. The
        // check above keeps the root's argument positive.
        const double Half = B * std::sqrt(1 - (Width / (2 * A)) * (Width / (2 * A)));
        return Band{(W - Width) / 2, (W + Width) / 2, H / 2 - Half, H / 2 + Half};
    }
    case LabelShape::Cd: {
        // Below the hole, inside the outer circle (and a clipped label's box).
        const double R = Sheet.Radius * Dots - M;
        if (Width >= 2 * R || Width > W - 2 * M) return std::nullopt;
        const double Top = H / 2 + Sheet.Hole * Dots + M;
        // The content's lower corners must stay inside the outer circle: with R = 600 and Width =
        // 720 they may go sqrt(600² - 360²) = 480 dots below the centre, or less where the label's
        // box ends sooner.
        const double Bottom = std::min(H / 2 + std::sqrt(R * R - Width * Width / 4), H - M);
        if (Bottom <= Top) return std::nullopt;
        return Band{(W - Width) / 2, (W + Width) / 2, Top, Bottom};
    }
    }
    return std::nullopt;
}

// The width a line of text between rows Top and Bottom may take on the shape.
double WidthAt(const SheetTemplate& Sheet, double Dots, double Top, double Bottom) {
    const double W = Sheet.Width * Dots, H = Sheet.Height * Dots, M = Sheet.Margin * Dots;
    // The edge farther from the middle decides, since a round shape is narrower there and both
    // ends of the line must fit.
    const double Off = std::max(std::fabs(Top - H / 2), std::fabs(Bottom - H / 2));
    switch (Sheet.Shape) {
    case LabelShape::Rectangle: return W - 2 * std::max(M, Sheet.Corner * Dots * (1 - 1 / std::numbers::sqrt2));
    case LabelShape::Ellipse:
    case LabelShape::Round: {
        const double A = W / 2 - M, B = H / 2 - M;
        // At or beyond the rim there is no width, and the root would be of a negative number. With
        // A = 100, B = 50 and Off = 30 the line may be 160 dots wide.
        return Off >= B ? 0 : 2 * A * std::sqrt(1 - (Off / B) * (Off / B));
    }
    case LabelShape::Cd: {
        const double R = Sheet.Radius * Dots - M;
        return Off >= R ? 0 : std::min(2 * std::sqrt(R * R - Off * Off), W - 2 * M);
    }
    }
    return 0;
}

// For an area from 10 to 110 and a size of 40 the start is 10, 70 or, centred, 40. Content larger
// than the area isn't cut: centred, it stands out equally at both ends.
double Placed(Align How, double Start, double End, double Size) {
    switch (How) {
    case Align::Start: return Start;
    case Align::End: return End - Size;
    case Align::Centre: break;
    }
    return (Start + End - Size) / 2;
}

// The corners of an ellipse's outline about (Cx, Cy), enough of them to look round.
void AddEllipse(std::vector<TPoint>& Points, double Cx, double Cy, double Rx, double Ry) {
    constexpr int Steps = 144;
    // The last step comes back to the first point, which closes the outline.
    for (int I = 0; I <= Steps; ++I) {
        const double A = 2 * std::numbers::pi * I / Steps;
        Points.push_back({static_cast<int>(std::lround(Cx + Rx * std::cos(A))), static_cast<int>(std::lround(Cy + Ry * std::sin(A)))});
    }
}

}  // namespace

double SmallestXDimMm(TBarType Type) { return InfoOf(Type).Retail->Retail ? 0.264 : 0.19; }

// Measures with the font now set on Surface, so the caller sets it first. The result includes the
// ellipsis in its width, and is empty when not even the ellipsis fits.
std::string CutToWidth(Canvas& Surface, const std::string& Text, int Width) {
    if (Surface.TextWidth(Text) <= Width) return Text;
    static const std::string Ellipsis = "\xE2\x80\xA6";
    // The starts of the UTF-8 characters: a cut never splits one.
    std::vector<std::size_t> Starts;
    for (std::size_t I = 0; I < Text.size(); ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) Starts.push_back(I);
    // Starts[Mid] is the byte length of the first Mid characters. The search relies on longer
    // texts being wider; the full text is already known not to fit, so High can begin at the count
    // of all characters.
    std::size_t Low = 0, High = Starts.size();  // characters kept: Low fits, High does not
    while (High - Low > 1) {
        const std::size_t Mid = (Low + High) / 2;
        if (Surface.TextWidth(Text.substr(0, Starts[Mid]) + Ellipsis) <= Width) Low = Mid;
        else High = Mid;
    }
    if (Low == 0 && Surface.TextWidth(Ellipsis) > Width) return {};
    // Zero kept characters are handled apart, since Starts is empty when the text holds nothing
    // but continuation bytes.
    return Text.substr(0, Low == 0 ? 0 : Starts[Low]) + Ellipsis;
}

SheetLabelMaker::SheetLabelMaker(const LabelSpec& Spec, const SheetTemplate& Sheet, const SheetStyle& Style)
    : Spec_(Spec), Sheet_(Sheet), Style_(Style), Dpi_(Spec.Dpi) {
    const double Dots = Dpi_ / MmPerInch;
    Width_ = static_cast<int>(std::lround(Sheet.Width * Dots));
    Height_ = static_cast<int>(std::lround(Sheet.Height * Dots));
    // Rounded up, so that the drawn module isn't below the smallest: at 300 dpi 0.264 mm is 3.12
    // dots and becomes 4. The tiny subtraction stops rounding noise from lifting an exact whole
    // number to the next one.
    SmallestModule_ = std::max(1, static_cast<int>(std::ceil(SmallestXDimMm(Spec.BarType) * Dots - 1e-9)));
    // A module asked below the smallest is taken as asked, never made larger.
    SmallestModule_ = std::min(SmallestModule_, Spec.Modul);
}

void SheetLabelMaker::Notice(Words Text) {
    // The English wording is the key, so a message is kept once however many labels give it, while
    // the same message with other figures counts as a new one.
    if (Noticed_.insert(Text.English).second) Notices_.push_back(std::move(Text));
}

LabelSpec SheetLabelMaker::SpecAt(int ModuleDots, int BarHeight) const {
    LabelSpec At = Spec_;
    At.Modul = ModuleDots;
    At.Height = BarHeight;
    return At;
}

// Measured at the first call and kept; a negative value means not measured yet. Later surfaces are
// taken to give the same height, so one maker should serve surfaces of one resolution.
int SheetLabelMaker::TextLineHeight(Canvas& Surface) {
    if (LineHeight_ < 0) {
        const TFontSpec Kept = Surface.Font();
        Surface.SetFont({Style_.TextFont, static_cast<int>(std::lround(Style_.TextPoints)), 0});
        LineHeight_ = Surface.TextHeight("Ag");
        Surface.SetFont(Kept);
    }
    return LineHeight_;
}

// Finds the largest module, from the asked one down to the smallest, at which symbol and text fit,
// and throws DoesNotFit when there is none. Fits are kept by the symbol's asked width and the
// number of text lines, so serial numbers of equal width are fitted once. A failure isn't kept and
// is worked out again.
const SheetLabelMaker::Fit& SheetLabelMaker::FitOf(const PreparedSymbol& Asked, const std::string& Data, Canvas& Measure,
                                                   std::size_t TextLines) {
    const int AskedWidth = WidthDotsOf(Asked.Encoded, Asked.Dots) + (Asked.AddOn ? WidthDotsOf(*Asked.AddOn, Asked.Dots) : 0);
    const auto Key = std::pair{AskedWidth, TextLines};
    if (const auto Found = Fits_.find(Key); Found != Fits_.end()) return Found->second;

    const double Dots = Dpi_ / MmPerInch;
    const double TextRoom = TextLines == 0 ? 0 : TextGapMm * Dots + static_cast<double>(TextLines) * TextLineHeight(Measure);
    // The nominal height follows the module unless a height was asked.
    const double HeightPerModule = static_cast<double>(Spec_.Height) / Spec_.Modul;
    const bool Matrix = InfoOf(Spec_.BarType).Shape == Dimension::Matrix;
    for (int Module = Spec_.Modul; Module >= SmallestModule_; --Module) {
        const int Nominal = Spec_.HeightGiven ? Spec_.Height : std::max(1, static_cast<int>(std::lround(HeightPerModule * Module)));
        const LabelSpec At = SpecAt(Module, Nominal);
        const PreparedSymbol Symbol = Module == Spec_.Modul ? Asked : PrepareSymbol(At, Data);
        BoxCanvas Box(Measure);
        DrawLabel(Box, Symbol, At);
        const TRect Drawn = Box.Box();
        // Beside is what the drawing needs in height besides the bars. Drawn 150 rows high with a
        // nominal height of 120, it is 30, and those rows stay when the bars are shortened.
        const int Width = Drawn.Right - Drawn.Left, Beside = Drawn.Bottom - Drawn.Top - Nominal;
        const auto Room = BandFor(Sheet_, Dots, Width);
        if (!Room) continue;
        // What is left for the bars. A band of 170 rows less 40 for text and 30 beside leaves 100,
        // so nominal bars of 120 would be cut to 100. It can be negative, which the tests below
        // turn down.
        const double Free = Room->Bottom - Room->Top - TextRoom - Beside;
        // A matrix is as high as its rows of modules, whatever its nominal height: it
        // fits whole at this module or not at all.
        if (Matrix && Free < Nominal) continue;
        const int Bars = Matrix ? Nominal : static_cast<int>(std::floor(std::min<double>(Nominal, Free)));
        // Bars are shortened down to a share of the width, never asked to stand taller than
        // their nominal height: POSTNET's are far lower than that share from the start.
        const double Least = std::min<double>(Nominal, LeastHeightOfWidth * Width);
        // A height the user gave is never shortened: a smaller module is tried instead. Otherwise
        // bars may shrink to the least height; a symbol 400 dots wide accepts 100 rows, as its
        // least is 60.
        if (!Matrix && (Spec_.HeightGiven ? Bars < Nominal : Bars < Least)) continue;
        // Notices come after all the tests, so modules that were tried and dropped leave none.
        if (Module != Spec_.Modul)
            Notice(Say(LabelMessage::ModuleDrawnSmaller, {Mm(Module / Dots), Mm(Spec_.Modul / Dots)}));
        if (Bars < Nominal)
            Notice(Say(LabelMessage::BarsDrawnShorter, {Mm(Bars / Dots), Mm(Nominal / Dots)}));
        Fit Made{Module, Bars, {}};
        // Measured again at the final size, because shorter bars change the box that Draw places
        // by.
        BoxCanvas Final(Measure);
        DrawLabel(Final, Module == Spec_.Modul && Bars == Nominal ? Symbol : PrepareSymbol(SpecAt(Module, Bars), Data),
                  SpecAt(Module, Bars));
        Made.Box = Final.Box();
        return Fits_.emplace(Key, Made).first->second;
    }
    throw DoesNotFit(Say(LabelMessage::SymbolDoesNotFit, {Mm(SmallestModule_ / Dots)}));
}

// Throws what Draw would throw for refused data or a symbol that doesn't fit, and gathers the same
// notices. TextLines must be the number of lines drawn later, since it takes part in the fit.
// Empty data passes: text alone is cut to width, not refused.
void SheetLabelMaker::Check(Canvas& Measure, const std::string& Data, std::size_t TextLines) {
    if (!Data.empty()) FitOf(PrepareSymbol(Spec_, Data), Data, Measure, TextLines);
}

// TopLeft is the label's corner on the surface, in dots. Empty Data gives a label of text alone,
// and empty Texts one of the symbol alone.
void SheetLabelMaker::Draw(Canvas& Surface, TPoint TopLeft, const std::string& Data, const std::vector<std::string>& Texts) {
    const double Dots = Dpi_ / MmPerInch;
    const int LineHeight = Texts.empty() ? 0 : TextLineHeight(Surface);
    const double Gap = TextGapMm * Dots;
    double Top = 0, Left = 0, Width = 0, Height = 0;
    std::optional<PreparedSymbol> Symbol;
    std::optional<LabelSpec> At;
    TRect Box;
    if (!Data.empty()) {
        // Prepared for each label even when its fit is already known, because a fit holds sizes
        // and a box but not the symbol of this data.
        const PreparedSymbol Asked = PrepareSymbol(Spec_, Data);
        const Fit& Fitted = FitOf(Asked, Data, Surface, Texts.size());
        At = SpecAt(Fitted.ModuleDots, Fitted.BarHeight);
        Symbol = Fitted.ModuleDots == Spec_.Modul && Fitted.BarHeight == Spec_.Height ? Asked : PrepareSymbol(*At, Data);
        Box = Fitted.Box;
        Width = Box.Right - Box.Left;
        // The gap belongs between symbol and text, so it counts only when both are there.
        Height = Box.Bottom - Box.Top + (Texts.empty() ? 0 : Gap);
    }
    Height += static_cast<double>(Texts.size()) * LineHeight;
    const auto Room = BandFor(Sheet_, Dots, Width);
    const Band Area = Room.value_or(Band{});
    const bool Upright = Sheet_.Shape == LabelShape::Rectangle;
    // The style's alignment applies to rectangles. On round shapes the band was worked out for
    // content centred across, and moved sideways it could cross the rim.
    Left = Placed(Upright ? Style_.Across : Align::Centre, Area.Left, Area.Right, Width);
    Top = Placed(Upright ? Style_.Down : Align::Centre, Area.Top, Area.Bottom, Height);
    double Y = Top;
    if (Symbol) {
        // The box needn't begin at the drawing's origin, so its own corner is taken off. With
        // TopLeft.x = 100, Left = 20 and Box.Left = 5 the offset is 115, and the first drawn dot
        // lands at 120.
        MovedCanvas Moved(Surface, {TopLeft.x + static_cast<int>(std::lround(Left)) - Box.Left,
                                    TopLeft.y + static_cast<int>(std::lround(Top)) - Box.Top});
        DrawLabel(Moved, *Symbol, *At);
        Y += Box.Bottom - Box.Top + Gap;
    }
    if (!Texts.empty()) {
        const TFontSpec KeptFont = Surface.Font();
        const TBrush KeptBrush = Surface.Brush();
        TFontSpec Font{Style_.TextFont, static_cast<int>(std::lround(Style_.TextPoints)), 0};
        Font.Color = Style_.TextColor;
        Surface.SetFont(Font);
        Surface.SetBrush({clWhite, TBrushStyle::Clear});
        for (const std::string& Line : Texts) {
            // Worked out anew for each line, since on a round label the lines further from the
            // middle have less width.
            const double Room = WidthAt(Sheet_, Dots, Y, Y + LineHeight);
            const double Start = Sheet_.Width * Dots / 2 - Room / 2;
            const std::string Shown = CutToWidth(Surface, Line, static_cast<int>(std::floor(Room)));
            const int Wide = Surface.TextWidth(Shown);
            // Rectangles align text in the same band as the symbol, so both share an edge; other
            // shapes centre each line in its own width.
            const double X = Placed(Upright ? Style_.Across : Align::Centre, Upright ? Area.Left : Start,
                                    Upright ? Area.Right : Start + Room, Wide);
            Surface.TextOut(TopLeft.x + static_cast<int>(std::lround(X)), TopLeft.y + static_cast<int>(std::lround(Y)), Shown);
            Y += LineHeight;
        }
        Surface.SetFont(KeptFont);
        Surface.SetBrush(KeptBrush);
    }
    if (Style_.Outline) DrawOutline(Surface, TopLeft);
}

// Draws the label's edge and then restores pen and brush. The clear brush matters because Draw
// calls this last: a filled shape would cover the symbol and text.
void SheetLabelMaker::DrawOutline(Canvas& Surface, TPoint TopLeft) const {
    const double Dots = Dpi_ / MmPerInch;
    const TPen KeptPen = Surface.Pen();
    const TBrush KeptBrush = Surface.Brush();
    Surface.SetPen({clBlack, std::max(1, static_cast<int>(std::lround(OutlineMm * Dots)))});
    Surface.SetBrush({clWhite, TBrushStyle::Clear});
    const double X = TopLeft.x, Y = TopLeft.y, W = Sheet_.Width * Dots, H = Sheet_.Height * Dots;
    std::vector<TPoint> Points;
    switch (Sheet_.Shape) {
    case LabelShape::Rectangle: {
        // Capped at half of each side, so that opposite corners can't overlap.
        const double R = std::min({Sheet_.Corner * Dots, W / 2, H / 2});
        constexpr int Steps = 12;
        const double Centres[4][2] = {{X + W - R, Y + R}, {X + W - R, Y + H - R}, {X + R, Y + H - R}, {X + R, Y + R}};
        for (int Corner = 0; Corner < 4; ++Corner)
            for (int I = 0; I <= Steps; ++I) {
                // The corners run from top right clockwise, as rows count downwards: the first arc
                // goes from -90 to 0 degrees, the next from 0 to 90. The straight sides come from
                // joining the end of one arc to the start of the next.
                const double A = std::numbers::pi / 2 * (Corner - 1 + static_cast<double>(I) / Steps);
                Points.push_back({static_cast<int>(std::lround(Centres[Corner][0] + R * std::cos(A))),
                                  static_cast<int>(std::lround(Centres[Corner][1] + R * std::sin(A)))});
            }
        Points.push_back(Points.front());
        break;
    }
    case LabelShape::Round:
    case LabelShape::Ellipse: AddEllipse(Points, X + W / 2, Y + H / 2, W / 2, H / 2); break;
    case LabelShape::Cd:
        AddEllipse(Points, X + W / 2, Y + H / 2, Sheet_.Radius * Dots, Sheet_.Radius * Dots);
        // The outer circle is drawn on its own and the hole by the call after the switch; in one
        // list of points a line would join the two.
        Surface.Polygon(Points);
        Points.clear();
        AddEllipse(Points, X + W / 2, Y + H / 2, Sheet_.Hole * Dots, Sheet_.Hole * Dots);
        break;
    }
    Surface.Polygon(Points);
    Surface.SetPen(KeptPen);
    Surface.SetBrush(KeptBrush);
}

}  // namespace quorvel::label
