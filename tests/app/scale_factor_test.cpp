// The window on a screen of two device pixels per pixel (QT_SCALE_FACTOR=2, as ctest's
// app_tests_at_scale_factor_2 runs these; at a ratio of 1 they are skipped): the window
// and its frame fit the screen, and the redraw picture is drawn at the screen's pixels,
// not enlarged from the bitmap that is saved and copied.
#include <gtest/gtest.h>

#include <QScreen>

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

constexpr int DataRow = 2;

class AtScaleFactorTwo : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = CreateWithBackground();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        if (Window->devicePixelRatioF() != 2)
            GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2 (ctest -R app_tests_at_scale_factor_2)";
    }

    std::unique_ptr<TfrmMain> Window;
};

// Aligned blocks of 2 x 2 pixels whose pixels are not all dark or all light: none in a
// bitmap enlarged twice, many along the edges of a drawing made at twice the pixels.
int MixedBlocks(const QImage& Picture) {
    int Mixed = 0;
    for (int Y = 0; Y + 1 < Picture.height(); Y += 2)
        for (int X = 0; X + 1 < Picture.width(); X += 2) {
            const int DarkPixels = test::Dark(Picture, X, Y) + test::Dark(Picture, X + 1, Y) +
                                   test::Dark(Picture, X, Y + 1) + test::Dark(Picture, X + 1, Y + 1);
            if (DarkPixels != 0 && DarkPixels != 4) ++Mixed;
        }
    return Mixed;
}

TEST_F(AtScaleFactorTwo, TheRedrawPictureIsDrawnAtTheScreensPixels) {
    test::ModalAnswerer Answerer;
    ASSERT_NE(test::PasteIntoRow(*Window, DataRow, QStringLiteral("SHARP")), nullptr);
    Window->DrawEdit->SetValue(QStringLiteral("斜度"), QStringLiteral("30"));
    ASSERT_TRUE(Answerer.Seen.empty());

    // What is saved and copied: the bitmap of the described size.
    const QImage& Saved = Window->imgDraw->Picture();
    EXPECT_EQ(Saved.size(), QSize(369, 153));
    EXPECT_EQ(Saved.devicePixelRatio(), 1);
    ASSERT_EQ(MixedBlocks(Saved.scaled(Saved.size() * 2)), 0) << "the measure itself";

    // What the screen shows: the same drawing at twice the pixels.
    const QImage Shown = Window->imgDraw->Shown().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Shown.devicePixelRatio(), 2);
    ASSERT_EQ(Shown.size(), Saved.size() * 2);
    EXPECT_GT(MixedBlocks(Shown), 100) << "a bitmap enlarged";
    const QRect Inside = Saved.rect().adjusted(1, 1, -1, -1);
    const QRect Symbol = test::DarkBox(Saved, Inside);
    const QRect SharpSymbol = test::DarkBox(Shown, QRect(Inside.topLeft() * 2, Inside.size() * 2));
    ASSERT_FALSE(Symbol.isEmpty());
    for (const auto& [Edge, Sharp] : {std::pair{Symbol.left(), SharpSymbol.left() / 2},
                                      {Symbol.top(), SharpSymbol.top() / 2},
                                      {Symbol.right(), SharpSymbol.right() / 2},
                                      {Symbol.bottom(), SharpSymbol.bottom() / 2}})
        EXPECT_LE(std::abs(Edge - Sharp), 2) << Edge << " against " << Sharp;

    // The widget paints that picture, pixel for pixel.
    const QImage Painted = Window->imgDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Painted.size(), Shown.size());
    EXPECT_EQ(Painted, Shown);

    // A change of the bitmap other than a redraw (a background read anew) shows as it is.
    Window->imgDraw->Picture().fill(Qt::white);
    EXPECT_EQ(&Window->imgDraw->Shown(), &Window->imgDraw->Picture());
}

TEST_F(AtScaleFactorTwo, TheWindowAndItsFrameFitTheScreen) {
    const QRect Screen = Window->screen()->availableGeometry();
    ASSERT_TRUE(Screen.width() < 774 || Screen.height() < 501) << "the test needs a screen smaller than the window";
    EXPECT_TRUE(Screen.contains(Window->frameGeometry()))
        << Window->frameGeometry().width() << "x" << Window->frameGeometry().height() << " on " << Screen.width() << "x"
        << Screen.height();
    const QSize Frame = Window->frameGeometry().size() - Window->geometry().size();
    EXPECT_EQ(Window->minimumSize(), QSize(774, 501).boundedTo(Screen.size() - Frame));
    // Made as small as it goes, it still fits.
    Window->resize(100, 100);
    EXPECT_TRUE(Screen.size().expandedTo(Window->frameGeometry().size()) == Screen.size());
    EXPECT_TRUE(Window->BarCode1->isVisible());
}

}  // namespace
}  // namespace quorvel
