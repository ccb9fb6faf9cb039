/*
 * Turns byte counts into display text and transfer speeds.
 */
#include "updater/format_size.h"

namespace Updater {

QString formatSize(bool perSecond, double value)
{
    static const char* const units[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB"};
    const int lastUnit = int(sizeof(units) / sizeof(units[0])) - 1;
    int unit = 0;
    // 1536 is divided once and prints as "1.50 kB"; at the last unit the division stops, however
    // large the value.
    while (value > 1024 && unit < lastUnit) {
        value /= 1024;
        ++unit;
    }
    // QString::asprintf prints with '.' as the decimal point whatever the locale.
    QString text = QString::asprintf("%0.2f", value) + QLatin1Char(' ') + QLatin1String(units[unit]);
    if (perSecond)
        text += QLatin1String("/s");
    return text;
}

qint64 downloadSpeed(qint64 bytesReceived, qint64 elapsedMs, qint64 previousSpeed)
{
    if (elapsedMs <= 0)
        return previousSpeed;
    // Fewer bytes than milliseconds give a speed of 0.
    return (bytesReceived / elapsedMs) * 1000;
}

} // namespace Updater
