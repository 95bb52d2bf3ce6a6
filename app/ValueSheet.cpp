#include "ValueSheet.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "ErrorBox.h"

namespace quorvel {

namespace {

constexpr int RowHeight = 16;
constexpr int MaxVisibleChoices = 8;
constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;

// Puts Value into an in-place editor without reporting it as an edit; the caret goes to
// the end.
void ShowInEditor(QWidget* Editor, const QString& Value) {
    if (auto* Combo = qobject_cast<QComboBox*>(Editor)) {
        if (Combo->currentText() == Value) return;
        const QSignalBlocker Blocker(Combo);
        const int Choice = Combo->findText(Value);
        if (Choice >= 0) Combo->setCurrentIndex(Choice);
        Combo->setEditText(Value);
    } else if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) {
        if (Edit->text() != Value) Edit->setText(Value);
    }
}

// The line of an in-place editor, also inside a drop-down.
QLineEdit* LineOf(QObject* Editor) {
    if (auto* Combo = qobject_cast<QComboBox*>(Editor)) return Combo->lineEdit();
    return qobject_cast<QLineEdit*>(Editor);
}

// Keys that move the current cell of a sheet. On a drop-down they would step through its
// choices instead and change the value without a word; Alt+Up and Alt+Down still open and
// close the list, where a choice is picked on purpose.
bool MovesCurrentCell(const QKeyEvent& Key) {
    if (Key.modifiers() & Qt::AltModifier) return false;
    switch (Key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// A drop-down list as wide as its longest choice, however narrow the cell: the popup
// is laid out around the list, so its minimum width carries over.
void FitListToChoices(QComboBox& Combo) {
    QAbstractItemView* List = Combo.view();
    int Width = List->sizeHintForColumn(0) + 2 * List->frameWidth();
    if (Combo.count() > Combo.maxVisibleItems()) Width += List->verticalScrollBar()->sizeHint().width();
    List->setMinimumWidth(Width);
}

// Qt's line edit keeps this much room beside and above a text aligned to its top-left
// corner (QLineEdit's own margins, not its text margins).
constexpr int LineEditHMargin = 2, LineEditVMargin = 1;

// Puts the text of an in-place editor's line, which spans its cell's height, where the
// cell draws its text: the style's text margin from the left, the line's height centred
// in the cell. Centred by the line edit itself it would sit lower, by a pixel or more
// with the text's own height, and lose the descenders' last rows.
void AlignWithCellText(QLineEdit& Line, int LineLeftInCell, int CellHeight, const QWidget& View) {
    const QFontMetrics Metrics(Line.font());
    const int TextLeft = View.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &View) + 1;
    const int TextTop = (CellHeight - (Metrics.ascent() + Metrics.descent())) / 2;
    Line.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Line.setTextMargins(TextLeft - LineLeftInCell - LineEditHMargin, TextTop - LineEditVMargin, 0, 0);
}

// A drop-down editor whose line spans the cell's height: the style would give it a few
// pixels less than the cell above and below, too little for a line of text.
class TSheetCombo : public QComboBox {
public:
    TSheetCombo(QWidget* Parent, const QWidget& View) : QComboBox(Parent), View_(View) {}

protected:
    void resizeEvent(QResizeEvent* Event) override {
        QComboBox::resizeEvent(Event);
        FitLine();
    }
    void showEvent(QShowEvent* Event) override {
        QComboBox::showEvent(Event);
        FitLine();
    }

private:
    void FitLine() {
        QLineEdit* Line = lineEdit();
        if (!Line) return;
        const QRect Field = Line->geometry();
        Line->setGeometry(Field.left(), 0, Field.width(), height());
        AlignWithCellText(*Line, Field.left(), height(), View_);
    }

    const QWidget& View_;
};

}  // namespace

// In-place editors: a line edit, or an editable combo box for a row with choices. The
// value is written on every user edit, so nothing is left to commit when the editor closes.
class TSheetDelegate : public QStyledItemDelegate {
public:
    explicit TSheetDelegate(TValueSheet& Sheet) : QStyledItemDelegate(&Sheet), Sheet_(Sheet) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override {
        if (Index.column() != ValueColumn) return nullptr;
        const int Row = Index.row();
        QStringList Choices;
        if (Sheet_.OnGetPickList)
            Guarded([&] { Sheet_.OnGetPickList(Sheet_, Sheet_.KeyAt(Row + 1), Choices); });
        QWidget* Editor = nullptr;
        if (!Choices.isEmpty()) {
            auto* Combo = new TSheetCombo(Parent, Sheet_);
            Combo->setEditable(true);
            Combo->setInsertPolicy(QComboBox::NoInsert);
            Combo->setMaxVisibleItems(MaxVisibleChoices);
            Combo->setFrame(false);
            // No completion: it would change the text under the user's keystrokes, and
            // every text is applied exactly as typed.
            Combo->setCompleter(nullptr);
            Combo->addItems(Choices);
            FitListToChoices(*Combo);
            Combo->setEditText(QString());
            connect(Combo, &QComboBox::editTextChanged, &Sheet_,
                    [this, Row](const QString& Text) { Sheet_.EditorEdited(Row, Text); });
            Editor = Combo;
        } else {
            auto* Edit = new QLineEdit(Parent);
            Edit->setFrame(false);
            connect(Edit, &QLineEdit::textEdited, &Sheet_,
                    [this, Row](const QString& Text) { Sheet_.EditorEdited(Row, Text); });
            Editor = Edit;
        }
        Sheet_.Editor_ = Editor;
        Sheet_.EditorRow_ = Row;
        return Editor;
    }

    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        // Writes into the row while its keystroke is reported are settled once the change
        // event has returned (TValueSheet::EditorEdited).
        if (Index.row() == Sheet_.EditingRow_) return;
        ShowInEditor(Editor, Index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option, const QModelIndex&) const override {
        // The whole cell, so that the editor's text can stand where the cell's does.
        Editor->setGeometry(Option.rect);
        if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) AlignWithCellText(*Edit, 0, Option.rect.height(), Sheet_);
    }

    void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override {
        if (Sheet_.Editor_ == Editor) {
            Sheet_.Editor_ = nullptr;
            Sheet_.EditorRow_ = -1;
        }
        QStyledItemDelegate::destroyEditor(Editor, Index);
    }

    bool eventFilter(QObject* Editor, QEvent* Event) override {
        const bool DropDown = qobject_cast<QComboBox*>(Editor) != nullptr;
        switch (Event->type()) {
        case QEvent::FocusOut: {
            // The editor stays open while the focus is elsewhere (a message box shown by a
            // change handler, another window); it closes when another cell becomes current.
            // Left for another control of the window, it shows the start of its value, which
            // says what it is ("bcCodeEAN13", not "CodeEAN13"); a box or another window
            // takes the focus only for a while, and the caret stays where the user typed.
            const auto Reason = static_cast<const QFocusEvent&>(*Event).reason();
            if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
                if (QLineEdit* Line = LineOf(Editor)) Line->setCursorPosition(0);
            return false;
        }
        case QEvent::Wheel:
            // The wheel scrolls the sheet under the pointer, as over any other cell.
            if (!DropDown) break;
            QApplication::sendEvent(Sheet_.viewport(), Event);
            Event->accept();  // handled here: not handed on to the cell's parents as well
            return true;
        case QEvent::KeyPress: {
            const auto& Key = static_cast<const QKeyEvent&>(*Event);
            if (DropDown && MovesCurrentCell(Key)) {
                QApplication::sendEvent(&Sheet_, Event);
                Event->accept();
                return true;
            }
            // Tab leaves the sheet for the next control instead of moving to the next cell.
            if ((Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab) &&
                !(Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            break;
        }
        default:
            break;
        }
        return QStyledItemDelegate::eventFilter(Editor, Event);
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyledItemDelegate::paint(Painter, Option, Index);
        if (!Sheet_.OnDrawCell) return;
        Painter->save();
        Guarded([&] { Sheet_.OnDrawCell(Sheet_, Index.column(), Index.row() + 1, Option.rect, *Painter); });
        Painter->restore();
    }

private:
    TValueSheet& Sheet_;
};

// Asks the sheet before a cell becomes current, by mouse, keyboard or program.
class TSheetSelection : public QItemSelectionModel {
public:
    TSheetSelection(QAbstractItemModel* Model, TValueSheet& Sheet)
        : QItemSelectionModel(Model, &Sheet), Sheet_(Sheet) {}

    void setCurrentIndex(const QModelIndex& Index, QItemSelectionModel::SelectionFlags Command) override {
        if (Index.isValid() && Index != currentIndex() && !Sheet_.AllowCurrent(Index.row(), Index.column()))
            return;
        QItemSelectionModel::setCurrentIndex(Index, Command);
    }

    // The mark follows the current cell alone: a click on a cell that refused to become
    // current (a dialog row, a key cell, a handler that failed) neither marks that cell
    // nor unmarks the current one.
    void select(const QItemSelection&, QItemSelectionModel::SelectionFlags) override {
        const QModelIndex Current = currentIndex();
        QItemSelectionModel::select(Current.isValid() ? QItemSelection(Current, Current) : QItemSelection(),
                                    QItemSelectionModel::ClearAndSelect);
    }

private:
    TValueSheet& Sheet_;
};

TValueSheet::TValueSheet(QWidget* Parent, const QString& KeyTitle, const QString& ValueTitle,
                         const QStringList& Keys)
    : QTableWidget(static_cast<int>(Keys.size()), 2, Parent) {
    setHorizontalHeaderLabels({KeyTitle, ValueTitle});
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(RowHeight + 1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(KeyColumn, QHeaderView::Interactive);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setItemDelegate(new TSheetDelegate(*this));
    QItemSelectionModel* Old = selectionModel();
    setSelectionModel(new TSheetSelection(model(), *this));
    delete Old;

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        const auto Mine = [this](QWidget* Widget) { return Widget && (Widget == this || isAncestorOf(Widget)); };
        // The frame shows where the keyboard is.
        if (Mine(Old) || Mine(Now)) update();
        if (Now == this && std::exchange(EnteredByTab_, false)) EnteredByTab(Old);
    });

    for (int Row = 0; Row < rowCount(); ++Row) {
        auto* Key = new QTableWidgetItem(Keys[Row]);
        Key->setFlags(Qt::ItemIsEnabled);
        Key->setBackground(palette().button());
        Key->setForeground(palette().buttonText());
        setItem(Row, KeyColumn, Key);
        auto* Value = new QTableWidgetItem(QString());
        Value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(Row, ValueColumn, Value);
    }
}

int TValueSheet::RowOf(const QString& Key) const {
    for (int Row = 0; Row < rowCount(); ++Row)
        if (item(Row, KeyColumn)->text() == Key) return Row;
    return -1;
}

QString TValueSheet::Value(const QString& Key) const {
    const int Row = RowOf(Key);
    return Row < 0 ? QString() : item(Row, ValueColumn)->text();
}

void TValueSheet::SetValue(const QString& Key, const QString& Value) {
    const int Row = RowOf(Key);
    if (Row >= 0) WriteRow(Row, Value);
}

int TValueSheet::KeyCount() const { return rowCount(); }

QString TValueSheet::KeyAt(int Row) const {
    return Row >= 1 && Row <= rowCount() ? item(Row - 1, KeyColumn)->text() : QString();
}

void TValueSheet::EditRow(int Row) {
    if (Row < 1 || Row > rowCount()) return;
    const QModelIndex Index = model()->index(Row - 1, ValueColumn);
    setCurrentIndex(Index);
    if (currentIndex() == Index && !Editor()) edit(Index);
}

QWidget* TValueSheet::Editor() const { return Editor_; }

bool TValueSheet::FocusWithin() const {
    const QWidget* Focus = QApplication::focusWidget();
    return Focus && (Focus == this || isAncestorOf(Focus));
}

bool TValueSheet::event(QEvent* Event) {
    const bool Done = QTableWidget::event(Event);
    // Drawn over the frame, around the headers and cells, which cover the rest.
    if (Event->type() == QEvent::Paint && FocusWithin()) {
        QPainter Painter(this);
        Painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
        Painter.setBrush(Qt::NoBrush);
        for (int Ring = 0; Ring < std::max(frameWidth(), 1); ++Ring)
            Painter.drawRect(rect().adjusted(Ring, Ring, -1 - Ring, -1 - Ring));
    }
    return Done;
}

void TValueSheet::focusInEvent(QFocusEvent* Event) {
    EnteredByTab_ = Event->reason() == Qt::TabFocusReason || Event->reason() == Qt::BacktabFocusReason;
    QTableWidget::focusInEvent(Event);
}

void TValueSheet::EnteredByTab(const QWidget* From) {
    // Qt hands the focus on the same way when the control that had it is disabled (a
    // busy button): that is no step of the user's into the sheet.
    if (From && !From->isEnabled()) return;
    // Reached with Tab, the sheet is ready to type into: its open editor, or the first value.
    if (Editor_)
        Editor_->setFocus(Qt::TabFocusReason);
    else if (!currentIndex().isValid())
        EditRow(1);
}

void TValueSheet::keyPressEvent(QKeyEvent* Event) {
    // With no current cell the view would start at a key cell, which is never current.
    if (!currentIndex().isValid() && MovesCurrentCell(*Event)) {
        EditRow(1);
        return;
    }
    QTableWidget::keyPressEvent(Event);
}

bool TValueSheet::focusNextPrevChild(bool Next) {
    // The sheet and its editor are one stop: Tab goes on to the control after the sheet.
    QWidget* Candidate = this;
    for (;;) {
        Candidate = Next ? Candidate->nextInFocusChain() : Candidate->previousInFocusChain();
        if (Candidate == this) return false;
        if (isAncestorOf(Candidate)) continue;
        if (Candidate->isVisibleTo(window()) && Candidate->isEnabled() && (Candidate->focusPolicy() & Qt::TabFocus) &&
            Candidate->window() == window())
            break;
    }
    Candidate->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TValueSheet::WriteRow(int Row, const QString& Value) {
    item(Row, ValueColumn)->setText(Value);
    if (OnStringsChange) OnStringsChange(*this);
}

void TValueSheet::EditorEdited(int Row, const QString& Text) {
    Guarded([&] {
        struct Editing {
            int& Flag;
            ~Editing() { Flag = -1; }
        } Scope{EditingRow_};
        EditingRow_ = Row;
        WriteRow(Row, Text);
    });
    // The change event may have written the row anew; the editor shows that value only
    // when the typed text no longer stands for it.
    const QString Written = item(Row, ValueColumn)->text();
    if (Written == Text || !OnTypedStands || !Editor_ || EditorRow_ != Row) return;
    bool Stands = true;
    Guarded([&] { Stands = OnTypedStands(*this, Row + 1, Text, Written); });
    if (!Stands) ShowInEditor(Editor_, Written);
}

bool TValueSheet::AllowCurrent(int Row, int Column) {
    if (Column != ValueColumn) return false;
    bool CanSelect = true;
    if (OnSelectCell && !Guarded([&] { OnSelectCell(*this, Column, Row + 1, CanSelect); })) return false;
    return CanSelect;
}

}  // namespace quorvel
