// The picture files of the output library: every format decodes back to the symbol's
// data, palettes take the fewest bits, resolutions are recorded, and a text holding a
// zero byte keeps what follows it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <ostream>
#include <string>

#include "BmpFile.h"
#include "Decode.h"
#include "Drawing.h"
#include "Fonts.h"
#include "OutputPicture.h"
#include "PngFile.h"
#include "Symbol.h"

namespace quorvel {
namespace {

using test::FileFormat;

const char* NameOf(FileFormat Format) {
    switch (Format) {
    case FileFormat::Png: return "PNG";
    case FileFormat::Bmp: return "BMP";
    case FileFormat::Svg: return "SVG";
    case FileFormat::Pdf: return "PDF";
    }
    return "?";
}

struct TripCase {
    FileFormat Format;
    TBarType Type;
    std::string Data;
    int Modul;
    int Height;
    double Angle;
    std::string Expected;  // what zxing-cpp reads
    friend void PrintTo(const TripCase& Case, std::ostream* Out) {
        *Out << NameOf(Case.Format) << ' ' << Case.Data << " at " << Case.Angle;
    }
};

class OutputRoundTrip : public ::testing::TestWithParam<TripCase> {};

// Drawn with its text by the engine onto the recording surface, written, read back by
// another program's reader and decoded.
TEST_P(OutputRoundTrip, DecodesToTheData) {
    const TripCase& Case = GetParam();
    const Symbol Encoded = Encode({Case.Type, Case.Data, 2.0, csNone, {}});
    const Geometry Dots = GeometryOf(Encoded, Case.Modul);
    DrawOptions Options;
    Options.BarHeight = Case.Height;
    Options.Font.PixelSize = 12;
    Options.Angle = Case.Angle;
    const test::MadeFile File =
        test::MakeFile(Case.Format, [&](Canvas& Surface) { Draw(Surface, Encoded, Dots, Options); });
    const QImage Picture = test::ReadBack(Case.Format, File);
    ASSERT_FALSE(Picture.isNull());
    EXPECT_EQ(Picture.size(), QSize(File.Width, File.Height));
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    const test::Decoded Read = test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                                                     static_cast<int>(Grey.bytesPerLine()));
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, Case.Expected);
}

std::vector<TripCase> TripCases() {
    std::vector<TripCase> Cases;
    for (const FileFormat Format : {FileFormat::Png, FileFormat::Bmp, FileFormat::Svg, FileFormat::Pdf}) {
        Cases.push_back({Format, bcCode39, "HELLO-123", 2, 50, 0, "HELLO-123"});
        Cases.push_back({Format, bcCodeEAN13, "4006381333931", 2, 60, 90, "4006381333931"});
        // Turned polygons and text: the scan line crosses the whole symbol once the bars
        // are taller than its width times tan 30 degrees.
        Cases.push_back({Format, bcCode128B, "Quorvel", 3, 320, 30, "Quorvel"});
    }
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputRoundTrip, ::testing::ValuesIn(TripCases()));

unsigned FieldAt(const std::string& Bytes, std::size_t At, int Size, bool BigEndian) {
    unsigned Value = 0;
    for (int I = 0; I < Size; ++I)
        Value = Value << 8 | static_cast<unsigned char>(Bytes.at(At + (BigEndian ? I : Size - 1 - I)));
    return Value;
}

// A picture of Colours stripes, each colour in turn, for the palette cases.
IndexedImage Stripes(int Colours) {
    IndexedImage Image(37, 5, 0x000000);
    for (int C = 1; C < Colours; ++C) Image.IndexOf(static_cast<TColor>(C * 0x0F0B07));
    for (int Y = 0; Y < Image.Height; ++Y)
        for (int X = 0; X < Image.Width; ++X) Image.Row(Y)[X] = static_cast<std::uint8_t>((X + Y) % Colours);
    return Image;
}

QRgb RgbOf(TColor Color) { return qRgb(Color & 0xFF, Color >> 8 & 0xFF, Color >> 16 & 0xFF); }

struct DepthCase {
    int Colours;
    unsigned PngDepth, BmpDepth;
};

class OutputPalette : public ::testing::TestWithParam<DepthCase> {};

// The fewest bits a pixel (BMP has no 2-bit form), every colour once in the palette,
// the file no larger than its rows need, and every pixel read back as painted.
TEST_P(OutputPalette, TakesTheFewestBitsAndReadsBackExactly) {
    const DepthCase& Case = GetParam();
    const IndexedImage Image = Stripes(Case.Colours);
    const std::string Png = EncodePng(Image);
    const std::string Bmp = EncodeBmp(Image);
    EXPECT_EQ(FieldAt(Png, 24, 1, true), Case.PngDepth);
    EXPECT_EQ(FieldAt(Png, 25, 1, true), 3u) << "palette colour type";
    EXPECT_EQ(FieldAt(Png, 33, 4, true), 3u * Case.Colours) << "palette bytes";
    EXPECT_EQ(FieldAt(Bmp, 28, 2, false), Case.BmpDepth);
    EXPECT_EQ(FieldAt(Bmp, 46, 4, false), static_cast<unsigned>(Case.Colours));
    const std::size_t BmpRow = (37 * Case.BmpDepth + 31) / 32 * 4;
    EXPECT_EQ(Bmp.size(), 54 + 4u * Case.Colours + 5 * BmpRow);
    for (const auto& [Name, Bytes] : {std::pair{"PNG", Png}, {"BMP", Bmp}}) {
        const QImage Read = QImage::fromData(QByteArray::fromStdString(Bytes), Name);
        ASSERT_FALSE(Read.isNull()) << Name;
        for (int Y = 0; Y < Image.Height; ++Y)
            for (int X = 0; X < Image.Width; ++X)
                ASSERT_EQ(Read.pixel(X, Y) & 0xFFFFFF, RgbOf(Image.Palette[Image.Row(Y)[X]]) & 0xFFFFFF)
                    << Name << " at " << X << ", " << Y;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, OutputPalette,
                         ::testing::Values(DepthCase{1, 1, 1}, DepthCase{2, 1, 1}, DepthCase{3, 2, 4},
                                           DepthCase{4, 2, 4}, DepthCase{5, 4, 4}, DepthCase{16, 4, 4},
                                           DepthCase{17, 8, 8}, DepthCase{256, 8, 8}));

TEST(OutputPalette, A257thColourIsAnError) {
    IndexedImage Image = Stripes(256);
    EXPECT_EQ(Image.IndexOf(0x123456), -1);
    EXPECT_EQ(Image.Palette.size(), 256u);
}

// The resolution a file records reads back through another program's reader.
TEST(OutputResolution, BmpAndPngRecordIt) {
    const IndexedImage Image = Stripes(2);
    const Resolution At600 = Resolution::FromDpi(600, 300);
    EXPECT_EQ(At600, (Resolution{23622, 11811}));
    const std::string Bmp = EncodeBmp(Image, At600);
    EXPECT_EQ(FieldAt(Bmp, 38, 4, false), 23622u);
    EXPECT_EQ(FieldAt(Bmp, 42, 4, false), 11811u);
    const QImage FromPng = QImage::fromData(QByteArray::fromStdString(EncodePng(Image, At600)), "PNG");
    EXPECT_EQ(FromPng.dotsPerMeterX(), 23622);
    EXPECT_EQ(FromPng.dotsPerMeterY(), 11811);
    // Without one, BMP says 96 pixels per inch and PNG says nothing.
    EXPECT_EQ(FieldAt(EncodeBmp(Image), 38, 4, false), 3780u);
    EXPECT_EQ(EncodePng(Image).find("pHYs"), std::string::npos);
}

// The encoder other programs call with their own pixels: a palette when the colours
// allow, else 24 bits, the same picture either way.
TEST(OutputRgbBmp, PaletteWhenItFitsElseFullColour) {
    for (const int Colours : {2, 800}) {
        QImage Picture(40, 20, QImage::Format_RGB32);  // 800 pixels
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                Picture.setPixel(X, Y, Colours == 2 ? ((X + Y) % 2 ? qRgb(255, 238, 0) : qRgb(16, 32, 48))
                                                    : qRgb(X * 6, Y * 12, 99));
        const RgbPixels View{reinterpret_cast<const std::uint32_t*>(Picture.constBits()), Picture.width(),
                             Picture.height(), Picture.bytesPerLine()};
        const std::string Bmp = EncodeBmp(View, Resolution::FromDpi(72, 72));
        EXPECT_EQ(FieldAt(Bmp, 28, 2, false), Colours <= 256 ? 1u : 24u) << Colours;
        EXPECT_EQ(FieldAt(Bmp, 38, 4, false), 2835u);
        const QImage Read = QImage::fromData(QByteArray::fromStdString(Bmp), "BMP").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Read, Picture) << Colours;
    }
}

// The batch benchmark's picture (EAN-13, module 2, bars 100 pixels, its text) no larger
// than quorvel-cli made it when Qt drew it: 239 bytes of PNG, a one-bit BMP.
TEST(OutputSize, AsSmallAsBefore) {
    const Symbol Encoded = Encode({bcCodeEAN13, "4006381333931", 2.0, csNone, {}});
    DrawOptions Options;
    Options.BarHeight = 100;
    Options.Font.PixelSize = 12;
    const auto Draw100 = [&](Canvas& Surface) { Draw(Surface, Encoded, GeometryOf(Encoded, 2), Options); };
    const test::MadeFile Png = test::MakeFile(FileFormat::Png, Draw100);
    EXPECT_EQ(Png.Width, 210);
    EXPECT_EQ(Png.Height, 121);
    EXPECT_LE(Png.Bytes.size(), 239u);
    const test::MadeFile Bmp = test::MakeFile(FileFormat::Bmp, Draw100);
    EXPECT_EQ(Bmp.Bytes.size(), 54u + 2 * 4 + 28 * 121);
}

// Rectangles go into one path per colour when no two share a pixel (bars over the spaces
// below them, as a layout for paper stacks them); overlapping ones keep their order. The
// SVG shows the PNG's pixels either way.
TEST(OutputSvg, OnePathPerColourUnlessRectanglesOverlap) {
    struct Box {
        int Left, Top, Right, Bottom;
        TColor Color;
    };
    const std::vector<Box> Stacked{{0, 0, 1, 9, clBlack}, {0, 10, 1, 14, 0x00EEFF}, {2, 0, 3, 14, 0x00EEFF},
                                   {4, 0, 5, 9, clBlack}, {4, 10, 5, 14, 0x00EEFF}};
    const std::vector<Box> Overlapping{{0, 0, 5, 14, 0x00EEFF}, {2, 3, 3, 9, clBlack}};
    // A matrix paints its quiet zone in the background's colour first: that changes
    // nothing, and the modules over it still make one path. Painted after, it erases.
    const std::vector<Box> QuietZoneFirst{{0, 0, 5, 14, clWhite}, {1, 1, 2, 2, clBlack}, {3, 1, 4, 2, clBlack}, {1, 5, 4, 6, clBlack}};
    const std::vector<Box> BackgroundOver{{0, 0, 5, 14, clBlack}, {2, 3, 3, 9, clWhite}};
    for (const auto& Case : {std::pair{Stacked, 2}, {Overlapping, 2}, {QuietZoneFirst, 1}, {BackgroundOver, 2}}) {
        const std::vector<Box>& Boxes = Case.first;  // a plain name: clang captures no bindings
        const int Paths = Case.second;
        const auto DrawBoxes = [&](Canvas& Surface) {
            for (const Box& B : Boxes) Surface.FillRect({B.Left, B.Top, B.Right + 1, B.Bottom + 1}, B.Color);
        };
        const test::MadeFile Svg = test::MakeFile(FileFormat::Svg, DrawBoxes);
        std::size_t Count = 0;
        for (std::size_t At = 0; (At = Svg.Bytes.find("<path", At)) != std::string::npos; ++At) ++Count;
        EXPECT_EQ(Count, static_cast<std::size_t>(Paths)) << Svg.Bytes;
        EXPECT_EQ(test::ReadBack(FileFormat::Svg, Svg), test::ReadBack(FileFormat::Png, test::MakeFile(FileFormat::Png, DrawBoxes)));
    }
    // The overlapping boxes stay two paths in their own order: yellow first, then black.
    const test::MadeFile Svg = test::MakeFile(FileFormat::Svg, [&](Canvas& Surface) {
        for (const Box& B : Overlapping) Surface.FillRect({B.Left, B.Top, B.Right + 1, B.Bottom + 1}, B.Color);
    });
    EXPECT_LT(Svg.Bytes.find("#ffee00"), Svg.Bytes.find("#000000"));
}

class OutputZeroByte : public ::testing::TestWithParam<FileFormat> {};

// A text holding a zero byte is measured and drawn whole: the zero byte is a character
// of its own (the font's missing-glyph box, U+FFFD in SVG) and what follows it is drawn.
TEST_P(OutputZeroByte, KeepsWhatFollowsIt) {
    const FileFormat Format = GetParam();
    const std::string Text("A\0B", 3);
    TFontSpec Font;
    Font.PixelSize = 20;
    Font.Color = 0x0000FF;  // red
    TextFont& Measure = FontOf(RequestOf(Font, 96));
    const int Width = Measure.TextWidth(Text);
    EXPECT_EQ(Width, Measure.TextWidth("AxB"));
    const test::MadeFile File = test::MakeFile(Format, [&](Canvas& Surface) {
        Surface.SetFont(Font);
        Surface.SetBrush({clWhite, TBrushStyle::Clear});
        Surface.TextOut(0, 0, Text);
    });
    EXPECT_EQ(File.Width, Width + 20);
    if (Format == FileFormat::Svg) {
        EXPECT_NE(File.Bytes.find(">A\xEF\xBF\xBD" "B</text>"), std::string::npos);
        return;  // how a viewer draws U+FFFD is its own business
    }
    const QImage Picture = test::ReadBack(Format, File);
    ASSERT_FALSE(Picture.isNull());
    const QRect Ink = test::BoundsOf(Picture, qRgb(255, 0, 0));
    ASSERT_FALSE(Ink.isNull());
    // 'B' inks the last third of the box.
    EXPECT_GT(Ink.right(), 10 + Width * 2 / 3) << Ink.right();
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputZeroByte,
                         ::testing::Values(FileFormat::Png, FileFormat::Bmp, FileFormat::Svg, FileFormat::Pdf),
                         [](const auto& Info) { return std::string(NameOf(Info.param)); });

}  // namespace
}  // namespace quorvel
