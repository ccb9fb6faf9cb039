#pragma once

// Reading a document whole, only when it is a regular file. The name is
// opened without blocking and checked on the open descriptor, so a FIFO
// (which would wait for a writer), a device such as /dev/zero (which never
// ends), a folder or a socket is refused before a single byte is read.

#include "files/fileerror.h"

#include <QByteArray>
#include <QString>

namespace RegularFile {

// True when the name (links followed) is a regular file; `error` then tells
// why not: FileProblem::NotRegularFile, or the system error of the look-up.
bool check(const QString& fileName, FileError* error = nullptr);

// The whole content of the regular file; false, with the reason, when it is
// none, cannot be opened or a read fails.
bool readAll(const QString& fileName, QByteArray* content, FileError* error = nullptr);

} // namespace RegularFile
