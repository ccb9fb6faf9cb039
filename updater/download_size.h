#pragma once

#include <QByteArray>
#include <QVariant>
#include <QtGlobal>

namespace Updater {

// A guess at the size from an entity tag of the form "inode-size-time"
// (hexadecimal fields): the second field of the tag, taken without its quotes
// and weak mark "W/", read as a hexadecimal number. 0 when the tag has no
// second field or it is not a positive hexadecimal number. Many servers put
// no size in their tags at all ("5e1-5a3b1234" is an offset and a time), so
// the guess only ever drives the progress display.
qint64 sizeFromEtag(const QByteArray& etag);

// The size the server announced for a reply: its Content-Length; -1 when it
// sent none. An entity tag announces nothing.
qint64 announcedSize(const QVariant& contentLength);

// Whether a download of receivedBytes is whole: it is when nothing was
// announced (announced < 0) or exactly the announced size arrived.
bool isCompleteDownload(qint64 receivedBytes, qint64 announced);

} // namespace Updater
