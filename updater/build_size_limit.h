#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Updater {

// The most bytes a build may have. The build sets it (the CMake cache
// variable OLVE_UPDATE_MAX_BYTES, 256 MiB by default); a positive decimal
// number in the environment variable of the same name overrides it at run
// time. Anything else in that variable is ignored.
qint64 defaultMaximumBuildSize();
qint64 maximumBuildSize();

// The limit that `text` sets: a positive decimal number of bytes, or
// `fallback` when text is empty or no such number.
qint64 buildSizeLimitFrom(const QByteArray& text, qint64 fallback);

// Whether a build of `bytes` (received so far, or announced) is over `limit`.
bool exceedsBuildSizeLimit(qint64 bytes, qint64 limit);

} // namespace Updater
