#pragma once

// Makes a file or a folder impossible to write for this process, for root
// too, and undoes it when the object goes.
//
// A normal user loses the write permission bits. Root ignores those bits, so
// for root the immutable attribute is set instead: an immutable file cannot
// be opened for writing, and nothing can be created in, renamed into or
// removed from an immutable folder. isApplied() is false only where the file
// system knows no such attribute.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class WriteProtection
{
public:
    explicit WriteProtection(const QString& target) : path(target), byFlag(::geteuid() == 0)
    {
        if (byFlag) {
            applied = setImmutable(true);
            return;
        }
        saved = QFile::permissions(path);
        const QFileDevice::Permissions readOnly
            = QFileInfo(path).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner;
        applied = QFile::setPermissions(path, readOnly);
    }
    ~WriteProtection()
    {
        if (!applied)
            return;
        if (byFlag)
            setImmutable(false);
        else
            QFile::setPermissions(path, saved);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool isApplied() const { return applied; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString path;
    bool byFlag;
    bool applied = false;
    QFileDevice::Permissions saved;
};
