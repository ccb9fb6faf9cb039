#pragma once

// Which reader or writer a document goes to, decided by its file name alone,
// and the extension that Save As adds for the chosen filter.

#include <QString>

enum class DocumentKind {
    Record,   // the tournament record file (native suffix)
    Workbook, // an Excel workbook, suffix "xls"
    Text      // ';'-separated text: every other suffix
};

// The suffix after the last '.' of the file name, compared without regard to
// case: "LIST.XLS" is a workbook and "CUP.MTR" a record, as the user means.
DocumentKind documentKind(const QString& fileName, const QString& nativeSuffix);

// The extension named by a file-dialog filter such as "Text CSV (*.csv)": its
// last five characters without the closing parenthesis (".csv").
QString filterExtension(const QString& filter);

// The file name with the extension appended, unless it already ends with it
// (compared without regard to case).
QString withExtension(const QString& fileName, const QString& extension);

// Whether a file just saved becomes the current document. A record holds the
// whole tournament and always does. Any other file is an export when a
// record file is the current document, or when it holds the final order
// (saved while the Final Order tab is shown): the current document and its
// modified mark then stay as they are, so unsaved edits are still asked
// about.
bool savedFileBecomesCurrent(DocumentKind saved, DocumentKind current, bool finalOrder);

// Whether Save must ask for a file name instead of writing the current file:
// an untitled document, or the final order about to overwrite a list that is
// no record file.
bool saveNeedsFileName(const QString& currentFile, DocumentKind current, bool finalOrder);
