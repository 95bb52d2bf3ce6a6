// The window under the mouse wheel, the arrow keys, Tab and Enter, as a user drives it: a
// pick list changes only when a choice is typed or picked from the opened list, every
// choice shows whole, only the current cell is highlighted, Tab walks the window's layout
// with a visible mark on the sheet that has the keyboard, and Enter presses a button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "ModalAnswerer.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

using test::ModalAnswerer;

enum class TSheet { Prop, Prin, Draw };

TValueSheet* SheetOf(TfrmMain& Window, TSheet Which) {
    switch (Which) {
    case TSheet::Prop:
        return Window.PropEdit;
    case TSheet::Prin:
        return Window.PrinEdit;
    case TSheet::Draw:
        return Window.DrawEdit;
    }
    return nullptr;
}

class WindowInputTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = CreateWithBackground();
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    static QString Value(TValueSheet& Sheet, int Row) { return Sheet.Value(Sheet.KeyAt(Row)); }
    static QPoint CellCentre(TValueSheet& Sheet, int Row, int Column = 1) {
        return Sheet.visualItemRect(Sheet.item(Row - 1, Column)).center();
    }

    // A click on the value cell of Row, as a user makes it; the drop-down it opens.
    static QComboBox* ClickPickList(TValueSheet& Sheet, int Row) {
        QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {}, CellCentre(Sheet, Row));
        return qobject_cast<QComboBox*>(Sheet.Editor());
    }

    std::unique_ptr<TfrmMain> Window;
};

struct PickCase {
    const char* Note;
    TSheet Sheet;
    int Row;
    Qt::Key Key;
    int KeyMovesTo;      // the row the key makes current
    bool SheetScrolls;   // whether the sheet has rows hidden below, which the wheel shows
    friend void PrintTo(const PickCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PickListInput : public WindowInputTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickListInput, ArrowKeysMoveTheCurrentCellAndLeaveTheValue) {
    const PickCase& Case = GetParam();
    TValueSheet& Sheet = *SheetOf(*Window, Case.Sheet);
    QComboBox* Combo = ClickPickList(Sheet, Case.Row);
    ASSERT_NE(Combo, nullptr);
    const QString Before = Value(Sheet, Case.Row);
    const TBarType Type = Window->BarCode1->BarType();
    const QImage Preview = Window->BarCode1->grab().toImage();

    // The key goes where the keyboard is, as a real key press does.
    QWidget* Focus = QApplication::focusWidget();
    ASSERT_TRUE(Focus == Combo || Combo->isAncestorOf(Focus));
    QTest::keyClick(Focus, Case.Key);

    EXPECT_EQ(Value(Sheet, Case.Row), Before);
    EXPECT_EQ(Window->BarCode1->BarType(), Type);
    EXPECT_EQ(Window->BarCode1->grab().toImage(), Preview);
    EXPECT_EQ(Sheet.currentRow(), Case.KeyMovesTo - 1);
    EXPECT_EQ(Sheet.currentColumn(), 1);
}

TEST_P(PickListInput, TheWheelScrollsTheSheetAndLeavesTheValue) {
    const PickCase& Case = GetParam();
    TValueSheet& Sheet = *SheetOf(*Window, Case.Sheet);
    QComboBox* Combo = ClickPickList(Sheet, Case.Row);
    ASSERT_NE(Combo, nullptr);
    const QString Before = Value(Sheet, Case.Row);
    QScrollBar* Scroll = Sheet.verticalScrollBar();
    ASSERT_EQ(Scroll->maximum() > 0, Case.SheetScrolls) << "the sheet is not as tall as the case assumes";
    const int ScrolledBefore = Scroll->value();

    // The wheel turns over the cell's drop-down button, towards the rows below. (Over the
    // text the window system hands the turn to the line edit, which passes it on to the
    // drop-down; Qt passes on only turns that come from the window system.)
    const QPoint Button(Combo->width() - 4, Combo->height() / 2);
    ASSERT_EQ(Combo->childAt(Button), nullptr);
    QWheelEvent Turn(Button, Combo->mapToGlobal(Button), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(Combo, &Turn);

    EXPECT_EQ(Value(Sheet, Case.Row), Before);
    EXPECT_EQ(Sheet.currentRow(), Case.Row - 1);
    if (Case.SheetScrolls) {
        EXPECT_GT(Scroll->value(), ScrolledBefore) << "the sheet scrolled down";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickListInput,
    ::testing::Values(PickCase{"type, Down", TSheet::Prop, 1, Qt::Key_Down, 2, true},
                      PickCase{"check digit, Up", TSheet::Prop, 4, Qt::Key_Up, 3, true},
                      PickCase{"text display, Down onto the text position", TSheet::Prop, 9, Qt::Key_Down, 10, true},
                      PickCase{"direction, Down onto the alignment", TSheet::Prop, 13, Qt::Key_Down, 14, true},
                      PickCase{"print unit, Down", TSheet::Prin, 1, Qt::Key_Down, 2, true},
                      PickCase{"redraw background, Up", TSheet::Draw, 5, Qt::Key_Up, 4, false}));

TEST_F(WindowInputTest, EveryPickListIsAsWideAsItsLongestChoice) {
    const struct {
        TSheet Sheet;
        int Row;
    } Lists[]{{TSheet::Prop, 1},  {TSheet::Prop, 4},  {TSheet::Prop, 9}, {TSheet::Prop, 10}, {TSheet::Prop, 13},
              {TSheet::Prop, 14}, {TSheet::Prop, 15}, {TSheet::Prin, 1}, {TSheet::Draw, 5}};
    for (const auto& List : Lists) {
        TValueSheet& Sheet = *SheetOf(*Window, List.Sheet);
        Sheet.EditRow(List.Row);
        auto* Combo = qobject_cast<QComboBox*>(Sheet.Editor());
        ASSERT_NE(Combo, nullptr) << Sheet.KeyAt(List.Row).toStdString();
        Combo->showPopup();
        QAbstractItemView* Shown = Combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Shown->window()));
        const QFontMetrics Metrics(Shown->font());
        for (int I = 0; I < Combo->count(); ++I) {
            const QModelIndex Item = Shown->model()->index(I, 0);
            EXPECT_GE(Shown->visualRect(Item).width(), Shown->sizeHintForIndex(Item).width())
                << Combo->itemText(I).toStdString() << " is cut short";
            EXPECT_GT(Shown->viewport()->width(), Metrics.horizontalAdvance(Combo->itemText(I)))
                << Combo->itemText(I).toStdString();
        }
        Combo->hidePopup();
    }
}

TEST_F(WindowInputTest, OnlyTheCurrentCellIsHighlightedAfterARefusedClick) {
    TValueSheet& Sheet = *Window->PropEdit;
    constexpr int ModulRow = 7, ColorBarRow = 5, FontRow = 11, BarHeightRow = 3;
    QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {}, CellCentre(Sheet, ModulRow));
    ASSERT_EQ(Sheet.currentRow(), ModulRow - 1);
    const QModelIndex Current = Sheet.currentIndex();

    // A colour row and the font row open their dialog instead; a key cell is never current.
    ModalAnswerer Answerer({test::Inspect([](QWidget*) {}), test::Inspect([](QWidget*) {})});
    const QPoint Clicks[] = {CellCentre(Sheet, ColorBarRow), CellCentre(Sheet, FontRow),
                             CellCentre(Sheet, BarHeightRow, 0)};
    for (const QPoint& At : Clicks) {
        QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {}, At);
        EXPECT_EQ(Sheet.currentIndex(), Current);
        EXPECT_EQ(Sheet.selectionModel()->selectedIndexes(), QModelIndexList{Current})
            << "row " << Sheet.rowAt(At.y()) + 1;
    }
    EXPECT_EQ(Answerer.Seen.size(), 2u);
}

QWidget* StopOf(TfrmMain& Window, QWidget* Focus, const std::vector<QWidget*>& Stops) {
    for (QWidget* Widget = Focus; Widget; Widget = Widget->parentWidget())
        for (QWidget* Stop : Stops)
            if (Widget == Stop) return Stop;
    return &Window;
}

TEST_F(WindowInputTest, TabWalksTheLayoutAndEntersEachSheetOnce) {
    TfrmMain& W = *Window;
    const std::vector<QWidget*> Order{W.PropEdit,    W.PrinEdit,  W.btnPrint, W.DrawEdit,  W.btnDraw,
                                      W.btn_savepic, W.btn_clear, W.btn_copy, W.btn_about, W.btn_exit};
    // Reached with Tab, a sheet opens the editor of its first value and the keyboard types there.
    W.btn_exit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(StopOf(W, QApplication::focusWidget(), Order), W.PropEdit);
    EXPECT_NE(W.PropEdit->Editor(), nullptr);
    EXPECT_TRUE(W.PropEdit->Editor()->isAncestorOf(QApplication::focusWidget()) ||
                W.PropEdit->Editor() == QApplication::focusWidget());

    std::vector<QWidget*> Forward{W.PropEdit};
    for (std::size_t I = 0; I < Order.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Forward.push_back(StopOf(W, QApplication::focusWidget(), Order));
    }
    std::vector<QWidget*> Expected = Order;
    Expected.push_back(W.PropEdit);
    EXPECT_EQ(Forward, Expected);

    std::vector<QWidget*> Back;
    for (std::size_t I = 0; I < Order.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        Back.push_back(StopOf(W, QApplication::focusWidget(), Order));
    }
    EXPECT_EQ(Back, std::vector<QWidget*>(Order.rbegin(), Order.rend()));
}

TEST_F(WindowInputTest, ABusyButtonPassingTheFocusOnOpensNoEditor) {
    // Qt moves the focus on from a button that the busy state disables, as Tab would.
    Window->btnPrint->setFocus(Qt::TabFocusReason);
    Window->btnPrint->setEnabled(false);
    EXPECT_EQ(QApplication::focusWidget(), Window->DrawEdit);
    EXPECT_EQ(Window->DrawEdit->Editor(), nullptr);
    EXPECT_FALSE(Window->DrawEdit->currentIndex().isValid());
    Window->btnPrint->setEnabled(true);
}

TEST_F(WindowInputTest, TheSheetWithTheKeyboardHasAMarkedFrame) {
    TValueSheet& Sheet = *Window->PrinEdit;
    Window->btnPrint->setFocus(Qt::OtherFocusReason);
    const QImage Without = Sheet.grab().toImage();
    Sheet.EditRow(2);
    ASSERT_TRUE(Sheet.FocusWithin());
    const QImage With = Sheet.grab().toImage();
    const QColor Mark = Sheet.palette().color(QPalette::Highlight);
    for (const QPoint& Edge : {QPoint(0, With.height() / 2), QPoint(With.width() / 2, With.height() - 1)}) {
        EXPECT_EQ(With.pixelColor(Edge), Mark);
        EXPECT_NE(Without.pixelColor(Edge), Mark);
    }
}

// Enter and the keypad's Enter press the button that has the keyboard, as Space does.
TEST_F(WindowInputTest, EnterPressesTheFocusedButton) {
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        Window->BarCode1->SetBarCode(QStringLiteral("ABC"));
        Window->btn_copy->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_TRUE(Window->btn_clear->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Key);
        EXPECT_EQ(Window->BarCode1->BarCode(), QString()) << "key " << Key;
    }
    // The redraw button, by Enter, draws the picture anew.
    Window->imgDraw->Picture().fill(Qt::magenta);
    Window->btnDraw->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(Window->imgDraw->Picture().pixelColor(0, 0), QColor(Qt::magenta));
}

TEST_F(WindowInputTest, AFocusedButtonLooksDifferent) {
    QPushButton& Button = *Window->btn_copy;
    Window->btn_clear->setFocus(Qt::TabFocusReason);
    const QImage Without = Button.grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(Button.hasFocus());
    EXPECT_NE(Button.grab().toImage(), Without);
}

}  // namespace
}  // namespace quorvel
