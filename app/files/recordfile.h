#pragma once

// Reading and writing a tournament record file through QSettings (INI).
//
// Reading parses a copy of the file held in memory, so that QSettings never
// holds the user's file itself (nor a stale cached state of it) and no
// temporary folder is needed. Writing lets QSettings fill a hidden copy
// beside the target, which keeps the keys of the old content that are not
// written again, checks that QSettings wrote it in full, and only then
// renames it over the target. A failed save therefore leaves the previous
// file exactly as it was, and no copy behind.

#include "files/fileerror.h"
#include "files/recordlayout.h"

#include <QString>
#include <QVector>

// False, with the reason in `error`, when the file is no regular file,
// cannot be read, or does not hold a whole record (see readRecord): a file
// of another kind, cut short or edited out of shape.
bool readRecordFile(const QString& fileName, const RecordHeaders& headers, TournamentRecord* record,
                    FileError* error = nullptr);

// False when anything could not be written; the target is then unchanged.
// A previous file that QSettings cannot parse is replaced whole.
bool writeRecordFile(const QString& fileName, const QVector<RecordEntry>& entries, FileError* error = nullptr);
