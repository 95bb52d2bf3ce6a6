// The main window driven like a user: start-up, the redraw sheet and picture, saving,
// copying, clearing, the About window, exit and the layout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "Banner.h"
#include "Decode.h"
#include "KeyStatusBar.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "PictureFile.h"
#include "Shell.h"
#include "UAbout.h"
#include "UMain.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::BackColour;
using test::Dark;
using test::DarkBox;
using test::MainWindowTest;
using test::ModalAnswerer;
using test::Press;
using test::SaveAs;

// Row keys of the redraw sheet. SetValue and KeyAt are given or compared with these exact
// captions, so a caption changed in the window has to be changed here and in the typed cases below
// as well.
const QString Left = QStringLiteral("左边距");
const QString Top = QStringLiteral("上边距");
const QString BarHeight = QStringLiteral("条码高度");
const QString Slant = QStringLiteral("斜度");
const QString Background = QStringLiteral("背景");
// Turns the picture into one grey byte per pixel for the decoder. The line length is passed
// separately because QImage pads each scan line to a multiple of four bytes: a picture 369 pixels
// wide takes 372 bytes a line, and stepping by the width would shear the bars.
test::Decoded Decode(const QImage& Picture) {
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    return test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                                 static_cast<int>(Grey.bytesPerLine()));
}

// Replays the start-up on a window that already exists and compares every intermediate state of
// the two sheets, so both the final values and the order in which the rows are filled are fixed.
TEST_F(MainWindowTest, StartFillsThePrintSheetThenTheRedrawSheetRowByRow) {
    WriteBackground({369, 153});
    ModalAnswerer Answerer;
    auto Window = Create();
    QApplication::processEvents();
    EXPECT_TRUE(Answerer.Seen.empty());

    // Empty both sheets behind their handlers' backs, then watch the start-up fill them.
    Window->DrawEditUpdating = Window->PrinEditUpdating = true;
    // Rows count from 1 up to and including KeyCount(). The emptying has to be finished before the
    // watchers are installed, so that the log holds nothing but the changes made by the start-up.
    for (TValueSheet* Sheet : {Window->DrawEdit, Window->PrinEdit})
        for (int Row = 1; Row <= Sheet->KeyCount(); ++Row) Sheet->SetValue(Sheet->KeyAt(Row), QString());
    Window->DrawEditUpdating = Window->PrinEditUpdating = false;
    std::vector<QString> Log;
    // Wraps a sheet's change handler: the copy of the old handler lives in the new lambda and is
    // called after the values are logged. Each entry therefore shows the sheet as the change left
    // it, before the real handler reacts, and the window still behaves as usual.
    auto Watch = [&Log](TValueSheet* Sheet, const QString& Tag) {
        auto Handler = Sheet->OnStringsChange;
        Sheet->OnStringsChange = [&Log, Tag, Handler](TValueSheet& Sender) {
            QStringList Values;
            for (int Row = 1; Row <= Sender.KeyCount(); ++Row) Values << Sender.Value(Sender.KeyAt(Row));
            Log.push_back(Tag + Values.join(u'|'));
            Handler(Sender);
        };
    };
    Watch(Window->PrinEdit, QStringLiteral("P "));
    Watch(Window->DrawEdit, QStringLiteral("D "));
    // Called directly, because the window was created before the watchers were in place.
    Window->FormCreate(Window.get());

    // One entry for each change, values in row order. The print sheet comes first, top to bottom,
    // in six steps starting with the unit. The redraw sheet then takes five: its last row, the
    // background, becomes True while the other four are still empty, and left, top, height and
    // slant follow.
    const std::vector<QString> Expected{
        "P utMillimeter|||||",          "P utMillimeter|10||||",        "P utMillimeter|10|10|||",
        "P utMillimeter|10|10|30||",    "P utMillimeter|10|10|30|0.35|", "P utMillimeter|10|10|30|0.35|0",
        "D ||||True",                   "D 10||||True",                 "D 10|10|||True",
        "D 10|10|50||True",             "D 10|10|50|0|True",
    };
    EXPECT_EQ(Log, Expected);
    for (int Row = 1; Row <= Window->PropEdit->KeyCount(); ++Row)
        EXPECT_EQ(Window->PropEdit->Value(Window->PropEdit->KeyAt(Row)), QString()) << "property row " << Row;
    // The loop above would also pass on a sheet without rows; the count rules that out.
    EXPECT_EQ(Window->PropEdit->KeyCount(), 21);
}

TEST_F(MainWindowTest, FirstPictureIsTheBackgroundWithTheSymbolAtTenTen) {
    WriteBackground({369, 153});
    ModalAnswerer Answerer;
    auto Window = Create();
    const QImage Picture = Window->imgDraw->Picture();
    // The size alone proves little here, since the picture drawn without a background is 369 x 153
    // too. The colour of the corner pixel tells the two apart.
    ASSERT_EQ(Picture.size(), QSize(369, 153));
    EXPECT_TRUE(Answerer.Seen.empty());
    EXPECT_EQ(Picture.pixelColor(0, 0), BackColour) << "the background replaces the cleared picture";
    // An empty Code 39 is its start and stop characters; the first bar is one module wide.
    EXPECT_EQ(DarkBox(Picture, Picture.rect()).topLeft(), QPoint(10, 10));
    // The bars cover the rows of both their edges: 10 to 10 + 50.
    EXPECT_TRUE(Dark(Picture, 10, 60));
    // Top 10 and height 50 make row 60 the last dark one, 51 rows in all. Row 61 below and column
    // 9 to the left must still show the background, which pins the symbol to its exact pixels.
    EXPECT_FALSE(Dark(Picture, 10, 61));
    EXPECT_EQ(Picture.pixelColor(9, 30), BackColour);
}

TEST_F(MainWindowTest, WithoutBackgroundEveryRedrawReportsItAndLeavesAnOutlinedWhitePicture) {
    // Two answers, one for the error at start and one for the click on the redraw button further
    // down. The answerer has to exist before Create(), because the first message box already opens
    // in there and waits for its answer.
    ModalAnswerer Answerer({Press(QMessageBox::Ok), Press(QMessageBox::Ok)});
    auto Window = Create();
    ASSERT_EQ(Answerer.Seen.size(), 1u) << "the error is shown at start";
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Answerer.Seen[0].Title, QStringLiteral("Quorvel条码生成器软件 V11.9"));
    EXPECT_TRUE(Answerer.Seen[0].Text.contains(Window->BackgroundFile())) << Answerer.Seen[0].Text.toStdString();

    const QImage Picture = Window->imgDraw->Picture();
    ASSERT_EQ(Picture.size(), QSize(369, 153));
    // Leaves out the outline, one pixel on each side, so the search covers columns 1 to 367 and
    // rows 1 to 151. Over the whole picture the outline itself would count as dark. An empty
    // rectangle means that nothing dark was found.
    EXPECT_EQ(DarkBox(Picture, Picture.rect().adjusted(1, 1, -1, -1)), QRect()) << "no symbol";
    // The last column is 368 and the last row 152. The four corners plus one point on the top and
    // one on the left edge have to belong to the outline.
    for (QPoint Edge : {QPoint(0, 0), QPoint(368, 0), QPoint(0, 152), QPoint(368, 152), QPoint(200, 0), QPoint(0, 70)})
        EXPECT_TRUE(Dark(Picture, Edge.x(), Edge.y())) << Edge.x() << "," << Edge.y();
    EXPECT_EQ(Picture.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_TRUE(NotBusy(Window->btnDraw));

    QTest::mouseClick(Window->btnDraw, Qt::LeftButton);
    EXPECT_EQ(Answerer.Seen.size(), 2u) << "the redraw button reports it again";
    EXPECT_TRUE(NotBusy(Window->btnDraw));
}

TEST_F(MainWindowTest, BackgroundFalseDrawsTheSymbolOnWhiteWithAnOutline) {
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});  // the start without Back.bmp
    auto Window = Create();
    // The text and the module width are set on the preview first; the sheet change that follows
    // sets off the redraw that picks both up. With the background switched off no picture file is
    // needed, so the count of messages stays at the one from the start.
    Window->BarCode1->SetBarCode(QStringLiteral("CODE39"));
    Window->BarCode1->SetModul(2);
    Window->DrawEdit->SetValue(Background, QStringLiteral("False"));
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    const QImage Picture = Window->imgDraw->Picture();
    EXPECT_TRUE(Dark(Picture, 0, 0));
    EXPECT_EQ(Picture.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(DarkBox(Picture, Picture.rect().adjusted(1, 1, -1, -1)).topLeft(), QPoint(10, 10));

    // Away from the outline, with a quiet zone the decoder needs.
    Window->DrawEdit->SetValue(Left, QStringLiteral("40"));
    // Code 39 wants ten modules of quiet zone, 20 pixels at two pixels a module. At left 10 only 9
    // white columns lie between the outline and the first bar; at left 40 there are 39.
    Window->DrawEdit->SetValue(Top, QStringLiteral("30"));
    EXPECT_EQ(DarkBox(Window->imgDraw->Picture(), Picture.rect().adjusted(1, 1, -1, -1)).topLeft(), QPoint(40, 30));
    const test::Decoded Read = Decode(Window->imgDraw->Picture());
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "CODE39");
}

// One typing case: the row's key, the text typed over its old value, and the value the sheet must
// hold after the last keystroke.
struct TypedCase {
    const char* Key;
    const char* Typed;
    const char* Expected;
    friend void PrintTo(const TypedCase& Case, std::ostream* Out) { *Out << Case.Key << " <- " << Case.Typed; }
};

// MainWindowTest is already a googletest fixture, so only the parameter interface is added.
// Deriving from TestWithParam instead would bring in a second Test base. The other parameterised
// fixtures below are built the same way.
class RedrawSheetTyping : public MainWindowTest, public ::testing::WithParamInterface<TypedCase> {};

// Types into the real cell editor instead of calling SetValue, so the sheet's handler sees each
// partial text. For -7 it first meets a lone minus sign, and its reaction to that must not spoil
// the digit that follows.
TEST_P(RedrawSheetTyping, NormalisesTheRowAfterEveryKeystroke) {
    const TypedCase& Case = GetParam();
    auto Window = CreateWithBackground();
    const QString Key = QString::fromUtf8(Case.Key);
    // The key has to be one of the sheet's captions, since the search ends only when it finds it.
    int Row = 1;
    while (Window->DrawEdit->KeyAt(Row) != Key) ++Row;
    Window->DrawEdit->EditRow(Row);
    QWidget* Editor = Window->DrawEdit->Editor();
    ASSERT_NE(Editor, nullptr);
    // The editor of a row is either a plain line edit or a combo box. The cast yields null for the
    // combo box, and its inner line edit is used then, so the typing below works for both.
    auto* Edit = qobject_cast<QLineEdit*>(Editor);
    if (!Edit) Edit = qobject_cast<QComboBox*>(Editor)->lineEdit();
    // With everything selected the first key replaces the old value instead of adding to it. The
    // case with an empty text sends no key at all, so it only checks that opening the editor
    // leaves the 50 alone.
    Edit->selectAll();
    ModalAnswerer Answerer;
    QTest::keyClicks(Edit, QString::fromUtf8(Case.Typed));
    EXPECT_EQ(Window->DrawEdit->Value(Key).toStdString(), Case.Expected);
    EXPECT_TRUE(Answerer.Seen.empty());
}

// Text that is no valid value for its row ends as that row's starting value: 50, 10, 0 or True.
// The fraction 1.5 is refused for the left margin, but 12.50 is accepted as a slant and loses its
// trailing zero. A dollar sign marks hexadecimal, so $1F becomes 31. The background row is
// case-sensitive: false turns into True, and only False is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedrawSheetTyping,
    ::testing::Values(TypedCase{"条码高度", "abc", "50"}, TypedCase{"左边距", "1.5", "10"},
                      TypedCase{"斜度", "abc", "0"}, TypedCase{"背景", "x", "True"},
                      TypedCase{"背景", "false", "True"}, TypedCase{"背景", "False", "False"},
                      TypedCase{"上边距", "-7", "-7"}, TypedCase{"左边距", "$1F", "31"},
                      TypedCase{"斜度", "12.50", "12.5"}, TypedCase{"条码高度", "", "50"}));

TEST_F(MainWindowTest, SlantTurnsTheRedrawPictureAndDirectionDoesNot) {
    auto Window = CreateWithBackground();
    Window->BarCode1->SetBarCode(QStringLiteral("ABCD"));
    Window->DrawEdit->SetValue(Left, QStringLiteral("30"));
    auto SymbolBox = [&] {
        const QImage& Picture = Window->imgDraw->Picture();
        return DarkBox(Picture, Picture.rect());
    };
    Window->btnDrawClick(Window->btnDraw);
    const QRect Flat = SymbolBox();
    EXPECT_GT(Flat.width(), Flat.height());

    // The redraw is forced after the change of direction. An unchanged box then shows that the
    // redraw ignores the direction, not merely that no redraw took place.
    Window->BarCode1->SetOrientation(toTopBottom);
    Window->btnDrawClick(Window->btnDraw);
    EXPECT_EQ(SymbolBox(), Flat) << "the preview's direction is not the picture's";

    Window->DrawEdit->SetValue(Slant, QStringLiteral("90"));
    const QRect Turned = SymbolBox();
    EXPECT_GT(Turned.height(), Turned.width());
    // Width and height must swap exactly, so a quarter turn may neither lose nor add a row or
    // column of pixels. Decoding the result afterwards shows that the bars inside survived the
    // turn as well.
    EXPECT_EQ(Turned.size(), Flat.size().transposed());
    const test::Decoded Read = Decode(Window->imgDraw->Picture());
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "ABCD");
}

TEST_F(MainWindowTest, ABackgroundChangedWhileRunningIsReadAgain) {
    auto Window = CreateWithBackground();
    EXPECT_EQ(Window->imgDraw->Picture().size(), QSize(369, 153));
    WriteBackground({600, 400});
    // The new margin only serves to set off a redraw; what counts is that this redraw finds the
    // larger file and takes over its size.
    Window->DrawEdit->SetValue(Left, QStringLiteral("20"));
    EXPECT_EQ(Window->imgDraw->Picture().size(), QSize(600, 400));
    EXPECT_EQ(Window->imgDraw->Picture().pixelColor(599, 399), BackColour);
    // Gone: the redraw says so again instead of drawing over the remembered picture.
    ASSERT_TRUE(QFile::remove(Folder.filePath(QStringLiteral("Back.bmp"))));
    // SetValue is called directly, so the handler's exception reaches the test. In a click on the
    // redraw button the same error ends in a message box. The margin has to differ from the 20 set
    // above for the row to change.
    EXPECT_THROW(Window->DrawEdit->SetValue(Left, QStringLiteral("30")), std::runtime_error);
}

TEST_F(MainWindowTest, ABigBackgroundMakesABigPictureForFileAndClipboard) {
    WriteBackground({600, 400});
    auto Window = Create();
    EXPECT_EQ(Window->imgDraw->Picture().size(), QSize(600, 400));
    // Only the picture takes the size of the background. The control that shows it keeps 369 x
    // 153, so saving and copying have to use the picture and not what is visible on screen.
    EXPECT_EQ(Window->imgDraw->size(), QSize(369, 153));

    const QString Path = Folder.filePath(QStringLiteral("big.bmp"));
    // The answers are used in the order the dialogs open: the file dialog of the save, which
    // reports nothing when it succeeds, then the message that the copy worked.
    ModalAnswerer Answerer({SaveAs(Path), Press(QMessageBox::Ok)});
    Window->btn_savepicClick(Window->btn_savepic);
    EXPECT_EQ(QImage(Path).size(), QSize(600, 400));
    Window->btn_copyClick(Window->btn_copy);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 400));
}

// The name entered in the file dialog and the name the file must have on disk.
struct SaveCase {
    const char* Chosen;
    const char* Written;
    friend void PrintTo(const SaveCase& Case, std::ostream* Out) { *Out << Case.Chosen; }
};

class SaveNames : public MainWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveNames, AppendsBmpOnlyWhenTheNameLacksIt) {
    auto Window = CreateWithBackground();
    ModalAnswerer Answerer({SaveAs(Folder.filePath(QString::fromUtf8(GetParam().Chosen)))});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    // The background file lies in the same folder and sorts first. Comparing the whole list also
    // catches a second file written under the name without the ending.
    const QStringList Files = QDir(Folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(Files, (QStringList{QStringLiteral("Back.bmp"), QString::fromUtf8(GetParam().Written)}));
    const QImage Saved(Folder.filePath(QString::fromUtf8(GetParam().Written)), "BMP");
    // Comparing two QImages takes their pixel format into account, so the loaded file is brought
    // to RGB32 first.
    EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), Window->imgDraw->Picture());
    EXPECT_TRUE(NotBusy(Window->btn_savepic));
}

// The check for the ending ignores case, so Result.BMP stays as it is. Any other ending counts as
// part of the name: my.picture becomes my.picture.bmp.
INSTANTIATE_TEST_SUITE_P(Cases, SaveNames,
                         ::testing::Values(SaveCase{"result", "result.bmp"}, SaveCase{"result.bmp", "result.bmp"},
                                           SaveCase{"Result.BMP", "Result.BMP"},
                                           SaveCase{"my.picture", "my.picture.bmp"}));

// Existing is the name after the ending has been added, the one already taken on disk; Chosen is
// what the user enters.
struct ReplaceCase {
    const char* Chosen;
    const char* Existing;
    QMessageBox::StandardButton Answer;
    friend void PrintTo(const ReplaceCase& Case, std::ostream* Out) {
        *Out << Case.Chosen << (Case.Answer == QMessageBox::Yes ? " yes" : " no");
    }
};

class SaveOverExisting : public MainWindowTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SaveOverExisting, AsksBeforeReplacing) {
    const ReplaceCase& Case = GetParam();
    auto Window = CreateWithBackground();
    const QString Existing = Folder.filePath(QString::fromUtf8(Case.Existing));
    // A tiny red picture stands for the old file. Its size of 7 x 5 cannot be confused with the
    // 369 x 153 of a new picture, so the size alone tells afterwards whether the file was
    // replaced.
    QImage Old(7, 5, QImage::Format_RGB32);
    Old.fill(Qt::red);
    ASSERT_TRUE(Old.save(Existing, "BMP"));

    // After "No" the file dialog is still open; the last step cancels it.
    ModalAnswerer Answerer({SaveAs(Folder.filePath(QString::fromUtf8(Case.Chosen))), Press(Case.Answer),
                            test::Inspect([](QWidget*) {})});
    Window->btn_savepicClick(Window->btn_savepic);
    // A minimum and not an exact count, because the file dialog can be seen once more after the
    // question. The question itself is always the second entry.
    ASSERT_GE(Answerer.Seen.size(), 2u);
    EXPECT_EQ(Answerer.Seen[1].Icon, QMessageBox::Warning);
    EXPECT_TRUE(Answerer.Seen[1].Text.contains(QString::fromUtf8(Case.Existing)));
    const QSize Expected = Case.Answer == QMessageBox::Yes ? QSize(369, 153) : QSize(7, 5);
    EXPECT_EQ(QImage(Existing, "BMP").size(), Expected);
    EXPECT_TRUE(NotBusy(Window->btn_savepic));
}

// In all four cases the name entered does not exist itself, only the one with .bmp added. The
// question therefore has to be asked about the final name; a check of the entered name would find
// nothing to replace.
INSTANTIATE_TEST_SUITE_P(Cases, SaveOverExisting,
                         ::testing::Values(ReplaceCase{"result", "result.bmp", QMessageBox::Yes},
                                           ReplaceCase{"result", "result.bmp", QMessageBox::No},
                                           ReplaceCase{"my.picture", "my.picture.bmp", QMessageBox::Yes},
                                           ReplaceCase{"my.picture", "my.picture.bmp", QMessageBox::No}));

TEST_F(MainWindowTest, CancellingTheSaveWritesNothing) {
    auto Window = CreateWithBackground();
    ModalAnswerer Answerer({test::Inspect([](QWidget*) {})});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    EXPECT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Back.bmp")});
    EXPECT_TRUE(NotBusy(Window->btn_savepic));
}

TEST_F(MainWindowTest, AFailedSaveIsReportedAndEndsTheBusyState) {
    auto Window = CreateWithBackground();
    // "x.txt" becomes "x.txt.bmp", which is a folder: asked to replace it, then refused.
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("x.txt.bmp")));
    ModalAnswerer Answerer({SaveAs(Folder.filePath(QStringLiteral("x.txt"))), Press(QMessageBox::Yes),
                            Press(QMessageBox::Ok)});
    QTest::mouseClick(Window->btn_savepic, Qt::LeftButton);
    // The file dialog, the question and then the error, in this order. The folder must still be
    // there afterwards: agreeing to replace it does not allow the save to remove it.
    ASSERT_EQ(Answerer.Seen.size(), 3u);
    EXPECT_EQ(Answerer.Seen[2].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Answerer.Seen[2].Text.contains(QStringLiteral("x.txt.bmp")));
    EXPECT_TRUE(QFileInfo(Folder.filePath(QStringLiteral("x.txt.bmp"))).isDir());
    EXPECT_TRUE(NotBusy(Window->btn_savepic));
}

TEST(PictureFile, AFailedWriteLeavesTheExistingFileAsItWas) {
    QTemporaryDir Folder;
    const QString Path = Folder.filePath(QStringLiteral("keep.bmp"));
    {
        // The inner scope closes the file, so its content is on disk before the failing save
        // begins.
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("precious");
    }
    // A picture that cannot be encoded fails after the file has been opened for writing.
    EXPECT_THROW(SavePictureFile(QImage(), Path), std::runtime_error);
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), QByteArray("precious"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would make
    // this fail.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.bmp")});
}

TEST_F(MainWindowTest, CopyPutsThePictureOnTheClipboardAndSaysSo) {
    auto Window = CreateWithBackground();
    Window->BarCode1->SetBarCode(QStringLiteral("AB"));
    Window->btnDrawClick(Window->btnDraw);
    // The clipboard belongs to the whole application and may still hold the picture of an earlier
    // test, which could pass for this one.
    QGuiApplication::clipboard()->clear();
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    QTest::mouseClick(Window->btn_copy, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("复制成功！"));
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Information);
    EXPECT_EQ(Answerer.Seen[0].Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              Window->imgDraw->Picture());
    EXPECT_TRUE(NotBusy(Window->btn_copy));
}

TEST_F(MainWindowTest, AnErrorOfARepaintOfThePreviewIsShown) {
    auto Window = CreateWithBackground();
    Window->show();
    Window->BarCode1->SetBarCode(QStringLiteral("ABC"));
    // EAN 13 takes digits only, so ABC is refused with an exception. The new type stays set all
    // the same, which is why the next repaint runs into the same error.
    EXPECT_THROW(Window->BarCode1->SetBarType(bcCodeEAN13), std::exception);
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    // The new size makes the shown preview repaint. That happens in the event loop, where no
    // caller could catch the exception, so it has to arrive as a message box. The loop below gives
    // it up to 200 x 10 ms, two seconds.
    Window->BarCode1->resize(300, 101);
    for (int Wait = 0; Wait < 200 && Answerer.Seen.empty(); ++Wait) QTest::qWait(10);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("ABC : 条码必须是数字！."));
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
}

TEST_F(MainWindowTest, ClearEmptiesThePreviewOnly) {
    auto Window = CreateWithBackground();
    Window->PropEdit->SetValue(QStringLiteral("条码内容"), QStringLiteral("AB"));
    Window->BarCode1->SetBarCode(QStringLiteral("AB"));
    Window->btnDrawClick(Window->btnDraw);
    // A deep copy, so the comparison at the end still holds the old pixels even if the picture
    // were drawn over in place.
    const QImage Before = Window->imgDraw->Picture().copy();
    QTest::mouseClick(Window->btn_clear, Qt::LeftButton);
    EXPECT_EQ(Window->BarCode1->BarCode(), QString());
    // Clearing the preview is not written back to the property sheet, which still reads AB.
    EXPECT_EQ(Window->PropEdit->Value(QStringLiteral("条码内容")), QStringLiteral("AB"));
    EXPECT_EQ(Window->imgDraw->Picture(), Before);
}

TEST_F(MainWindowTest, AboutOpensAFreshModalWindowEachTime) {
    auto Window = CreateWithBackground();
    std::vector<QString> Texts;
    QPointer<QWidget> First;
    // Runs while the dialog is open and has to end by closing it, or the click that opened it
    // would not return. A failed ASSERT in here leaves only the lambda, not the test.
    auto Look = [&](QWidget* Dialog) {
        auto* About = dynamic_cast<TfrmAbout*>(Dialog);
        ASSERT_NE(About, nullptr);
        EXPECT_EQ(About->size(), QSize(449, 277));
        EXPECT_EQ(About->parentWidget(), Window.get());
        EXPECT_TRUE(About->cxhyprlnkdt1->text().contains(MakerUrl()));
        Texts.push_back(About->mmo2->toPlainText());
        // The guarded pointer turns null when its window is destroyed. By the second call it is
        // null again and takes the second window, so the check at the end of the test proves that
        // this one is gone as well.
        if (!First) First = About;
        QTest::mouseClick(About->btn1, Qt::LeftButton);
    };
    ModalAnswerer Answerer({test::Inspect(Look), test::Inspect([&](QWidget* Dialog) {
                                EXPECT_EQ(First, nullptr) << "the first window is gone";
                                Look(Dialog);
                            })});
    QTest::mouseClick(Window->btn_about, Qt::LeftButton);
    QTest::mouseClick(Window->btn_about, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 2u);
    EXPECT_EQ(Answerer.Seen[0].Title, QStringLiteral("关于我们"));
    EXPECT_EQ(Answerer.Seen[1].Title, QStringLiteral("关于我们"));
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0], Texts[1]);
    EXPECT_TRUE(Texts[0].startsWith(QStringLiteral("关于我们：")));
    EXPECT_TRUE(Window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly).size() <= 3)
        << "only the colour, font and file dialogs stay";
    EXPECT_EQ(First, nullptr);
}

// A plain dialog: a title and a close button, a fixed size, modal to the whole program
// while it is shown. A window manager that minimises it all the same (openbox draws its
// own buttons) gets it back at once, and the main window with it.
TEST_F(MainWindowTest, AboutIsAFixedDialogWithOnlyACloseButtonThatComesBackWhenMinimised) {
    auto Window = CreateWithBackground();
    Window->show();
    // The checks sit in a callback; this flag proves that it ran at all.
    bool Looked = false;
    ModalAnswerer Answerer({test::Inspect([&](QWidget* Dialog) {
        Looked = true;
        const Qt::WindowFlags Flags = Dialog->windowFlags();
        EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(Flags & Qt::WindowTitleHint);
        EXPECT_FALSE(Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(Dialog->minimumSize(), Dialog->maximumSize());
        EXPECT_EQ(Dialog->windowModality(), Qt::ApplicationModal);

        // Minimised by the window manager, with the window it belongs to.
        Window->setWindowState(Window->windowState() | Qt::WindowMinimized);
        Dialog->setWindowState(Dialog->windowState() | Qt::WindowMinimized);
        // If the dialog had not been minimised, the wait below would end at once and the checks
        // after it would prove nothing.
        ASSERT_TRUE(Dialog->isMinimized());
        // The restoring happens through the event loop, so it is given up to two seconds and the
        // wait stops as soon as it is done.
        for (int Wait = 0; Wait < 200 && Dialog->isMinimized(); ++Wait) QTest::qWait(10);
        EXPECT_FALSE(Dialog->isMinimized());
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_FALSE(Window->isMinimized());
        EXPECT_EQ(QApplication::activeModalWidget(), Dialog) << "still the one modal window";
    })});
    QTest::mouseClick(Window->btn_about, Qt::LeftButton);
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_TRUE(Looked);
}

TEST_F(MainWindowTest, TheAboutLinkOpensTheMakersSite) {
    auto Window = CreateWithBackground();
    TfrmAbout About(Window.get());
    About.show();
    // Clicks four pixels from the left edge at half the height, on the link's text. A click in the
    // middle of the label could land beside a short text and open nothing.
    QTest::mouseClick(About.cxhyprlnkdt1, Qt::LeftButton, {}, QPoint(4, About.cxhyprlnkdt1->height() / 2));
    EXPECT_EQ(Opened, std::vector<QUrl>{QUrl(MakerUrl())});
}

// Each way of leaving is paired with each answer, because both ways must lead to the same
// question.
struct ExitCase {
    bool Button;  // the exit button, else a close request of the window system
    QMessageBox::StandardButton Answer;
    friend void PrintTo(const ExitCase& Case, std::ostream* Out) {
        *Out << (Case.Button ? "button " : "close ") << (Case.Answer == QMessageBox::Yes ? "yes" : "cancel");
    }
};

class ExitQuestion : public MainWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestion, YesClosesAndOpensTheSiteCancelKeepsTheWindow) {
    const ExitCase& Case = GetParam();
    auto Window = CreateWithBackground();
    Window->show();
    ModalAnswerer Answerer({Press(Case.Answer)});
    if (Case.Button)
        QTest::mouseClick(Window->btn_exit, Qt::LeftButton);
    else
        Window->close();
    // Exactly one question, also for the exit button: its handler and the closing of the window
    // must not both ask.
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("确定退出吗？"));
    const bool Yes = Case.Answer == QMessageBox::Yes;
    EXPECT_EQ(Window->isVisible(), !Yes);
    EXPECT_EQ(Opened, Yes ? std::vector<QUrl>{QUrl(MakerUrl())} : std::vector<QUrl>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitQuestion,
                         ::testing::Values(ExitCase{true, QMessageBox::Yes}, ExitCase{true, QMessageBox::Cancel},
                                           ExitCase{false, QMessageBox::Yes}, ExitCase{false, QMessageBox::Cancel}));

TEST(Shell, AnEmptyAddressOpensNothing) {
    std::vector<QUrl> Opened;
    // UrlOpener() hands out a reference to the one opener shared by the whole program. It is put
    // back before the test ends, since the lambda refers to a local vector and must not outlive
    // it.
    const TUrlOpener Saved = UrlOpener();
    UrlOpener() = [&](const QUrl& Url) { Opened.push_back(Url); };
    OpenWebAddress(QString());
    OpenWebAddress(QStringLiteral("https://example.org/"));
    UrlOpener() = Saved;
    EXPECT_EQ(Opened, std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

TEST_F(MainWindowTest, ControlsKeepTheirAnchorsAndTheWindowItsMinimum) {
    auto Window = CreateWithBackground();
    Window->show();
    struct Place {
        const char* Name;
        QWidget* Control;
        QRect Design;
        QRect Grown;  // in a 1000 x 700 client area: 226 wider, 199 taller
    };
    TfrmMain& W = *Window;
    // Geometry is relative to the parent, so a control can stay put inside a panel that moves.
    // Anchors to the right shift or stretch by 226: PrinEdit goes from left 424 to 650, pnl5 from
    // width 401 to 627. Anchors to the bottom do the same by 199: DrawEdit grows from height 153
    // to 352, btnDraw moves from top 312 to 511.
    const Place Places[] = {
        {"dxrbn1", W.dxrbn1, {0, 0, 774, 93}, {0, 0, 1000, 93}},
        {"pnl1", W.pnl1, {0, 93, 774, 347}, {0, 93, 1000, 546}},
        {"pnl3", W.pnl3, {0, 0, 185, 347}, {0, 0, 185, 546}},
        {"PropEdit", W.PropEdit, {0, 0, 185, 347}, {0, 0, 185, 546}},
        {"pnl4", W.pnl4, {185, 0, 589, 347}, {185, 0, 815, 546}},
        {"pnl5", W.pnl5, {8, 8, 401, 137}, {8, 8, 627, 137}},
        {"BarCode1", W.BarCode1, {20, 20, 357, 101}, {20, 20, 357, 101}},
        {"pnl6", W.pnl6, {8, 152, 401, 185}, {8, 152, 627, 384}},
        {"imgDraw", W.imgDraw, {16, 16, 369, 153}, {16, 16, 369, 153}},
        {"PrinEdit", W.PrinEdit, {424, 4, 153, 109}, {650, 4, 153, 109}},
        {"btnPrint", W.btnPrint, {464, 120, 75, 25}, {690, 120, 75, 25}},
        {"DrawEdit", W.DrawEdit, {424, 152, 153, 153}, {650, 152, 153, 352}},
        {"btnDraw", W.btnDraw, {458, 312, 75, 25}, {684, 511, 75, 25}},
        {"pnl2", W.pnl2, {0, 440, 774, 41}, {0, 639, 1000, 41}},
        {"btn_savepic", W.btn_savepic, {32, 8, 75, 25}, {32, 8, 75, 25}},
        {"btn_about", W.btn_about, {312, 8, 75, 25}, {312, 8, 75, 25}},
        {"btn_exit", W.btn_exit, {648, 8, 75, 25}, {874, 8, 75, 25}},
        {"dxstsbr1", W.dxstsbr1, {0, 481, 774, 20}, {0, 680, 1000, 20}},
    };
    EXPECT_EQ(W.size(), QSize(774, 501));
    for (const Place& P : Places) EXPECT_EQ(P.Control->geometry(), P.Design) << P.Name;
    W.resize(1000, 700);
    for (const Place& P : Places) EXPECT_EQ(P.Control->geometry(), P.Grown) << P.Name;
    // A request below the minimum is raised to 774 x 501. The controls must then be back at their
    // design places, so growing and shrinking again may not leave any offset behind.
    W.resize(500, 300);
    EXPECT_EQ(W.size(), QSize(774, 501));
    for (const Place& P : Places) EXPECT_EQ(P.Control->geometry(), P.Design) << P.Name;
}

TEST_F(MainWindowTest, WindowTextsAndThePreviewsStartingSettings) {
    auto Window = CreateWithBackground();
    TfrmMain& W = *Window;
    EXPECT_EQ(W.windowTitle(), QStringLiteral("Quorvel条码生成器软件 V11.9"));
    EXPECT_EQ(W.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(W.font().pixelSize(), 12);
    const std::pair<QPushButton*, const char*> Buttons[] = {
        {W.btnPrint, "打  印"}, {W.btnDraw, "重  绘"},  {W.btn_savepic, "保存图片"}, {W.btn_clear, "清  除"},
        {W.btn_copy, "复  制"}, {W.btn_about, "关  于"}, {W.btn_exit, "退  出"}};
    for (const auto& [Button, Caption] : Buttons) EXPECT_EQ(Button->text().toStdString(), Caption);
    EXPECT_EQ(W.cxlbl1->text(), QStringLiteral("Brantvik"));
    EXPECT_EQ(W.cxlbl1->pos(), QPoint(32, 16));
    EXPECT_EQ(W.cxlbl2->text(), QStringLiteral("国内领先条码产品供应商"));
    EXPECT_EQ(W.cxlbl2->pos(), QPoint(112, 48));
    EXPECT_EQ(W.cxlbl2->font().pixelSize(), 19);
    EXPECT_TRUE(W.cxlbl2->font().bold());
    EXPECT_EQ(W.PrinEdit->horizontalHeaderItem(0)->text(), QStringLiteral("打印属性"));
    EXPECT_EQ(W.DrawEdit->horizontalHeaderItem(0)->text(), QStringLiteral("重绘属性"));
    EXPECT_EQ(W.PropEdit->horizontalHeaderItem(0)->text(), QStringLiteral("属性"));
    EXPECT_EQ(W.PropEdit->columnWidth(0), 79);
    EXPECT_EQ(W.DrawEdit->columnWidth(0), 73);

    EXPECT_EQ(W.BarCode1->Modul(), 1);
    EXPECT_EQ(W.BarCode1->Ratio(), 2.0);
    EXPECT_EQ(W.BarCode1->TextShow(), tsBarCode);
    EXPECT_EQ(W.BarCode1->BevelInner(), bvLowered);
    EXPECT_EQ(W.BarCode1->Font().Name, "Courier New");
    EXPECT_EQ(W.BarCode1->Font().PixelSize, 12);
    // No handler is attached to the preview at start, neither for changes nor for invalid
    // characters.
    EXPECT_FALSE(W.BarCode1->OnChange);
    EXPECT_FALSE(W.BarCode1->OnInvalidChar);
}

TEST_F(MainWindowTest, TheInsertKeyTogglesInsertAndOverwrite) {
    auto Window = CreateWithBackground();
    Window->show();
    // The native window exists only once the window has been shown. The keys are sent to it and
    // not to a widget, so they take the normal way through the application to whatever has the
    // focus.
    ASSERT_NE(Window->windowHandle(), nullptr);
    EXPECT_EQ(Window->dxstsbr1->KeyCaptions().back(), QStringLiteral("INS"));
    QTest::keyClick(Window->windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(Window->dxstsbr1->KeyCaptions().back(), QStringLiteral("OVR"));
    // Any other key has to leave the state alone. The second Insert then switches back to INS.
    QTest::keyClick(Window->windowHandle(), Qt::Key_A);
    EXPECT_EQ(Window->dxstsbr1->KeyCaptions().back(), QStringLiteral("OVR"));
    QTest::keyClick(Window->windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(Window->dxstsbr1->KeyCaptions().back(), QStringLiteral("INS"));
    EXPECT_EQ(Window->dxstsbr1->Text(), QString());
}

}  // namespace
}  // namespace quorvel
