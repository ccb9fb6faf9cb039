#pragma once

// Rules of the recent-file list: most recent first, no duplicates, and only
// files that still exist are offered.

#include <QString>
#include <QStringList>

namespace RecentFiles {

// The list with `file` moved (or added) to the front, every other copy removed.
QStringList withFileOnTop(QStringList files, const QString& file);

// The list without the paths whose files no longer exist (an empty path never
// exists).
QStringList existingOnly(const QStringList& files);

// The file name of a path as a menu entry shows it: every '&' doubled, so
// that "A&B.csv" reads as itself rather than "AB.csv" with B as mnemonic.
QString menuName(const QString& path);

} // namespace RecentFiles
