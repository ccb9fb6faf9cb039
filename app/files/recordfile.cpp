#include "files/recordfile.h"

#include "files/filereplacement.h"
#include "files/memoryfile.h"
#include "files/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of `content` into the open file and makes it durable. Qt's
// own writers may take a short write (a full disk, a file-size limit) for
// success, so the count and the size on disk are checked here.
// Each failure keeps the reason of the call that failed: the device's for a
// Qt call, errno right after a system call, none for a short write that no
// call reported.
bool writeAll(QFile* file, const QByteArray& content, FileError* error)
{
    if (file->write(content) != content.size() || !file->flush()) {
        keepFirst(error, FileError::fromDevice(*file));
        return false;
    }
    if (::fsync(file->handle()) != 0) {
        keepFirst(error, FileError::fromErrno());
        return false;
    }
    file->close();
    return QFileInfo(file->fileName()).size() == content.size();
}

bool readAll(const QString& fileName, QByteArray* content, FileError* error)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        *content = file.readAll();
    if (file.error() == QFileDevice::NoError)
        return true;
    keepFirst(error, FileError::fromDevice(file));
    return false;
}

// A failed system call of a save: the reason is its errno.
bool fail(FileError* error)
{
    keepFirst(error, FileError::fromErrno());
    return false;
}

// True when QSettings reads the bytes without a format error.
bool parsesAsSettings(const QByteArray& content)
{
    MemoryFile copy;
    if (!copy.create(content))
        return true; // unknown: the keys are kept and QSettings decides below
    return QSettings(copy.path(), QSettings::IniFormat).status() != QSettings::FormatError;
}

bool syncToDisk(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

// The same text for a value as written and as read back: settings read a
// one-element list as a text and numbers as texts.
QString comparable(const QVariant& value)
{
    if (value.type() == QVariant::StringList || value.type() == QVariant::List)
        return value.toStringList().join(QChar(0x1f));
    return value.toString();
}

// True when a fresh read of `content` gives every key the value it was
// last written with: QSettings reports no error for a file it could write
// only in part. (Some keys are written twice: every league up to 0 shares
// element 1 of the league arrays, and the last one written is what the
// file holds.)
bool holdsEveryEntry(const QByteArray& content, const QVector<RecordEntry>& entries)
{
    QHash<QString, QVariant> held;
    for (const RecordEntry& entry : entries)
        held.insert(entry.first, entry.second);

    MemoryFile copy;
    if (!copy.create(content))
        return false;
    const QSettings settings(copy.path(), QSettings::IniFormat);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (comparable(settings.value(it.key())) != comparable(it.value()))
            return false;
    }
    return true;
}

} // namespace

bool readRecordFile(const QString& fileName, const RecordHeaders& headers, TournamentRecord* record, FileError* error)
{
    QByteArray content;
    if (!RegularFile::readAll(fileName, &content, error))
        return false;
    // The copy in memory grows like a file and so counts against a limit of
    // the file size (ulimit -f) meant for saves. A load must not fail by it:
    // past such a limit QSettings reads the file itself, which has just been
    // found to be a regular file. (QSettings keeps the parse of a file of
    // fewer than about 360 keys and trusts it while the size and the
    // modification time stay the same: a file replaced at this name by
    // another of that size and time to the millisecond in one session would
    // read as the first. Such a small record lies over the limit only for a
    // limit of a few KiB; the copies in memory have times of their own.)
    MemoryFile copy;
    const bool copied = copy.create(content);
    if (!copied && errno != EFBIG) {
        keepFirst(error, FileError::fromErrno());
        return false;
    }
    const QSettings settings(copied ? copy.path() : fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError
        || !readRecord([&settings](const QString& key) { return settings.value(key); }, headers, settings.allKeys(),
                       record)) {
        keepFirst(error, FileError::of(FileProblem::Damaged));
        return false;
    }
    return true;
}

bool writeRecordFile(const QString& fileName, const QVector<RecordEntry>& entries, FileError* error)
{
    // A symbolic link stays a link: the file it points to is replaced.
    const QString target = FileReplacement::linkTarget(fileName);

    // A file the user may not write is not replaced either (the rename
    // below needs only the folder's permission).
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile()) {
        keepFirst(error, existing.isDir() ? FileError::system(EISDIR) : FileError::of(FileProblem::NotRegularFile));
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        keepFirst(error, FileError::system(EACCES));
        return false;
    }

    // Keys of the old content that are not written again stay in the file.
    QByteArray previous;
    if (existing.exists() && !RegularFile::readAll(target, &previous, error))
        return false;
    // The new file takes the old one's permissions (a new file those that
    // the user's umask leaves).
    mode_t mode;
    if (!FileReplacement::replacementMode(target, &mode))
        return fail(error);

    // QSettings fills a hidden copy beside the target, which is renamed over
    // the target once it is complete and checked. Every way out before that
    // removes the copy.
    // A previous file that QSettings cannot parse (no record, or damaged)
    // has no keys to keep: it is replaced as a whole.
    if (!previous.isEmpty() && !parsesAsSettings(previous))
        previous.clear();
    QTemporaryFile copy(FileReplacement::temporaryTemplate(target));
    if (!copy.open()) {
        keepFirst(error, FileError::fromDevice(copy));
        return false;
    }
    if (!writeAll(&copy, previous, error))
        return false;
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        for (const RecordEntry& entry : entries)
            settings.setValue(entry.first, entry.second);
        settings.sync();
        // QSettings names no reason: errno is that of its failed write.
        if (settings.status() != QSettings::NoError)
            return fail(error);
    }

    QByteArray content;
    if (!readAll(copy.fileName(), &content, error) || !holdsEveryEntry(content, entries))
        return false;
    if (::chmod(QFile::encodeName(copy.fileName()).constData(), mode) != 0 || !syncToDisk(copy.fileName()))
        return fail(error);
    if (!FileReplacement::moveOver(copy.fileName(), target))
        return fail(error);
    copy.setAutoRemove(false);
    return true;
}
