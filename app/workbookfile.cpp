/*
 * Gives the spreadsheet library a path it can open and replaces a workbook in one step.
 * ReadableBook offers a temporary copy of a file that can be read but not written, otherwise the
 * file itself. Replacement works in order: begin() creates an empty file in the target's folder,
 * the caller fills it, and commit() renames it over the target. While the member temporary is
 * non-empty, the destructor still has a file to remove.
 */
#include "workbookfile.h"

#include "compoundfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace WorkbookFile {

namespace {

// The file a chain of links ends at; the name itself when it is no link.
QString linkTarget(const QString& fileName)
{
    QFileInfo info(fileName);
    // The bound ends the walk when links form a circle; the given name is then returned unchanged.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

// The permissions a newly created file gets under the process's umask.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644.
    return 0666 & ~mask;
}

} // namespace

QByteArray libraryFileName(const QString& fileName)
{
    return QFile::encodeName(fileName);
}

ReadableBook::ReadableBook(const QString& fileName)
    : name(libraryFileName(fileName))
{
    // The write test must not create a file that is missing.
    QFile file(fileName);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || !file.open(QIODevice::ReadOnly))
        return;
    if (!copy.open())
        return;
    char buffer[64 * 1024];
    qint64 got;
    while ((got = file.read(buffer, sizeof buffer)) > 0) {
        if (copy.write(buffer, got) != got)
            return;
    }
    if (got < 0 || !copy.flush())
        return;
    // Reached only after a complete copy; each earlier return leaves the original name in place.
    name = libraryFileName(copy.fileName());
}

bool opensAsWorkbook(const QString& fileName)
{
    const ReadableBook book(fileName);
    MExcel::CompoundFile store;
    return store.open(std::string(book.libraryName().constData()));
}

Replacement::Replacement(const QString& fileName)
    : target(linkTarget(fileName))
{
}

Replacement::~Replacement()
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

bool Replacement::begin()
{
    const QFileInfo info(target);
    mode_t mode = newFileMode();
    if (info.exists()) {
        // A rename needs write access to the folder only, so a write-protected target has to be
        // refused here.
        if (!info.isFile() || !info.isWritable())
            return false;
        struct stat status;
        if (::stat(libraryFileName(target).constData(), &status) != 0)
            return false;
        mode = status.st_mode & 07777;
    }

    // Being in the target's own folder keeps the later rename within one file system.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                        + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    temporary = file.fileName();
    file.close();
    // QTemporaryFile creates files for their owner alone, so the mode is set explicitly.
    return ::chmod(libraryFileName(temporary).constData(), mode) == 0;
}

bool Replacement::commit()
{
    if (temporary.isEmpty())
        return false;
    // The content reaches the disk before it takes the target's name.
    QFile written(temporary);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
        return false;
    written.close();
    if (std::rename(libraryFileName(temporary).constData(), libraryFileName(target).constData()) != 0)
        return false;
    // The name now belongs to the target: the destructor has nothing to delete, and a second
    // commit() fails.
    temporary.clear();
    return true;
}

} // namespace WorkbookFile
