// Opening a web address in the user's browser, through one replaceable opener so that
// tests see the request instead of a browser.
#pragma once

#include <functional>

#include <QString>
#include <QUrl>

namespace quorvel {

/// The maker's web address, a setting of the build; may be empty.
QString MakerUrl();

using TUrlOpener = std::function<void(const QUrl& Url)>;

/// The opener in use; the default hands the address to the desktop's browser.
TUrlOpener& UrlOpener();

/// Opens Url in the browser; an empty address opens nothing. The outcome is not examined.
void OpenWebAddress(const QString& Url);

}  // namespace quorvel
