// The raster surface: polygons cover the pixels a one-pixel aliased pen and fill cover,
// and the banded painting of a drawing's bars gives the very picture the surface paints.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "Drawing.h"
#include "Frame.h"
#include "RasterCanvas.h"
#include "Symbol.h"

namespace quorvel {
namespace {

std::string Rows(const IndexedImage& Image) {
    std::string Out;
    for (int Y = 0; Y < Image.Height; ++Y) {
        for (int X = 0; X < Image.Width; ++X) Out += Image.Row(Y)[X] == 0 ? '.' : '#';
        Out += '\n';
    }
    return Out;
}

IndexedImage Painted(int Width, int Height, std::initializer_list<TPoint> Corners, TBrushStyle Style = TBrushStyle::Solid) {
    IndexedImage Image(Width, Height, clWhite);
    RasterCanvas Surface(Image);
    Surface.SetPen({clBlack, 1});
    Surface.SetBrush({clBlack, Style});
    const std::vector<TPoint> Points(Corners);
    Surface.Polygon(Points);
    return Image;
}

TEST(RasterPolygon, AnAxisRectangleCoversItsCornerColumnsAndRows) {
    EXPECT_EQ(Rows(Painted(6, 5, {{1, 1}, {1, 3}, {3, 3}, {3, 1}})),
              "......\n"
              ".###..\n"
              ".###..\n"
              ".###..\n"
              "......\n");
    // One pixel thin, and partly off the picture: what is on it.
    EXPECT_EQ(Rows(Painted(4, 3, {{2, -5}, {2, 9}, {2, 9}, {2, -5}})), "..#.\n..#.\n..#.\n");
}

// An axis rectangle outlined in one colour and filled in another (no fill of the pen's
// colour, so no surface could take it for a filled rectangle): the ring of its outline,
// the inside within it, or the ring alone without a brush; as FillRect paints the parts.
TEST(RasterPolygon, AnAxisRectangleOfTwoColoursIsItsRingAndItsInside) {
    constexpr TColor Yellow = 0x00EEFF;
    for (const TBrushStyle Style : {TBrushStyle::Solid, TBrushStyle::Clear})
        for (const TRect& Area : {TRect{1, 1, 7, 6}, TRect{1, 1, 3, 8}, TRect{2, 2, 3, 9}, TRect{0, 0, 10, 8}}) {
            IndexedImage Got(10, 10, clWhite), Expected(10, 10, clWhite);
            RasterCanvas Surface(Got), Parts(Expected);
            Surface.SetPen({clBlack, 1});
            Surface.SetBrush({Yellow, Style});
            const TPoint Corners[] = {{Area.Left, Area.Top}, {Area.Right - 1, Area.Top},
                                      {Area.Right - 1, Area.Bottom - 1}, {Area.Left, Area.Bottom - 1}};
            Surface.Polygon(Corners);
            Parts.FillRect(Area, clBlack);
            Parts.FillRect({Area.Left + 1, Area.Top + 1, Area.Right - 1, Area.Bottom - 1},
                           Style == TBrushStyle::Solid ? Yellow : clWhite);
            for (int Y = 0; Y < 10; ++Y)
                for (int X = 0; X < 10; ++X)
                    ASSERT_EQ(Got.Palette[Got.Row(Y)[X]], Expected.Palette[Expected.Row(Y)[X]])
                        << Area.Left << ' ' << Area.Top << ' ' << Area.Right << ' ' << Area.Bottom << " brush "
                        << static_cast<int>(Style) << " at " << X << ", " << Y;
        }
}

TEST(RasterPolygon, ATurnedPolygonIsFilledAndOutlinedThroughItsCorners) {
    // A diamond: outline through the four corners, the inside filled.
    EXPECT_EQ(Rows(Painted(7, 7, {{3, 0}, {6, 3}, {3, 6}, {0, 3}})),
              "...#...\n"
              "..###..\n"
              ".#####.\n"
              "#######\n"
              ".#####.\n"
              "..###..\n"
              "...#...\n");
    // Without a brush, the outline alone.
    EXPECT_EQ(Rows(Painted(7, 7, {{3, 0}, {6, 3}, {3, 6}, {0, 3}}, TBrushStyle::Clear)),
              "...#...\n"
              "..#.#..\n"
              ".#...#.\n"
              "#.....#\n"
              ".#...#.\n"
              "..#.#..\n"
              "...#...\n");
}

TEST(RasterPolygon, ALineFarBeyondThePictureCostsNothingAndPaintsNothing) {
    const IndexedImage Image = Painted(4, 4, {{-2000000000, -2000000000}, {-2000000000, 2000000000},
                                              {-1999999999, 2000000000}});
    EXPECT_EQ(Rows(Image), "....\n....\n....\n....\n");
}

// A turned matrix is the pixels whose centres lie in its dark modules, no more and no
// fewer: runs of modules that meet along a slant leave no light seam between them (the
// outlined polygons of rounded corners did, and broke QR Code's finder patterns), and
// no module grows or shrinks by a rounded corner. Drawn on the surface and through a
// recording, as picture files draw.
TEST(TurnedModules, AreThePixelsWhoseCentresLieInDarkModules) {
    ModuleMatrix Matrix{7, 9, {}};
    for (int Row = 0; Row < Matrix.Rows; ++Row)
        for (int Column = 0; Column < Matrix.Columns; ++Column)
            Matrix.Dark.push_back(Row == 0 || Row == 3 || Column == 4 || (Row * 7 + Column * 3) % 5 < 2 ? 1 : 0);
    constexpr int Module = 5;
    const TPoint Origin{60, 60};
    for (const double Degrees : {30.0, 143.0, 287.5}) {
        IndexedImage Direct(120, 120, clWhite), Replayed(120, 120, clWhite);
        RasterCanvas Surface(Direct);
        FrameSurface(Surface, Degrees, Origin).FillModules(clBlack, Matrix, Module, 0, 0);
        Drawing Recorded;
        RecordingCanvas Recorder(Recorded);
        FrameSurface(Recorder, Degrees, Origin).FillModules(clBlack, Matrix, Module, 0, 0);
        RasterCanvas Player(Replayed);
        Replay(Recorded, Player, {0, 0});

        const double Rad = Degrees / 180.0 * std::numbers::pi, C = std::cos(Rad), S = std::sin(Rad);
        int Wrong = 0, DarkPixels = 0;
        for (int Y = 0; Y < 120; ++Y)
            for (int X = 0; X < 120; ++X) {
                // The pixel's centre taken back into the matrix's frame.
                const double Dx = X + 0.5 - Origin.x, Dy = Y + 0.5 - Origin.y;
                const double U = (Dx * C - Dy * S) / Module, V = (Dx * S + Dy * C) / Module;
                const bool Inside = U >= 0 && V >= 0 && U < Matrix.Columns && V < Matrix.Rows;
                const bool Dark = Inside && Matrix.At(static_cast<int>(V), static_cast<int>(U));
                const bool Painted = Direct.Row(Y)[X] != Direct.Row(0)[0];
                Wrong += Painted != Dark;
                DarkPixels += Dark;
            }
        EXPECT_GT(DarkPixels, 500) << Degrees;
        EXPECT_EQ(Wrong, 0) << Degrees << " degrees";
        EXPECT_EQ(Replayed.Pixels, Direct.Pixels) << Degrees;
    }
}

struct BandCase {
    const char* Note;
    TBarType Type;
    std::string Data;
    double Angle;
    TTextShow Text;
    friend void PrintTo(const BandCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class BandedPainting : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedPainting, IsThePictureTheSurfacePaints) {
    const BandCase& Case = GetParam();
    DrawOptions Options;
    Options.BarHeight = 40;
    Options.Angle = Case.Angle;
    Options.TextShow = Case.Text;
    Options.Font.PixelSize = 12;
    Options.SpaceColor = 0x00EEFF;
    Options.TextColor = 0xFF0000;
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    const Symbol Encoded = Encode({Case.Type, Case.Data, 2.0, csNone, {}});
    Draw(Recorder, Encoded, GeometryOf(Encoded, 2), Options);
    const int Width = static_cast<int>(Recorded.Box.Right - Recorded.Box.Left + 7);
    const int Height = static_cast<int>(Recorded.Box.Bottom - Recorded.Box.Top + 7);
    // Partly off the picture on the left and top, to show the clipping too.
    const TPoint Offset{static_cast<int>(-Recorded.Box.Left) - 2, static_cast<int>(-Recorded.Box.Top) - 2};

    IndexedImage Expected(Width, Height, clWhite);
    RasterCanvas Surface(Expected);
    Replay(Recorded, Surface, Offset);
    const IndexedImage Banded = PaintDrawing(Recorded, Offset, Width, Height, clWhite);
    EXPECT_EQ(Banded.Palette, Expected.Palette);
    EXPECT_EQ(Banded.Pixels, Expected.Pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, BandedPainting,
    ::testing::Values(BandCase{"upright with text", bcCodeEAN13, "400638133393", 0, tsBarCode},
                      BandCase{"half-height bars", bcCodePostNet, "12345", 0, tsNone},
                      BandCase{"add-on bars", bcCodeUPC_Supp5, "12345", 0, tsBoth},
                      BandCase{"a quarter turn", bcCode128B, "Quorvel", 90, tsBarCode},
                      BandCase{"turned by 30 degrees", bcCode39, "HELLO", 30, tsBarCode}),
    [](const auto& Info) {
        std::string Name = Info.param.Note;
        for (char& C : Name)
            if (C == ' ' || C == '-') C = '_';
        return Name;
    });

}  // namespace
}  // namespace quorvel
