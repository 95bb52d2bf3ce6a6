// Small helpers the main window's handlers share: message boxes and the busy state.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quorvel {

/// Asks Message with Yes and Cancel; true only when the user answers Yes.
bool ConfirmDlg(const QString& Message);

/// Shows Message with an OK button: Kind 0 information, 1 question, 2 warning, 3 error,
/// 4 no icon; any other kind shows nothing.
void ShowMsgDlg(const QString& Message, unsigned Kind);

/// The hourglass over every window of the program; Control, when given, is disabled.
void BusyOn(QWidget* Control);

/// The normal cursor again, however many BusyOn came before; Control, when given, is enabled.
void BusyOff(QWidget* Control);

/// BusyOn for its lifetime: BusyOff runs on every way out of a scope, errors included.
class TBusyScope {
public:
    explicit TBusyScope(QWidget* Control);
    ~TBusyScope();
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    QPointer<QWidget> Control_;
};

}  // namespace quorvel
