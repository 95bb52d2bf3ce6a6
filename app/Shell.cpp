/*
 * Sends a web address through one shared, replaceable opener that starts as the desktop's.
 */
#include "Shell.h"

#include <QDesktopServices>

#ifndef QUORVEL_MAKER_URL
#define QUORVEL_MAKER_URL ""
#endif

namespace quorvel {

QString MakerUrl() { return QStringLiteral(QUORVEL_MAKER_URL); }

TUrlOpener& UrlOpener() {
    static TUrlOpener Opener = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };
    return Opener;
}

void OpenWebAddress(const QString& Url) {
    if (Url.isEmpty()) return;
    // An empty std::function would throw when called.
    if (UrlOpener()) UrlOpener()(QUrl(Url));
}

}  // namespace quorvel
