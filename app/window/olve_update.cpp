// OlVe: the version check at start, the announcement of a new version and the
// hand-over to the updater program MDownloader.

#include "window/olve.h"

#include "updater/mdownloader.h"
#include "updater/update_server.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

// The embedded updater stays hidden; it asks the update server for the latest
// published version, and its answer arrives later through the event loop.
// OLVE_NO_UPDATE_CHECK switches the check at start off (offline use, tests);
// a build without an update server asks nothing anyway. Closing the widget
// while it fetches the updater program cancels the fetch: the main program
// must not end later, behind the user's back.
void OlVe::createDownloader()
{
    downloader = new MDownloader(nullptr, Qt::WindowFlags(), false);
    downloader->setProject(1);
    connect(downloader, &MDownloader::gotVersion, this, &OlVe::mdownloaderGotVersion);
    if (Updater::startupUpdateCheckEnabled())
        downloader->checkVersion();
}

// Versions are not ordered: any published version other than ours is news.
// The announcement is made once per run, however often an answer arrives.
void OlVe::mdownloaderGotVersion(QString ver)
{
    if (updateAvailable || ver == applicationVersion)
        return;
    updateAvailable = true;
    QMessageBox::information(this, applicationName, tr("New version is available!\n Update is recommended."),
                             QMessageBox::Ok);
}

void OlVe::update()
{
    if (!updateAvailable) {
        // "Up to date" only when the server answered; a failure is no success.
        QString notice = tr("Application is up to date.");
        if (!Updater::updateServerConfigured())
            notice = tr("No update server is configured.");
        else if (downloader->versionCheckRunning())
            notice = tr("Checking for updates…");
        else if (!downloader->versionCheckAnswered())
            notice = tr("The update server could not be reached.");
        QMessageBox::information(this, applicationName, notice, QMessageBox::Ok);
        return;
    }

    // The program ends below without a close event: unsaved results are
    // offered for saving first (Cancel keeps it running), and the settings
    // are kept.
    if (!maybeSave())
        return;
    writeSettings();

    // The updater beside this program's executable (the folder the embedded
    // widget installs into), whatever the current folder: started by its
    // path with no arguments, so a blank in the folder splits nothing.
    const QString updater
        = QFileInfo(downloader->appDirectory() + downloader->appName() + downloader->fileSuffix()).absoluteFilePath();
    if (QProcess::startDetached(updater, QStringList())) {
        QCoreApplication::quit();
        return;
    }

    // No updater to start: the embedded widget fetches and installs it beside
    // this program, starts it and ends this program. While it works the main
    // window takes no input, so nothing saved above goes stale. setProject
    // brings its texts into the language chosen since start.
    downloader->setProject(1);
    if (!downloader->isVisible())
        downloader->setWindowModality(Qt::ApplicationModal);
    downloader->show();
    downloader->raise();
    downloader->activateWindow();
    downloader->downloadProject(downloader->appName());
}
