// The panel base class: frame sizes, the classic bevel and border colours, the caption, and
// when the image is painted. Pixels are read from the panel's own image.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtCanvas.h"
#include "TPanel.h"

namespace quorvel {
namespace {

// Goes through FromQColor so that a pixel can be compared directly with the TColor constants. X
// and Y must lie inside the image, which is why the tests check its size before reading pixels at
// fixed places.
TColor ColorAt(const QImage& Image, int X, int Y) { return FromQColor(QColor(Image.pixel(X, Y))); }

struct FrameSizeCase {
    int BorderWidth;
    TBevelCut BevelInner;
    TBevelCut BevelOuter;
    int BevelWidth;
    TBorderStyle BorderStyle;
    bool Ctl3D;
    // Expected inner border: the border width plus one bevel width for each bevel that is not
    // bvNone. For the preview's frame that is 5 + 1 + 1 = 7; for the space bevel 2 + 3 = 5.
    int B;
    // Expected border allowance, both sides together: 4 for a single border with Ctl3D (two pixels
    // a side), 2 without it (one pixel a side), 0 for bsNone.
    int F;
};

TEST(PanelFrame, InnerBorderAndBorderAllowance) {
    const std::vector<FrameSizeCase> Cases{
        {0, bvNone, bvNone, 1, bsNone, true, 0, 0},
        {0, bvNone, bvRaised, 1, bsNone, true, 1, 0},          // a plain panel
        {5, bvLowered, bvRaised, 1, bsSingle, true, 7, 4},     // the preview's frame
        {2, bvSpace, bvNone, 3, bsSingle, false, 5, 2},        // a space counts like a bevel
        {0, bvLowered, bvLowered, 4, bsSingle, true, 8, 4},
    };
    for (const FrameSizeCase& C : Cases) {
        SCOPED_TRACE("border " + std::to_string(C.BorderWidth) + ", bevel width " +
                     std::to_string(C.BevelWidth));
        EXPECT_EQ(InnerBorder(C.BorderWidth, C.BevelInner, C.BevelOuter, C.BevelWidth), C.B);
        EXPECT_EQ(BorderAllowance(C.BorderStyle, C.Ctl3D), C.F);

        // The same settings, now given through the setters: the panel's methods have to agree with
        // the free functions of the same name.
        TPanel Panel;
        Panel.SetBorderWidth(C.BorderWidth);
        Panel.SetBevelInner(C.BevelInner);
        Panel.SetBevelOuter(C.BevelOuter);
        Panel.SetBevelWidth(C.BevelWidth);
        Panel.SetBorderStyle(C.BorderStyle);
        Panel.SetCtl3D(C.Ctl3D);
        EXPECT_EQ(Panel.InnerBorder(), C.B);
        EXPECT_EQ(Panel.BorderAllowance(), C.F);
    }
}

struct PixelCase {
    const char* Name;
    // Changes the settings that differ from a new panel's; an empty function tests the defaults.
    std::function<void(TPanel&)> Setup;
    std::vector<std::pair<QPoint, TColor>> Pixels;
    // Names the case in a failure message; googletest finds this friend by argument-dependent
    // lookup.
    friend void PrintTo(const PixelCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class PanelPixels : public ::testing::TestWithParam<PixelCase> {};

// A 30 x 20 panel: columns 0-29, rows 0-19.
TEST_P(PanelPixels, PaintsTheClassicFrame) {
    const PixelCase& Case = GetParam();
    TPanel Panel;
    Panel.resize(30, 20);
    // Setup has to come before Paint, because a setter leaves the image as it was until the next
    // paint.
    Case.Setup(Panel);
    Panel.Paint();
    // Fatal on purpose: with another size the pixel positions below would mean something else or
    // fall outside the image.
    ASSERT_EQ(Panel.Image().size(), QSize(30, 20));
    for (const auto& [Point, Color] : Case.Pixels) {
        SCOPED_TRACE("pixel " + std::to_string(Point.x()) + "," + std::to_string(Point.y()));
        EXPECT_EQ(ColorAt(Panel.Image(), Point.x(), Point.y()), Color);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PanelPixels,
    ::testing::Values(
        // Lit from the top left: the far corners belong to the dark edges.
        PixelCase{"plain raised panel", [](TPanel&) {},
                  {{{0, 0}, clBtnHighlight}, {{28, 0}, clBtnHighlight}, {{29, 0}, clBtnShadow},
                   {{0, 18}, clBtnHighlight}, {{0, 19}, clBtnShadow}, {{29, 19}, clBtnShadow},
                   {{1, 1}, clBtnFace}, {{28, 18}, clBtnFace}}},
        PixelCase{"lowered outer bevel, two wide",
                  [](TPanel& P) {
                      P.SetBevelOuter(bvLowered);
                      P.SetBevelWidth(2);
                  },
                  {{{0, 0}, clBtnShadow}, {{1, 1}, clBtnShadow}, {{29, 19}, clBtnHighlight},
                   {{28, 18}, clBtnHighlight}, {{2, 2}, clBtnFace}}},
        PixelCase{"sunken window border",
                  [](TPanel& P) {
                      // A new panel has a raised outer bevel one pixel wide. It is switched off so
                      // that the window border lies directly against the panel's face: two rings
                      // with Ctl3D, so the face starts at 2,2 and ends at 27,17.
                      P.SetBevelOuter(bvNone);
                      P.SetBorderStyle(bsSingle);
                  },
                  {{{0, 0}, clBtnShadow}, {{1, 1}, cl3DDkShadow}, {{29, 19}, clBtnHighlight},
                   {{28, 18}, cl3DLight}, {{2, 2}, clBtnFace}, {{27, 17}, clBtnFace}}},
        PixelCase{"flat window border",
                  [](TPanel& P) {
                      P.SetBevelOuter(bvNone);
                      P.SetBorderStyle(bsSingle);
                      P.SetCtl3D(false);
                  },
                  {{{0, 0}, clWindowFrame}, {{29, 19}, clWindowFrame}, {{1, 1}, clBtnFace}}},
        // Outer bevel at 0, border band 1-2, inner bevel at 3.
        PixelCase{"raised outer, border 2, lowered inner",
                  [](TPanel& P) {
                      P.SetBorderWidth(2);
                      P.SetBevelInner(bvLowered);
                      // A colour unlike any bevel edge, so that the border band and the inside can
                      // be told from the bevels. On the far side the band is columns 27-28 and the
                      // inner bevel column 26.
                      P.SetColor(0x0000FF);
                  },
                  {{{0, 0}, clBtnHighlight}, {{1, 1}, 0x0000FF}, {{2, 2}, 0x0000FF},
                   {{3, 3}, clBtnShadow}, {{26, 16}, clBtnHighlight}, {{4, 4}, 0x0000FF},
                   {{27, 17}, 0x0000FF}}},
        PixelCase{"space bevel leaves a band of the panel colour",
                  [](TPanel& P) {
                      P.SetBevelOuter(bvSpace);
                      // The width holds for both bevels: the space takes columns 0-2, the raised
                      // inner bevel 3-5, and the face starts again at 6. Counted from the right,
                      // the inner bevel's outermost column is 29 - 3 = 26.
                      P.SetBevelWidth(3);
                      P.SetBevelInner(bvRaised);
                  },
                  {{{0, 0}, clBtnFace}, {{2, 2}, clBtnFace}, {{3, 3}, clBtnHighlight},
                   {{26, 16}, clBtnShadow}, {{6, 6}, clBtnFace}}},
        PixelCase{"bevel wider than the panel",
                  [](TPanel& P) { P.SetBevelWidth(1000000); },
                  {{{0, 0}, clBtnHighlight}, {{29, 19}, clBtnShadow}, {{9, 9}, clBtnHighlight}}}));

TEST(PanelCaption, FollowsTheAlignment) {
    struct Case {
        TAlignment Alignment;
        int MinLeft;   // the caption's first inked column is at least this
        int MaxRight;  // and its last at most this
    };
    // A 150-pixel panel: left third 0-49, right third 100-149.
    for (const Case& C : {Case{taLeftJustify, 0, 49}, Case{taRightJustify, 100, 149},
                          Case{taCenter, 50, 99}}) {
        SCOPED_TRACE(int(C.Alignment));
        TPanel Panel;
        Panel.resize(150, 30);
        // Without a bevel, each pixel that is not clBtnFace belongs to the caption; bevel edges
        // would be counted as ink below.
        Panel.SetBevelOuter(bvNone);
        // A size in pixels keeps the caption's width independent of the screen's resolution, so
        // that it fits into a third of the panel.
        Panel.SetFont(TFontSpec{.Name = "DejaVu Sans", .PixelSize = 14});
        Panel.SetCaption(QStringLiteral("MM"));
        Panel.SetAlignment(C.Alignment);
        Panel.Paint();
        // Start values beyond both ends. If nothing is drawn, Right stays -1 and the assertion
        // below stops the test; Left at 150 and Right at -1 would otherwise satisfy both bounds.
        int Left = 150, Right = -1;
        for (int Y = 0; Y < 30; ++Y)
            for (int X = 0; X < 150; ++X)
                if (ColorAt(Panel.Image(), X, Y) != clBtnFace) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                }
        ASSERT_GE(Right, 0) << "no caption drawn";
        EXPECT_GE(Left, C.MinLeft);
        EXPECT_LE(Right, C.MaxRight);
    }
}

TEST(PanelImage, SettingsRepaintOnTheNextPaintEvent) {
    // grab() runs the paint event the way the window system would.
    TPanel Panel;
    Panel.resize(40, 30);
    EXPECT_TRUE(Panel.Image().isNull()) << "created without painting";
    // The first paint event creates the image, which was null until now.
    Panel.grab();
    EXPECT_EQ(ColorAt(Panel.Image(), 20, 15), clBtnFace);

    Panel.SetColor(0x00FF00);
    EXPECT_EQ(ColorAt(Panel.Image(), 20, 15), clBtnFace) << "a panel setting paints later";
    // Grabbed once more for two checks: the panel's own image has the new colour, and the widget
    // shows that same image.
    const QImage Shown = Panel.grab().toImage();
    EXPECT_EQ(ColorAt(Panel.Image(), 20, 15), 0x00FF00u);
    EXPECT_EQ(ColorAt(Shown, 20, 15), 0x00FF00u) << "the paint event shows the image";

    Panel.resize(60, 35);
    // The image takes the new size with this paint.
    Panel.grab();
    EXPECT_EQ(Panel.Image().size(), QSize(60, 35));
}

TEST(PanelImage, NoSizeStillPaints) {
    TPanel Panel;
    Panel.resize(0, 0);
    Panel.Paint();
    // An image of 0 x 0 is a null QImage, which no QPainter can draw on, so the expected picture
    // is one pixel.
    EXPECT_EQ(Panel.Image().size(), QSize(1, 1));
}

TEST(PanelImage, APanelTooLargeForItsPictureIsAnErrorAndTheNextSizePaints) {
    TPanel Panel;
    // 16777215 x 41 is 687865815 pixels, about 656 MB even at one byte a pixel and so far beyond
    // the limit of 128 MB.
    Panel.resize(16777215, 41);  // the widest a widget gets
    // Caught by hand instead of with EXPECT_THROW, because the message is compared too.
    try {
        Panel.Paint();
        FAIL() << "painted a picture of 16777215 x 41 pixels";
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "控件图片为 16777215 × 41 像素，超出了 128 MB 的上限");
    }
    // The failed paint leaves no partial image behind, and the panel stays usable: a smaller size
    // paints normally.
    EXPECT_TRUE(Panel.Image().isNull());
    Panel.resize(50, 41);
    Panel.Paint();
    EXPECT_EQ(Panel.Image().size(), QSize(50, 41));
    EXPECT_EQ(ColorAt(Panel.Image(), 25, 20), clBtnFace);
}

}  // namespace
}  // namespace quorvel
