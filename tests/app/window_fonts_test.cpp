// The symbol's font as the user sees it: the family the system draws for "Courier New",
// the font dialog opening on that font so that OK changes nothing, and one font giving
// one text size in the preview, the redraw picture and the saved file, whatever
// resolution the background picture states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "QtCanvas.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::DarkBox;
using test::Inspect;
using test::ModalAnswerer;
using test::SaveAs;

constexpr int FontRow = 11;

TEST(SymbolFont, CourierNewIsDrawnWithAMetricCompatibleMonospace) {
    QFont Asked(QStringLiteral("Courier New"));
    Asked.setPixelSize(100);
    const QFontInfo Drawn(Asked);
    EXPECT_TRUE(QFontDatabase::families().contains(Drawn.family())) << Drawn.family().toStdString();
    EXPECT_TRUE(Drawn.fixedPitch()) << Drawn.family().toStdString();
    // Courier New advances 0.6 em for every character; a metric-compatible face keeps the
    // symbol's text exactly as wide.
    const QFontMetricsF Metrics(Asked);
    for (const QString& Text : {QStringLiteral("M"), QStringLiteral("i"), QStringLiteral("0123456789")})
        EXPECT_NEAR(Metrics.horizontalAdvance(Text), 60.0 * Text.size(), 0.5) << Text.toStdString();
}

class WindowFontTest : public test::MainWindowTest {
protected:
    // A background that states Dpi in its header, as the one shipped beside the program
    // states 72.
    void WriteBackgroundAt(int Dpi) {
        QImage Picture(369, 153, QImage::Format_RGB32);
        Picture.fill(Qt::white);
        Picture.setDotsPerMeterX(std::lround(Dpi / 0.0254));
        Picture.setDotsPerMeterY(std::lround(Dpi / 0.0254));
        ASSERT_TRUE(Picture.save(Folder.filePath(QStringLiteral("Back.bmp")), "BMP"));
    }

    // Clicks the font row and answers the dialog with Answer.
    static void ChooseFont(TfrmMain& Window, std::function<void(QFontDialog&)> Answer) {
        ModalAnswerer Answerer({Inspect([&](QWidget* Dialog) {
            auto* Fonts = qobject_cast<QFontDialog*>(Dialog);
            ASSERT_NE(Fonts, nullptr);
            Answer(*Fonts);
        })});
        TValueSheet& Sheet = *Window.PropEdit;
        QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {},
                          Sheet.visualItemRect(Sheet.item(FontRow - 1, 1)).center());
        ASSERT_EQ(Answerer.Seen.size(), 1u);
    }
};

struct FontCase {
    const char* Name;  // the control's font, 12 pixels, regular
    friend void PrintTo(const FontCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FontDialogStart : public WindowFontTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontDialogStart, OpensOnTheFontAsDrawnAndOkChangesNothing) {
    auto Window = CreateWithBackground();
    Window->show();
    TFontSpec Before = Window->BarCode1->Font();
    ASSERT_EQ(Before.PixelSize, 12);
    Before.Name = GetParam().Name;
    Window->BarCode1->SetFont(Before);
    Window->btnDrawClick(Window->btnDraw);
    const QImage Preview = Window->BarCode1->grab().toImage();
    const QImage Picture = Window->imgDraw->Picture().copy();

    QFont Offered;
    ChooseFont(*Window, [&](QFontDialog& Fonts) {
        Offered = Fonts.currentFont();
        Fonts.accept();
    });
    const QFontInfo Drawn(ToQFont(Before));
    EXPECT_EQ(Offered.family(), Drawn.family());
    EXPECT_EQ(Offered.styleName(), Drawn.styleName());
    EXPECT_NEAR(Offered.pointSizeF(), 12 * 72.0 / Window->BarCode1->logicalDpiY(), 0.01);
    EXPECT_FALSE(Offered.bold() || Offered.italic());
    EXPECT_EQ(Window->BarCode1->Font(), Before);
    EXPECT_EQ(Window->BarCode1->grab().toImage(), Preview);
    EXPECT_EQ(Window->imgDraw->Picture(), Picture);
}

// Courier New is the window's own, not installed on Debian; DejaVu Sans Mono's first
// style in the dialog is not its regular one.
INSTANTIATE_TEST_SUITE_P(Cases, FontDialogStart,
                         ::testing::Values(FontCase{"Courier New"}, FontCase{"DejaVu Sans Mono"}));

// The height of the text's glyphs: the only dark pixels once the bars are light.
int TextHeight(const QImage& Picture, int Border) {
    return DarkBox(Picture, Picture.rect().adjusted(Border, Border, -Border, -Border)).height();
}

struct BackgroundCase {
    const char* Note;
    int Dpi;  // the background's stated resolution; 0: the background turned off
    friend void PrintTo(const BackgroundCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class TextSize : public WindowFontTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(TextSize, AChosenFontHasOneHeightInThePreviewThePictureAndTheSavedFile) {
    const BackgroundCase& Case = GetParam();
    WriteBackgroundAt(Case.Dpi > 0 ? Case.Dpi : 72);
    auto Window = Create();
    Window->show();
    if (Case.Dpi == 0) Window->DrawEdit->SetValue(QStringLiteral("背景"), QStringLiteral("False"));
    Window->PropEdit->SetValue(QStringLiteral("条码内容"), QStringLiteral("HEJ"));
    ASSERT_EQ(Window->BarCode1->BarCode(), QStringLiteral("HEJ"));
    Window->BarCode1->SetColorBar(0x00E000);  // green bars: light for Dark()

    ChooseFont(*Window, [](QFontDialog& Fonts) {
        QFont Chosen(QStringLiteral("DejaVu Sans Mono"));
        Chosen.setPointSize(20);
        Fonts.setCurrentFont(Chosen);
        Fonts.accept();
    });
    ASSERT_EQ(Window->BarCode1->Font().Size, 20);
    ASSERT_EQ(Window->BarCode1->Font().PixelSize, 0);

    // The preview inside its bevels, the picture inside its outline.
    const int InPreview = TextHeight(Window->BarCode1->grab().toImage(), 4);
    const int InPicture = TextHeight(Window->imgDraw->Picture(), 2);
    // 20 points on the screen: capitals about two thirds of 27 pixels at 96 dpi; at 72 dpi
    // they would be a quarter lower.
    const double Pixels = 20 * Window->imgDraw->logicalDpiY() / 72.0;
    EXPECT_GT(InPreview, Pixels / 2);
    EXPECT_EQ(InPicture, InPreview);

    ModalAnswerer Answerer({SaveAs(Folder.filePath(QStringLiteral("saved")))});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    const QImage Saved(Folder.filePath(QStringLiteral("saved.bmp")));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(TextHeight(Saved, 2), InPicture);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSize,
                         ::testing::Values(BackgroundCase{"background stating 72 dpi", 72},
                                           BackgroundCase{"background stating 300 dpi", 300},
                                           BackgroundCase{"no background", 0}));

quint32 LittleEndian(const QByteArray& Bytes, int At) {
    quint32 Value = 0;
    for (int I = 3; I >= 0; --I) Value = (Value << 8) | static_cast<quint8>(Bytes[At + I]);
    return Value;
}

TEST_F(WindowFontTest, ASavedPictureStatesTheScreensResolution) {
    WriteBackgroundAt(72);
    auto Window = Create();
    ModalAnswerer Answerer({SaveAs(Folder.filePath(QStringLiteral("saved")))});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    QFile Saved(Folder.filePath(QStringLiteral("saved.bmp")));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    const QByteArray Header = Saved.read(54);
    ASSERT_EQ(Header.size(), 54);
    // BITMAPINFOHEADER: horizontal and vertical pixels per metre at bytes 38 and 42.
    const auto PerMetre = [](int Dpi) { return static_cast<quint32>(std::lround(Dpi / 0.0254)); };
    EXPECT_EQ(LittleEndian(Header, 38), PerMetre(Window->imgDraw->logicalDpiX()));
    EXPECT_EQ(LittleEndian(Header, 42), PerMetre(Window->imgDraw->logicalDpiY()));
    EXPECT_NE(LittleEndian(Header, 38), 2835u) << "72 dpi";
}

}  // namespace
}  // namespace quorvel
