// The bar renderer on a recording canvas: exact corners, text places, surface state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "../support/RecordingCanvas.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

using test::CallKind;
using test::CanvasCall;
using test::RecordingCanvas;
using test::RecordingPrinter;

// A TColor keeps red in its lowest byte and blue in its highest, the reverse of the usual RRGGBB
// notation.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;

// RotationShift and RotatePoint take radians, while the drawing functions take degrees.
double Rad(double Degrees) { return Degrees / 180.0 * std::numbers::pi; }

// Differs from a default font in several fields, so that text drawn with the surface's own font is
// noticed. Its colour is not the Green the tests pass as text colour, which keeps the two apart.
TFontSpec TestFont() {
    TFontSpec Font;
    Font.Name = "Arial";
    Font.Size = 12;
    Font.Bold = true;
    Font.Color = Red;
    return Font;
}

// ---- Geometry of the frame ------------------------------------------------------

// X = 10, Y = 20, W = 100, H = 50: where the frame's corners land on the surface.
struct CornerCase {
    double Angle;
    // What RotationShift returns. It equals TopLeft in each row, because turning the point (0,0)
    // leaves it in place.
    TPoint Origin;
    TPoint TopLeft, TopRight, BottomLeft, BottomRight;  // frame (0,0) (99,0) (0,50) (99,50)
    // GoogleTest uses this to name the case in its output; without it the bytes of the struct
    // would be printed.
    friend void PrintTo(const CornerCase& Case, std::ostream* Out) { *Out << Case.Angle << " deg"; }
};

class FrameCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(FrameCorners, LandWhereTheTurnedBoxBeginsAtXY) {
    const CornerCase& Case = GetParam();
    const double A = Rad(Case.Angle);
    // The shift moves the turned 100 x 50 box so that its bounding box begins at (10,20). At 90
    // degrees the box reaches 100 pixels up from its origin, so the origin drops to y = 120.
    const TPoint Origin = RotationShift({10, 20}, {100, 50}, A);
    EXPECT_EQ(Origin, Case.Origin);
    // Turn first, then shift. At 90 degrees the frame point (99,0) turns to (0,-99) and lands on
    // (10,21).
    auto Place = [&](TPoint P) { return OffsetPoint(RotatePoint(P, A), Origin); };
    EXPECT_EQ(Place({0, 0}), Case.TopLeft);
    EXPECT_EQ(Place({99, 0}), Case.TopRight);
    EXPECT_EQ(Place({0, 50}), Case.BottomLeft);
    EXPECT_EQ(Place({99, 50}), Case.BottomRight);

    // One bar 100 pixels wide is that very box, its corners in drawing order.
    ClassWidths = {100, 0, 0, 0};
    RecordingCanvas Surface;
    // The element widths come from ClassWidths, which is state outside the test and outlives it;
    // that is why the tests calling DrawBarLines directly set it first.
    DrawBarLines("5", Surface, clBlack, clWhite, 10, 20, 100, 50, Case.Angle);
    const auto Polygons = Surface.Of(CallKind::Polygon);
    ASSERT_EQ(Polygons.size(), 1u);
    // The order is top left, bottom left, bottom right, top right in the unturned frame, and it
    // stays so at any of these angles.
    EXPECT_EQ(Polygons[0].Points,
              (std::vector<TPoint>{Case.TopLeft, Case.BottomLeft, Case.BottomRight, Case.TopRight}));
}

// 270 and -90 degrees are the same turn and must give the same pixels.
INSTANTIATE_TEST_SUITE_P(
    Angles, FrameCorners,
    ::testing::Values(CornerCase{0, {10, 20}, {10, 20}, {109, 20}, {10, 70}, {109, 70}},
                      CornerCase{90, {10, 120}, {10, 120}, {10, 21}, {60, 120}, {60, 21}},
                      CornerCase{180, {110, 70}, {110, 70}, {11, 70}, {110, 20}, {11, 20}},
                      CornerCase{270, {60, 20}, {60, 20}, {60, 119}, {10, 20}, {10, 119}},
                      CornerCase{-90, {60, 20}, {60, 20}, {60, 119}, {10, 20}, {10, 119}},
                      CornerCase{30, {10, 70}, {10, 70}, {96, 21}, {35, 113}, {121, 64}}));

// Quarter turns (also a whole number of turns away, and a hair off) land where the
// turn's sine and cosine put every point, out to the ends of int; a point pushed past
// them is the range error either way.
TEST(RotatePoint, QuarterTurnsGiveWhatTheSineAndCosineGiveAtTheEndsOfInt) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // Min is listed beside -Max because int has no positive counterpart for it: turned by 180
    // degrees, (Min, 0) would need Max + 1 and has to raise the error.
    const std::vector<TPoint> Points{{0, 0}, {7, -3}, {Max, 0}, {0, Max}, {Max, Max}, {-Max, Max},
                                     {Min, 0}, {0, Min}, {123456789, -987654321}};
    // The last two angles are off by 1e-9 degrees. Even at Max that moves a point by about 0.04
    // pixel, so it still rounds to the place of the exact quarter turn.
    for (const double Degrees : {0.0, 90.0, 180.0, 270.0, -90.0, 450.0, 3600.0, -720.0, 1e-9, 90 + 1e-9}) {
        const double A = Rad(Degrees);
        for (const TPoint& P : Points) {
            SCOPED_TRACE(std::to_string(Degrees) + " deg, (" + std::to_string(P.x) + ", " + std::to_string(P.y) + ")");
            const double X = P.x * std::cos(A) + P.y * std::sin(A);
            // The cast comes before the minus sign because negating Min as an int would overflow.
            const double Y = -static_cast<double>(P.x) * std::sin(A) + P.y * std::cos(A);
            const double RoundX = std::nearbyint(X), RoundY = std::nearbyint(Y);
            // The range is checked on the rounded doubles, before the conversion to int, which
            // would be undefined for a value outside it.
            if (RoundX >= Min && RoundX <= Max && RoundY >= Min && RoundY <= Max) {
                EXPECT_EQ(RotatePoint(P, A), (TPoint{static_cast<int>(RoundX), static_cast<int>(RoundY)}));
            } else {
                EXPECT_THROW(RotatePoint(P, A), EngineError);
            }
        }
    }
}

// ---- Bar elements ---------------------------------------------------------------

struct ElementsCase {
    int H;
    int HalfTop;  // first row of a half-height bar: H * 3 div 5
    friend void PrintTo(const ElementsCase& Case, std::ostream* Out) { *Out << "H " << Case.H; }
};

class BarElements : public ::testing::TestWithParam<ElementsCase> {};

TEST_P(BarElements, CoverTheirColumnsAndRowsInTheirColours) {
    const ElementsCase& Case = GetParam();
    ClassWidths = {1, 2, 3, 4};
    RecordingCanvas Surface;
    // A pen of another colour and width is left selected, so that an element drawn without
    // choosing its own pen is caught. The recorded calls are then cleared to leave only those of
    // the drawing.
    Surface.SetPen({Blue, 3});
    Surface.Calls.clear();
    // The characters have widths 1, 1, 2 and 4, which add up to the 8 passed as W.
    DrawBarLines("5A1D", Surface, Red, Green, 0, 0, 8, Case.H, 0);

    const int H = Case.H;
    // X1 is the last column of the element, not the one after it: the space two pixels wide that
    // begins at 2 ends at 3. An element one pixel wide has X0 equal to X1.
    auto Element = [H](int X0, int X1, int Top) {
        return std::vector<TPoint>{{X0, Top}, {X0, H}, {X1, H}, {X1, Top}};
    };
    const std::vector<std::vector<TPoint>> Expected{
        Element(0, 0, 0),             // '5' bar, class 0
        Element(1, 1, Case.HalfTop),  // 'A' half-height bar, class 0
        Element(2, 3, 0),             // '1' space, class 1
        Element(4, 7, Case.HalfTop),  // 'D' half-height bar, class 3
    };
    // The space is drawn as well, as a polygon in the space colour, and not left as background.
    const TColor Colours[] = {Red, Red, Green, Red};
    const auto Polygons = Surface.Of(CallKind::Polygon);
    // An assertion and not an expectation, since the loop below indexes Polygons by the expected
    // count.
    ASSERT_EQ(Polygons.size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        SCOPED_TRACE("element " + std::to_string(I));
        EXPECT_EQ(Polygons[I].Points, Expected[I]);
        // The outline takes the element's colour at width 1. For an element one pixel wide the
        // polygon has no inside, so the pen is what makes it visible.
        EXPECT_EQ(Polygons[I].Pen, (TPen{Colours[I], 1}));
        EXPECT_EQ(Polygons[I].Brush, (TBrush{Colours[I], TBrushStyle::Solid}));
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, BarElements,
                         ::testing::Values(ElementsCase{50, 30}, ElementsCase{4, 2},
                                           ElementsCase{3, 1}));

// Characters are checked while drawing and not beforehand: '5' and '0' are already on the surface
// when 'x' raises the error, and the last '5' is not reached.
TEST(BarElements, ACharacterOutsideTheAlphabetStopsAfterTheElementsBeforeIt) {
    ClassWidths = {1, 2, 3, 4};
    RecordingCanvas Surface;
    try {
        DrawBarLines("50x5", Surface, clBlack, clWhite, 0, 0, 10, 10, 0);
        FAIL() << "no error";
    } catch (const EngineError& Error) {
        // The message reads "internal error!" and is compared byte for byte as UTF-8.
        EXPECT_STREQ(Error.what(), "内部出错！");
    }
    EXPECT_EQ(Surface.Of(CallKind::Polygon).size(), 2u);
}

// ---- Text -------------------------------------------------------------------------

// X = 10, Y = 20, H = 50, 8 x 14 pixels per character. Right places are W - width - 1,
// centred ones (W - width) div 2, bottom ones H - 14; then the one-pixel corrections.
struct TextCase {
    const char* Note;
    double Angle;
    TTextPosition Position;
    // The width of the symbol in pixels, against which right and centred text is placed.
    int W;
    std::string Text;
    // The point handed to TextOut, after the turn, the shift and the correction.
    TPoint At;
    // The font's turn in tenths of a degree. It comes from the angle as given, not reduced to one
    // turn: 405 gives 4050 and -300 gives -3000.
    int Escapement;
    friend void PrintTo(const TextCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class TextPlacement : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPlacement, PutsTheTopLeftCornerAndTurnsTheFont) {
    const TextCase& Case = GetParam();
    const TFontSpec Font = TestFont();
    RecordingCanvas Surface;
    DrawBarText(Case.Text, Surface, Green, Font, 10, 20, Case.W, 50, Case.Angle, Case.Position);

    const auto Texts = Surface.Of(CallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].At, Case.At);
    EXPECT_EQ(Texts[0].Text, Case.Text);
    // The font used for output may differ from the given one in Escapement alone.
    TFontSpec Rotated = Font;
    Rotated.Escapement = Case.Escapement;
    EXPECT_EQ(Texts[0].Font, Rotated);
    EXPECT_EQ(Texts[0].Brush, (TBrush{Green, TBrushStyle::Solid})) << "box in the text colour";
    EXPECT_EQ(Surface.Font(), Font) << "the unturned font is selected back";
}

// The place is found in the unturned frame, then turned, shifted and corrected. For "90: no
// correction" the text is 16 wide, so x is 100 - 16 - 1 = 83; (83,0) turns to (0,-83), and the
// origin (10,120) makes it (10,37). The pairs 45 and 46, 135 and 136, 225 and 226, 315 and 316
// stand on both sides of the limits between corrections. A negative angle falls in the first band,
// which is why -90 is corrected differently from 270.
INSTANTIATE_TEST_SUITE_P(
    Places, TextPlacement,
    ::testing::Values(
        TextCase{"top left", 0, tpTopLeft, 100, "AB", {10, 20}, 0},
        TextCase{"top right: x + 1", 0, tpTopRight, 100, "AB", {94, 20}, 0},
        TextCase{"top centre", 0, tpTopCenter, 100, "AB", {52, 20}, 0},
        TextCase{"bottom left: y + 1", 0, tpBottomLeft, 100, "AB", {10, 57}, 0},
        TextCase{"bottom right: x + 1, y + 1", 0, tpBottomRight, 100, "AB", {94, 57}, 0},
        TextCase{"bottom centre: y + 1", 0, tpBottomCenter, 100, "AB", {52, 57}, 0},
        TextCase{"odd free room: 37.5 truncates to 37", 0, tpTopCenter, 99, "ABC", {47, 20}, 0},
        TextCase{"wider than the symbol: starts left of it, -11.5 truncates toward zero", 0,
                 tpBottomCenter, 9, "ABCD", {-1, 57}, 0},
        TextCase{"90: no correction", 90, tpTopRight, 100, "AB", {10, 37}, 900},
        TextCase{"90 bottom right: no correction", 90, tpBottomRight, 100, "AB", {46, 37}, 900},
        TextCase{"180 top: y + 1", 180, tpTopLeft, 100, "AB", {110, 71}, 1800},
        TextCase{"180 bottom: no correction", 180, tpBottomLeft, 100, "AB", {110, 34}, 1800},
        TextCase{"270: x + 1", 270, tpBottomCenter, 100, "AB", {25, 62}, 2700},
        TextCase{"270 top: x + 1", 270, tpTopLeft, 100, "AB", {61, 20}, 2700},
        TextCase{"-90 counts as up to 45: x + 1, y + 1", -90, tpBottomRight, 100, "AB", {25, 104},
                 -900},
        TextCase{"30 bottom centre: y + 1", 30, tpBottomCenter, 100, "AB", {64, 81}, 300},
        TextCase{"45 is still upright", 45, tpBottomRight, 100, "AB", {95, 59}, 450},
        TextCase{"45.5 rounds to 46: no correction", 45.5, tpBottomLeft, 100, "AB", {36, 116},
                 455},
        TextCase{"135: no correction", 135, tpTopLeft, 100, "AB", {81, 126}, 1350},
        TextCase{"136 top: y + 1", 136, tpTopLeft, 100, "AB", {82, 126}, 1360},
        TextCase{"225 top: y + 1", 225, tpTopCenter, 100, "AB", {86, 86}, 2250},
        TextCase{"226: x + 1 only", 226, tpTopCenter, 100, "AB", {87, 85}, 2260},
        TextCase{"315 right: x + 1 once", 315, tpTopRight, 100, "AB", {105, 79}, 3150},
        TextCase{"316 bottom: y + 1", 316, tpBottomLeft, 100, "AB", {20, 47}, 3160},
        TextCase{"405 reduces to 45", 405, tpBottomLeft, 100, "AB", {35, 117}, 4050},
        TextCase{"-300 keeps its sign", -300, tpBottomLeft, 100, "AB", {41, 126}, -3000},
        TextCase{"escapement 122.5 rounds to even", 12.25, tpTopLeft, 100, "AB", {10, 41}, 122}));

// The canvas throws from TextOut. The error must reach the caller, and the unturned font must be
// selected again on the way out, as the last recorded call.
TEST(TextPlacement, FailingOutputStillSelectsTheUnturnedFontBack) {
    const TFontSpec Font = TestFont();
    RecordingCanvas Surface;
    Surface.FailTextOut = true;
    EXPECT_THROW(DrawBarText("AB", Surface, Green, Font, 0, 0, 100, 50, 90, tpTopLeft),
                 std::runtime_error);
    ASSERT_FALSE(Surface.Calls.empty());
    EXPECT_EQ(Surface.Calls.back().Kind, CallKind::SetFont);
    EXPECT_EQ(Surface.Font(), Font);
}

// ---- The whole symbol ---------------------------------------------------------------

// Code 39 "AB" at module 1, ratio 2: four characters of 6 narrow + 3 wide elements and
// three narrow gaps, 4 * 12 + 3 = 51 pixels.
constexpr int Code39ABWidth = 51;

struct ShowCase {
    TTextShow Show;
    // Kept apart from Text because an empty text can still go through font selection without any
    // output.
    bool TextStep;      // DrawBarText runs (it selects fonts even for an empty text)
    std::string Text;   // what is output; empty: nothing
    friend void PrintTo(const ShowCase& Case, std::ostream* Out) {
        *Out << "TextShow " << int(Case.Show);
    }
};

class TextShown : public ::testing::TestWithParam<ShowCase> {};

TEST_P(TextShown, FollowsTextShowAfterTheBars) {
    const ShowCase& Case = GetParam();
    RecordingCanvas Surface;
    // The angle of 30 degrees serves as a marker: a selected font with Escapement 300 can only
    // come from the text step.
    DrawBarcode(Surface, bcCode39, "AB", 1, 2.0, csNone, 10, 20, 50, TestFont(), Case.Show,
                tpBottomCenter, clBlack, clWhite, Green, 30);

    const auto Texts = Surface.Of(CallKind::TextOut);
    bool Turned = false;
    for (const CanvasCall& Call : Surface.Of(CallKind::SetFont))
        Turned = Turned || Call.Font.Escapement == 300;
    // Shows whether the text step ran, even in the rows where nothing is output.
    EXPECT_EQ(Turned, Case.TextStep);
    if (Case.Text.empty()) {
        EXPECT_TRUE(Texts.empty());
        return;
    }
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].Text, Case.Text);
    EXPECT_EQ(Surface.Calls.back().Kind, CallKind::SetBrush) << "state given back last";
    // The search for a later polygon starts at the text itself; the assertion above makes sure
    // that there is one.
    const auto TextAt = std::find_if(Surface.Calls.begin(), Surface.Calls.end(),
                                     [](const CanvasCall& C) { return C.Kind == CallKind::TextOut; });
    EXPECT_EQ(std::find_if(TextAt, Surface.Calls.end(),
                           [](const CanvasCall& C) { return C.Kind == CallKind::Polygon; }),
              Surface.Calls.end())
        << "the text is drawn over the bars";
}

// tsBoth joins the type name and the data with one space. The value 7 is handled otherwise than
// tsNone: it runs the text step with an empty text, where tsNone skips the step.
INSTANTIATE_TEST_SUITE_P(Shows, TextShown,
                         ::testing::Values(ShowCase{tsNone, false, ""},
                                           ShowCase{tsBarCode, true, "AB"},
                                           ShowCase{tsBarType, true, "Code39"},
                                           ShowCase{tsBoth, true, "Code39 AB"},
                                           ShowCase{static_cast<TTextShow>(7), true, ""}));

TEST(DrawBarcode, EmptyDisplayTextRunsTheTextStepWithoutOutput) {
    RecordingCanvas Surface;
    DrawBarcode(Surface, bcCode39, "", 1, 2.0, csNone, 0, 0, 50, TestFont(), tsBarCode,
                tpBottomCenter, clBlack, clWhite, Green, 30);
    EXPECT_TRUE(Surface.Of(CallKind::TextOut).empty());
    // The sequence of turns is compared as a whole, so a missing, extra or misplaced selection
    // fails as well as a wrong angle.
    std::vector<int> Escapements;
    for (const CanvasCall& Call : Surface.Of(CallKind::SetFont))
        Escapements.push_back(Call.Font.Escapement);
    // Font copied in, turned font selected, kept font back, surface font back.
    EXPECT_EQ(Escapements, (std::vector<int>{0, 300, 0, 0}));
}

TEST(DrawBarcode, PlacesTextOnTheMeasuredSymbolAndGivesTheSurfaceItsStateBack) {
    RecordingCanvas Surface;
    TFontSpec Initial;
    Initial.Name = "Sans";
    Initial.Size = 20;
    Initial.Italic = true;
    Surface.SetFont(Initial);
    // Pen, brush and font are all set to values the drawing does not use, so a state that was not
    // given back cannot pass by coincidence.
    Surface.SetPen({Blue, 3});
    Surface.SetBrush({Red, TBrushStyle::Clear});
    Surface.Calls.clear();

    DrawBarcode(Surface, bcCode39, "AB", 1, 2.0, csNone, 10, 20, 50, TestFont(), tsBarCode,
                tpBottomCenter, clBlack, clWhite, Green, 0);

    const auto Polygons = Surface.Of(CallKind::Polygon);
    ASSERT_FALSE(Polygons.empty());
    // Point 2 is the bottom right corner of the last bar: 10 + 51 - 1 = 60 across and 20 + 50 = 70
    // down.
    EXPECT_EQ(Polygons.back().Points[2], (TPoint{10 + Code39ABWidth - 1, 70}));
    const auto Texts = Surface.Of(CallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    // The text is centred on the 51 pixels measured from the encoded symbol, since the caller
    // passes no width: (51 - 16) / 2 is 17 in integers, which gives x = 27. The final + 1 is the
    // correction for bottom text.
    EXPECT_EQ(Texts[0].At, (TPoint{10 + (Code39ABWidth - 16) / 2, 20 + 50 - 14 + 1}));
    EXPECT_EQ(Texts[0].Font.Name, "Arial") << "text in the given font, not the surface's";

    EXPECT_EQ(Surface.Font(), Initial);
    EXPECT_EQ(Surface.Pen(), (TPen{Blue, 3}));
    EXPECT_EQ(Surface.Brush(), (TBrush{Red, TBrushStyle::Clear}));
}

TEST(DrawBarcode, DrawsWithTheClampedRatio) {
    RecordingCanvas Surface;
    // Ratio 5 becomes 3 for Code 39: module 2 gives wide elements of 6, so "AB" is
    // 4 * (6 * 2 + 3 * 6) + 3 * 2 = 126 pixels.
    DrawBarcode(Surface, bcCode39, "AB", 2, 5.0, csNone, 0, 0, 10, TestFont(), tsNone,
                tpBottomCenter, clBlack, clWhite, Green, 0);
    const auto Polygons = Surface.Of(CallKind::Polygon);
    ASSERT_FALSE(Polygons.empty());
    // The last column of a 126-pixel symbol that begins at 0. With the ratio 5 left as it is, the
    // symbol would be wider.
    EXPECT_EQ(Polygons.back().Points[2].x, 125);
}

struct EncodeErrorCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    // The full text of the error, which for wrong data begins with the data itself.
    std::string Message;
    friend void PrintTo(const EncodeErrorCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class EncodeErrors : public ::testing::TestWithParam<EncodeErrorCase> {};

// Encoding comes before the first call on the surface, so after an error there is no drawing to
// undo and no state to give back.
TEST_P(EncodeErrors, LeaveBeforeAnythingIsDrawn) {
    const EncodeErrorCase& Case = GetParam();
    RecordingCanvas Surface;
    try {
        DrawBarcode(Surface, Case.BarType, Case.Data, 1, 2.0, csNone, 0, 0, 50, TestFont(),
                    tsBoth, tpBottomCenter, clBlack, clWhite, Green, 0);
        FAIL() << "no error";
    } catch (const EngineError& Error) {
        EXPECT_EQ(std::string(Error.what()), Case.Message);
    }
    EXPECT_TRUE(Surface.Calls.empty());
}

// The messages say that the barcode must be numeric and that the barcode type is wrong. The cast
// to 99 gives a type value outside the known ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeErrors,
    ::testing::Values(
        EncodeErrorCase{"numeric-only type", bcCodeEAN13, "12A4", "12A4 : 条码必须是数字！"},
        EncodeErrorCase{"type out of range", static_cast<TBarType>(99), "1", "错误的条码类型！"}));

// ---- Printer units --------------------------------------------------------------------

struct UnitCase {
    const char* Note;
    // The two axes differ in most rows, so a converter that reads the wrong one gives a different
    // result: one inch is 600 pixels across and 300 down.
    int PpiX, PpiY;
    // A pointer to the converter under test, so one table serves millimetres and inches on both
    // axes.
    int (*Convert)(Printer&, double);
    double Length;
    int Pixels;
    friend void PrintTo(const UnitCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PrinterUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(PrinterUnits, ConvertWithTheMatchingAxis) {
    const UnitCase& Case = GetParam();
    RecordingPrinter Target;
    Target.PpiX = Case.PpiX;
    Target.PpiY = Case.PpiY;
    EXPECT_EQ(Case.Convert(Target, Case.Length), Case.Pixels);
}

// Halves go to the even neighbour: 0.5 inch at 5 pixels per inch is 2.5 and becomes 2, and at 7 it
// is 3.5 and becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PrinterUnits,
    ::testing::Values(UnitCase{"one inch in mm", 600, 300, MmToPixelsX, 25.4, 600},
                      UnitCase{"0.35 mm: 8.27 rounds to 8", 600, 300, MmToPixelsX, 0.35, 8},
                      UnitCase{"mm along y", 600, 300, MmToPixelsY, 25.4, 300},
                      UnitCase{"inch along x", 600, 300, InchToPixelsX, 0.5, 300},
                      UnitCase{"inch along y", 600, 300, InchToPixelsY, 0.5, 150},
                      UnitCase{"2.5 rounds to 2", 5, 5, InchToPixelsX, 0.5, 2},
                      UnitCase{"3.5 rounds to 4", 7, 7, InchToPixelsY, 0.5, 4}));

// The flag picks the axis, true for x and false for y.
TEST(PrinterUnits, PixelsPerInchByAxisAndUnreadableLengths) {
    RecordingPrinter Target;
    Target.PpiX = 600;
    Target.PpiY = 300;
    EXPECT_EQ(PrinterPixelsPerInch(Target, true), 600);
    EXPECT_EQ(PrinterPixelsPerInch(Target, false), 300);
    // Not a number, or a product beyond the range of int (1e12 inches at 300 per inch is 3e14),
    // must raise the error instead of being converted to some pixel count.
    EXPECT_THROW(MmToPixelsX(Target, std::numeric_limits<double>::quiet_NaN()), EngineError);
    EXPECT_THROW(InchToPixelsY(Target, 1e12), EngineError);
}

// Printer at 600 x 300 pixels per inch; Code 39 begins with a narrow bar one module wide.
struct PrintCase {
    const char* Note;
    // The unit of the four lengths below: 0 is millimetres, 1 inches, 2 printer pixels.
    std::uint8_t Units;
    double Modul, Left, Top, Height;
    // The expected whole pixels. Module and X follow the horizontal resolution, Y and H the
    // vertical one.
    int ModulPx, X, Y, H;
    friend void PrintTo(const PrintCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PrintUnits : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintUnits, ConvertPlaceHeightAndModuleOnThePage) {
    const PrintCase& Case = GetParam();
    RecordingPrinter Target;
    Target.PpiX = 600;
    Target.PpiY = 300;
    PrintBarcode(Target, Case.Units, bcCode39, "A", Case.Modul, 2.0, csNone, Case.Left, Case.Top,
                 Case.Height, TestFont(), tsNone, tpBottomCenter, clBlack, clWhite, clWhite, 0);
    const auto Polygons = Target.Page.Of(CallKind::Polygon);
    // Two elements are needed because the checks below read the first bar and the start of the
    // space after it.
    ASSERT_GE(Polygons.size(), 2u);
    // The last column of the first bar, whose width is exactly one module.
    const int X1 = Case.X + Case.ModulPx - 1;
    EXPECT_EQ(Polygons[0].Points, (std::vector<TPoint>{{Case.X, Case.Y},
                                                       {Case.X, Case.Y + Case.H},
                                                       {X1, Case.Y + Case.H},
                                                       {X1, Case.Y}}));
    // The second element begins where the first ends, which confirms the module width a second
    // time without relying on the bar's own right edge.
    EXPECT_EQ(Polygons[1].Points[0], (TPoint{Case.X + Case.ModulPx, Case.Y}));
}

// For the inch row 0.01 * 600 = 6, 1 * 600 = 600, 0.5 * 300 = 150 and 0.25 * 300 = 75. Lengths
// already in pixels are still rounded, so 10.5 becomes 10 and 11.5 becomes 12.
INSTANTIATE_TEST_SUITE_P(
    Units, PrintUnits,
    ::testing::Values(
        // 10 mm at 300 dpi is 118.1; 0.35 mm at 600 dpi is 8.27
        PrintCase{"millimetres", 0, 0.35, 25.4, 25.4, 10, 8, 600, 300, 118},
        PrintCase{"inches", 1, 0.01, 1, 0.5, 0.25, 6, 600, 150, 75},
        PrintCase{"printer pixels, halves to even", 2, 2.5, 10.5, 11.5, 50.5, 2, 10, 12, 50}));

}  // namespace
}  // namespace quorvel
