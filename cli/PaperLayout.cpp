#include "PaperLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <string_view>

#include "HBarCode.h"
#include "PaperSize.h"

namespace quorvel::cli {

namespace {

// The guard bars of EAN and UPC reach 5 modules below the data bars (ISO/IEC 15420).
constexpr int GuardExtensionModules = 5;

// The quiet zone after an EAN/UPC add-on, in modules.
constexpr int AddOnQuietModules = 5;

// Modules First..Last-1 of a symbol.
struct ModuleRange {
    int First = 0, Last = 0;
};

// Count digits of the text from FirstDigit, centred over or under modules From..To-1.
struct DigitGroup {
    int FirstDigit = 0, Count = 0;
    int From = 0, To = 0;
};

// Where an EAN or UPC symbol's bars reach lower and its digits stand (ISO/IEC 15420 and
// the GS1 General Specifications' symbol figures).
struct RetailShape {
    TBarType Type;
    int Modules;         // of the whole pattern
    std::size_t Digits;  // of the human-readable text
    std::array<ModuleRange, 3> LongBars;
    std::array<DigitGroup, 5> Groups;
    std::size_t GroupCount;
    int LeftDigit, RightDigit;  // printed outside the symbol; -1 for none
    bool OutsideSmall;          // UPC's outside digits stand in a smaller size
    bool MarkLeft, MarkRight;   // the quiet-zone marks < and >
    bool TextAbove;             // an add-on's digits stand above it
};

constexpr std::array RetailShapes{
    // EAN-13: guard, 6 digits, centre guard, 6 digits, guard; the first digit left of it.
    RetailShape{bcCodeEAN13, 95, 13, {{{0, 3}, {45, 50}, {92, 95}}}, {{{1, 6, 3, 45}, {7, 6, 50, 92}}}, 2, 0, -1, false,
                false, true, false},
    // EAN-8: 4 + 4 digits, nothing outside; < and > keep both quiet zones.
    RetailShape{bcCodeEAN8, 67, 8, {{{0, 3}, {31, 36}, {64, 67}}}, {{{0, 4, 3, 31}, {4, 4, 36, 64}}}, 2, -1, -1, false,
                true, true, false},
    // UPC-A: the number system's and the check digit's bars reach down with the guards,
    // those two digits stand outside in a smaller size, 5 + 5 under the bars.
    RetailShape{bcCodeUPC_A, 95, 12, {{{0, 10}, {45, 50}, {85, 95}}}, {{{1, 5, 10, 45}, {6, 5, 50, 85}}}, 2, 0, 11, true,
                false, false, false},
    // UPC-E: number system, 6 digits, check digit; the end guard is 6 modules.
    RetailShape{bcCodeUPC_E0, 51, 8, {{{0, 3}, {45, 51}, {0, 0}}}, {{{1, 6, 3, 45}}}, 1, 0, 7, true, false, false, false},
    RetailShape{bcCodeUPC_E1, 51, 8, {{{0, 3}, {45, 51}, {0, 0}}}, {{{1, 6, 3, 45}}}, 1, 0, 7, true, false, false, false},
    // Add-ons: a 4-module guard, then characters of 7 modules 2 apart, each digit above
    // its character.
    RetailShape{bcCodeUPC_Supp2, 20, 2, {}, {{{0, 1, 4, 11}, {1, 1, 13, 20}}}, 2, -1, -1, false, false, true, true},
    RetailShape{bcCodeUPC_Supp5, 47, 5, {},
                {{{0, 1, 4, 11}, {1, 1, 13, 20}, {2, 1, 22, 29}, {3, 1, 31, 38}, {4, 1, 40, 47}}}, 5, -1, -1, false, false,
                true, true},
};
static_assert(std::ranges::all_of(RetailShapes, [](const RetailShape& Shape) {
    for (std::size_t I = 0; I < Shape.GroupCount; ++I) {
        const DigitGroup& G = Shape.Groups[I];
        if (G.From >= G.To || G.To > Shape.Modules || static_cast<std::size_t>(G.FirstDigit + G.Count) > Shape.Digits)
            return false;
    }
    return std::ranges::all_of(Shape.LongBars, [&](const ModuleRange& R) { return R.First <= R.Last && R.Last <= Shape.Modules; });
}), "every group and long bar lies within its symbol and text");
static_assert(RetailShapes.size() == 7 &&
              std::ranges::all_of(RetailShapes, [](const RetailShape& Shape) { return HasRetailTextLayout(Shape.Type); }),
              "one shape for each symbology with the retail text layout");

const RetailShape* RetailShapeOf(TBarType Type) {
    for (const RetailShape& Shape : RetailShapes)
        if (Shape.Type == Type) return &Shape;
    return nullptr;
}

// Modules of a pattern character: EAN and UPC classes 0-3 are 1-4 modules.
int ModulesOf(char Ch) {
    int Class = 0;
    ElementKindOf(Ch, Class);
    return Class + 1;
}

// A frame coordinate as the surface takes it; beyond int it is the engine's range error.
int IntOf(long long Value) { return RoundToInt(static_cast<double>(Value)); }

// The surface seen in the symbol's frame: points and text places turned by an angle
// about the frame's origin, text turned with them.
class TurnedSurface {
public:
    TurnedSurface(Canvas& Surface, double Degrees)
        : Surface_(Surface), Turn_(Degrees / 180.0 * std::numbers::pi), Escapement_(RoundToInt(Degrees * 10)) {}

    // Columns X0..X1-1 and rows Y0..Y1-1 of the frame in Color.
    void Fill(TColor Color, long long X0, long long Y0, long long X1, long long Y1) {
        if (X1 <= X0 || Y1 <= Y0) return;
        Surface_.SetPen({Color, 1});
        Surface_.SetBrush({Color, TBrushStyle::Solid});
        const auto At = [&](long long X, long long Y) { return Turn_({IntOf(X), IntOf(Y)}); };
        const TPoint Corners[] = {At(X0, Y0), At(X0, Y1 - 1), At(X1 - 1, Y1 - 1), At(X1 - 1, Y0)};
        Surface_.Polygon(Corners);
    }

    // Width and height of Text in Font, unturned.
    std::pair<int, int> Measure(const TFontSpec& Font, const std::string& Text) {
        Surface_.SetFont(Font);
        return {Surface_.TextWidth(Text), Surface_.TextHeight(Text)};
    }

    // Text in Font with its box's top-left corner at (X, Y) of the frame; the box filled
    // with Fill, or left clear.
    void Write(const TFontSpec& Font, long long X, long long Y, const std::string& Text, std::optional<TColor> Fill) {
        if (Text.empty()) return;
        TFontSpec Turned = Font;
        Turned.Escapement = Escapement_;
        Surface_.SetFont(Turned);
        Surface_.SetBrush(Fill ? TBrush{*Fill, TBrushStyle::Solid} : TBrush{clWhite, TBrushStyle::Clear});
        const TPoint P = Turn_({IntOf(X), IntOf(Y)});
        Surface_.TextOut(P.x, P.y, Text);
    }

private:
    Canvas& Surface_;
    PointTurn Turn_;  // turned once per symbol: a sine and cosine per corner cost more than the rest
    int Escapement_;
};

bool IsTop(TTextPosition Position) { return Position == tpTopLeft || Position == tpTopRight || Position == tpTopCenter; }

}  // namespace

PaperLayout PaperLayoutOf(const CliOptions& Options, TBarType Type) {
    const SymbologyInfo& Row = InfoOf(Type);
    PaperLayout Layout;
    Layout.ModuleDots = Options.Modul;
    Layout.QuietLeft = Options.QuietZoneModules.value_or(Row.Quiet.Left);
    Layout.QuietRight = Options.QuietZoneModules.value_or(Row.Quiet.Right);
    Layout.BarHeight = Options.Height;
    Layout.Bearer = Options.Bearer.value_or(Row.DefaultBearers.Style);
    const int BearerModules = Options.BearerModules.value_or(Row.DefaultBearers.Thickness ? Row.DefaultBearers.Thickness : 5);
    Layout.BearerDots = Layout.Bearer == BearerStyle::None ? 0 : BearerModules * Options.Modul;
    Layout.BarReduceDots = Options.BarReduceDots;
    Layout.Retail = HasRetailTextLayout(Type) && Options.Layout != TextLayout::Plain;
    Layout.QuietZoneMarks = Options.QuietZoneMarks;
    Layout.AddOnGapModules = Options.AddOnGapModules;
    Layout.Draw = DrawOptionsOf(Options);
    // The retail digits follow the module unless a size is asked: 10 modules keep six
    // monospace digits inside a 42-module half.
    if (Layout.Retail && !Options.FontSizeGiven) Layout.Draw.Font.PixelSize = 10 * Options.Modul;
    return Layout;
}

DrawOptions DrawOptionsOf(const CliOptions& Options) {
    DrawOptions Draw;
    Draw.BarHeight = Options.Height;
    Draw.Font.Name = Options.FontName;
    Draw.Font.PixelSize = Options.FontSize;
    Draw.Font.Color = Options.FontColor;
    Draw.TextShow = Options.TextShow;
    Draw.TextPosition = Options.TextPosition;
    Draw.BarColor = Options.BarColor;
    Draw.SpaceColor = Options.SpaceColor;
    Draw.TextColor = Options.TextColor;
    Draw.Angle = Options.Angle;
    return Draw;
}


bool NeedsPaperLayout(const PaperLayout& Layout) {
    return Layout.QuietLeft > 0 || Layout.QuietRight > 0 || Layout.Bearer != BearerStyle::None ||
           Layout.BarReduceDots > 0 || Layout.Retail;
}

void DrawOnPaper(Canvas& Surface, const Symbol& Encoded, const PaperLayout& Layout, const Symbol* AddOn) {
    const DrawOptions& Draw = Layout.Draw;
    TurnedSurface Frame(Surface, Draw.Angle);
    const long long X = Layout.ModuleDots;
    const long long H = Layout.BarHeight;
    const long long Left = Layout.QuietLeft * X;                   // where the bars start
    const long long Right = Left + Encoded.Width;                  // where they end
    // An add-on stands the gap to the right, its own quiet zone after it.
    const long long AddOnLeft = AddOn ? Right + Layout.AddOnGapModules * X : Right;
    const long long AddOnRight = AddOn ? AddOnLeft + AddOn->Width : Right;
    const long long Total = AddOnRight + (AddOn ? AddOnQuietModules : Layout.QuietRight) * X;  // with the quiet zones
    const long long R = Layout.BarReduceDots;

    // The retail layout where the text is the symbol's digits; other text keeps its box.
    const RetailShape* Shape = Layout.Retail ? RetailShapeOf(Encoded.Type) : nullptr;
    const bool DigitsShown = Draw.TextShow == tsBarCode && Shape && Encoded.Text.size() == Shape->Digits &&
                             std::ranges::all_of(Encoded.Text, [](char C) { return C >= '0' && C <= '9'; });
    if (Shape && Draw.TextShow != tsNone && !DigitsShown) Shape = nullptr;
    const RetailShape* AddOnShape = AddOn ? RetailShapeOf(AddOn->Type) : nullptr;
    const bool AddOnDigitsShown = AddOn && Draw.TextShow != tsNone;
    TFontSpec Font = Draw.Font;
    TFontSpec Small = Font;
    Small.PixelSize = std::max(1, Font.PixelSize * 3 / 4);
    const int TextH = DigitsShown || AddOnDigitsShown ? Frame.Measure(Font, "0").second : 0;
    const int SmallH = DigitsShown ? Frame.Measure(Small, "0").second : 0;

    // Long bars reach into the text line; the light area covers it, under the bars. An
    // add-on's bars reach as low as the long bars, their top lowered for its digits.
    const long long LongH = Shape && !Shape->TextAbove ? H + GuardExtensionModules * X : H;
    const long long LightBottom = Shape && !Shape->TextAbove ? std::max(LongH, H + TextH) : H;
    if (Shape && Shape->TextAbove && DigitsShown) Frame.Fill(Draw.SpaceColor, 0, -TextH, Total, 0);

    // Bars narrowed by R from their right edge; the light area between them widened by as
    // much, so every bar keeps its left edge on the module grid.
    long long Light = 0;  // where the light area not yet drawn begins
    const auto Bars = [&](const Symbol& Drawn, const RetailShape* Long, long long Start, long long BarTop,
                          long long Bottom) {
        long long At = Start;
        int Module = 0;
        for (const char Ch : Drawn.Pattern) {
            int Class = 0;
            const TElementKind Kind = ElementKindOf(Ch, Class);
            const long long Width = Drawn.Widths[static_cast<std::size_t>(Class)];
            if (Kind != ekSpace) {
                const bool IsLong = Long && std::ranges::any_of(Long->LongBars, [&](const ModuleRange& Range) {
                                        return Module >= Range.First && Module < Range.Last;
                                    });
                const long long Top = Kind == ekHalfBar ? H * 3 / 5 : BarTop;  // as the window draws POSTNET
                const long long End = IsLong ? LongH : Bottom;
                Frame.Fill(Draw.SpaceColor, Light, 0, At, LightBottom);
                Frame.Fill(Draw.SpaceColor, At, 0, At + Width - R, Top);
                Frame.Fill(Draw.BarColor, At, Top, At + Width - R, End);
                Frame.Fill(Draw.SpaceColor, At, End, At + Width - R, LightBottom);
                Light = At + Width - R;
            }
            At += Width;
            Module += ModulesOf(Ch);
        }
    };
    Bars(Encoded, Shape, Left, 0, H);
    if (AddOn) Bars(*AddOn, nullptr, AddOnLeft, AddOnDigitsShown ? TextH : 0, LongH);
    Frame.Fill(Draw.SpaceColor, Light, 0, Total, LightBottom);

    // Bearer bars: a frame round the bars and their quiet zones, or bars above and below.
    const long long T = Layout.BearerDots;
    if (Layout.Bearer == BearerStyle::Frame) {
        Frame.Fill(Draw.BarColor, -T, -T, Total + T, 0);
        Frame.Fill(Draw.BarColor, -T, H, Total + T, H + T);
        Frame.Fill(Draw.BarColor, -T, 0, 0, H);
        Frame.Fill(Draw.BarColor, Total, 0, Total + T, H);
    } else if (Layout.Bearer == BearerStyle::Bars) {
        Frame.Fill(Draw.BarColor, 0, -T, Total, 0);
        Frame.Fill(Draw.BarColor, 0, H, Total, H + T);
    }

    if (Draw.TextShow == tsNone) return;
    // Digits centred over or under their modules, standing on the light area without
    // boxes of their own.
    const auto Groups = [&](const std::string& Text, const RetailShape& Of, long long Start, long long TextY) {
        for (std::size_t I = 0; I < Of.GroupCount; ++I) {
            const DigitGroup& Group = Of.Groups[I];
            const std::string Digits = Text.substr(static_cast<std::size_t>(Group.FirstDigit), static_cast<std::size_t>(Group.Count));
            const long long Span = (Group.To - Group.From) * X;
            const long long TextW = Frame.Measure(Font, Digits).first;
            Frame.Write(Font, Start + Group.From * X + (Span - TextW) / 2, TextY, Digits, std::nullopt);
        }
    };
    if (AddOn && AddOnShape && AddOn->Text.size() == AddOnShape->Digits) Groups(AddOn->Text, *AddOnShape, AddOnLeft, 0);
    if (!Shape) {
        // One box beside the bars (below or above them and their bearers), placed along
        // the bars as --text-position says.
        const std::string Text = ShownText(Encoded, Draw.TextShow);
        const auto [TextW, BoxH] = Frame.Measure(Font, Text);
        long long TextX = Left + (Encoded.Width - TextW) / 2;
        if (Draw.TextPosition == tpTopLeft || Draw.TextPosition == tpBottomLeft) TextX = Left;
        if (Draw.TextPosition == tpTopRight || Draw.TextPosition == tpBottomRight) TextX = Right - TextW;
        const long long TextY = IsTop(Draw.TextPosition) ? -T - BoxH : H + T;
        Frame.Write(Font, TextX, TextY, Text, Draw.TextColor);
        return;
    }
    if (!DigitsShown) return;

    const long long TextY = Shape->TextAbove ? -TextH : H;
    Groups(Encoded.Text, *Shape, Left, TextY);
    // Outside digits one module clear of the guards, their foot on the digits' line.
    const auto Digit = [&](int Place) { return Encoded.Text.substr(static_cast<std::size_t>(Place), 1); };
    const TFontSpec& Outside = Shape->OutsideSmall ? Small : Font;
    const long long OutsideY = TextY + TextH - (Shape->OutsideSmall ? SmallH : TextH);
    if (Shape->LeftDigit >= 0) {
        const std::string Text = Digit(Shape->LeftDigit);
        Frame.Write(Outside, Left - X - Frame.Measure(Outside, Text).first, OutsideY, Text, std::nullopt);
    }
    if (Shape->RightDigit >= 0) Frame.Write(Outside, Right + X, OutsideY, Digit(Shape->RightDigit), std::nullopt);
    // The marks stand at the outer edges of the quiet zones. An add-on's stands beside its
    // digits, one module clear of its bars: its quiet zone is narrower than the mark.
    if (Layout.QuietZoneMarks) {
        if (Shape->MarkLeft) Frame.Write(Font, 0, TextY, "<", std::nullopt);
        if (AddOn) Frame.Write(Font, AddOnRight + X, 0, ">", std::nullopt);
        else if (Shape->MarkRight) Frame.Write(Font, Total - Frame.Measure(Font, ">").first, TextY, ">", std::nullopt);
    }
}

}  // namespace quorvel::cli
