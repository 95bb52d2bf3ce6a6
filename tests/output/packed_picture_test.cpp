// Pictures painted straight into packed rows: where PaintDrawingBits takes a drawing, its
// PNG and BMP files are those of the byte-per-pixel picture to the byte, and it leaves
// to PaintDrawing every drawing it cannot paint as that picture.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "BmpFile.h"
#include "Drawing.h"
#include "PngFile.h"
#include "RasterCanvas.h"

namespace quorvel {
namespace {

constexpr TColor Yellow = 0x00EEFF, Red = 0x0000FF;

struct Frame {
    int Width, Height;
    TPoint Offset;
    TColor Background = clWhite;
};

// Whether the packed path took Recorded; where it did, its files beside the general
// path's (a PNG with a resolution, to cover the chunk that only some pictures have).
bool ExpectSameFiles(const Drawing& Recorded, const Frame& At) {
    const IndexedImage General = PaintDrawing(Recorded, At.Offset, At.Width, At.Height, At.Background);
    BitImage Packed;
    if (!PaintDrawingBits(Recorded, At.Offset, At.Width, At.Height, At.Background, Packed)) return false;
    EXPECT_EQ(Packed.Palette, General.Palette);
    EXPECT_EQ(EncodePng(Packed), EncodePng(General));
    EXPECT_EQ(EncodePng(Packed, Resolution::FromDpi(300, 300)), EncodePng(General, Resolution::FromDpi(300, 300)));
    EXPECT_EQ(EncodeBmp(Packed), EncodeBmp(General));
    return true;
}

TFontSpec Font(TColor Color, int Escapement = 0) {
    TFontSpec Spec;
    Spec.PixelSize = 12;
    Spec.Color = Color;
    Spec.Escapement = Escapement;
    return Spec;
}

void Text(Canvas& Surface, int X, int Y, const TFontSpec& Spec, TBrushStyle Box = TBrushStyle::Clear,
          TColor BoxColor = clWhite) {
    Surface.SetFont(Spec);
    Surface.SetBrush({BoxColor, Box});
    Surface.TextOut(X, Y, "4006381");
}

// Bars of 1 to 9 pixels and gaps, 29 pixels across: rows that end inside a byte, bars that
// start and end inside one, and bars of two heights.
void Bars(Canvas& Surface, TColor Color = clBlack) {
    for (const TRect& Bar : {TRect{0, 0, 3, 30}, {5, 0, 13, 24}, {15, 0, 16, 30}, {17, 0, 18, 24}, {20, 0, 29, 30}})
        Surface.FillRect(Bar, Color);
}

struct PackedCase {
    const char* Note;
    std::function<void(Canvas&)> Draw;
    Frame At;
    bool Packed;  // whether the packed path takes it
    friend void PrintTo(const PackedCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PackedDrawing : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedDrawing, IsTheBytePerPixelPictureOrLeftToIt) {
    const PackedCase& Case = GetParam();
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    Case.Draw(Recorder);
    EXPECT_EQ(ExpectSameFiles(Recorded, Case.At), Case.Packed);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, PackedDrawing,
    ::testing::Values(
        PackedCase{"bars ending inside a byte", [](Canvas& S) { Bars(S); }, {29, 30, {0, 0}}, true},
        PackedCase{"bars with a margin, a row of whole bytes", [](Canvas& S) { Bars(S); }, {32, 34, {2, 2}}, true},
        PackedCase{"bars cut by every edge", [](Canvas& S) { Bars(S); }, {21, 20, {-4, -3}}, true},
        PackedCase{"a one-pixel picture", [](Canvas& S) { Bars(S); }, {1, 1, {-15, 0}}, true},
        PackedCase{"spaces in the background's colour over a bar",
                   [](Canvas& S) {
                       S.FillRect({0, 0, 27, 20}, clBlack);
                       for (const TRect& Space : {TRect{1, 2, 2, 20}, {6, 0, 15, 9}, {9, 5, 10, 30}})
                           S.FillRect(Space, clWhite);
                   },
                   {27, 30, {0, 0}}, true},
        PackedCase{"the background's colour alone", [](Canvas& S) { Bars(S, clWhite); }, {29, 30, {0, 0}}, true},
        PackedCase{"on a coloured background", [](Canvas& S) { Bars(S); }, {35, 36, {3, 3}, Yellow}, true},
        PackedCase{"text under bars, its box filled",
                   [](Canvas& S) {
                       Bars(S);
                       Text(S, 3, 18, Font(clBlack), TBrushStyle::Solid);
                   },
                   {60, 40, {1, 1}}, true},
        PackedCase{"text in the background's colour over a bar",
                   [](Canvas& S) {
                       S.FillRect({0, 0, 70, 20}, clBlack);
                       Text(S, 5, 3, Font(clWhite));
                   },
                   {70, 20, {0, 0}}, true},
        PackedCase{"its box in the bars' colour",
                   [](Canvas& S) {
                       Bars(S);
                       Text(S, 7, 8, Font(clWhite), TBrushStyle::Solid, clBlack);
                   },
                   {61, 33, {0, 0}}, true},
        PackedCase{"underlined and struck out",
                   [](Canvas& S) {
                       TFontSpec Spec = Font(clBlack);
                       Spec.Underline = Spec.StrikeOut = true;
                       Text(S, 1, 1, Spec);
                   },
                   {53, 19, {1, 0}}, true},
        PackedCase{"text cut by every edge",
                   [](Canvas& S) {
                       Text(S, -5, -4, Font(clBlack));
                       Text(S, 30, 9, Font(clBlack), TBrushStyle::Solid);
                   },
                   {47, 15, {0, 0}}, true},
        PackedCase{"bars after the text",
                   [](Canvas& S) {
                       Text(S, 2, 2, Font(clBlack));
                       S.FillRect({4, 0, 9, 20}, clBlack);
                       S.FillRect({20, 5, 41, 11}, clWhite);
                   },
                   {45, 22, {1, 1}}, true},
        PackedCase{"a third colour",
                   [](Canvas& S) {
                       Bars(S);
                       Text(S, 0, 30, Font(Red));
                   },
                   {50, 50, {0, 0}}, false},
        PackedCase{"a third colour in a text's box",
                   [](Canvas& S) {
                       Bars(S);
                       Text(S, 0, 30, Font(clBlack), TBrushStyle::Solid, Yellow);
                   },
                   {50, 50, {0, 0}}, false},
        PackedCase{"turned text", [](Canvas& S) { Text(S, 5, 40, Font(clBlack, 300)); }, {60, 60, {0, 0}}, false},
        PackedCase{"a polygon",
                   [](Canvas& S) {
                       S.SetPen({clBlack, 1});
                       S.SetBrush({clBlack, TBrushStyle::Solid});
                       const TPoint Diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
                       S.Polygon(Diamond);
                   },
                   {21, 21, {0, 0}}, false},
        PackedCase{"an area",
                   [](Canvas& S) {
                       const TGridPoint Corners[] = {{0.5, 0}, {10, 1.5}, {9.5, 11}, {0, 9.5}};
                       S.FillArea(Corners, clBlack);
                   },
                   {12, 12, {0, 0}}, false}),
    [](const auto& Info) {
        std::string Name = Info.param.Note;
        for (char& C : Name)
            if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
        return Name;
    });

// The palette is the one the byte-per-pixel picture enters colours into, which counts
// the colour of a leading rectangle that covers no pixel (no canvas records one, but a
// drawing is a plain value that a program may fill).
TEST(PackedPicture, CountsTheColourOfAnEmptyLeadingRectangle) {
    Drawing Recorded;
    for (const RectFill& Fill : {RectFill{{3, 3, 3, 9}, Red}, RectFill{{0, 0, 4, 9}, clBlack}}) {
        DrawOp Op;
        Op.Kind = DrawKind::Rectangle;
        Op.First = Recorded.Rects.size();
        Op.Count = 1;
        Recorded.Rects.push_back(Fill);
        Recorded.Ops.push_back(Op);
    }
    EXPECT_EQ(PaintDrawing(Recorded, {0, 0}, 9, 9, clWhite).Palette.size(), 3u);
    EXPECT_FALSE(ExpectSameFiles(Recorded, {9, 9, {0, 0}}));
}

// Drawings of chance, the same every run: bars and spaces of any width anywhere, partly
// off the picture, text in either colour with or without its box, more bars after it.
TEST(PackedPicture, IsTheBytePerPixelPictureForDrawingsOfChance) {
    std::mt19937 Random(20240611);
    const auto Between = [&](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); };
    for (int Trial = 0; Trial < 300; ++Trial) {
        const TColor Ink = Trial % 3 == 0 ? Yellow : clBlack;
        const TColor Background = Trial % 5 == 0 ? Ink : clWhite;  // now and then one colour alone
        const Frame At{Between(1, 90), Between(1, 40), {Between(-6, 6), Between(-6, 6)}, Background};
        const auto Rectangle = [&] {
            const int Left = Between(-8, At.Width + 4), Top = Between(-8, At.Height + 4);
            return TRect{Left, Top, Left + Between(1, 40), Top + Between(1, 30)};
        };
        Drawing Recorded;
        RecordingCanvas Recorder(Recorded);
        for (int Bar = Between(0, 12); Bar > 0; --Bar) Recorder.FillRect(Rectangle(), Between(0, 3) ? Ink : clWhite);
        if (Between(0, 1)) {
            TFontSpec Spec = Font(Between(0, 1) ? Ink : clWhite);
            Spec.Underline = Between(0, 3) == 0;
            Text(Recorder, Between(-10, At.Width), Between(-10, At.Height), Spec,
                 Between(0, 1) ? TBrushStyle::Solid : TBrushStyle::Clear, Between(0, 1) ? Ink : clWhite);
        }
        for (int Bar = Between(0, 3); Bar > 0; --Bar) Recorder.FillRect(Rectangle(), Between(0, 1) ? Ink : clWhite);
        SCOPED_TRACE("trial " + std::to_string(Trial));
        EXPECT_TRUE(ExpectSameFiles(Recorded, At));
    }
}

}  // namespace
}  // namespace quorvel
