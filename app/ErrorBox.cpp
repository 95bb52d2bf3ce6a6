/*
 * Shows messages and caught exceptions in a modal box, titled by one string shared across the
 * program.
 */
#include "ErrorBox.h"

#include <exception>

#include <QApplication>
#include <QMessageBox>

namespace quorvel {

namespace {

QString& Title() {
    static QString Value = QStringLiteral("Quorvel条码生成器软件 V11.9");
    return Value;
}

}  // namespace

QString ApplicationTitle() { return Title(); }

void SetApplicationTitle(const QString& Value) { Title() = Value; }

QString ErrorBoxText(const QString& Message) {
    // Compares character codes: a closing letter or Chinese character gets the ".", while "!" and
    // ")" sort before it and stay as they are.
    if (!Message.isEmpty() && Message.back() > QChar(u'.')) return Message + u'.';
    return Message;
}

void ShowErrorBox(const QString& Message) {
    QMessageBox Box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(Message), QMessageBox::Ok,
                    QApplication::activeWindow());
    Box.exec();
}

void ShowCurrentException() {
    try {
        // Rethrows the exception in flight to sort it by type; with none, the program terminates.
        throw;
    } catch (const std::exception& Error) {
        ShowErrorBox(QString::fromUtf8(Error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("未知错误"));
    }
}

}  // namespace quorvel
