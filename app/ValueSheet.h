// A key/value sheet: a title row, a key column that is fixed and not editable, and a
// value column edited in place. The program reads and writes values by key; every
// value change, by the user or by the program, is reported through OnStringsChange.
#pragma once

#include <functional>

#include <QPointer>
#include <QStringList>
#include <QTableWidget>

class QPainter;

namespace quorvel {

class TValueSheet : public QTableWidget {
public:
    /// Grid rows: 0 is the title row, 1.. the keys in order. Columns: 0 key, 1 value.
    TValueSheet(QWidget* Parent, const QString& KeyTitle, const QString& ValueTitle,
                const QStringList& Keys);

    /// The value of Key, empty for a key the sheet does not have.
    QString Value(const QString& Key) const;
    /// Writes the value of Key and raises OnStringsChange; an unknown key is ignored.
    void SetValue(const QString& Key, const QString& Value);

    /// Number of keys (grid rows below the title row).
    int KeyCount() const;
    /// The key of grid row Row (1..KeyCount).
    QString KeyAt(int Row) const;

    /// Makes the value cell of grid row Row current and opens its in-place editor.
    void EditRow(int Row);
    /// The in-place editor that is open now (a line edit or an editable combo box), if any.
    QWidget* Editor() const;
    /// Whether the keyboard focus is on the sheet or its editor, which the sheet's frame shows.
    bool FocusWithin() const;

    /// After every value change.
    std::function<void(TValueSheet& Sender)> OnStringsChange;
    /// The choices of the row with Key: rows given none are edited as free text.
    std::function<void(TValueSheet& Sender, const QString& Key, QStringList& Values)> OnGetPickList;
    /// After a cell has been drawn the standard way; Rect is in Painter's coordinates.
    std::function<void(TValueSheet& Sender, int ACol, int ARow, const QRect& Rect, QPainter& Painter)>
        OnDrawCell;
    /// Before the cell (ACol, ARow) becomes current; CanSelect false refuses it.
    std::function<void(TValueSheet& Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    /// After a keystroke in row ARow whose change event wrote Written where the user had
    /// typed Typed: true when Typed still stands for Written, and the editor keeps the typed
    /// text, its caret and selection; false shows Written in the editor. Unset: the typed
    /// text always stands, and the cell shows the written value once it is left.
    std::function<bool(TValueSheet& Sender, int ARow, const QString& Typed, const QString& Written)>
        OnTypedStands;

protected:
    bool event(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;

private:
    friend class TSheetDelegate;
    friend class TSheetSelection;

    int RowOf(const QString& Key) const;
    void WriteRow(int Row, const QString& Value);
    // The in-place editor's text after every user edit.
    void EditorEdited(int Row, const QString& Text);
    bool AllowCurrent(int Row, int Column);
    void EnteredByTab(const QWidget* From);

    QPointer<QWidget> Editor_;
    int EditorRow_ = -1;   // the grid row (from 0) the open editor belongs to
    int EditingRow_ = -1;  // the row whose keystroke is being reported
    bool EnteredByTab_ = false;  // between the focus arriving by Tab and Qt announcing it
};

}  // namespace quorvel
