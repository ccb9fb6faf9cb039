/*
 * Tells whether a path names a regular file and reads such a file whole into memory with POSIX
 * calls. readAll() tests the descriptor it has opened, so the test and the reading concern the
 * same file even if the path is replaced in between. check() looks at the path alone and opens
 * nothing.
 */
#include "files/regularfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// Opens without waiting for a FIFO's writer; -1 with the reason otherwise.
int openRegular(const QString& fileName, FileError* error)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        keepFirst(error, FileError::fromErrno());
        return -1;
    }
    struct stat info {
    };
    if (::fstat(descriptor, &info) != 0) {
        // The reason is taken from errno before close(), which may change it.
        keepFirst(error, FileError::fromErrno());
        ::close(descriptor);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        keepFirst(error,
                  S_ISDIR(info.st_mode) ? FileError::system(EISDIR) : FileError::of(FileProblem::NotRegularFile));
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

bool check(const QString& fileName, FileError* error)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) {
        keepFirst(error, FileError::fromErrno());
        return false;
    }
    if (S_ISREG(info.st_mode))
        return true;
    keepFirst(error, S_ISDIR(info.st_mode) ? FileError::system(EISDIR) : FileError::of(FileProblem::NotRegularFile));
    return false;
}

bool readAll(const QString& fileName, QByteArray* content, FileError* error)
{
    const int descriptor = openRegular(fileName, error);
    if (descriptor < 0)
        return false;
    QByteArray data;
    struct stat info {
    };
    // The size only saves reallocations; the loop below reads to the end whatever fstat()
    // reported.
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0 && info.st_size < qint64(INT32_MAX / 2))
        data.reserve(int(info.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            keepFirst(error, FileError::fromErrno());
            ok = false;
            break;
        }
        // A file past what a QByteArray holds is no document of this program.
        if (qint64(data.size()) + got > qint64(INT32_MAX / 2)) {
            keepFirst(error, FileError::system(EFBIG));
            ok = false;
            break;
        }
        data.append(buffer, int(got));
    }
    ::close(descriptor);
    // After a failure the part already read is dropped and `content` keeps its old value.
    if (ok)
        *content = data;
    return ok;
}

} // namespace RegularFile
