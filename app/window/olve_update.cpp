// OlVe: the version check at start, the announcement of a new version and the
// hand-over to the updater program MDownloader.

#include "window/olve.h"

#include "mdownloader.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace {

// Closing the updater window while it fetches the updater program for the
// hand-over cancels the fetch: the main program must not end later, behind
// the user's back, after the window is gone and new work may be unsaved.
class CancelFetchOnClose : public QObject
{
public:
    explicit CancelFetchOnClose(MDownloader* downloader) : QObject(downloader), downloader(downloader) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == downloader && event->type() == QEvent::Close)
            downloader->cancelDownload();
        return false;
    }

private:
    MDownloader* downloader;
};

} // namespace

// The embedded updater stays hidden; it asks the update server for the latest
// published version, and its answer arrives later through the event loop.
// OLVE_NO_UPDATE_CHECK switches the check at start off (offline use, tests).
void OlVe::createDownloader()
{
    downloader = new MDownloader(nullptr, Qt::WindowFlags(), false);
    downloader->setProject(1);
    connect(downloader, &MDownloader::gotVersion, this, &OlVe::mdownloaderGotVersion);
    downloader->installEventFilter(new CancelFetchOnClose(downloader));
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
        QMessageBox::information(this, applicationName, tr("Application is up to date."), QMessageBox::Ok);
        return;
    }

    // The program ends below without a close event: unsaved results are
    // offered for saving first (Cancel keeps it running), and the settings
    // are kept.
    if (!maybeSave())
        return;
    writeSettings();

    // The updater in the current directory, started by its path with no
    // arguments: a blank in the directory splits nothing.
    const QString updater = QFileInfo(downloader->appName() + downloader->fileSuffix()).absoluteFilePath();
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
