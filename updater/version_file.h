#pragma once

#include <QByteArray>
#include <QString>

namespace Updater {

// The version file of a project lists one line per platform,
// "<platform tag>-<main program version>-<updater version>", for example
// "linux64-1.1.5-1.1.3", lines separated by '\n'.
//
// Returns, from the first line that contains platformTag anywhere (matched
// case-sensitively, nothing trimmed), the main program's version when
// forProject is set and the updater's version otherwise. A null string when
// the data is empty, no line matches, the line has too few fields, or the
// field is not a plain version (see isPlainVersion).
QString latestVersion(const QByteArray& versionData, const QString& platformTag, bool forProject);

// Whether a version field from the server may become part of a local file
// name: letters, digits, '.', '_' and '-' only, and not made of dots alone
// ("." or ".."). Blanks, carriage returns and '/' are refused, not trimmed.
bool isPlainVersion(const QString& version);

// File name of a build on the update server:
// "<program>_<platform tag>_<version><suffix>", for example "OlVe_linux64_1.1.5".
QString buildFileName(const QString& program, const QString& platformTag, const QString& version,
                      const QString& suffix);

} // namespace Updater
