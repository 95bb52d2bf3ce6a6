// The indexed painter (bars as pixel rectangles, digits from cached glyphs) against Qt's
// own painting of the same recorded drawing: every pixel the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>

#include "Drawing.h"
#include "GuiApplication.h"
#include "HBarCode.h"
#include "IndexedPainter.h"
#include "QtCanvas.h"

namespace quorvel::cli {
namespace {

using test::EnsureGuiApplication;

// One barcode to paint and compare: symbology, data, font, angle in degrees and text options, with
// Note naming the case in test output.
struct PaintCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    std::string Font;
    int FontSize;
    double Angle;
    TTextShow TextShow;
    TTextPosition Position;
    // GoogleTest finds this by name lookup and prints the note for the parameter; without it a
    // failing case would show up as raw bytes of the struct.
    friend void PrintTo(const PaintCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class IndexedPainting : public ::testing::TestWithParam<PaintCase> {};

TEST_P(IndexedPainting, MatchesQtPixelForPixel) {
    const PaintCase& Case = GetParam();
    // Must come before the first text work, since Qt's fonts need a running GUI application.
    EnsureGuiApplication();
    QImage MeasureImage(1, 1, QImage::Format_RGB32);
    QPainter MeasurePainter(&MeasureImage);
    QtCanvas Measure(MeasurePainter);
    Drawing Recorded;
    // The recorder keeps a reference to Measure through the lambda, so the measuring canvas, its
    // painter and its 1x1 image are declared first and outlive it.
    RecordingCanvas Recorder(Recorded, [&]() -> Canvas& { return Measure; });
    TFontSpec Font;
    Font.Name = Case.Font;
    Font.PixelSize = Case.FontSize;
    Font.Color = 0x0000FF;
    DrawBarcode(Recorder, Case.BarType, Case.Data, 2, 2.0, csModulo10, 0, 0, 40, Font, Case.TextShow, Case.Position,
                0x302010, 0x00EEFF, 0xFF0000, Case.Angle);
    ASSERT_TRUE(PaintsAsRectangles(Recorded));

    // The drawing and a margin of 5, on a green background.
    const int Width = static_cast<int>(Recorded.Box.Right - Recorded.Box.Left) + 11;
    // Two margins of 5 plus one, because the box's far edge is itself a pixel: Top 0 and Bottom 50
    // give 61 rows, the drawing on 5 to 55 and 5 rows free below.
    const int Height = static_cast<int>(Recorded.Box.Bottom - Recorded.Box.Top) + 11;
    // Moves the box's corner to (5, 5) wherever the recording put it: a Left of -12 gives an
    // offset of 17.
    const TPoint Offset{5 - static_cast<int>(Recorded.Box.Left), 5 - static_cast<int>(Recorded.Box.Top)};
    constexpr TColor Background = 0x00FF00;

    IndexedImage Indexed(Width, Height, Background);
    IndexedPainter Painter;
    ASSERT_TRUE(Painter.Paint(Recorded, Offset, Indexed));
    // Twice with one painter: what it keeps between pictures must not leak into the next.
    IndexedImage Again(Width, Height, Background);
    ASSERT_TRUE(Painter.Paint(Recorded, Offset, Again));
    // Pixels are palette indices, so this also demands that the second picture gives each colour
    // the same index.
    EXPECT_EQ(Again.Pixels, Indexed.Pixels);

    // RGB32 pixels read back fully opaque, as QColor::rgb() does, so the two can be compared as
    // whole values.
    QImage Expected(Width, Height, QImage::Format_RGB32);
    Expected.fill(ToQColor(Background));
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter Qt(&Expected);
        QtCanvas Surface(Qt);
        Replay(Recorded, Surface, Offset);
    }
    // Every differing pixel is counted, but only the first five are reported one by one.
    int Differences = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (ToQColor(Indexed.Palette.at(Indexed.Row(Y)[X])).rgb() != Expected.pixel(X, Y) && Differences++ < 5)
                ADD_FAILURE() << "pixel (" << X << ", " << Y << ")";
    EXPECT_EQ(Differences, 0);
    // Guards against two equally empty pictures: three colours without text, at least two more
    // with it.
    EXPECT_GE(Indexed.Palette.size(), Case.TextShow == tsNone ? 3u : 5u) << "every colour of the symbol drawn";
}

// Covers all four quarter turns, fixed-pitch and proportional fonts, digits and letters,
// half-height bars, and text shown or left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedPainting,
    ::testing::Values(
        PaintCase{"EAN-13 digits, fixed pitch", bcCodeEAN13, "400638133393", "Courier New", 12, 0, tsBarCode,
                  tpBottomCenter},
        PaintCase{"digits and blanks, large", bcCode39, "12 34  5", "DejaVu Sans Mono", 23, 0, tsBarCode, tpTopRight},
        PaintCase{"digits, proportional font", bcCodeEAN13, "400638133393", "DejaVu Serif", 15, 0, tsBarCode,
                  tpBottomLeft},
        PaintCase{"letters", bcCode39, "QUORVEL-39", "Courier New", 12, 0, tsBarCode, tpTopCenter},
        PaintCase{"type name and digits", bcCodeUPC_A, "01234567890", "Courier New", 12, 0, tsBoth, tpBottomRight},
        PaintCase{"text wider than the symbol", bcCodeUPC_Supp2, "12", "Courier New", 30, 0, tsBoth, tpBottomCenter},
        PaintCase{"half-height bars", bcCodePostNet, "12345", "Courier New", 9, 0, tsBarCode, tpBottomCenter},
        PaintCase{"quarter turn", bcCodeEAN8, "9638507", "Courier New", 12, 90, tsBarCode, tpBottomCenter},
        PaintCase{"half turn", bcCode128B, "Quorvel", "DejaVu Sans", 14, 180, tsBoth, tpTopLeft},
        PaintCase{"three quarters, half bars", bcCodePostNet, "98765", "Courier New", 12, 270, tsBarCode, tpTopRight},
        PaintCase{"no text", bcCode_2_5_interleaved, "123456", "Courier New", 12, 0, tsNone, tpBottomCenter}));

}  // namespace
}  // namespace quorvel::cli
