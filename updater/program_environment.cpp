/*
 * Derives start-up settings from the strings passed in and keeps no state.
 */
#include "updater/program_environment.h"

#include <QFileInfo>

namespace Updater {

QString appDirFromProgramPath(const QString& programPath)
{
    const QFileInfo program(programPath);
    if (programPath.isEmpty() || !program.exists())
        return QString();
    // canonicalPath() resolves symbolic links, so a linked program yields the directory of the
    // real file.
    QString dir = program.canonicalPath();
    // The root directory already ends in a slash.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString downloaderLanguage(const QString& localeName)
{
    const QString lang = localeName.section(QLatin1Char('_'), 0, 0);
    return lang == QLatin1String("cs") ? lang : QStringLiteral("en");
}

bool showsWindow(const QStringList& arguments)
{
    return arguments.size() < 2 || arguments.at(1) != QLatin1String("-quiet");
}

} // namespace Updater
