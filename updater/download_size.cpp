/*
 * Reads download sizes from reply headers, with 0 for no guess and -1 for nothing announced.
 */
#include "updater/download_size.h"

#include <QList>

namespace Updater {

qint64 sizeFromEtag(const QByteArray& etag)
{
    // The opaque tag sits between quotes, after "W/" for a weak tag.
    QByteArray tag = etag.trimmed();
    if (tag.startsWith("W/"))
        tag.remove(0, 2);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (tag.size() >= 2 && tag.startsWith('"') && tag.endsWith('"'))
        tag = tag.mid(1, tag.size() - 2);
    const QList<QByteArray> parts = tag.split('-');
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    // For "5e1-5a3b-1234" the second field 5a3b gives 23099.
    const qint64 size = parts.at(1).toLongLong(&ok, 16);
    return ok && size > 0 ? size : 0;
}

qint64 announcedSize(const QVariant& contentLength)
{
    if (!contentLength.isValid())
        return -1;
    bool ok = false;
    const qint64 length = contentLength.toLongLong(&ok);
    // A length of 0 is a real announcement, so only an empty download then counts as complete.
    return ok && length >= 0 ? length : -1;
}

bool isCompleteDownload(qint64 receivedBytes, qint64 announced)
{
    return announced < 0 || receivedBytes == announced;
}

} // namespace Updater
