// The property sheet driven like a user: the fill on show, typing into every row, the
// numbers' defaults, the control's own limits shown by the refill, the apply order, an
// error that stops the apply, the colour and font dialogs, the drawn swatches and font
// name, and the editor's text, caret and focus while its cell is refilled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QLocale>
#include <QPushButton>
#include <QPainter>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PictureBox.h"
#include "QtCanvas.h"
#include "KeyStatusBar.h"
#include "UMain.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::Inspect;
using test::ModalAnswerer;
using test::Press;

// Cancels a colour or font dialog with its Cancel button.
ModalAnswerer::Step Cancel() {
    // The button is found by its role, not its caption, so the dialog's language doesn't matter. A
    // failed ASSERT_NE returns only from this lambda; the test body goes on and its own checks
    // follow.
    return Inspect([](QWidget* Dialog) {
        auto* Buttons = Dialog->findChild<QDialogButtonBox*>();
        QPushButton* Button = Buttons ? Buttons->button(QDialogButtonBox::Cancel) : nullptr;
        ASSERT_NE(Button, nullptr);
        Button->click();
    });
}

// BackColour fills the background picture that SetUp saves. Marker must differ from what a redraw
// leaves in the top left pixel, since PictureRedrawn compares just that pixel.
const QColor BackColour(0xDD, 0xEE, 0xCC);
const QColor Marker(Qt::magenta);

// Grid rows of the sheet used by name below.
constexpr int TypeRow = 1, DataRow = 2, BarHeightRow = 3, ColorBarRow = 5, ColorSpcRow = 6, ModulRow = 7,
              RatioRow = 8, FontRow = 11, TextColorRow = 12, ColorRow = 16, LeftRow = 17, WidthRow = 20;

// Runs the tests on a real, shown main window whose files live in a temporary folder. Tests type
// into Sheet and read the outcome from Control, from the sheet's stored text and from the redraw
// picture. Row numbers passed to the helpers count from 1, as in EditRow and KeyAt, while the
// table widget's item and currentRow count from 0; hence the "- 1" in the checks.
class PropSheetTest : public ::testing::Test {
protected:
    // The order matters: the locale is set before the window exists, the picture is saved before
    // the window is built on its folder, and the window is exposed before a test clicks or grabs,
    // because cell rectangles and focus need a laid-out window.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        // Each test destroys its own window. Without this, closing the only one left would ask the
        // application, which the tests share, to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(Folder.isValid());
        QImage Back(369, 153, QImage::Format_RGB32);
        Back.fill(BackColour);
        ASSERT_TRUE(Back.save(Folder.filePath(QStringLiteral("Back.bmp")), "BMP"));
        Window = std::make_unique<TfrmMain>(Folder.path());
        // Borrowed pointers into the window, valid while Window lives; the tests don't delete
        // them.
        Sheet = Window->PropEdit;
        Control = Window->BarCode1;
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Opens the in-place editor of Row and gives its text field.
    QLineEdit* Open(int Row) {
        // The editor is either a drop-down, whose inner line edit is returned, or a line edit
        // itself. If the row has no editor, or one of another kind, the casts give null, which is
        // why callers assert the result.
        Sheet->EditRow(Row);
        QWidget* Editor = Sheet->Editor();
        if (auto* Combo = qobject_cast<QComboBox*>(Editor)) return Combo->lineEdit();
        return qobject_cast<QLineEdit*>(Editor);
    }

    // Selects the whole text of Row's editor with Ctrl+A and types Text over it.
    QLineEdit* Retype(int Row, const QString& Text) {
        // keyClicks sends one key event per character, so the sheet handles the texts in between
        // as well: "150" is applied as 1, then 15, then 150. The selection makes the first
        // character replace the old text; without it the typing would be added to the old value.
        QLineEdit* Edit = Open(Row);
        if (!Edit) return nullptr;
        QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Edit, Text);
        return Edit;
    }

    // The text stored in the sheet, which can differ from what the open editor shows: after "$1F"
    // in the left row the sheet holds 31.
    QString Value(int Row) const { return Sheet->Value(Sheet->KeyAt(Row)); }

    // Writes rows the way the fill does, without an apply.
    void WriteQuietly(const std::vector<std::pair<int, QString>>& Rows) {
        // While this flag is up, SetValue changes only the sheet's text. The control still holds
        // its old values, and the written rows reach it with the next typed change, which applies
        // the sheet from the top down.
        Window->PropEditFilling = true;
        for (const auto& [Row, Text] : Rows) Sheet->SetValue(Sheet->KeyAt(Row), Text);
        Window->PropEditFilling = false;
    }

    // The whole picture is painted, so a redraw that starts from the background is bound to
    // replace the corner pixel that PictureRedrawn reads.
    void MarkPicture() { Window->imgDraw->Picture().fill(Marker); }
    bool PictureRedrawn() { return Window->imgDraw->Picture().pixelColor(0, 0) != Marker; }

    // Column 1 holds the values. The rectangle is in viewport coordinates, so it fits both clicks
    // sent to the viewport and pictures grabbed from it; a grab of the whole sheet would be
    // shifted.
    QRect ValueCell(int Row) const { return Sheet->visualItemRect(Sheet->item(Row - 1, 1)); }

    // Declared before Window so that it is destroyed after it: the folder is removed only once the
    // window that works in it is gone.
    QTemporaryDir Folder;
    std::unique_ptr<TfrmMain> Window;
    TValueSheet* Sheet = nullptr;
    TBarCode* Control = nullptr;
};

// Five of the 21 rows (5, 6, 11, 12 and 16) are set through dialogs and hold no text, which leaves
// sixteen. The data row's empty text is a filled value, since the control starts without data.
TEST_F(PropSheetTest, ShowingFillsSixteenRowsFromTheControlAndLeavesTheDialogRowsEmpty) {
    const std::pair<const char*, const char*> Expected[] = {
        {"条码类型", "bcCode39"}, {"条码内容", ""},         {"条码高度", "0"},         {"校验", "csNone"},
        {"条码颜色", ""},         {"间隙颜色", ""},         {"模型", "1"},             {"缩放比率", "2"},
        {"文本显示", "tsBarCode"}, {"文本方位", "tpBottomCenter"}, {"字体设置", ""}, {"文本颜色", ""},
        {"方向", "toLeftRight"},  {"对齐", "taCenter"},     {"自适应宽度", "False"},   {"背景颜色", ""},
        {"左边距", "20"},         {"上边距", "20"},         {"高度", "101"},           {"宽度", "357"},
        {"是否可见", "True"},
    };
    ASSERT_EQ(Sheet->KeyCount(), 21);
    // Rows count from 1 and the table from 0, so row 20 is checked against Expected[19], the width
    // 357. The assertion on KeyCount above keeps KeyAt within the sheet.
    for (int Row = 1; Row <= 21; ++Row) {
        const auto& [Key, Text] = Expected[Row - 1];
        EXPECT_EQ(Sheet->KeyAt(Row).toStdString(), Key) << "row " << Row;
        EXPECT_EQ(Value(Row).toStdString(), Text) << Key;
    }
    // An apply during the fill would have read the rows not yet written (left 0).
    EXPECT_EQ(Control->geometry(), QRect(20, 20, 357, 101));
    // A flag left up would keep later typing from reaching the control.
    EXPECT_FALSE(Window->PropEditFilling);
}

// One row of typing with its outcome in three places. SheetShows is the value written back by the
// refill; EditorShows can differ, because the editor keeps another writing of the same value or an
// unfinished beginning.
struct TypingCase {
    const char* Note;
    int Row;
    const char* Before;  // typed first, to move the control away from the outcome
    const char* Typed;
    const char* SheetShows;
    const char* EditorShows;
    // A plain function pointer to one of the readers below. They give double so that a flag, an
    // enumerator, a whole number and a fraction fit the same column.
    double (*Read)(const TBarCode&);
    double Holds;
    friend void PrintTo(const TypingCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PropSheetTyping : public PropSheetTest, public ::testing::WithParamInterface<TypingCase> {};

// The answerer is created before the first typing, so an error box raised by the preparing text
// would be counted too.
TEST_P(PropSheetTyping, AppliesEveryKeystrokeAndRefillsWithWhatTheControlHolds) {
    const TypingCase& Case = GetParam();
    ModalAnswerer Answerer;
    // Without this step a case could pass although nothing was applied: the module is already 1
    // when the window opens, so "abc" giving 1 proves something only after 3 was typed. An empty
    // Before skips the step.
    if (*Case.Before) Retype(Case.Row, QString::fromUtf8(Case.Before));
    QLineEdit* Edit = Retype(Case.Row, QString::fromUtf8(Case.Typed));
    ASSERT_NE(Edit, nullptr);
    // Exact comparison is sound here, as the expected numbers are whole or 2.5, which a double
    // holds exactly.
    EXPECT_EQ(Case.Read(*Control), Case.Holds);
    EXPECT_EQ(Value(Case.Row).toStdString(), Case.SheetShows);
    EXPECT_EQ(Edit->text().toStdString(), Case.EditorShows);
    EXPECT_TRUE(Answerer.Seen.empty());
}

// Readers for the table's Read column: visibility becomes 0 or 1, and a type becomes its
// enumerator's number.
double BarHeightOf(const TBarCode& C) { return C.BarHeight(); }
double ModulOf(const TBarCode& C) { return C.Modul(); }
double RatioOf(const TBarCode& C) { return C.Ratio(); }
double TypeOf(const TBarCode& C) { return C.BarType(); }
double VisibleOf(const TBarCode& C) { return C.Visible(); }
double WidthOf(const TBarCode& C) { return C.Width(); }
double LeftOf(const TBarCode& C) { return C.Left(); }

// Typing "50" as the module first applies 5; then 50 is ignored, the control still holds 5, and
// the refill writes 5 into sheet and editor. "2.50" reads as 2.5, so the sheet gets "2.5" while
// the editor keeps the typed form. "bcCode3" names no type, so the control keeps bcCode93 and the
// sheet says so, but the editor keeps the text, which may yet become bcCode39.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropSheetTyping,
    ::testing::Values(
        TypingCase{"bar height: text is 0", BarHeightRow, "40", "abc", "0", "0", BarHeightOf, 0},
        TypingCase{"module: text is 1", ModulRow, "3", "abc", "1", "1", ModulOf, 1},
        TypingCase{"ratio: text is 2", RatioRow, "2.5", "abc", "2", "2", RatioOf, 2},
        TypingCase{"ratio: another writing of 2.5 stays as typed", RatioRow, "", "2.50", "2.5", "2.50", RatioOf, 2.5},
        TypingCase{"module 50 is ignored by the control", ModulRow, "", "50", "5", "5", ModulOf, 5},
        TypingCase{"an unknown type keeps the type", TypeRow, "bcCode93", "bcCode3", "bcCode93", "bcCode3", TypeOf,
                   bcCode93},
        TypingCase{"visible: only True is true", 21, "", "true", "False", "False", VisibleOf, 0},
        TypingCase{"width 0 without automatic width", WidthRow, "", "0", "0", "0", WidthOf, 0},
        TypingCase{"left in hexadecimal", LeftRow, "", "$1F", "31", "$1F", LeftOf, 31},
        TypingCase{"a trailing blank is not a number", LeftRow, "7", "12 ", "0", "0", LeftOf, 0}));

// What each row moves: the preview's picture, its place, the redraw picture.
struct RowEffect {
    // Typed must be in the form the refill writes back, because the test compares it with the
    // sheet's text, and it must differ from the row's starting value, or the changes marked true
    // could not occur.
    int Row;
    const char* Typed;
    bool Preview;
    bool Place;
    bool Picture;
    friend void PrintTo(const RowEffect& Case, std::ostream* Out) { *Out << "row " << Case.Row << " <- " << Case.Typed; }
};

class PropSheetRows : public PropSheetTest, public ::testing::WithParamInterface<RowEffect> {};

// Both directions are checked: a flag that is false demands an identical picture or place, so a
// row that starts to influence something new fails here as well.
TEST_P(PropSheetRows, EveryRowChangesThePreviewAndTheRedrawAsTheUserTypes) {
    const RowEffect& Case = GetParam();
    ModalAnswerer Answerer;
    // The control starts without data, and a module, ratio or text setting shows in the pictures
    // only when there is a symbol to draw. Digits suit each type and check setting in the table.
    Retype(DataRow, QStringLiteral("123"));
    ASSERT_EQ(Control->BarCode(), QStringLiteral("123"));
    // Deep copies keep the state from before the edit, whatever is drawn into the live pictures
    // afterwards.
    const QImage Preview = Control->Image().copy();
    const QRect Place = Control->geometry();
    const QImage Picture = Window->imgDraw->Picture().copy();

    ASSERT_NE(Retype(Case.Row, QString::fromUtf8(Case.Typed)), nullptr);
    EXPECT_EQ(Value(Case.Row).toStdString(), Case.Typed);
    EXPECT_EQ(Control->Image() != Preview, Case.Preview);
    EXPECT_EQ(Control->geometry() != Place, Case.Place);
    EXPECT_EQ(Window->imgDraw->Picture() != Picture, Case.Picture);
    EXPECT_TRUE(Answerer.Seen.empty());
}

// The texts in between are applied too: "bcCode128B" passes through "bcCode128", itself a type,
// and "300" through 3 and 30. Only the final state is compared. The colour and font rows are
// absent because they open a dialog instead of an editor.
INSTANTIATE_TEST_SUITE_P(Cases, PropSheetRows,
                         ::testing::Values(RowEffect{TypeRow, "bcCode128B", true, false, true},
                                           RowEffect{DataRow, "9876", true, false, true},
                                           // The redraw's bar height is its own sheet's.
                                           RowEffect{BarHeightRow, "30", true, false, false},
                                           RowEffect{4, "csModulo10", true, false, true},
                                           RowEffect{ModulRow, "2", true, false, true},
                                           RowEffect{RatioRow, "3", true, false, true},
                                           RowEffect{9, "tsNone", true, false, true},
                                           RowEffect{10, "tpTopLeft", true, false, true},
                                           // Direction and alignment belong to the preview only.
                                           RowEffect{13, "toTopBottom", true, false, false},
                                           RowEffect{14, "taLeftJustify", true, false, false},
                                           RowEffect{15, "True", true, true, false},
                                           RowEffect{LeftRow, "30", false, true, false},
                                           RowEffect{18, "25", false, true, false},
                                           RowEffect{19, "80", true, true, false},
                                           RowEffect{WidthRow, "300", true, true, false}));

TEST_F(PropSheetTest, BarHeightIsLimitedByTheSizeBeforeTheSameChangeResizes) {
    // Frame: border 0, both bevels 1 wide, no window border: the limit is Height - 5.
    WriteQuietly({{19, QStringLiteral("200")}, {BarHeightRow, QStringLiteral("150")}});
    // This single keystroke applies the waiting rows from the top. Row 3 comes first and is
    // measured against the old height: 150 exceeds 101 - 5 = 96, so the bar height stays 0. Only
    // then does row 19 make the control 200 high, and the refill replaces the written 150 with 0.
    Retype(DataRow, QStringLiteral("A"));
    EXPECT_EQ(Control->Height(), 200);
    EXPECT_EQ(Control->BarHeight(), 0) << "150 is more than 101 - 5, the height it had";
    EXPECT_EQ(Value(BarHeightRow), QStringLiteral("0"));

    // The limit is now 200 - 5 = 195, so 1, 15 and 150 are accepted in turn.
    Retype(BarHeightRow, QStringLiteral("150"));
    EXPECT_EQ(Control->BarHeight(), 150) << "the new height allows it";
}

// Shows how far an apply gets when the control throws: the rows above the data row have been
// applied, the data is refused, and the rows below it, the redraw and the refill are skipped. One
// press of OK is prepared, so the typing may raise just one box.
TEST_F(PropSheetTest, NonDigitDataForEan13StopsTheApplyAtTheDataRow) {
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    // The type is chosen from the row's drop-down list.
    Sheet->EditRow(TypeRow);
    auto* Combo = qobject_cast<QComboBox*>(Sheet->Editor());
    ASSERT_NE(Combo, nullptr);
    Combo->showPopup();
    QAbstractItemView* List = Combo->view();
    // findText gives -1 for a missing entry, which makes the index invalid; the assertion then
    // stops the test before the click.
    const QModelIndex Choice = List->model()->index(Combo->findText(QStringLiteral("bcCodeEAN13")), 0);
    ASSERT_TRUE(Choice.isValid());
    // The type stands far down a list of 31 entries. It must be scrolled into view first, or its
    // visual rectangle could lie outside the viewport and the click would miss it.
    List->scrollTo(Choice);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualRect(Choice).center());
    ASSERT_EQ(Control->BarType(), bcCodeEAN13);

    QLineEdit* Data = Open(DataRow);
    ASSERT_NE(Data, nullptr);
    // No selection is needed, as the data row is still empty. Two digits are too few for a full
    // EAN-13 number, yet they are accepted: while typing, only a character that is not a digit
    // raises the error.
    QTest::keyClicks(Data, QStringLiteral("12"));
    EXPECT_TRUE(Answerer.Seen.empty());
    EXPECT_EQ(Control->BarCode(), QStringLiteral("12"));

    // Rows after the data row that the third keystroke would apply.
    WriteQuietly({{ModulRow, QStringLiteral("3")}, {13, QStringLiteral("toTopBottom")}, {WidthRow, QStringLiteral("200")},
                  {21, QStringLiteral("False")}});
    // Marked only now, since the accepted keystrokes before this one redraw the picture
    // themselves.
    MarkPicture();
    QTest::keyClicks(Data, QStringLiteral("A"));

    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("12A: 条码必须是数字！."));
    EXPECT_EQ(Answerer.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Answerer.Seen[0].Title, QStringLiteral("Quorvel条码生成器软件 V11.9"));
    // The refused "12A" leaves the last accepted data in the control. The values checked next are
    // the ones from before the quiet writes: module 1 and not 3, width 357 and not 200.
    EXPECT_EQ(Control->BarCode(), QStringLiteral("12"));
    EXPECT_EQ(Control->Modul(), 1);
    EXPECT_EQ(Control->Orientation(), toLeftRight);
    EXPECT_EQ(Control->Width(), 357);
    EXPECT_FALSE(Control->isHidden());
    EXPECT_FALSE(PictureRedrawn());
    // No refill: the sheet keeps what was typed and written.
    EXPECT_EQ(Value(DataRow), QStringLiteral("12A"));
    EXPECT_EQ(Value(ModulRow), QStringLiteral("3"));
    EXPECT_EQ(Data->text(), QStringLiteral("12A"));
}

// The counterpart of the data error: here the apply succeeds and the redraw after it fails. The
// control has the new module, but the sheet and editor are not rewritten.
TEST_F(PropSheetTest, AnErrorOfTheRedrawSkipsTheRefill) {
    QLineEdit* Edit = Retype(ModulRow, QStringLiteral("3"));
    ASSERT_NE(Edit, nullptr);
    // Removed only after the module was set to 3, because that typing redraws too and needs the
    // file.
    ASSERT_TRUE(QFile::remove(Folder.filePath(QStringLiteral("Back.bmp"))));
    ModalAnswerer Answerer({Press(QMessageBox::Ok)});
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    // A single character, so a single failing redraw and a single box for the one prepared answer.
    // "x" is no number, so the control falls back to module 1; with a refill the sheet would show
    // "1" instead of "x".
    QTest::keyClicks(Edit, QStringLiteral("x"));
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_TRUE(Answerer.Seen[0].Text.contains(Window->BackgroundFile())) << Answerer.Seen[0].Text.toStdString();
    EXPECT_EQ(Control->Modul(), 1);
    EXPECT_EQ(Value(ModulRow), QStringLiteral("x"));
}

// From the left row, 17, the up arrow leads to the background colour row, 16. That row opens its
// dialog and refuses to become current, so the same key pressed again starts from row 17 once
// more.
TEST_F(PropSheetTest, AnArrowOntoAColourRowOpensTheDialogAndTheCurrentCellStays) {
    QLineEdit* Left = Open(LeftRow);
    ASSERT_NE(Left, nullptr);
    ASSERT_EQ(Sheet->currentRow(), LeftRow - 1);
    MarkPicture();
    {
        // The scope ends this answerer before the next one is made, so the count of dialogs seen
        // starts anew.
        ModalAnswerer Answerer({Cancel()});
        QTest::keyClick(Left, Qt::Key_Up);
        ASSERT_EQ(Answerer.Seen.size(), 1u);
        EXPECT_EQ(Answerer.Seen[0].Class, QStringLiteral("QColorDialog"));
    }
    EXPECT_EQ(Control->Color(), clBtnFace) << "cancelled";
    EXPECT_TRUE(PictureRedrawn()) << "cancelling redraws all the same";
    EXPECT_EQ(Sheet->currentRow(), LeftRow - 1);

    // The same dialog object opens again: a fresh answerer tells the two showings apart.
    QColor Offered;
    ModalAnswerer Answerer({Inspect([&](QWidget* Dialog) {
        auto* Colours = qobject_cast<QColorDialog*>(Dialog);
        ASSERT_NE(Colours, nullptr);
        // Read before the new colour is set; afterwards it would only give back the test's own
        // choice.
        Offered = Colours->currentColor();
        Colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        Colours->accept();
    })});
    // The editor is asked for again, so the test does not rely on Left still being the open one
    // after the dialog.
    QTest::keyClick(Sheet->Editor(), Qt::Key_Up);
    ASSERT_EQ(Answerer.Seen.size(), 1u) << "the same key opens it again";
    EXPECT_EQ(Offered, ToQColor(clBtnFace)) << "the dialog starts at the row's colour";
    // The control keeps colours with red in the lowest byte: red 0x12, green 0x34 and blue 0x56
    // give 0x563412.
    EXPECT_EQ(Control->Color(), 0x563412u);
    EXPECT_EQ(Sheet->currentRow(), LeftRow - 1);
    EXPECT_EQ(Value(ColorRow), QString()) << "a dialog row never holds text";
    const QImage Shot = Sheet->viewport()->grab().toImage();
    // The row holds no text, so its new colour can be seen only in the drawn cell.
    EXPECT_EQ(Shot.pixelColor(ValueCell(ColorRow).center()), QColor(0x12, 0x34, 0x56));
}

TEST_F(PropSheetTest, TheFontRowOpensTheFontDialogAndKeepsTheFontsColour) {
    // The colour 0x0000FF is red, as red is the lowest byte. A QFont carries no colour, so the
    // font chosen in the dialog must be joined with the colour the control already has.
    TFontSpec Red = Control->Font();
    Red.Name = "DejaVu Sans Mono";
    Red.Color = 0x0000FF;
    Control->SetFont(Red);
    // Gives the sheet a current cell other than the font row, so that the last check can tell a
    // refused click from an accepted one.
    Open(ModulRow);
    QString Offered;
    ModalAnswerer Answerer({Inspect([&](QWidget* Dialog) {
        auto* Fonts = qobject_cast<QFontDialog*>(Dialog);
        ASSERT_NE(Fonts, nullptr);
        Offered = Fonts->currentFont().family();
        QFont Chosen(QStringLiteral("DejaVu Serif"));
        Chosen.setPointSize(20);
        Chosen.setBold(true);
        Fonts->setCurrentFont(Chosen);
        Fonts->accept();
    })});
    QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {}, ValueCell(FontRow).center());
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Offered, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Control->Font().Name, "DejaVu Serif");
    EXPECT_TRUE(Control->Font().Bold);
    EXPECT_EQ(Control->Font().Color, 0x0000FFu);
    EXPECT_EQ(Sheet->currentRow(), ModulRow - 1) << "the font cell is refused";
}

// Dialog says whether the row opens one, which also decides where the current cell ends up: on the
// clicked row, or still on the left row.
struct SelectCase {
    const char* Note;
    int Row;
    bool Dialog;
    friend void PrintTo(const SelectCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PropSheetSelect : public PropSheetTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PropSheetSelect, ClickingAValueCellRedrawsThePicture) {
    const SelectCase& Case = GetParam();
    Open(LeftRow);
    // The Cancel answer is prepared for every case; where no dialog opens it goes unused and Seen
    // stays empty.
    ModalAnswerer Answerer({Cancel()});
    MarkPicture();
    QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {}, ValueCell(Case.Row).center());
    // The click alone must redraw, as nothing was typed and a dialog, if there was one, was
    // cancelled.
    EXPECT_TRUE(PictureRedrawn());
    EXPECT_EQ(Answerer.Seen.size(), Case.Dialog ? 1u : 0u);
    EXPECT_EQ(Sheet->currentRow(), Case.Dialog ? LeftRow - 1 : Case.Row - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropSheetSelect,
                         ::testing::Values(SelectCase{"module", ModulRow, false}, SelectCase{"bar colour", ColorBarRow, true},
                                           SelectCase{"font", FontRow, true}, SelectCase{"type", TypeRow, false}));

TEST_F(PropSheetTest, ColourRowsShowASwatchTwoPixelsInsideTheCell) {
    // Four different colours, so a swatch drawn from another row's property is noticed.
    const std::pair<int, QColor> Swatches[] = {
        {ColorBarRow, QColor(0xFF, 0, 0)}, {ColorSpcRow, QColor(0, 0xC0, 0)},
        {TextColorRow, QColor(0, 0, 0xFF)}, {ColorRow, QColor(0xFF, 0xFF, 0)}};
    Control->SetColorBar(FromQColor(Swatches[0].second));
    Control->SetColorSpc(FromQColor(Swatches[1].second));
    Control->SetTextColor(FromQColor(Swatches[2].second));
    Control->SetColor(FromQColor(Swatches[3].second));
    // The colours were set on the control and not through the sheet; the grab paints the sheet
    // afresh, so the swatches must come from the control's current values.
    const QImage Shot = Sheet->viewport()->grab().toImage();
    const QColor Black(Qt::black);
    for (const auto& [Row, Colour] : Swatches) {
        const QRect Cell = ValueCell(Row);
        // QRect's right and bottom are the last pixels inside, so the offsets mirror each other:
        // in a cell 50 wide starting at 100, right() is 149 and the outline stands at 102 and 147.
        const int X = Cell.center().x();
        const int Y = Cell.center().y();
        EXPECT_EQ(Shot.pixelColor(Cell.center()), Colour) << "row " << Row;
        // The outline lies on the inner rectangle's outer pixels, and not beyond.
        for (const QPoint P : {QPoint(Cell.left() + 2, Y), QPoint(Cell.right() - 2, Y), QPoint(X, Cell.top() + 2),
                               QPoint(X, Cell.bottom() - 2)})
            EXPECT_EQ(Shot.pixelColor(P), Black) << "row " << Row << " at " << P.x() << "," << P.y();
        for (const QPoint P : {QPoint(Cell.left() + 1, Y), QPoint(Cell.right() - 1, Y), QPoint(X, Cell.top() + 1),
                               QPoint(X, Cell.bottom() - 1)})
            EXPECT_NE(Shot.pixelColor(P), Black) << "row " << Row << " at " << P.x() << "," << P.y();
        // The first pixel diagonally inside the outline's corner, which shows that the fill
        // reaches right up to the outline.
        EXPECT_EQ(Shot.pixelColor(Cell.left() + 3, Cell.top() + 3), Colour) << "row " << Row;
    }
}

TEST_F(PropSheetTest, TheFontRowWritesTheFaceNameInThatFontAtTheSheetsSize) {
    // The size 30 must not show: the cell draws the name at the sheet's own 12 pixels, while face,
    // italics and colour come from the font. The colour 0x0000C0 has red in its lowest byte, hence
    // QColor(0xC0, 0, 0) below.
    TFontSpec Font = Control->Font();
    Font.Name = "DejaVu Serif";
    Font.PixelSize = 30;
    Font.Italic = true;
    Font.Color = 0x0000C0;
    // The cell as the sheet draws it without a name, then with it.
    TFontSpec Nameless = Font;
    Nameless.Name.clear();
    Control->SetFont(Nameless);
    const QImage Bare = Sheet->viewport()->grab().toImage();
    Control->SetFont(Font);
    const QImage Shot = Sheet->viewport()->grab().toImage();

    // Starting from the sheet's own picture without a name gives the same background and grid
    // lines, so after the name is painted in, the two cells can be compared pixel by pixel.
    QImage Expected = Bare;
    {
        // The block ends the painter before Expected is copied from.
        QPainter Painter(&Expected);
        QFont Drawn = ToQFont(Font);
        Drawn.setPixelSize(Sheet->font().pixelSize());
        Painter.setFont(Drawn);
        Painter.setPen(QColor(0xC0, 0, 0));
        const QRect Cell = ValueCell(FontRow);
        // drawText takes the baseline and not the top of the text, so the font's ascent is added
        // to the one pixel of inset.
        Painter.drawText(Cell.left() + 1, Cell.top() + 1 + Painter.fontMetrics().ascent(), QStringLiteral("DejaVu Serif"));
    }
    ASSERT_EQ(Sheet->font().pixelSize(), 12);
    const QRect Cell = ValueCell(FontRow);
    // Guards the comparison below, which would also pass if neither picture held a name.
    EXPECT_NE(Shot.copy(Cell), Bare.copy(Cell)) << "a name is drawn";
    EXPECT_EQ(Shot.copy(Cell), Expected.copy(Cell));
}

// A name longer than the cell: its start as it is, then an ellipsis, and nothing drawn
// over the cell's right edge.
TEST_F(PropSheetTest, AFontNameLongerThanItsCellEndsInAnEllipsis) {
    TFontSpec Font = Control->Font();
    Font.Name = "DejaVu Sans Mono Condensed Bold Oblique Narrow";
    Control->SetFont(Font);
    const QImage Shot = Sheet->viewport()->grab().toImage();
    const QRect Cell = ValueCell(FontRow);
    QFont Drawn = ToQFont(Font);
    Drawn.setPixelSize(Sheet->font().pixelSize());
    const QFontMetrics Metrics(Drawn);
    ASSERT_GT(Metrics.horizontalAdvance(QString::fromStdString(Font.Name)), Cell.width()) << "the test needs a long name";

    // The ink: where it ends, and how low the last glyph sits.
    const int Baseline = Cell.top() + 1 + Metrics.ascent();
    // The columns are scanned from left to right, so Right ends as the last one with a dark pixel,
    // and stays -1 when there is no ink, which the assertion catches.
    int Right = -1;
    for (int X = Cell.left(); X <= Cell.right(); ++X)
        for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
            if (qGray(Shot.pixel(X, Y)) < 100) Right = X;
    ASSERT_GT(Right, Cell.left());
    EXPECT_LT(Right, Cell.right()) << "the name runs into the cell's edge";
    // An ellipsis is three dots on the baseline: nothing of the last glyph stands higher
    // than a dot, where the letters of a cut name would.
    const int DotHeight = std::max(2, Metrics.height() / 5);
    // Right is the last inked column, so going back by the ellipsis's advance covers its dots;
    // starting 2 pixels later keeps the letter before it out. With an advance of 12 and Right at
    // 100, the columns 90 to 100 are checked.
    for (int X = Right - Metrics.horizontalAdvance(QChar(u'…')) + 2; X <= Right; ++X)
        for (int Y = Cell.top(); Y < Baseline - DotHeight; ++Y)
            EXPECT_GE(qGray(Shot.pixel(X, Y)), 100) << "ink above the baseline at " << X << "," << Y;

    // The start of the name is drawn as it is.
    QImage Expected = Shot;
    {
        QPainter Painter(&Expected);
        // Clears the cell except its first row and column, then the full name is written uncut
        // over it. Shot is not affected, as a QImage that shares its pixels makes its own copy
        // when painted on.
        Painter.fillRect(Cell.adjusted(1, 1, 0, 0), Qt::white);
        Painter.setFont(Drawn);
        Painter.setPen(Qt::black);
        Painter.drawText(Cell.left() + 1, Baseline, QString::fromStdString(Font.Name));
    }
    // Only the left half is compared, since towards the right the uncut name and the one with the
    // ellipsis must differ.
    const QRect Start(Cell.left(), Cell.top(), Cell.width() / 2, Cell.height());
    EXPECT_EQ(Shot.copy(Start), Expected.copy(Start));
}

// The in-place editor shows its text where the cell draws it, descenders and all: the
// cell's text as drawn, then the same text in the open editor (the keyboard elsewhere, so
// that no caret is drawn), a line edit and a drop-down's line alike. The drop-down's
// arrow, at the cell's right, is left out.
TEST_F(PropSheetTest, TheEditorShowsItsTextWhereTheCellDrawsIt) {
    for (const int Row : {DataRow, TypeRow}) {
        // Written quietly, because an apply would refill the type row: this text is no type. It
        // mixes descenders with tall strokes, so a shift up or down changes the extent of its ink.
        WriteQuietly({{Row, QStringLiteral("gjpqy|E")}});
        Window->btnPrint->setFocus();
        const QRect Cell = ValueCell(Row);
        // The left two thirds of the cell, which leaves out the drop-down's arrow; both pictures
        // are measured within the same part.
        const QRect Text = Cell.adjusted(0, 0, -Cell.width() / 3, 0);
        const QImage Plain = Sheet->viewport()->grab().toImage();
        const QRect Drawn = test::DarkBox(Plain, Text);
        ASSERT_FALSE(Drawn.isEmpty());
        EXPECT_LT(Drawn.bottom(), Cell.bottom()) << "the cell's own text ends above its grid line";

        QLineEdit* Edit = Open(Row);
        ASSERT_NE(Edit, nullptr);
        ASSERT_EQ(Edit->text(), QStringLiteral("gjpqy|E"));
        // Opening the editor may take the keyboard, so the focus is moved away again. Setting the
        // caret then also drops a selection, whose highlight would count as dark pixels.
        Window->btnPrint->setFocus();
        Edit->setCursorPosition(0);
        const QImage Editing = Sheet->viewport()->grab().toImage();
        // The cell must not have moved or scrolled when the editor opened, or the two boxes could
        // not be compared in the same coordinates.
        EXPECT_EQ(Sheet->visualRect(Sheet->currentIndex()), Cell);
        EXPECT_EQ(test::DarkBox(Editing, Text), Drawn) << "row " << Row;
        // Closes this row's editor by moving on, so that it is not part of the next round's plain
        // picture.
        Sheet->EditRow(ModulRow);
    }
}

// Left for another control, an editor shows the start of its value, which says what it
// is ("bcCodeEAN13", not "CodeEAN13"); a box that takes the keyboard for a while leaves
// the caret where the user typed.
TEST_F(PropSheetTest, AnEditorLeftForAnotherControlShowsTheStartOfItsValue) {
    // Focus moves between widgets only in an active window, so without this the Tab below would
    // prove nothing.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QLineEdit* Edit = Retype(TypeRow, QStringLiteral("bcCodeEAN13"));
    ASSERT_NE(Edit, nullptr);
    ASSERT_EQ(Value(TypeRow), QStringLiteral("bcCodeEAN13"));
    // If the text fitted, it would be shown whole wherever the caret stood and the test could not
    // fail.
    ASSERT_GT(Edit->fontMetrics().horizontalAdvance(Edit->text()), Edit->width() - 4) << "the test needs a long value";
    // The caret stands behind the eleventh and last character, so the line is scrolled to its end
    // before the focus leaves.
    EXPECT_EQ(Edit->cursorPosition(), 11);

    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_FALSE(Edit->hasFocus());
    EXPECT_EQ(Edit->cursorPosition(), 0);
    // Drawn as a line of the same kind that shows the value from its first letter.
    QLineEdit Reference(Edit->text());
    // Font, frame, alignment, margins and size all influence where the letters fall, so they are
    // taken over before the two are compared.
    Reference.setFont(Edit->font());
    Reference.setFrame(false);
    Reference.setAlignment(Edit->alignment());
    Reference.setTextMargins(Edit->textMargins());
    Reference.resize(Edit->size());
    Reference.setCursorPosition(0);
    const QImage Shown = Edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage Start = Reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect Ink = test::DarkBox(Start, Start.rect());
    ASSERT_FALSE(Ink.isEmpty());
    // First the place of the ink, then its pixels. Limiting the second comparison to the ink keeps
    // differences in the empty background out of it.
    EXPECT_EQ(test::DarkBox(Shown, Shown.rect()), Ink);
    EXPECT_EQ(Shown.copy(Ink), Start.copy(Ink));
}

// The status bar's text panel names what the symbol would leave out of the data, and
// empties once the data is right; nothing else about typing the data changes.
TEST_F(PropSheetTest, TheStatusBarNamesTheFirstThingWrongWithTheData) {
    // Both 'b' and '#' are outside Code 39, but the message names only the first, at position 2
    // counted from 1. The control still takes the data as typed; this is a notice and not an error
    // that stops the apply.
    Retype(DataRow, QStringLiteral("Ab#"));
    EXPECT_EQ(Control->BarCode(), QStringLiteral("Ab#"));
    EXPECT_EQ(Window->dxstsbr1->Text(), QStringLiteral("Code 39 不能编码 'b'（第 2 位）"));
    Retype(DataRow, QStringLiteral("AB"));
    EXPECT_EQ(Window->dxstsbr1->Text(), QString());
    // News of a print job is not cleared by data that is right.
    Window->dxstsbr1->SetText(QStringLiteral("打印完成"));
    // Three keystrokes with valid data throughout: the panel is emptied only of a data message,
    // not of text that something else put there.
    Retype(DataRow, QStringLiteral("ABC"));
    EXPECT_EQ(Window->dxstsbr1->Text(), QStringLiteral("打印完成"));
    EXPECT_TRUE(Window->findChildren<QMessageBox*>().isEmpty());
}

// The handler is asked directly, which also reaches keys that have no row in this sheet, such as
// Align. The keys are matched by exact case: "Ctl3D" has a list and "ctl3d" has none.
TEST_F(PropSheetTest, PickListsAnswerEveryKeyInTheirOrder) {
    const QStringList Types{"bcCode_2_5_interleaved", "bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39",
                            "bcCode39Extended", "bcCode128A", "bcCode128B", "bcCode128C", "bcCode93",
                            "bcCode93Extended", "bcCodeMSI", "bcCodePostNet", "bcCodeCodabar", "bcCodeEAN8",
                            "bcCodeEAN13", "bcCodeUPC_A", "bcCodeUPC_E0", "bcCodeUPC_E1", "bcCodeUPC_Supp2",
                            "bcCodeUPC_Supp5", "bcCodeEAN128A", "bcCodeEAN128B", "bcCodeEAN128C",
                            // the types beyond the first 23, appended in their turn
                            "bcCode128", "bcCodeGS1_128", "bcCodeITF14", "bcQrCode", "bcMicroQr", "bcDataMatrix",
                            "bcGs1DataMatrix", "bcGs1Qr"};
    const QStringList Booleans{"True", "False"};
    const QStringList Bevels{"bvLowered", "bvNone", "bvRaised", "bvSpace"};
    const std::pair<const char*, QStringList> Lists[] = {
        {"条码类型", Types},
        {"校验", {"csNone", "csModulo10"}},
        {"文本显示", {"tsNone", "tsBarCode", "tsBarType", "tsBoth"}},
        {"文本方位", {"tpTopLeft", "tpTopRight", "tpTopCenter", "tpBottomLeft", "tpBottomRight", "tpBottomCenter"}},
        {"方向", {"toLeftRight", "toRightLeft", "toTopBottom", "toBottomTop"}},
        {"对齐", {"taCenter", "taLeftJustify", "taRightJustify"}},
        {"自适应宽度", Booleans},
        {"是否可见", Booleans},
        {"BevelInner", Bevels},
        {"BevelOuter", Bevels},
        {"BorderStyle", {"bsNone", "bsSingle"}},
        {"Align", {"alBottom", "alClient", "alCustom", "alLeft", "alNone", "alRight", "alTop"}},
        {"Ctl3D", Booleans},
        {"条码内容", {}},
        {"ctl3d", {}},
    };
    for (const auto& [Key, Expected] : Lists) {
        // A fresh list for each key, so that entries of the one before cannot hide a missing
        // answer.
        QStringList Values;
        Window->PropEditGetPickList(*Sheet, QString::fromUtf8(Key), Values);
        EXPECT_EQ(Values, Expected) << Key;
    }
    // What the user gets: a drop-down with the list, or free text.
    const QStringList Alignments{"taCenter", "taLeftJustify", "taRightJustify"};
    // Row 14 is the alignment. A key with a list gets a drop-down with the same entries in the
    // same order; the data row, whose list is empty, gets a plain line edit.
    Sheet->EditRow(14);
    auto* Combo = qobject_cast<QComboBox*>(Sheet->Editor());
    ASSERT_NE(Combo, nullptr);
    QStringList Items;
    for (int I = 0; I < Combo->count(); ++I) Items << Combo->itemText(I);
    EXPECT_EQ(Items, Alignments);
    Sheet->EditRow(DataRow);
    EXPECT_NE(qobject_cast<QLineEdit*>(Sheet->Editor()), nullptr);
}

// The editor while the program refills the cell it edits: one keystroke at a time, what
// the editor shows, where its caret is and what the sheet holds.
struct Keystroke {
    // Several characters may be typed as one step; then only the state after the last of them is
    // checked.
    const char* Text;  // typed, or empty for Key
    Qt::Key Key;
    const char* EditorShows;
    int Caret;
    const char* SheetHolds;
};

struct EditingCase {
    const char* Note;
    int Row;
    // The steps build on each other: text and caret carry over from one to the next, so their
    // order is part of the case.
    std::vector<Keystroke> Keys;
    friend void PrintTo(const EditingCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PropSheetEditing : public PropSheetTest, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(PropSheetEditing, TheCaretAndTheTypedTextStayUnlessTheRefilledValueDiffers) {
    const EditingCase& Case = GetParam();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QLineEdit* Edit = Open(Case.Row);
    ASSERT_NE(Edit, nullptr);
    // The first step replaces the value that the row was filled with; without the selection the
    // expected texts would begin with it.
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    for (const Keystroke& Key : Case.Keys) {
        const std::string Step = *Key.Text ? Key.Text : "key " + std::to_string(Key.Key);
        if (*Key.Text)
            QTest::keyClicks(Edit, QString::fromUtf8(Key.Text));
        else
            QTest::keyClick(Edit, Key.Key);
        EXPECT_EQ(Edit->text().toStdString(), Key.EditorShows) << Step;
        EXPECT_EQ(Edit->cursorPosition(), Key.Caret) << Step;
        // Editor and sheet are compared separately because they may differ on purpose: after "-"
        // in the left row the editor keeps the sign while the sheet holds 0.
        EXPECT_EQ(Value(Case.Row).toStdString(), Key.SheetHolds) << Step;
        EXPECT_TRUE(Edit->hasFocus()) << Step << ": the refill leaves the focus where it is";
    }
}

// In the ratio case, Home and "1" give "12.5" with the caret at 1, so the refill did not send it
// to the end. "12.5e" is no number, so the sheet gets the default 2, yet the editor keeps the
// text, which goes on to "12.5e1", that is 125. A further "x" cannot lead to a number, so the
// editor is overwritten with "2" and the caret goes behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropSheetEditing,
    ::testing::Values(
        EditingCase{"ratio",
                    RatioRow,
                    {{"2", {}, "2", 1, "2"},
                     {".", {}, "2.", 2, "2"},
                     {"5", {}, "2.5", 3, "2.5"},
                     {"", Qt::Key_Home, "2.5", 0, "2.5"},
                     {"1", {}, "12.5", 1, "12.5"},
                     {"", Qt::Key_End, "12.5", 4, "12.5"},
                     {"e", {}, "12.5e", 5, "2"},
                     {"1", {}, "12.5e1", 6, "125"},
                     {"x", {}, "2", 1, "2"}}},
        EditingCase{"left",
                    LeftRow,
                    {{"-", {}, "-", 1, "0"}, {"5", {}, "-5", 2, "-5"}, {"", Qt::Key_Backspace, "-", 1, "0"},
                     {"", Qt::Key_Backspace, "", 0, "0"}, {"0", {}, "0", 1, "0"}, {"07", {}, "007", 3, "7"},
                     {"q", {}, "0", 1, "0"}}},
        EditingCase{"module", ModulRow, {{"5", {}, "5", 1, "5"}, {"0", {}, "5", 1, "5"}}},
        EditingCase{"type",
                    TypeRow,
                    {{"bcCode9", {}, "bcCode9", 7, "bcCode39"},
                     {"3", {}, "bcCode93", 8, "bcCode93"},
                     {"x", {}, "bcCode93", 8, "bcCode93"}}}));

}  // namespace
}  // namespace quorvel
