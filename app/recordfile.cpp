/*
 * Reads and writes a tournament record through QSettings, which works only on a temporary copy and
 * never on the record file itself. Reading loads the values from the copy. Writing changes the
 * copy, reads the finished bytes back and puts them in place of the target with QSaveFile, so a
 * failure at an earlier step leaves the existing file as it was.
 */
#include "recordfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

namespace {

// A fresh temporary file holding the content of `fileName` (empty when the
// file does not exist yet). False when the copy could not be made.
bool makeWorkingCopy(const QString& fileName, QTemporaryFile* copy)
{
    copy->setFileTemplate(QDir::tempPath() + QStringLiteral("/olve-record-XXXXXX.ini"));
    if (!copy->open())
        return false;
    if (QFile::exists(fileName)) {
        QFile source(fileName);
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QByteArray content = source.readAll();
        if (source.error() != QFileDevice::NoError || copy->write(content) != content.size())
            return false;
    }
    // Flushed explicitly, so that a write error still buffered until now is reported. Closing
    // keeps the file and its name; it is removed when the caller's QTemporaryFile ends.
    if (!copy->flush())
        return false;
    copy->close();
    return true;
}

} // namespace

bool readRecordFile(const QString& fileName, const RecordHeaders& headers, TournamentRecord* record)
{
    // Needed because makeWorkingCopy() accepts a missing file and would yield an empty record.
    if (!QFile::exists(fileName))
        return false;
    QTemporaryFile copy;
    if (!makeWorkingCopy(fileName, &copy))
        return false;
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    *record = readRecord([&settings](const QString& key) { return settings.value(key); }, headers);
    return true;
}

bool writeRecordFile(const QString& fileName, const QVector<RecordEntry>& entries)
{
    QTemporaryFile copy;
    if (!makeWorkingCopy(fileName, &copy))
        return false;
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        // Keys that are not among the entries keep the values copied from the existing file.
        for (const RecordEntry& entry : entries)
            settings.setValue(entry.first, entry.second);
        // Forces the values into the file now, so that status() covers the write as well.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }

    // Opened anew by name, since QSettings may replace the file instead of writing into it.
    QFile written(copy.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = written.readAll();
    if (written.error() != QFileDevice::NoError)
        return false;

    QSaveFile target(fileName);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(content) != content.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
