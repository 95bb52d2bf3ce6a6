// Reads the keyboard's lock indicators from the X server. Kept apart because the X11
// headers define macros (KeyPress, None, Bool) that clash with Qt's names.
#include <QGuiApplication>

#include "KeyStatusBar.h"

#ifdef QUORVEL_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace quorvel {

TKeyStates ReadKeyStates() {
#ifdef QUORVEL_HAVE_X11
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* Connection = X11 ? X11->display() : nullptr;
    if (!Connection) return {};
    auto IsOn = [Connection](const char* Name) {
        const Atom Indicator = XInternAtom(Connection, Name, True);
        int Index = 0;
        int On = 0;
        if (Indicator == 0 || !XkbGetNamedIndicator(Connection, Indicator, &Index, &On, nullptr, nullptr))
            return false;
        return On != 0;
    };
    return {IsOn("Caps Lock"), IsOn("Num Lock"), IsOn("Scroll Lock")};
#else
    return {};
#endif
}

}  // namespace quorvel
