// Qt's own texts (standard buttons, the colour, font and file dialogs, their questions)
// in the language of the window around them.
#pragma once

class QLocale;
class QTranslator;

namespace quorvel {

/// Loads Qt's translation for Locale from Debian's qt6-translations-l10n into Texts;
/// where Locale has none of its own (the C locale, English, which is Qt's untranslated
/// source, or a language the package lacks), Chinese like the window. False when the
/// package is not installed.
bool LoadQtTexts(QTranslator& Texts, const QLocale& Locale);

}  // namespace quorvel
