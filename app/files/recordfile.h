#pragma once

// Reading and writing a tournament record file through QSettings (INI).
//
// Both work on a private copy of the file, so that QSettings never holds the
// user's file itself (nor a stale cached state of it). Writing fills the
// copy, which keeps the keys of the old content that are not written again,
// checks that QSettings wrote it in full, and only then replaces the target:
// a temporary file in the target's directory, written and checked, is
// renamed over it. A failed save therefore leaves the previous file exactly
// as it was.

#include "files/recordlayout.h"

#include <QString>
#include <QVector>

// False when the file cannot be read; any readable file gives a record
// (a file of another kind gives an empty one).
bool readRecordFile(const QString& fileName, const RecordHeaders& headers, TournamentRecord* record);

// False when anything could not be written; the target is then unchanged.
bool writeRecordFile(const QString& fileName, const QVector<RecordEntry>& entries);
