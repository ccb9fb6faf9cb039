// OlVe: the version check at start, the announcement of a new version and the
// hand-over to the updater program MDownloader.

#include "olve.h"

#include "mdownloader.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

// The embedded updater stays hidden; it asks the update server for the latest
// published version, and its answer arrives later through the event loop.
// OLVE_NO_UPDATE_CHECK switches the check at start off (offline use).
void OlVe::createDownloader()
{
    downloader = new MDownloader(nullptr, Qt::WindowFlags(), false);
    downloader->setProject(1);
    connect(downloader, &MDownloader::gotVersion, this, &OlVe::mdownloaderGotVersion);
    if (Updater::startupUpdateCheckEnabled())
        downloader->checkVersion();
}

// Versions are not ordered: any published version other than ours is news.
// The announcement is made once per run, however often the answer arrives.
void OlVe::mdownloaderGotVersion(QString ver)
{
    if (ver == applicationVersion || updateAvailable)
        return;
    updateAvailable = true;
    QMessageBox::information(this, applicationName, tr("New version is available!\n Update is recommended."),
                             QMessageBox::Ok);
}

void OlVe::update()
{
    if (!updateAvailable) {
        QMessageBox::information(this, applicationName, tr("Application is up to date."), QMessageBox::Ok);
        return;
    }

    // The program ends below without a close event: unsaved results are
    // offered for saving first, and the settings are kept.
    if (!maybeSave())
        return;
    writeSettings();

    // By path, with no arguments: a blank in the directory splits nothing.
    const QString updater = QFileInfo(downloader->appName() + downloader->fileSuffix()).absoluteFilePath();
    if (QProcess::startDetached(updater, QStringList())) {
        QCoreApplication::quit();
        return;
    }

    // No updater to start here: the embedded widget fetches and installs it,
    // starts it and ends this program. setProject brings its texts into the
    // language chosen since start.
    downloader->setProject(1);
    downloader->downloadProject(downloader->appName());
    downloader->show();
}
