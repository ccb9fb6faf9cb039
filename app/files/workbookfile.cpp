/*
 * Translates names and library errors for workbook import and export, and saves in two steps.
 * begin() checks the target and reserves a temporary file, the caller writes the content there,
 * and commit() syncs it to disk and moves it over the target. The stored temporary name links the
 * steps: while it is set, the destructor still has a file to remove.
 */
#include "files/workbookfile.h"

#include "files/filereplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace WorkbookFile {

namespace {

// Takes the reason from errno, so nothing that may change errno can come between the failed call
// and this one.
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

FileError bookError(MExcel::BookError error, int systemError)
{
    switch (error) {
    case MExcel::BookError::None: return FileError::none();
    case MExcel::BookError::CannotOpen:
    case MExcel::BookError::WriteFailed:
        // A failure the system did not name keeps no reason of its own.
        return FileError::system(systemError);
    case MExcel::BookError::NotCompoundDocument:
    case MExcel::BookError::DamagedDocument: return FileError::of(FileProblem::Damaged);
    case MExcel::BookError::PasswordProtected: return FileError::of(FileProblem::Protected);
    case MExcel::BookError::TextTooLong: return FileError::of(FileProblem::TextTooLong);
    case MExcel::BookError::NoSheet:
    case MExcel::BookError::NumberNotFinite:
    case MExcel::BookError::DuplicateSheetName:
    case MExcel::BookError::InvalidSheetName: break;
    }
    return FileError::of(FileProblem::NotStorable);
}

Replacement::Replacement(const QString& fileName) : target(FileReplacement::linkTarget(fileName)) { }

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
    // The QTemporaryFile object ends with this function, but its file must stay for the caller to
    // fill and commit() to move.
    file.setAutoRemove(false);
    if (!file.open()) {
        keepFirst(error, FileError::fromDevice(file));
        return false;
    }
    // Stored before chmod, so that the destructor removes the file also when chmod fails.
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
    // ReadWrite keeps the content just written; WriteOnly alone would truncate it.
    if (!written.open(QIODevice::ReadWrite)) {
        keepFirst(error, FileError::fromDevice(written));
        return false;
    }
    if (::fsync(written.handle()) != 0)
        return fail(error);
    written.close();
    if (!FileReplacement::moveOver(temporary, target))
        return fail(error);
    // Leaves the destructor nothing to remove, and makes a second commit() return false.
    temporary.clear();
    return true;
}

} // namespace WorkbookFile
