/*
 * Writes data straight to a descriptor and disposes of temporary files.
 */
#include "updater/file_writing.h"

#include "updater/qt_translation.h"

#include <QTemporaryFile>
#include <QtGlobal>

#include <cerrno>
#include <unistd.h>

namespace Updater {

QString writeAll(int fd, const QByteArray& data)
{
    const char* at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        // write() may take only part of the data, so the loop moves on by the amount written. A
        // call interrupted by a signal is simply repeated.
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error counts as a full disk.
            const int error = written < 0 ? errno : ENOSPC;
            return localizedFileError(qt_error_string(error));
        }
        at += written;
        left -= written;
    }
    return QString();
}

void removeTemporaryFile(QTemporaryFile* file)
{
    if (!file)
        return;
    file->close();
    // Removes the file explicitly, whatever its automatic removal setting.
    file->remove();
    delete file;
}

} // namespace Updater
