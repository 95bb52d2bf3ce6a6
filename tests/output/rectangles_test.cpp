// Filled rectangles as the writers take them: a rectangle given as one makes the very
// picture that its fallback polygon makes, and a polygon that merely lies along the pixel
// axes, taken on the writers' general path, still covers the same pixels.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Drawing.h"
#include "OutputPicture.h"
#include "RasterCanvas.h"

namespace quorvel {
namespace {

using test::FileFormat;

constexpr TColor Yellow = 0x00EEFF, Red = 0x0000FF;

struct Box {
    TRect Area;
    TColor Color;
};

struct RectCase {
    const char* Note;
    std::vector<Box> Boxes;
    bool Turned = false;  // a diamond after the boxes
    bool Text = false;    // a text after them
    bool Thin = false;    // boxes one pixel thin, whose polygons have no inside
    friend void PrintTo(const RectCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

// The boxes through FillRect, or through the base canvas's fallback (the polygon of the
// same pixels, which is what a surface without FillRect of its own draws).
void DrawCase(Canvas& Surface, const RectCase& Case, bool AsRectangles) {
    Surface.SetPen({Red, 3});
    Surface.SetBrush({clWhite, TBrushStyle::Clear});
    for (const Box& B : Case.Boxes) {
        if (AsRectangles) Surface.FillRect(B.Area, B.Color);
        else Surface.Canvas::FillRect(B.Area, B.Color);
    }
    // FillRect leaves the pen and brush as they were: the diamond is outlined in red, 3 wide.
    if (Case.Turned) {
        const TPoint Diamond[] = {{20, 0}, {35, 15}, {20, 30}, {5, 15}};
        Surface.Polygon(Diamond);
    }
    if (Case.Text) {
        TFontSpec Font;
        Font.PixelSize = 12;
        Surface.SetFont(Font);
        Surface.SetBrush({clWhite, TBrushStyle::Solid});
        Surface.TextOut(2, 42, "4006381");
    }
}

class OutputRectangles : public ::testing::TestWithParam<RectCase> {};

// The raster pictures are the same to the byte; SVG and PDF write a polygon as a path of
// its own, which the next test reads back as pixels.
TEST_P(OutputRectangles, ArePicturesOfTheirFallbackPolygons) {
    const RectCase& Case = GetParam();
    Drawing Rects, Polygons;
    RecordingCanvas ToRects(Rects), ToPolygons(Polygons);
    DrawCase(ToRects, Case, true);
    DrawCase(ToPolygons, Case, false);
    EXPECT_EQ(std::tie(Rects.Box.Left, Rects.Box.Top, Rects.Box.Right, Rects.Box.Bottom),
              std::tie(Polygons.Box.Left, Polygons.Box.Top, Polygons.Box.Right, Polygons.Box.Bottom));
    for (const FileFormat Format : {FileFormat::Png, FileFormat::Bmp})
        EXPECT_EQ(test::MakeFile(Format, [&](Canvas& S) { DrawCase(S, Case, true); }).Bytes,
                  test::MakeFile(Format, [&](Canvas& S) { DrawCase(S, Case, false); }).Bytes)
            << "format " << static_cast<int>(Format);
}

// The rectangles of Recorded as polygon operations, as a recording made before surfaces
// filled rectangles held them: corners (L, T), (L, B-1), (R-1, B-1), (R-1, T), a one-pixel
// pen and a solid brush of the rectangle's colour.
Drawing AsPolygons(const Drawing& Recorded) {
    Drawing Out = Recorded;
    Out.Rects.clear();
    for (DrawOp& Op : Out.Ops) {
        if (Op.Kind != DrawKind::Rectangle) continue;
        const RectFill& Fill = Recorded.Rect(Op);
        const TRect& A = Fill.Area;
        Op = {DrawKind::Polygon, {Fill.Color, 1}, {Fill.Color, TBrushStyle::Solid}, Out.Points.size(), 4};
        Out.Points.insert(Out.Points.end(),
                          {{A.Left, A.Top}, {A.Left, A.Bottom - 1}, {A.Right - 1, A.Bottom - 1}, {A.Right - 1, A.Top}});
    }
    return Out;
}

// Every pixel as the nearest of the colours the cases draw in (the text's included).
QImage Nearest(QImage Picture) {
    constexpr QRgb Colours[] = {0xFFFFFF, 0x000000, 0xFFEE00, 0xFF0000};  // as RGB: white, black, yellow, red
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QRgb P = Picture.pixel(X, Y);
            const auto Distance = [P](QRgb C) {
                return std::abs(qRed(P) - qRed(C)) + std::abs(qGreen(P) - qGreen(C)) + std::abs(qBlue(P) - qBlue(C));
            };
            Picture.setPixel(X, Y, *std::ranges::min_element(Colours, {}, Distance) | 0xFF000000);
        }
    return Picture;
}

TEST_P(OutputRectangles, AsPolygonsOnTheGeneralPathCoverTheSamePixels) {
    const RectCase& Case = GetParam();
    Drawing Rects;
    RecordingCanvas Recorder(Rects);
    DrawCase(Recorder, Case, true);
    const Drawing Polygons = AsPolygons(Rects);
    ASSERT_EQ(Polygons.Ops.size(), Rects.Ops.size());
    const TPoint Offset{static_cast<int>(6 - Rects.Box.Left), static_cast<int>(6 - Rects.Box.Top)};
    const int Width = static_cast<int>(Rects.Box.Right - Rects.Box.Left + 13);
    const int Height = static_cast<int>(Rects.Box.Bottom - Rects.Box.Top + 13);
    for (const FileFormat Format : {FileFormat::Png, FileFormat::Bmp, FileFormat::Svg, FileFormat::Pdf}) {
        // A vector file outlines a polygon of no inside by a stroke that turns back on itself
        // and leaves the half pixels beyond its ends: such a box needs FillRect there.
        if (Case.Thin && (Format == FileFormat::Svg || Format == FileFormat::Pdf)) continue;
        test::MadeFile FromRects{test::FileOfDrawing(Format, Rects, Offset, Width, Height), Width, Height};
        test::MadeFile FromPolygons{test::FileOfDrawing(Format, Polygons, Offset, Width, Height), Width, Height};
        QImage Expected = test::ReadBack(Format, FromRects), Got = test::ReadBack(Format, FromPolygons);
        if (Format == FileFormat::Svg) {
            // Qt's SVG renderer antialiases the outline, whose edges lie on pixel edges: a
            // pixel it covers comes out a shade off its colour, never nearer another one.
            Expected = Nearest(Expected);
            Got = Nearest(Got);
        }
        ASSERT_FALSE(Expected.isNull()) << "format " << static_cast<int>(Format);
        EXPECT_EQ(Got, Expected) << "format " << static_cast<int>(Format);
        if (Format == FileFormat::Svg) {  // rectangles' paths are theirs alone: polygons are outlined
            EXPECT_NE(FromRects.Bytes, FromPolygons.Bytes);
        }
    }
}

// A symbol's shapes: bars and spaces side by side (one SVG path per colour), bars over the
// spaces below them as a layout for paper stacks them, overlapping boxes whose order
// counts, the thinnest boxes, a box of the background colour (left out of SVG), and boxes
// before a turned polygon.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OutputRectangles,
    ::testing::Values(
        RectCase{"bars and spaces, then text",
                 {{{0, 0, 2, 40}, clBlack}, {{2, 0, 3, 40}, Yellow}, {{3, 0, 6, 40}, clBlack},
                  {{6, 0, 8, 40}, Yellow}, {{8, 0, 9, 46}, clBlack}},
                 false, true},
        RectCase{"bars over spaces",
                 {{{0, 0, 2, 10}, clBlack}, {{0, 10, 2, 15}, Yellow}, {{2, 0, 4, 15}, Yellow},
                  {{4, 0, 6, 10}, clBlack}, {{4, 10, 6, 15}, Yellow}}},
        RectCase{"overlapping", {{{0, 0, 6, 15}, Yellow}, {{2, 3, 4, 10}, clBlack}, {{1, 1, 3, 2}, Yellow}}},
        RectCase{"one column, one row, one pixel",
                 {{{3, -4, 4, 20}, clBlack}, {{-2, 7, 12, 8}, Red}, {{9, 9, 10, 10}, Yellow}},
                 false, false, true},
        RectCase{"in the background colour", {{{0, 0, 5, 5}, clBlack}, {{5, 0, 9, 5}, clWhite}, {{9, 0, 12, 5}, clBlack}},
                 false, true},
        RectCase{"before a turned polygon", {{{0, 0, 40, 4}, clBlack}, {{10, 26, 30, 31}, Yellow}}, true}),
    [](const auto& Info) {
        std::string Name = Info.param.Note;
        for (char& C : Name)
            if (C == ' ' || C == ',') C = '_';
        return Name;
    });

// The recorder keeps a rectangle as one operation touching its pixels, and an empty one
// not at all, as the fallback draws none.
TEST(OutputRectangleRecording, KeepsTheAreaAndTouchesItsPixels) {
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    Recorder.SetPen({Red, 2});
    Recorder.FillRect({5, 7, 5, 30}, clBlack);
    Recorder.FillRect({5, 7, 9, 7}, clBlack);
    EXPECT_TRUE(Recorded.Ops.empty());
    EXPECT_TRUE(Recorded.Box.Empty);
    Recorder.FillRect({-3, 7, 9, 8}, Yellow);
    Recorder.FillRect({4, -2, 5, 11}, clBlack);
    ASSERT_EQ(Recorded.Ops.size(), 2u);
    EXPECT_EQ(Recorded.Ops[0].Kind, DrawKind::Rectangle);
    EXPECT_EQ(Recorded.Rect(Recorded.Ops[0]).Area, (TRect{-3, 7, 9, 8}));
    EXPECT_EQ(Recorded.Rect(Recorded.Ops[0]).Color, Yellow);
    EXPECT_EQ(Recorded.Ops[1].Pen, (TPen{Red, 2}));  // the surface's pen, untouched
    EXPECT_EQ(std::tie(Recorded.Box.Left, Recorded.Box.Top, Recorded.Box.Right, Recorded.Box.Bottom),
              std::tuple(-3LL, -2LL, 8LL, 10LL));
    EXPECT_EQ(Recorder.Pen(), (TPen{Red, 2}));

    // Played back moved, onto a surface with FillRect of its own.
    IndexedImage Image(12, 12, clWhite);
    RasterCanvas Surface(Image);
    Replay(Recorded, Surface, {3, 2});
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 12; ++X) {
            const TColor Expected = X == 7 ? clBlack : Y == 9 ? Yellow : clWhite;
            ASSERT_EQ(Image.Palette[Image.Row(Y)[X]], Expected) << X << ", " << Y;
        }
}

}  // namespace
}  // namespace quorvel
