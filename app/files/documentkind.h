#pragma once

// Which reader or writer a document goes to, decided by its file name alone,
// and the extension that Save As adds for the chosen filter.

#include <QString>

enum class DocumentKind {
    Record,   // the tournament record file (native suffix)
    Workbook, // an Excel workbook, suffix "xls"
    Text      // ';'-separated text: every other suffix
};

// The suffix after the last '.' of the file name, compared case-sensitively:
// "CSV" and "XLS" are text like any other unknown suffix.
DocumentKind documentKind(const QString& fileName, const QString& nativeSuffix);

// The extension named by a file-dialog filter such as "Text CSV (*.csv)": its
// last five characters without the closing parenthesis (".csv").
QString filterExtension(const QString& filter);

// The file name with the extension appended, unless it already ends with it
// (compared without regard to case).
QString withExtension(const QString& fileName, const QString& extension);
