/*
 * Loads a translation into the application and looks file error texts up in it.
 */
#include "updater/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Updater {

bool installQtTranslation(const QString& lang)
{
    if (lang == QLatin1String("en"))
        return false;
    // The application object is the parent, so the translator lives on after this returns.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Loaded before it is installed: installing posts one language change.
    if (!translator->load(QStringLiteral("qtbase_") + lang, QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString localizedFileError(const QString& text)
{
    // translate() returns the source text when no installed translator has it.
    return QCoreApplication::translate("QIODevice", text.toUtf8().constData());
}

} // namespace Updater
