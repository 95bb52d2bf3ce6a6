// The window's types after the classic ones (Code 128, GS1-128, ITF-14), driven like a user:
// their data is checked as quorvel-cli checks it, a refusal says why in the error box and
// in the status bar and leaves the symbol as it was, text goes in Latin-1, and ITF-14 has
// its bearer bars. The preview's menu copies a quorvel-cli command, which is run here and
// draws the picture that the window draws.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "Decode.h"
#include "ErrorBox.h"
#include "KeyStatusBar.h"
#include "MatrixCodes.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "PrintWatch.h"
#include "RunProgram.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::Dark;
using test::DarkBox;
using test::ModalAnswerer;
using test::PasteIntoRow;
using test::Press;

// Grid rows of the property sheet used below.
constexpr int TypeRow = 1, DataRow = 2, BarHeightRow = 3, ModulRow = 7, RatioRow = 8, TextShowRow = 9, OrientationRow = 13;

const QString NumericMessage = QStringLiteral("条码必须是数字！");

class CheckedTypeTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = CreateWithBackground();
        Window->show();
    }

    // Type and data as a user enters them, with no box on the way.
    void Enter(const char* Type, const QString& Data) {
        ModalAnswerer Answerer;
        ASSERT_NE(PasteIntoRow(*Window, TypeRow, QString::fromLatin1(Type)), nullptr);
        ASSERT_NE(PasteIntoRow(*Window, DataRow, Data), nullptr);
        ASSERT_TRUE(Answerer.Seen.empty()) << Answerer.Seen.front().Text.toStdString();
    }

    QString Panel() const { return Window->dxstsbr1->Text(); }

    std::unique_ptr<TfrmMain> Window;
};

struct RefusalCase {
    const char* Type;
    const char* Accepted;  // data the type takes
    const char* Refused;   // then pasted over it
    const char* Reason;    // after the data in the box, alone in the status bar
    const char* Source;
    friend void PrintTo(const RefusalCase& Case, std::ostream* Out) { *Out << Case.Type << " " << Case.Refused; }
};

class Refusals : public CheckedTypeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, SayWhyInTheBoxAndTheStatusBarAndLeaveTheSymbolAsItWas) {
    const RefusalCase& Case = GetParam();
    const QString Accepted = QString::fromUtf8(Case.Accepted);
    const QString Refused = QString::fromUtf8(Case.Refused);
    const QString Reason = QString::fromUtf8(Case.Reason);
    Enter(Case.Type, Accepted);
    const QImage Preview = Window->BarCode1->Image().copy();
    const QImage Redraw = Window->imgDraw->Picture().copy();

    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    ASSERT_NE(PasteIntoRow(*Window, DataRow, Refused), nullptr);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, ErrorBoxText(Refused + QStringLiteral(": ") + Reason)) << Case.Source;
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Panel(), Reason);
    EXPECT_EQ(Window->BarCode1->BarCode(), Accepted);
    EXPECT_EQ(Window->BarCode1->Image(), Preview) << "the symbol stays as it was";
    EXPECT_EQ(Window->imgDraw->Picture(), Redraw);

    // The data put right again: the symbol it was, and nothing wrong in the status bar.
    ASSERT_NE(PasteIntoRow(*Window, DataRow, Accepted), nullptr);
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Panel(), QString());
    EXPECT_EQ(Window->BarCode1->Image(), Preview);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"bcCodeGS1_128", "(01)09501101530003", "(01)09501101530004", "校验位错误：是 4，应为 3",
                    "GS1 General Specifications' example GTIN with its last digit changed; quorvel-cli says the same"},
        RefusalCase{"bcCodeGS1_128", "(01)09501101530003", "(01)09501101530003(17)250231", "(17)250231：日期无效",
                    "31 February; quorvel-cli names the element"},
        RefusalCase{"bcCode128", "Größe 10", "价格10", "Code 128 不能编码 '价'（第 1 位）",
                    "no Latin-1 form; quorvel-cli refuses the same byte"},
        RefusalCase{"bcCodeITF14", "1234567890123", "12345678901234", "校验位错误：是 4，应为 1",
                    "modulo 10 of 1234567890123 is 1"},
        RefusalCase{"bcCodeITF14", "1234567890123", "1234567890A23", "ITF-14 只能是数字，不能是 'A'（第 11 位）",
                    "a letter in digits-only data"}));

TEST_F(CheckedTypeTest, EveryKeystrokeOfAGs1ElementSaysWhatIsWrongWithIt) {
    const QString Valid = QStringLiteral("(01)09501101530003");
    Enter("bcCodeGS1_128", Valid);
    ModalAnswerer Answerer;  // every box closed as it comes
    QLineEdit* Edit = test::EditorLine(*Window);
    ASSERT_NE(Edit, nullptr);
    Edit->end(false);
    QTest::keyClicks(Edit, QStringLiteral("(10)A"));

    // "(", "(1", "(10" and "(10)" are refused one after the other; "(10)A" is a batch number.
    ASSERT_EQ(Answerer.Seen.size(), 4u);
    const QStringList Typed{Valid + "(", Valid + "(1", Valid + "(10", Valid + "(10)"};
    for (std::size_t I = 0; I < Answerer.Seen.size(); ++I) {
        const QString& Text = Answerer.Seen[I].Text;
        EXPECT_TRUE(Text.startsWith(Typed[static_cast<int>(I)] + QStringLiteral(": "))) << Text.toStdString();
        EXPECT_FALSE(Text.contains(NumericMessage)) << Text.toStdString();
    }
    EXPECT_EQ(Answerer.Seen[3].Text, ErrorBoxText(Typed[3] + QStringLiteral(": (10)：数据过短")));
    EXPECT_EQ(Window->BarCode1->BarCode(), Valid + QStringLiteral("(10)A"));
    EXPECT_EQ(Panel(), QString());
}

TEST_F(CheckedTypeTest, ChineseTextInCode128IsRefusedAndLatin1TextIsDrawnAsLatin1) {
    Enter("bcCode128", QStringLiteral("Größe 10"));
    // Read back as ISO 8859-1 by a decoder: the text, not its UTF-8 bytes.
    QImage Grey = Window->imgDraw->Picture().convertToFormat(QImage::Format_Grayscale8);
    const test::Decoded Read = test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                                                     static_cast<int>(Grey.bytesPerLine()));
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "Größe 10");

    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    PasteIntoRow(*Window, DataRow, QStringLiteral("价格10"));
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_FALSE(Answerer.Seen[0].Text.contains(NumericMessage));
    EXPECT_EQ(Window->BarCode1->BarCode(), QStringLiteral("Größe 10"));
}

// ---------------------------------------------------------------------------------------
// The status bar's text panel

TEST_F(CheckedTypeTest, ThePanelNamesARefusalAndClearClearsIt) {
    Enter("bcCodeEAN13", QStringLiteral("12"));
    EXPECT_EQ(Panel(), QStringLiteral("EAN-13 需要 13 位数字"));
    ModalAnswerer Answerer;
    QLineEdit* Edit = test::EditorLine(*Window);
    ASSERT_NE(Edit, nullptr);
    Edit->end(false);
    QTest::keyClick(Edit, Qt::Key_A);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, ErrorBoxText(QStringLiteral("12a: ") + NumericMessage));
    EXPECT_EQ(Panel(), QStringLiteral("EAN-13 只能是数字，不能是 'a'（第 3 位）"));

    QTest::mouseClick(Window->btn_clear, Qt::LeftButton);
    EXPECT_EQ(Window->BarCode1->BarCode(), QString());
    EXPECT_EQ(Panel(), QString());
}

TEST_F(CheckedTypeTest, PrintNewsShowsUntilTheNextChangeBringsTheFindingBack) {
    Enter("bcCode39", QStringLiteral("Hello"));
    const QString Finding = QStringLiteral("Code 39 不能编码 'e'（第 2 位）");
    EXPECT_EQ(Panel(), Finding);
    // What the print system says of a job, as it arrives from the watch's thread.
    const TJobNews Printed{TJobNews::Printed, 7, QStringLiteral("PDF"), {}};
    Window->PrintWatch->OnNews(Printed);
    EXPECT_EQ(Panel(), JobNewsText(Printed));

    ModalAnswerer Answerer;
    PasteIntoRow(*Window, ModulRow, QStringLiteral("2"));
    EXPECT_EQ(Panel(), Finding) << "the data is still wrong";

    // With the data right, news stays until something is wrong again.
    PasteIntoRow(*Window, DataRow, QStringLiteral("HELLO"));
    EXPECT_EQ(Panel(), QString());
    Window->PrintWatch->OnNews(Printed);
    PasteIntoRow(*Window, ModulRow, QStringLiteral("3"));
    EXPECT_EQ(Panel(), JobNewsText(Printed));
    EXPECT_TRUE(Answerer.Seen.empty());
}

// ---------------------------------------------------------------------------------------
// ITF-14's bearer bars

TEST_F(CheckedTypeTest, Itf14HasItsBearerFrameInThePreviewAndTheSavedPicture) {
    Enter("bcCodeITF14", QStringLiteral("1234567890123"));
    const QString Saved = Folder.filePath(QStringLiteral("itf"));
    ModalAnswerer Answerer({test::SaveAs(Saved)});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    const QImage Picture(Saved + QStringLiteral(".bmp"));
    ASSERT_FALSE(Picture.isNull());

    // The frame, 5 modules of 1 pixel, starts at the redraw place (10, 10) and holds the
    // quiet zones, 10 modules on either side of the bars.
    const QRect Frame = DarkBox(Picture, Picture.rect());
    ASSERT_EQ(Frame.topLeft(), QPoint(10, 10));
    constexpr int Thickness = 5, Quiet = 10;
    // The text stands below the frame; the frame's bottom is the last row dark all along.
    const auto DarkRow = [&](int Y) {
        for (int X = Frame.left(); X <= Frame.right(); ++X)
            if (!Dark(Picture, X, Y)) return false;
        return true;
    };
    int Bottom = Frame.bottom();
    while (Bottom > Frame.top() && !DarkRow(Bottom)) --Bottom;
    EXPECT_GT(Frame.bottom(), Bottom) << "the text below the frame";
    for (int X = Frame.left(); X <= Frame.right(); ++X)
        for (int Y : {Frame.top(), Frame.top() + Thickness - 1, Bottom, Bottom - Thickness + 1})
            ASSERT_TRUE(Dark(Picture, X, Y)) << X << "," << Y;
    for (int Y = Frame.top(); Y <= Bottom; ++Y)
        for (int X : {Frame.left(), Frame.left() + Thickness - 1, Frame.right(), Frame.right() - Thickness + 1})
            ASSERT_TRUE(Dark(Picture, X, Y)) << X << "," << Y;
    EXPECT_EQ(DarkBox(Picture, QRect(Frame.left() + Thickness, Frame.top() + Thickness, Quiet, Bottom - Frame.top() -
                                     2 * Thickness + 1)),
              QRect())
        << "the left quiet zone";
    // Read between the bearers by a real decoder: the 14 digits with the check digit added.
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    const test::Decoded Read = test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                                                     static_cast<int>(Grey.bytesPerLine()));
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "12345678901231");

    // The preview has the frame too: its top bearer runs the symbol's width.
    const QImage Preview = Window->BarCode1->Image();
    const QRect Shown = DarkBox(Preview, Window->BarCode1->ClientRect().adjusted(3, 3, -3, -3));
    ASSERT_FALSE(Shown.isEmpty());
    for (int X = Shown.left(); X <= Shown.right(); ++X) ASSERT_TRUE(Dark(Preview, X, Shown.top() + 2)) << X;
}

// QR Code picked from the type list: the saved picture holds the matrix at Modul pixels a
// module and a real decoder reads the data back; the ratio and bar height rows leave it
// as it is, and the status bar says so.
TEST_F(CheckedTypeTest, QrCodeIsDrawnByItsModulesAndItsSavedPictureDecodes) {
    const QString Data = QStringLiteral("https://example.com/quorvel");
    {
        ModalAnswerer Answerer;
        ASSERT_NE(PasteIntoRow(*Window, ModulRow, QStringLiteral("3")), nullptr);
        ASSERT_NE(PasteIntoRow(*Window, TextShowRow, QStringLiteral("tsNone")), nullptr);
    }
    Enter("bcQrCode", Data);
    // On the plain white picture (no background): the window draws no quiet zone of its own.
    Window->DrawEdit->SetValue(QStringLiteral("背景"), QStringLiteral("False"));
    QTest::mouseClick(Window->btnDraw, Qt::LeftButton);
    const QString Saved = Folder.filePath(QStringLiteral("qr"));
    {
        ModalAnswerer Answerer({test::SaveAs(Saved)});
        QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
        ASSERT_EQ(Answerer.Seen.size(), 1u);
    }
    const QImage Picture(Saved + QStringLiteral(".bmp"));
    ASSERT_FALSE(Picture.isNull());
    // The symbol inside the picture's one-pixel frame.
    const int Side = EncodeQr(Data.toStdString()).Columns * 3;
    const QRect Box = DarkBox(Picture, Picture.rect().adjusted(1, 1, -1, -1));
    EXPECT_EQ(Box.size(), QSize(Side, Side));
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    const test::Decoded Read = test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                                                     static_cast<int>(Grey.bytesPerLine()));
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Format, "QRCode");
    EXPECT_EQ(Read.Text, Data.toStdString());

    // The ratio and the bar height are kept for the types with bars; the matrix stays as
    // it is, and the status bar says so at each change.
    const QImage Preview = Window->BarCode1->Image().copy();
    const QImage Redraw = Window->imgDraw->Picture().copy();
    for (const auto& [Row, Value] : {std::pair{RatioRow, "3"}, {BarHeightRow, "40"}}) {
        Window->dxstsbr1->SetText(QString());
        {
            ModalAnswerer Answerer;
            ASSERT_NE(PasteIntoRow(*Window, Row, QString::fromLatin1(Value)), nullptr);
            EXPECT_TRUE(Answerer.Seen.empty());
        }
        EXPECT_EQ(Window->PropEdit->Value(Window->PropEdit->KeyAt(Row)), QString::fromLatin1(Value)) << "kept";
        EXPECT_EQ(Window->BarCode1->Image(), Preview) << "row " << Row;
        EXPECT_EQ(Window->imgDraw->Picture(), Redraw) << "row " << Row;
        EXPECT_TRUE(Panel().contains(QStringLiteral("比例和条高不适用于二维码"))) << Panel().toStdString();
    }
}

// The matrices redrawn at a slant over the background, saved as BMP and copied: both read
// back by a real decoder.
struct SlantCase {
    const char* Type;
    const char* Data;
    const char* Slant;
    const char* Format;  // as zxing-cpp names it
    friend void PrintTo(const SlantCase& Case, std::ostream* Out) { *Out << Case.Type << " at " << Case.Slant; }
};

class SlantedMatrix : public CheckedTypeTest, public ::testing::WithParamInterface<SlantCase> {};

test::Decoded Read(const QImage& Picture) {
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    return test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(), static_cast<int>(Grey.bytesPerLine()));
}

TEST_P(SlantedMatrix, IsSavedAndCopiedAsADecoderReadsIt) {
    const SlantCase& Case = GetParam();
    {
        ModalAnswerer Answerer;
        ASSERT_NE(PasteIntoRow(*Window, ModulRow, QStringLiteral("4")), nullptr);
        ASSERT_NE(PasteIntoRow(*Window, TextShowRow, QStringLiteral("tsNone")), nullptr);
    }
    Enter(Case.Type, QString::fromUtf8(Case.Data));
    // Room around the turned symbol inside the 369 x 153 background.
    Window->DrawEdit->SetValue(QStringLiteral("左边距"), QStringLiteral("120"));
    Window->DrawEdit->SetValue(QStringLiteral("上边距"), QStringLiteral("30"));
    Window->DrawEdit->SetValue(QStringLiteral("斜度"), QString::fromLatin1(Case.Slant));
    const QImage& Picture = Window->imgDraw->Picture();
    ASSERT_EQ(Picture.size(), QSize(369, 153));
    const QRect Symbol = DarkBox(Picture, Picture.rect());
    ASSERT_FALSE(Symbol.isEmpty());
    ASSERT_TRUE(Picture.rect().adjusted(2, 2, -2, -2).contains(Symbol)) << "the symbol stands whole in the picture";
    EXPECT_EQ(Picture.pixelColor(1, 1), test::BackColour) << "drawn over the background";

    const QString Saved = Folder.filePath(QStringLiteral("slanted"));
    {
        ModalAnswerer Answerer({test::SaveAs(Saved), Press(QMessageBox::Ok)});
        QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
        QTest::mouseClick(Window->btn_copy, Qt::LeftButton);
        ASSERT_EQ(Answerer.Seen.size(), 2u);
        EXPECT_EQ(Answerer.Seen[1].Text, QStringLiteral("复制成功！"));
    }
    const QImage File(Saved + QStringLiteral(".bmp"));
    const QImage Copied = QGuiApplication::clipboard()->image();
    for (const auto& [Where, Image] : {std::pair{"saved", File}, {"copied", Copied}}) {
        ASSERT_EQ(Image.convertToFormat(QImage::Format_RGB32), Picture.convertToFormat(QImage::Format_RGB32)) << Where;
        const test::Decoded Found = Read(Image);
        ASSERT_TRUE(Found.Found) << Where << ": " << Found.Error;
        EXPECT_EQ(Found.Format, Case.Format) << Where;
        EXPECT_EQ(Found.Text, Case.Data) << Where;
    }
}

// QR Code at a slant that is not a right angle is not read back yet (README, 2-D types).
INSTANTIATE_TEST_SUITE_P(
    Cases, SlantedMatrix,
    ::testing::Values(SlantCase{"bcDataMatrix", "Quorvel Data Matrix 123", "30", "DataMatrix"},
                      SlantCase{"bcDataMatrix", "Quorvel Data Matrix 123", "-20", "DataMatrix"},
                      SlantCase{"bcDataMatrix", "Quorvel Data Matrix 123", "90", "DataMatrix"},
                      SlantCase{"bcQrCode", "QUORVEL", "90", "QRCode"},
                      SlantCase{"bcQrCode", "QUORVEL", "180", "QRCode"},
                      SlantCase{"bcQrCode", "QUORVEL", "270", "QRCode"}));

// ---------------------------------------------------------------------------------------
// The preview's menu

struct CommandCase {
    const char* Type;
    const char* Data;
    const char* Orientation;  // the direction row
    const char* Text;         // the text row
    friend void PrintTo(const CommandCase& Case, std::ostream* Out) {
        *Out << Case.Type << " " << Case.Data << " " << Case.Orientation;
    }
};

class CopiedCommand : public CheckedTypeTest, public ::testing::WithParamInterface<CommandCase> {
protected:
    // Opens the preview's menu as the window system asks for it, for the right button or
    // the menu key, and clicks its item Index.
    void ChooseFromMenu(int Index, QContextMenuEvent::Reason By = QContextMenuEvent::Mouse) {
        const QPoint At = Window->BarCode1->rect().center();
        QContextMenuEvent Asked(By, At, Window->BarCode1->mapToGlobal(At));
        QApplication::sendEvent(Window->BarCode1, &Asked);
        QMenu* Menu = Window->mnuPreview;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Menu));
        ASSERT_EQ(QApplication::activePopupWidget(), Menu);
        QAction* Item = Menu->actions().value(Index);
        ASSERT_NE(Item, nullptr);
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
        EXPECT_FALSE(Menu->isVisible());
    }
};

// The drawing within Area: the smallest rectangle of it holding every dark pixel.
QImage DarkPart(const QImage& Picture, const QRect& Area) {
    return Picture.copy(DarkBox(Picture, Area)).convertToFormat(QImage::Format_RGB32);
}

TEST_P(CopiedCommand, RunThroughQuorvelCliDrawsThePicturesOfTheWindow) {
    const CommandCase& Case = GetParam();
    Enter(Case.Type, QString::fromUtf8(Case.Data));
    ModalAnswerer Answerer;
    PasteIntoRow(*Window, OrientationRow, QString::fromLatin1(Case.Orientation));
    PasteIntoRow(*Window, TextShowRow, QString::fromLatin1(Case.Text));
    ASSERT_TRUE(Answerer.Seen.empty());

    ChooseFromMenu(0);
    const QString Command = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(Command.startsWith(QStringLiteral("quorvel-cli "))) << Command.toStdString();
    // As a user runs it: in a shell, in a folder of its own, quorvel-cli on the path.
    QTemporaryDir Run;
    ASSERT_TRUE(Run.isValid());
    const QString Cli = QFileInfo(QStringLiteral(QUORVEL_CLI)).absolutePath();
    const test::ProgramResult Result = test::RunProgram(
        "/bin/sh", {"-c", QStringLiteral("cd '%1' && PATH='%2':\"$PATH\" && %3").arg(Run.path(), Cli, Command).toStdString()});
    ASSERT_EQ(Result.Status, 0) << Command.toStdString() << "\n" << Result.Err;
    const QImage Drawn(Run.filePath(QStringLiteral("barcode.png")));
    ASSERT_FALSE(Drawn.isNull());

    // The same symbol at the same size as in the preview, pixel for pixel.
    const QImage& Preview = Window->BarCode1->Image();
    const int B = Window->BarCode1->InnerBorder();
    const QRect Inside = Window->BarCode1->ClientRect().adjusted(B, B, -B, -B);
    ASSERT_FALSE(DarkBox(Preview, Inside).isEmpty());
    EXPECT_EQ(DarkPart(Drawn, Drawn.rect()), DarkPart(Preview, Inside)) << Command.toStdString();

    // Copied as PNG and as SVG: the picture the command wrote, and one of its size.
    ChooseFromMenu(2);
    const QMimeData* Copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(Copied, nullptr);
    const QImage Png = QImage::fromData(Copied->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(Png.convertToFormat(QImage::Format_RGB32), Drawn.convertToFormat(QImage::Format_RGB32));
    ChooseFromMenu(1, QContextMenuEvent::Keyboard);
    const QString Svg = QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(Svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(Drawn.width()).arg(Drawn.height())))
        << Svg.left(300).toStdString();
    EXPECT_TRUE(Answerer.Seen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopiedCommand,
    // Turned text from quorvel-cli's fonts lies within a pixel of Qt's, not on it (README,
    // Pictures): the turned symbols are compared without their text.
    ::testing::Values(CommandCase{"bcCode39", "Hello", "toLeftRight", "tsBoth"},  // the window's misstatement: --literal
                      CommandCase{"bcCodeEAN13", "400638133393", "toBottomTop", "tsNone"},
                      CommandCase{"bcCodeGS1_128", "(01)09501101530003(10)AB-12", "toLeftRight", "tsBarCode"},
                      CommandCase{"bcCode128", "It's 5$ \"ok\" `x` Größe", "toRightLeft", "tsNone"},
                      CommandCase{"bcCode128", "It's 5$ \"ok\" `x` Größe", "toLeftRight", "tsBarCode"},
                      CommandCase{"bcCodeITF14", "1234567890123", "toLeftRight", "tsBarCode"},
                      CommandCase{"bcCodeITF14", "1234567890123", "toRightLeft", "tsNone"},
                      CommandCase{"bcQrCode", "https://example.com/quorvel", "toTopBottom", "tsNone"},
                      CommandCase{"bcGs1DataMatrix", "(01)09521234543213(17)251231", "toLeftRight", "tsBarCode"}));

}  // namespace
}  // namespace quorvel
