#pragma once

// A private copy of some bytes that lives only in memory: it never lands in
// a folder (a full or read-only /tmp does not matter), and the kernel frees
// it when the object goes, or the process ends, however that happens.
//
// path() names it for code that wants a file name, such as QSettings, which
// may only read it: a write through that name would not reach this copy.

#include <QByteArray>
#include <QString>

class MemoryFile
{
public:
    MemoryFile() = default;
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Creates the copy with `content`; false when memory or the system's
    // support for such files is lacking.
    bool create(const QByteArray& content);

    // A name that opens the copy while this object lives.
    QString path() const;

private:
    int descriptor = -1;
};
