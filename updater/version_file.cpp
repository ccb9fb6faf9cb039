#include "updater/version_file.h"

#include <QStringList>

namespace Updater {

QString latestVersion(const QByteArray& versionData, const QString& platformTag, bool forProject)
{
    if (versionData.isEmpty())
        return QString();
    const QStringList lines = QString::fromUtf8(versionData).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.contains(platformTag))
            continue;
        const QStringList fields = line.split(QLatin1Char('-'));
        const int wanted = forProject ? 1 : 2;
        if (wanted >= fields.size() || !isPlainVersion(fields.at(wanted)))
            return QString();
        return fields.at(wanted);
    }
    return QString();
}

bool isPlainVersion(const QString& version)
{
    bool onlyDots = true;
    for (const QChar c : version) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
            || u == '_' || u == '-';
        if (!plain)
            return false;
        if (u != '.')
            onlyDots = false;
    }
    return !version.isEmpty() && !onlyDots;
}

QString buildFileName(const QString& program, const QString& platformTag, const QString& version, const QString& suffix)
{
    return program + QLatin1Char('_') + platformTag + QLatin1Char('_') + version + suffix;
}

} // namespace Updater
