// The application's default error box: the one place where an exception raised by a
// handler ends. Every entry from the Qt event loop into our code runs inside Guarded.
#pragma once

#include <QString>

namespace quorvel {

/// The application title, which also titles the error box.
QString ApplicationTitle();
void SetApplicationTitle(const QString& Title);

/// The text the error box shows for Message: a "." is added when the last character
/// sorts after ".".
QString ErrorBoxText(const QString& Message);

/// Shows the modal error box (error icon, OK) for Message.
void ShowErrorBox(const QString& Message);

/// Reports the exception being handled; call only from inside a catch block.
void ShowCurrentException();

/// Runs Handler; an exception it raises is shown in the error box and goes no further,
/// so the program goes on with the state reached. Returns false when one was raised.
template <class F>
bool Guarded(F&& Handler) noexcept {
    try {
        Handler();
        return true;
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

}  // namespace quorvel
