/*
 * Loads one qtbase translation into the caller's translator, trying the locale's own before the
 * fixed Chinese one.
 */
#include "QtTexts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvel {

bool LoadQtTexts(QTranslator& Texts, const QLocale& Locale) {
    const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString Base = QStringLiteral("qtbase");
    const bool OwnTexts = Locale.language() != QLocale::C && Locale.language() != QLocale::English;
    if (OwnTexts && Texts.load(Locale, Base, QStringLiteral("_"), Folder)) return true;
    // Reached also when the first load fails; this result then decides the return value.
    return Texts.load(Base + QStringLiteral("_zh_CN"), Folder);
}

}  // namespace quorvel
