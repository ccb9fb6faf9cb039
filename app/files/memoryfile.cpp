#include "files/memoryfile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int descriptor, const QByteArray& content)
{
    const char* data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

MemoryFile::~MemoryFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

bool MemoryFile::create(const QByteArray& content)
{
    if (descriptor >= 0)
        return false;
    descriptor = ::memfd_create("olve-copy", MFD_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (!writeAll(descriptor, content))
        return false;

    // QSettings keeps what it parsed under the file's name and trusts it while
    // size and modification time stay the same. Descriptor numbers, and with
    // them these names, come back; a modification time of its own for every
    // copy makes a later copy of the same size never pass for an earlier one.
    static time_t stamp = 0;
    ++stamp;
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    return ::futimens(descriptor, times) == 0;
}

QString MemoryFile::path() const
{
    return QStringLiteral("/proc/self/fd/") + QString::number(descriptor);
}
