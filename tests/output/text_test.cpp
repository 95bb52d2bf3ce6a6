// Text on the raster surface against the window's drawing surface (Qt) for the default
// font: the same measures, the same bars, and the characters' ink within one pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <ostream>

#include "Decode.h"
#include "Fonts.h"
#include "GuiApplication.h"
#include "OutputPicture.h"
#include "QtCanvas.h"
#include "RasterCanvas.h"
#include "Symbol.h"

namespace quorvel {
namespace {

constexpr QRgb Ink = 0xFFFF0000;     // the characters: red
constexpr QRgb Box = 0xFF0000FF;     // the text box: blue
constexpr QRgb Bars = 0xFF000000;    // black
constexpr int Side = 420;

struct WindowCase {
    TFontSpec Font;
    int Angle;
    friend void PrintTo(const WindowCase& Case, std::ostream* Out) {
        *Out << Case.Font.Name << ' ' << (Case.Font.PixelSize ? Case.Font.PixelSize : Case.Font.Size)
             << (Case.Font.PixelSize ? " px" : " pt") << " at " << Case.Angle;
    }
};

TFontSpec DefaultFont(int PixelSize) {
    TFontSpec Font;  // Courier New, as the window starts
    Font.PixelSize = PixelSize;
    Font.Color = 0x0000FF;
    return Font;
}

// The same symbol drawn by the window's surface on a Qt image and by the raster surface
// on a palette picture, both read as RGB.
std::pair<QImage, QImage> BothPictures(const WindowCase& Case) {
    const Symbol Encoded = Encode({bcCodeEAN13, "400638133393", 2.0, csNone, {}});
    const Geometry Dots = GeometryOf(Encoded, 2);
    DrawOptions Options;
    Options.X = Options.Y = 100;
    Options.BarHeight = 60;
    Options.Font = Case.Font;
    Options.TextColor = 0xFF0000;  // the box blue
    Options.Angle = Case.Angle;

    test::EnsureGuiApplication();
    QImage Window(Side, Side, QImage::Format_RGB32);
    Window.fill(Qt::white);
    {
        QPainter Painter(&Window);
        QtCanvas Surface(Painter);
        Draw(Surface, Encoded, Dots, Options);
    }
    IndexedImage Image(Side, Side, clWhite);
    RasterCanvas Surface(Image);
    Draw(Surface, Encoded, Dots, Options);
    QImage Ours(Side, Side, QImage::Format_RGB32);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X) {
            const TColor C = Image.Palette[Image.Row(Y)[X]];
            Ours.setPixel(X, Y, qRgb(C & 0xFF, C >> 8 & 0xFF, C >> 16 & 0xFF));
        }
    return {Window, Ours};
}

class TextAgainstWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TextAgainstWindow, SameBarsSameBoxInkWithinOnePixel) {
    const auto [Window, Ours] = BothPictures(GetParam());
    // Right angles: bars on the same pixels, and the text box too.
    EXPECT_EQ(test::BoundsOf(Ours, Bars), test::BoundsOf(Window, Bars));
    const QRect WindowBox = test::BoundsOf(Window, Box) | test::BoundsOf(Window, Ink);
    const QRect OurBox = test::BoundsOf(Ours, Box) | test::BoundsOf(Ours, Ink);
    EXPECT_EQ(OurBox, WindowBox);
    const QRect WindowInk = test::BoundsOf(Window, Ink), OurInk = test::BoundsOf(Ours, Ink);
    ASSERT_FALSE(WindowInk.isNull());
    ASSERT_FALSE(OurInk.isNull());
    EXPECT_LE(std::abs(OurInk.left() - WindowInk.left()), 1) << "window " << WindowInk.left() << ", ours " << OurInk.left();
    EXPECT_LE(std::abs(OurInk.top() - WindowInk.top()), 1) << "window " << WindowInk.top() << ", ours " << OurInk.top();
    EXPECT_LE(std::abs(OurInk.right() - WindowInk.right()), 1) << "window " << WindowInk.right() << ", ours " << OurInk.right();
    EXPECT_LE(std::abs(OurInk.bottom() - WindowInk.bottom()), 1)
        << "window " << WindowInk.bottom() << ", ours " << OurInk.bottom();
}

std::vector<WindowCase> WindowCases() {
    std::vector<WindowCase> Cases;
    TFontSpec Points;  // the window's own default: 9 points, 12 pixels on a 96 dpi image
    Points.Color = 0x0000FF;
    for (const int Angle : {0, 90, 180, 270}) {
        Cases.push_back({DefaultFont(12), Angle});  // quorvel-cli's default
        Cases.push_back({Points, Angle});
    }
    Cases.push_back({DefaultFont(7), 0});
    Cases.push_back({DefaultFont(23), 0});
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(DefaultFont, TextAgainstWindow, ::testing::ValuesIn(WindowCases()));

// Upright, the default font's glyphs are hinted for monochrome as the window draws them:
// every pixel of the text the same.
TEST(TextAgainstWindow, UprightDefaultFontIsPixelForPixel) {
    const auto [Window, Ours] = BothPictures({DefaultFont(12), 0});
    EXPECT_EQ(Ours, Window);
}

// The measures the renderer lays the text out by, for the default font in every size a
// symbol commonly takes.
TEST(TextAgainstWindow, MeasuresAsTheWindowDoes) {
    test::EnsureGuiApplication();
    QImage Image(1, 1, QImage::Format_RGB32);
    QPainter Painter(&Image);
    QtCanvas Window(Painter);
    for (int Size = 6; Size <= 40; ++Size) {
        const TFontSpec Font = DefaultFont(Size);
        Window.SetFont(Font);
        TextFont& Ours = FontOf(RequestOf(Font, 96));
        for (const std::string& Text : {std::string("0"), std::string("400638133393"), std::string("HELLO-123 "),
                                        std::string("Code39 A<&B"), std::string("A\0B", 3)}) {
            EXPECT_EQ(Ours.TextWidth(Text), Window.TextWidth(Text)) << Size << " px: " << Text;
            EXPECT_EQ(Ours.Height(), Window.TextHeight(Text)) << Size << " px";
        }
    }
}

}  // namespace
}  // namespace quorvel
