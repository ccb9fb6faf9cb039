/*
 * Settles the size limit for builds from the environment or the built-in default, and compares
 * sizes with it.
 */
#include "updater/build_size_limit.h"

#include "updater/update_server_config.h"

namespace Updater {

qint64 defaultMaximumBuildSize()
{
    return OLVE_DEFAULT_UPDATE_MAX_BYTES;
}

qint64 maximumBuildSize()
{
    return buildSizeLimitFrom(qgetenv("OLVE_UPDATE_MAX_BYTES"), defaultMaximumBuildSize());
}

qint64 buildSizeLimitFrom(const QByteArray& text, qint64 fallback)
{
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty())
        return fallback;
    // toLongLong() alone would accept a sign, so "+500" is turned away here.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return fallback;
    }
    bool ok = false;
    const qint64 limit = digits.toLongLong(&ok);
    // Zero and numbers too large for qint64 give the fallback.
    return ok && limit > 0 ? limit : fallback;
}

bool exceedsBuildSizeLimit(qint64 bytes, qint64 limit)
{
    return bytes > limit;
}

} // namespace Updater
