#pragma once

#include <QByteArray>
#include <QVariant>
#include <QtGlobal>

namespace Updater {

// The size a server announces in an entity tag of the form
// "inode-size-time" (hexadecimal fields): the second field of the tag, taken
// without its quotes and weak mark "W/", read as a hexadecimal number. 0 when
// the tag has no second field or it is not a positive hexadecimal number.
qint64 sizeFromEtag(const QByteArray &etag);

// The size the server announced for a reply: its Content-Length when it has
// one, else the size in its entity tag; -1 when neither tells.
qint64 announcedSize(const QVariant &contentLength, const QByteArray &etag);

// Whether a download of receivedBytes is whole: it is when nothing was
// announced (announced < 0) or exactly the announced size arrived.
bool isCompleteDownload(qint64 receivedBytes, qint64 announced);

} // namespace Updater
