#include "files/workbookfile.h"

#include "store/compoundfile.h"
#include "biff/workbook.h"
#include "files/filereplacement.h"
#include "files/memoryfile.h"
#include "files/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace WorkbookFile {

namespace {

bool fail(FileError* error)
{
    keepFirst(error, FileError::fromErrno());
    return false;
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
    if (!RegularFile::check(fileName) || file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    QByteArray content;
    if (!RegularFile::readAll(fileName, &content) || !copy.create(content))
        return;
    name = libraryFileName(copy.path());
}

Replacement::Replacement(const QString& fileName)
    : target(FileReplacement::linkTarget(fileName))
{
}

Replacement::~Replacement()
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

bool Replacement::begin(FileError* error)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) {
        keepFirst(error, info.isDir() ? FileError::system(EISDIR) : FileError::of(FileProblem::NotRegularFile));
        return false;
    }
    if (info.exists() && !info.isWritable()) {
        keepFirst(error, FileError::system(EACCES));
        return false;
    }
    mode_t mode;
    if (!FileReplacement::replacementMode(target, &mode))
        return fail(error);

    QTemporaryFile file(FileReplacement::temporaryTemplate(target));
    file.setAutoRemove(false);
    if (!file.open())
        return fail(error);
    temporary = file.fileName();
    file.close();
    return ::chmod(libraryFileName(temporary).constData(), mode) == 0 || fail(error);
}

bool Replacement::commit(FileError* error)
{
    if (temporary.isEmpty())
        return false;
    // The content reaches the disk before it takes the target's name.
    QFile written(temporary);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
        return fail(error);
    written.close();
    if (!FileReplacement::moveOver(temporary, target))
        return fail(error);
    temporary.clear();
    return true;
}

} // namespace WorkbookFile
