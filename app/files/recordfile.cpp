#include "files/recordfile.h"

#include "files/filereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of `content` into the open file and makes it durable. Qt's
// own writers may take a short write (a full disk, a file-size limit) for
// success, so the count and the size on disk are checked here.
bool writeAll(QFile* file, const QByteArray& content)
{
    if (file->write(content) != content.size() || !file->flush())
        return false;
    if (::fsync(file->handle()) != 0)
        return false;
    file->close();
    return QFileInfo(file->fileName()).size() == content.size();
}

bool readAll(const QString& fileName, QByteArray* content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *content = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// A fresh temporary file (outside the user's folders) holding `content`.
bool makeTemporaryCopy(const QByteArray& content, QTemporaryFile* copy)
{
    copy->setFileTemplate(QDir::tempPath() + QStringLiteral("/olve-record-XXXXXX.ini"));
    if (!copy->open())
        return false;
    return writeAll(copy, content);
}

// The same text for a value as written and as read back: settings read a
// one-element list as a text and numbers as texts.
QString comparable(const QVariant& value)
{
    if (value.type() == QVariant::StringList || value.type() == QVariant::List)
        return value.toStringList().join(QChar(0x1f));
    return value.toString();
}

// True when a fresh read of `content` gives every entry back: QSettings
// reports no error for a file it could write only in part.
bool holdsEveryEntry(const QByteArray& content, const QVector<RecordEntry>& entries)
{
    QTemporaryFile copy;
    if (!makeTemporaryCopy(content, &copy))
        return false;
    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    for (const RecordEntry& entry : entries) {
        if (comparable(settings.value(entry.first)) != comparable(entry.second))
            return false;
    }
    return true;
}

// Replaces `fileName` by `content`: a temporary file in the same directory,
// written in full, takes the old file's permissions (a new file those that
// the user's umask leaves) and is renamed over it. A symbolic link stays a
// link: the file it points to is replaced.
bool replaceFile(const QString& fileName, const QByteArray& content)
{
    const QString target = FileReplacement::linkTarget(fileName);
    mode_t mode;
    if (!FileReplacement::replacementMode(target, &mode))
        return false;
    QTemporaryFile temporary(FileReplacement::temporaryTemplate(target));
    if (!temporary.open())
        return false;
    ::fchmod(temporary.handle(), mode);
    if (!writeAll(&temporary, content))
        return false;
    if (!FileReplacement::moveOver(temporary.fileName(), target))
        return false;
    temporary.setAutoRemove(false);
    return true;
}

} // namespace

bool readRecordFile(const QString& fileName, const RecordHeaders& headers, TournamentRecord* record)
{
    QByteArray content;
    if (!readAll(fileName, &content))
        return false;
    QTemporaryFile copy;
    if (!makeTemporaryCopy(content, &copy))
        return false;
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    const auto childGroups = [&settings](const QString& array) {
        settings.beginGroup(array);
        const QStringList names = settings.childGroups();
        settings.endGroup();
        return names;
    };
    *record = readRecord([&settings](const QString& key) { return settings.value(key); }, headers, childGroups);
    return true;
}

bool writeRecordFile(const QString& fileName, const QVector<RecordEntry>& entries)
{
    // Keys of the old content that are not written again stay in the file.
    QByteArray previous;
    if (QFile::exists(fileName) && !readAll(fileName, &previous))
        return false;

    QTemporaryFile copy;
    if (!makeTemporaryCopy(previous, &copy))
        return false;
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        for (const RecordEntry& entry : entries)
            settings.setValue(entry.first, entry.second);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }

    QByteArray content;
    if (!readAll(copy.fileName(), &content) || !holdsEveryEntry(content, entries))
        return false;
    return replaceFile(fileName, content);
}
