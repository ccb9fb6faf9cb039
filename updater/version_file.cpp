#include "version_file.h"

#include <QStringList>

namespace Updater {

QString latestVersion(const QByteArray &versionData, const QString &platformTag, bool forProject)
{
    if (versionData.isEmpty())
        return QString();
    const QStringList lines = QString::fromUtf8(versionData).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.contains(platformTag))
            continue;
        const QStringList fields = line.split(QLatin1Char('-'));
        const int wanted = forProject ? 1 : 2;
        return wanted < fields.size() ? fields.at(wanted) : QString();
    }
    return QString();
}

QString buildFileName(const QString &program, const QString &platformTag,
                      const QString &version, const QString &suffix)
{
    return program + QLatin1Char('_') + platformTag + QLatin1Char('_') + version + suffix;
}

} // namespace Updater
