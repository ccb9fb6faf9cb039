#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryFile;

namespace Updater {

// Writes all of data to the open file descriptor fd at once, unbuffered, so
// that a full disk or any other failed write shows in this call. Returns an
// empty string on success, else the system's reason ("No space left on
// device"), in the program's language where Qt's translation has it.
QString writeAll(int fd, const QByteArray& data);

// Closes, removes and deletes a temporary file; does nothing for null.
void removeTemporaryFile(QTemporaryFile* file);

} // namespace Updater
