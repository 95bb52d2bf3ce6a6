/*
 * Shows modal message boxes over the active window and switches the wait cursor. Busy is a switch
 * and not a count: when one TBusyScope ends inside another, the normal cursor is back for the rest
 * of the outer one.
 */
#include "MyFunc.h"

#include <array>

#include <QApplication>
#include <QMessageBox>

#include "ErrorBox.h"

namespace quorvel {

namespace {

struct MessageKind {
    QMessageBox::Icon Icon;
    const char16_t* Caption;  // nullptr: the application title
};

// By kind: information, confirmation, warning, error, plain.
constexpr std::array<MessageKind, 5> MessageKinds{{
    {QMessageBox::Information, u"信息"},
    {QMessageBox::Question, u"确认"},
    {QMessageBox::Warning, u"警告"},
    {QMessageBox::Critical, u"错误"},
    {QMessageBox::NoIcon, nullptr},
}};

}  // namespace

bool ConfirmDlg(const QString& Message) {
    QMessageBox Box(QMessageBox::Question, QString::fromUtf16(MessageKinds[1].Caption), Message,
                    QMessageBox::Yes | QMessageBox::Cancel, QApplication::activeWindow());
    Box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as Cancel, so the function returns false.
    Box.setEscapeButton(QMessageBox::Cancel);
    return Box.exec() == QMessageBox::Yes;
}

void ShowMsgDlg(const QString& Message, unsigned Kind) {
    // Kind is unsigned, so a negative number passed in arrives as a huge one and is turned away
    // here too.
    if (Kind >= MessageKinds.size()) return;
    const MessageKind& Row = MessageKinds[Kind];
    const QString Caption = Row.Caption ? QString::fromUtf16(Row.Caption) : ApplicationTitle();
    QMessageBox Box(Row.Icon, Caption, Message, QMessageBox::Ok, QApplication::activeWindow());
    Box.exec();
}

void BusyOn(QWidget* Control) {
    // Replacing the top cursor keeps repeated calls from deepening Qt's stack.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Control) Control->setEnabled(false);
}

void BusyOff(QWidget* Control) {
    // Qt stacks override cursors; the busy state is one switch, so clear them all.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (Control) Control->setEnabled(true);
}

TBusyScope::TBusyScope(QWidget* Control) : Control_(Control) { BusyOn(Control_); }

// Control_ is null if the control was deleted meanwhile; then only the cursor is reset.
TBusyScope::~TBusyScope() { BusyOff(Control_); }

}  // namespace quorvel
