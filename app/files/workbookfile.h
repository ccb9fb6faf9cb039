#pragma once

// The files of workbook import and export: the names the spreadsheet library
// is given, the reasons of its refusals, and a save that replaces the
// previous file only once the new one is completely written.

#include "files/fileerror.h"

#include "book/bookerror.h"

#include <QByteArray>
#include <QString>

namespace WorkbookFile {

// The name the library is given: the bytes the system knows the file by
// (QFile::encodeName), which the library hands on as they are.
QByteArray libraryFileName(const QString& fileName);

// Why the library refused a load or a save, as the window tells it: the
// system's error behind a failed open, read or write, or what the book
// cannot hold.
FileError bookError(MExcel::BookError error, int systemError);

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
