/*
 * Compares a download's digest, moves the file over the installed program and starts it. The
 * caller is expected to go through these steps in that order, since installBuild() checks no
 * digest itself.
 */
#include "updater/build_install.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Updater {

namespace {

// Replaces `target` by `source` in one step.
bool replaceFile(const QString& source, const QString& target, QString* error)
{
    // rename() works only within one file system, so the download must lie on the same one as the
    // target.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

QString digestMismatch(const QByteArray& received, const QByteArray& published, const QString& buildName)
{
    if (received == published)
        return QString();
    return QCoreApplication::translate("MDownloader", "The download does not match the published SHA-256 digest of %1.")
        .arg(buildName);
}

bool installBuild(QTemporaryFile* download, const QString& target, QString* error)
{
    download->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                             | QFileDevice::ExeOther);
    // The name is read and automatic removal switched off before the delete; otherwise the
    // destructor would remove the file about to be renamed.
    const QString source = download->fileName();
    download->setAutoRemove(false);
    download->close();
    delete download;

    if (replaceFile(source, target, error))
        return true;
    QFile::remove(source);
    return false;
}

bool startInstalledProgram(const QString& path)
{
    // An absolute path keeps a bare program name from being looked up in the search path.
    return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), QStringList());
}

} // namespace Updater
