#pragma once

// The files of workbook import and export: the names the spreadsheet library
// is given, whether a file opens as a workbook, and a save that replaces the
// previous file only once the new one is completely written.

#include "files/fileerror.h"
#include "files/memoryfile.h"

#include <QByteArray>
#include <QString>

namespace WorkbookFile {

// The library opens files by their name in the locale's 8-bit encoding, as
// the system does (Latin-1 would name another file for a path with "ř").
QByteArray libraryFileName(const QString& fileName);

// The library opens a workbook for reading and writing, also to load it. A
// file the user may only read (a list on a read-only share or medium) is
// loaded from a private copy in memory instead (no temporary folder is
// needed); the copy goes with this object. A copy that a limit of the file
// size (ulimit -f) refuses is not made: the file's own name is given.
class ReadableBook
{
public:
    explicit ReadableBook(const QString& fileName);
    ReadableBook(const ReadableBook&) = delete;
    ReadableBook& operator=(const ReadableBook&) = delete;

    // The name to give the library: the file's own, or its copy's.
    QByteArray libraryName() const { return name; }

private:
    MemoryFile copy;
    QByteArray name;
};

// A file written under a temporary name beside its target and moved over the
// target by commit(): a failed or abandoned save leaves the previous file as
// it was and removes the temporary one. A link is followed to the file it
// names, and the file keeps its permissions (a new one gets the usual ones).
class Replacement
{
public:
    explicit Replacement(const QString& fileName);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Reserves the temporary file; false, with the reason, when the target
    // is no plain file, is not writable, or its folder takes no new file.
    bool begin(FileError* error = nullptr);
    // The name to write the new content under, once begin() succeeded.
    QString temporaryName() const { return temporary; }
    // Moves the written file over the target; false when that fails.
    bool commit(FileError* error = nullptr);

private:
    QString target;
    QString temporary;
};

} // namespace WorkbookFile
