/*
 * Works on path lists passed by the caller and keeps no state.
 */
#include "files/recentfiles.h"

#include <QFile>
#include <QFileInfo>

namespace RecentFiles {

QStringList withFileOnTop(QStringList files, const QString& file)
{
    // Removal comes first; after the prepend it would take the new entry out too.
    files.removeAll(file);
    files.prepend(file);
    return files;
}

QStringList existingOnly(const QStringList& files)
{
    QStringList existing;
    for (const QString& path : files) {
        if (!path.isEmpty() && QFile::exists(path))
            existing << path;
    }
    return existing;
}

QString menuName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    return name.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace RecentFiles
