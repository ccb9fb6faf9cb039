#pragma once

#include <QString>
#include <QStringList>

// What the updater learns from how and where it was started.

namespace Updater {

// Directory of the running program, with a trailing "/": the canonical
// directory of the program path (argument 0). Empty when that path names no
// existing file (a bare name found through the search path, say); files are
// then saved and started relative to the current directory.
QString appDirFromProgramPath(const QString& programPath);

// The updater's own language, from the system locale's name: "cs" for a
// Czech locale ("cs_CZ"), "en" for every other.
QString downloaderLanguage(const QString& localeName);

// Whether the updater program shows its window: always, unless its first
// argument is exactly "-quiet" (arguments[0] is the program itself).
bool showsWindow(const QStringList& arguments);

} // namespace Updater
