#pragma once

#include <QString>

namespace Updater {

// Installs Qt's own translation for `lang` ("cs"; nothing for "en") from the
// folder where Qt keeps its translations (Debian's qttranslations5-l10n), so
// that the error texts Qt makes (network errors, file errors) come in the
// program's language. False when there is none to install.
bool installQtTranslation(const QString& lang);

// A file error text in the program's language where Qt's translation has it:
// Qt words the commonest system errors itself ("No space left on device")
// without translating them; every other text is returned as it is.
QString localizedFileError(const QString& text);

} // namespace Updater
