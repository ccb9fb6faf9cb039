/*
 * Supplies the steps of a save that writes a temporary file and renames it over the target.
 */
#include "files/filereplacement.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <sys/stat.h>

namespace FileReplacement {

QString linkTarget(const QString& fileName)
{
    QFileInfo info(fileName);
    // The limit ends a circle such as a -> b -> a.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

bool replacementMode(const QString& target, mode_t* mode)
{
    if (!QFileInfo::exists(target)) {
        // umask can be read only by setting it, so it is restored at once; 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        *mode = 0666 & ~mask;
        return true;
    }
    struct stat status;
    if (::stat(QFile::encodeName(target).constData(), &status) != 0)
        return false;
    *mode = status.st_mode & 07777;
    return true;
}

QString temporaryTemplate(const QString& target)
{
    const QFileInfo info(target);
    // The same folder keeps the later rename within one file system.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX");
}

bool moveOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace FileReplacement
