#include "files/recordfilename.h"

#include <QFileInfo>

namespace {

// Splits `path` into its directory part (with the separator) and file name.
void splitPath(const QString& path, QString* directory, QString* fileName)
{
    *fileName = QFileInfo(path).fileName();
    *directory = path.left(path.size() - fileName->size());
}

// The file name without its suffix; the dot that starts a hidden file's
// name is no suffix separator.
QString baseOf(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? fileName : fileName.left(dot);
}

} // namespace

QString withSuffix(const QString& path, const QString& suffix)
{
    QString directory, fileName;
    splitPath(path, &directory, &fileName);
    if (fileName.isEmpty())
        return path;
    return directory + baseOf(fileName) + QLatin1Char('.') + suffix;
}

QString freeRecordName(const QString& path, const QString& suffix, const std::function<bool(const QString&)>& exists)
{
    const QString wanted = withSuffix(path, suffix);
    if (wanted == path || !exists(wanted))
        return wanted;
    QString directory, fileName;
    splitPath(wanted, &directory, &fileName);
    const QString base = baseOf(fileName);
    for (int n = 2;; ++n) {
        const QString candidate = directory + base + QStringLiteral(" (%1).").arg(n) + suffix;
        if (!exists(candidate))
            return candidate;
    }
}
