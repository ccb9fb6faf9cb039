#pragma once

#include <QString>
#include <QtGlobal>

namespace Updater {

// A human-readable size: "1.50 kB", or "2.00 kB/s" when perSecond is set.
// The value is divided by 1024 while it is strictly greater than 1024, so
// 1024 stays "1024.00 B" and 1025 becomes "1.00 kB".
QString formatSize(bool perSecond, double value);

// Bytes per second after bytesReceived bytes in elapsedMs milliseconds:
// whole bytes per millisecond, times 1000 (integer division first, so 1500
// bytes in 1000 ms give 1000 B/s). Before a whole millisecond has passed
// nothing can be measured yet, and the previous speed is returned.
qint64 downloadSpeed(qint64 bytesReceived, qint64 elapsedMs, qint64 previousSpeed);

} // namespace Updater
