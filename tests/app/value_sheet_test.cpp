// The key/value sheet: values by key, the change event, in-place editors, pick lists,
// cell selection and cell drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

#include "ModalAnswerer.h"
#include "SheetText.h"
#include "ValueSheet.h"

namespace quorvel {
namespace {

// Drives a TValueSheet through its own calls and through simulated keys and clicks, then checks
// the stored values, the events raised and the pixels drawn. Each test starts from a new sheet
// with three keys and hooks lambdas to the events, mostly to record what they are told. Rows are
// counted in two ways: KeyAt, EditRow and the event arguments count the title as row 0, so keys
// start at 1, while item, rowHeight and currentRow start at 0 with the first key. Slant is thus
// row 3 in the first count and row 2 in the second.
const QString Left = QStringLiteral("左边距");
const QString Background = QStringLiteral("背景");
const QString Slant = QStringLiteral("斜度");

class ValueSheetTest : public ::testing::Test {
protected:
    // Mouse clicks and pixel checks below take their positions from cell rectangles, so the sheet
    // gets a fixed size and is shown before a test begins.
    ValueSheetTest() : Sheet(nullptr, QStringLiteral("重绘属性"), QStringLiteral("值"), {Left, Background, Slant}) {
        Sheet.setGeometry(0, 0, 200, 120);
        Sheet.setColumnWidth(0, 73);
        Sheet.show();
    }

    // Gives null when the open editor is not a line edit, such as the drop-down of a row with
    // choices, so tests assert on the result before typing into it.
    QLineEdit* LineEditor() { return qobject_cast<QLineEdit*>(Sheet.Editor()); }

    TValueSheet Sheet;
};

TEST_F(ValueSheetTest, HoldsItsKeysUnderTheTitleRow) {
    EXPECT_EQ(Sheet.horizontalHeaderItem(0)->text(), QStringLiteral("重绘属性"));
    EXPECT_EQ(Sheet.horizontalHeaderItem(1)->text(), QStringLiteral("值"));
    ASSERT_EQ(Sheet.KeyCount(), 3);
    EXPECT_EQ(Sheet.KeyAt(1), Left);
    EXPECT_EQ(Sheet.KeyAt(3), Slant);
    // A row past the last key gives an empty string.
    EXPECT_EQ(Sheet.KeyAt(4), QString());
    for (int Row = 0; Row < Sheet.KeyCount(); ++Row) {
        EXPECT_FALSE(Sheet.item(Row, 0)->flags() & Qt::ItemIsEditable) << "key row " << Row + 1;
        EXPECT_TRUE(Sheet.item(Row, 1)->flags() & Qt::ItemIsEditable) << "value row " << Row + 1;
        EXPECT_EQ(Sheet.rowHeight(Row), 16);
        EXPECT_EQ(Sheet.Value(Sheet.KeyAt(Row + 1)), QString());
    }
}

TEST_F(ValueSheetTest, EveryProgramWriteRaisesTheChangeEvent) {
    std::vector<QString> Seen;
    // Reading the value inside the handler shows that it is already stored when the event is
    // raised.
    Sheet.OnStringsChange = [&](TValueSheet& Sender) { Seen.push_back(Sender.Value(Left)); };
    Sheet.SetValue(Left, QStringLiteral("10"));
    // Writing the same text again still counts as a change, hence the two equal entries expected
    // below.
    Sheet.SetValue(Left, QStringLiteral("10"));
    Sheet.SetValue(QStringLiteral("宽度"), QStringLiteral("5"));  // no such key: nothing happens
    EXPECT_EQ(Seen, (std::vector<QString>{QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(Sheet.Value(QStringLiteral("宽度")), QString());
    EXPECT_EQ(Sheet.KeyCount(), 3);
}

TEST_F(ValueSheetTest, EveryKeystrokeOfTheEditorRaisesTheChangeEvent) {
    std::vector<QString> Seen;
    Sheet.OnStringsChange = [&](TValueSheet& Sender) { Seen.push_back(Sender.Value(Left)); };
    Sheet.EditRow(1);
    QLineEdit* Edit = LineEditor();
    ASSERT_NE(Edit, nullptr);
    QTest::keyClicks(Edit, QStringLiteral("25"));
    QTest::keyClick(Edit, Qt::Key_Backspace);
    EXPECT_EQ(Seen, (std::vector<QString>{QStringLiteral("2"), QStringLiteral("25"), QStringLiteral("2")}));
    EXPECT_EQ(Sheet.Value(Left), QStringLiteral("2"));
}

TEST_F(ValueSheetTest, TheEditorKeepsTheTypedTextWhileTheProgramRewritesTheValue) {
    bool Rewriting = false;
    Sheet.OnStringsChange = [&](TValueSheet& Sender) {
        // SetValue raises this same event, even for an unchanged value, so without the flag the
        // handler would call itself without end.
        if (Rewriting) return;
        Rewriting = true;
        Sender.SetValue(Left, IntToStr(StrToIntDef(Sender.Value(Left), 10)));
        Rewriting = false;
    };
    Sheet.EditRow(1);
    QLineEdit* Edit = LineEditor();
    ASSERT_NE(Edit, nullptr);
    // The handler runs after each key: "1" is stored as 1, then "1." and "1.5" are no integers and
    // are stored as the default 10. The editor must not take over these rewrites, or the user
    // could never finish typing.
    QTest::keyClicks(Edit, QStringLiteral("1.5"));
    EXPECT_EQ(Sheet.Value(Left), QStringLiteral("10"));
    EXPECT_EQ(Edit->text(), QStringLiteral("1.5"));
    // A write from elsewhere while the editor is open shows in it.
    Sheet.SetValue(Left, QStringLiteral("33"));
    EXPECT_EQ(Edit->text(), QStringLiteral("33"));
}

TEST_F(ValueSheetTest, RowsWithChoicesGetAnEditableDropDownOfAtMostEightLines) {
    const QStringList Choices{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
    std::vector<QString> Asked;
    Sheet.OnGetPickList = [&](TValueSheet&, const QString& Key, QStringList& Values) {
        // Recording the key on each call shows that opening an editor asks once, and only for the
        // row being opened.
        Asked.push_back(Key);
        if (Key == Background) Values = Choices;
    };
    std::vector<QString> Seen;
    Sheet.OnStringsChange = [&](TValueSheet& Sender) { Seen.push_back(Sender.Value(Background)); };

    Sheet.EditRow(1);
    EXPECT_NE(LineEditor(), nullptr) << "a row without choices is free text";
    Sheet.EditRow(2);
    auto* Combo = qobject_cast<QComboBox*>(Sheet.Editor());
    ASSERT_NE(Combo, nullptr);
    EXPECT_EQ(Asked, (std::vector<QString>{Left, Background}));
    EXPECT_TRUE(Combo->isEditable());
    EXPECT_EQ(Combo->maxVisibleItems(), 8);
    QStringList Items;
    for (int I = 0; I < Combo->count(); ++I) Items << Combo->itemText(I);
    EXPECT_EQ(Items, Choices);

    Combo->setCurrentIndex(3);
    EXPECT_EQ(Sheet.Value(Background), QStringLiteral("c3"));
    // With the old text selected, the first key replaces "c3" instead of adding to it, so the
    // event reports "x" and then "xy".
    Combo->lineEdit()->selectAll();
    QTest::keyClicks(Combo->lineEdit(), QStringLiteral("xy"));
    EXPECT_EQ(Sheet.Value(Background), QStringLiteral("xy"));
    EXPECT_EQ(Seen, (std::vector<QString>{QStringLiteral("c3"), QStringLiteral("x"), QStringLiteral("xy")}));
}

TEST_F(ValueSheetTest, SelectCellCanRefuseAValueCellAndKeyCellsAreNeverCurrent) {
    std::vector<std::pair<int, int>> Asked;
    Sheet.OnSelectCell = [&](TValueSheet&, int ACol, int ARow, bool& CanSelect) {
        Asked.emplace_back(ACol, ARow);
        // CanSelect is changed only to refuse; left alone, it lets the selection go ahead, as rows
        // 1 and 3 show.
        if (ARow == 2) CanSelect = false;
    };
    Sheet.EditRow(1);
    EXPECT_EQ(Sheet.currentRow(), 0);
    Sheet.setFocus();
    QTest::keyClick(&Sheet, Qt::Key_Down);  // onto the refused row: stays
    EXPECT_EQ(Sheet.currentRow(), 0);
    QTest::keyClick(&Sheet, Qt::Key_Down);  // asked again
    EXPECT_EQ(Sheet.currentRow(), 0);
    // This row is not the refused one, so the current cell stays put here only because column 0
    // holds keys.
    const QPoint KeyCell = Sheet.visualItemRect(Sheet.item(2, 0)).center();
    QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {}, KeyCell);
    EXPECT_EQ(Sheet.currentRow(), 0);
    const QPoint ValueCell = Sheet.visualItemRect(Sheet.item(2, 1)).center();
    QTest::mouseClick(Sheet.viewport(), Qt::LeftButton, {}, ValueCell);
    EXPECT_EQ(Sheet.currentRow(), 2);
    EXPECT_EQ(Sheet.currentColumn(), 1);
    // The entries are EditRow, the two Down keys and the click on the value cell. The click on the
    // key cell adds none: the handler is not asked about key cells.
    EXPECT_EQ(Asked, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 2}, {1, 3}}));
}

TEST_F(ValueSheetTest, DrawCellPaintsOverTheStandardCell) {
    std::vector<std::pair<int, int>> Drawn;
    Sheet.OnDrawCell = [&](TValueSheet&, int ACol, int ARow, const QRect& Rect, QPainter& Painter) {
        Drawn.emplace_back(ACol, ARow);
        if (ACol == 1 && ARow == 2) Painter.fillRect(Rect.adjusted(2, 2, -2, -2), Qt::red);
    };
    // Grabbing paints the viewport before it returns, so Drawn is filled by the time the loop
    // looks at it.
    const QImage Shot = Sheet.viewport()->grab().toImage();
    // Each cell is searched for instead of comparing the whole list, so neither the drawing order
    // nor a repeated drawing matters.
    for (int Row = 1; Row <= 3; ++Row)
        for (int Col = 0; Col <= 1; ++Col)
            EXPECT_NE(std::find(Drawn.begin(), Drawn.end(), std::pair{Col, Row}), Drawn.end())
                << "cell " << Col << "," << Row;
    const QRect Cell = Sheet.visualItemRect(Sheet.item(1, 1));
    EXPECT_EQ(Shot.pixelColor(Cell.center()), QColor(Qt::red));
    // The same column one row higher must not be red, which ties the painting to the cell named in
    // the event.
    EXPECT_NE(Shot.pixelColor(Sheet.visualItemRect(Sheet.item(0, 1)).center()), QColor(Qt::red));
}

TEST_F(ValueSheetTest, AnErrorOfTheChangeEventFromAKeystrokeIsShownAndTheValueStays) {
    Sheet.OnStringsChange = [](TValueSheet&) { throw std::runtime_error("bad value"); };
    Sheet.EditRow(3);
    QLineEdit* Edit = LineEditor();
    ASSERT_NE(Edit, nullptr);
    // The answerer has to exist before the key is sent, because the error box opens while the key
    // is being handled and waits for an answer.
    test::ModalAnswerer Answerer({test::Press(QMessageBox::Ok)});
    QTest::keyClicks(Edit, QStringLiteral("7"));
    ASSERT_EQ(Answerer.Seen.size(), 1u);
    EXPECT_EQ(Answerer.Seen[0].Text, QStringLiteral("bad value."));
    // The text was stored before the event was raised, and the exception does not roll it back.
    EXPECT_EQ(Sheet.Value(Slant), QStringLiteral("7"));
}

}  // namespace
}  // namespace quorvel
