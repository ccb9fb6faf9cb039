#include "mdownloader.h"

#include "build_digest.h"
#include "build_size_limit.h"
#include "download_size.h"
#include "file_writing.h"
#include "format_size.h"
#include "platform_tag.h"
#include "program_environment.h"
#include "qt_translation.h"
#include "update_server.h"
#include "version_file.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

const int infoIntervalMs = 750;
const int buttonWidth = 100;
const char iconPath[] = ":/images/myappR.png";

// Replaces `target` by `source` in one step, so that the installed program is
// either the old one or the new one, never missing.
bool replaceFile(const QString &source, const QString &target, QString *error)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool isHttpSuccess(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true; // not an HTTP reply: its error code tells all
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

} // namespace

MDownloader::MDownloader(QWidget *parent, Qt::WindowFlags f, bool autoCheck)
    : QWidget(parent, f)
{
    // Which build to fetch: the platform tag from the machine name.
    unameProcess = new QProcess(this);
    const QByteArray machine = Updater::runUnameMachine(unameProcess);
    platformTag = Updater::platformTagFromUname(machine);
    executableSuffix = QString();
    qDebug().noquote() << "Linux version " + QString::fromLocal8Bit(machine).trimmed();

    // The executable itself, not argument 0: started through the search path
    // or by a bare name, argument 0 names no file in the current folder.
    appDir = Updater::appDirFromProgramPath(QCoreApplication::applicationFilePath());
    maxBuildBytes = Updater::maximumBuildSize();

    lang = Updater::downloaderLanguage(QLocale::system().name());
    // Only the updater program carries these; inside the main program the
    // translator stays empty and the main program's translation serves.
    // Loaded before it is installed: loading into an installed translator
    // posts a language change, which would reset the standard buttons of
    // whatever message box is open when it arrives.
    if (translator.load(QStringLiteral(":/mdownloader_") + lang + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&translator);

    project = 1;
    applicationName = QStringLiteral("MDownloader");
    applicationVersion = QStringLiteral(MDOWNLOADER_VERSION);
    versionFile = QStringLiteral("version");
    downloadFileName = QString();
    speed = received = total = 0;

    // Follow redirects (never from HTTPS down to HTTP); TLS checks stay on.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setTextFormat(Qt::RichText);
    speedLabel = new QLabel(this);
    speedLabel->setObjectName(QStringLiteral("speedLabel"));
    sizeLabel = new QLabel(this);
    sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    downloadButton = new QPushButton(this);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    connect(downloadButton, &QPushButton::clicked, this, &MDownloader::downloadPressed);
    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(QPixmap(QString::fromLatin1(iconPath)));
    fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));

    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(iconLabel);
    infoRow->addSpacing(10);
    infoRow->addWidget(infoLabel);
    auto *progressColumn = new QVBoxLayout;
    progressColumn->addWidget(progressBar);
    progressColumn->addWidget(sizeLabel);
    progressColumn->addWidget(speedLabel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(downloadButton, 0, Qt::AlignRight);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(infoRow);
    mainLayout->addSpacing(10);
    mainLayout->addWidget(fileLabel);
    mainLayout->addLayout(progressColumn);
    mainLayout->addLayout(buttonRow);
    setWindowIcon(QIcon(QString::fromLatin1(iconPath)));

    infoTimer = new QTimer(this);
    connect(infoTimer, &QTimer::timeout, this, &MDownloader::showDownloadInfo);
    stallTimer = new QTimer(this);
    stallTimer->setSingleShot(true);
    connect(stallTimer, &QTimer::timeout, this, &MDownloader::transferStalled);

    const QDesktopWidget *desktop = QApplication::desktop();
    move((desktop->width() - width()) / 2, (desktop->height() - height()) / 2);

    setButtonText(tr("&Check version"));
    setProject(project);
    if (autoCheck)
        checkVersion();
}

MDownloader::~MDownloader()
{
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        delete reply;
        reply = nullptr;
    }
    discardFile();
}

void MDownloader::setProject(int value)
{
    project = value;
    if (project == 1) {
        projectName = QStringLiteral("OlVe");
        projectPath = QStringLiteral("projects/olve");
    } else {
        projectName = QStringLiteral("MDownloader");
        projectPath = QStringLiteral("projects/mdownloader");
    }
    currentProject = projectName;
    const QString server = Updater::updateServerAddress();
    serverConfigured = !server.isEmpty();
    baseUrl = server + projectPath + QLatin1Char('/');
    showProjectTexts();
}

void MDownloader::showProjectTexts()
{
    if (project == 1) {
        aboutText = tr("This is downloader for <b>Olvenar</b>.<br />Software created by <b>Morvell</b> "
                       "for <b>RDL OVK</b>.<br />")
                    + tr("Copyright &copy; Morvell. All rights reserved.");
        projectTitle = tr("Olvenar");
    } else {
        aboutText = tr("This is implemented Morvell Downloader itself as standalone application");
        projectTitle = tr("MDownloader");
    }
    infoLabel->setText(aboutText);
    setWindowTitle(projectTitle + tr(" - MDownloader"));
}

// Inside the main program the widget lives through language switches: its
// texts follow the translator installed last.
void MDownloader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        showProjectTexts();
        setButtonText(versionChecked ? tr("&Download") : tr("&Check version"));
    }
    QWidget::changeEvent(event);
}

void MDownloader::checkVersion()
{
    versionData.clear();
    checkingVersion = true;
    fetchingDigest = false;
    checkAnswered = false;
    if (!serverConfigured) {
        // A build without an update server asks nobody and shows no box.
        abandonRequest();
        fileLabel->setText(tr("No update server is configured."));
        return;
    }
    startDownload(versionFile);
}

void MDownloader::downloadPressed()
{
    if (!versionData.isEmpty()) {
        checkingVersion = false;
        startDownload(downloadFileName);
    } else {
        checkVersion();
    }
}

void MDownloader::downloadProject(const QString &name)
{
    checkingVersion = false;
    currentProject = name;
    const QString ver = latestVersion(selectedProjectWanted());
    if (!ver.isEmpty())
        startDownload(Updater::buildFileName(currentProject, platformTag, ver, executableSuffix));
    else if (!versionData.isEmpty())
        fileLabel->setText(tr("The version file names no build for %1.").arg(platformTag));
}

QString MDownloader::appName() const { return applicationName; }
QString MDownloader::appVersion() const { return applicationVersion; }
QString MDownloader::platform() const { return platformTag; }
QString MDownloader::fileSuffix() const { return executableSuffix; }

QString MDownloader::updaterFileName() const
{
    return Updater::buildFileName(appName(), platform(), latestVersion(false), fileSuffix());
}

QString MDownloader::formatSize(bool perSecond, double value)
{
    return Updater::formatSize(perSecond, value);
}

QString MDownloader::language() const { return lang; }

QString MDownloader::appDirectory() const { return appDir; }

qint64 MDownloader::maximumBuildSize() const { return maxBuildBytes; }

void MDownloader::setMaximumBuildSize(qint64 bytes)
{
    maxBuildBytes = qMax<qint64>(1, bytes);
}

bool MDownloader::versionCheckRunning() const
{
    return checkingVersion && reply;
}

void MDownloader::setTransferTimeout(int ms)
{
    transferTimeoutMs = qMax(1, ms);
}

bool MDownloader::versionCheckAnswered() const
{
    return checkAnswered;
}

void MDownloader::setAppDirectory(const QString &dir)
{
    appDir = dir;
    if (!appDir.isEmpty() && !appDir.endsWith(QLatin1Char('/')))
        appDir += QLatin1Char('/');
}

// The version wanted from the version file: the selected project's program,
// unless the program being fetched is the updater itself.
bool MDownloader::selectedProjectWanted() const
{
    return currentProject != applicationName;
}

QString MDownloader::latestVersion(bool forProject) const
{
    return Updater::latestVersion(versionData, platformTag, forProject);
}

void MDownloader::startDownload(const QString &fileName)
{
    // A new request replaces one still running (a second version check, say).
    abandonRequest();
    fileLabel->setText(fileName);
    if (checkingVersion) {
        sendRequest(fileName);
        return;
    }
    if (!serverConfigured)
        return;

    if (fileName.isEmpty()) {
        // The version file names no build for this platform.
        reportNothingToDownload();
        return;
    }
    // The build arrives in a file of its own beside the program; whatever
    // already carries the build's name stays untouched.
    const QString path = appDir + fileName;
    auto *download = new QTemporaryFile(path + QStringLiteral(".XXXXXX"));
    if (!download->open()) {
        const QString reason = download->errorString();
        delete download;
        reportUnsavable(path, Updater::localizedFileError(reason));
        return;
    }
    // Give it its name now (Qt may open it unnamed): the rename at the end
    // needs one, and so it is the same on every file system.
    download->fileName();
    file = download;
    buildName = fileName;
    digestData.clear();
    expectedDigest.clear();
    buildHash.reset();
    speed = received = total = 0;
    progressBar->setValue(0);

    // The digest first: without one, the build is not worth fetching.
    fetchingDigest = true;
    sendRequest(Updater::digestFileName(fileName));
}

void MDownloader::sendRequest(const QString &fileName)
{
    abortReason.clear();
    startTime = QDateTime::currentDateTime();
    aborted = false;
    reply = manager.get(QNetworkRequest(QUrl(baseUrl + fileName)));
    const bool build = !checkingVersion && !fetchingDigest;
    if (build) {
        // The network layer then reads no further ahead of the file.
        reply->setReadBufferSize(readBufferBytes);
    }
    connect(reply, &QNetworkReply::finished, this, &MDownloader::downloadFinished);
    connect(reply, &QIODevice::readyRead, this, &MDownloader::downloadReadyRead);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, build]() {
        stallTimer->start(transferTimeoutMs);
        if (build)
            refuseAnnouncedOversizedBuild();
    });
    if (!checkingVersion) {
        downloadButton->setEnabled(false);
        if (build) {
            connect(reply, &QNetworkReply::downloadProgress, this, &MDownloader::downloadProgress);
            infoTimer->start(infoIntervalMs);
        }
    }
    stallTimer->start(transferTimeoutMs);
}

void MDownloader::transferStalled()
{
    if (reply)
        abortTransfer(tr("No data arrived for %1 seconds.").arg(QString::number(transferTimeoutMs / 1000.0)));
}

void MDownloader::abortTransfer(const QString &reason)
{
    abortReason = reason;
    reply->abort(); // reaches downloadFinished at once
}

QString MDownloader::oversizedBuildReason() const
{
    return tr("The build %1 is larger than %2, the most an update may have.")
        .arg(buildName, formatSize(false, double(maxBuildBytes)));
}

// A build whose announced length is over the maximum is refused before a
// byte of it is written.
void MDownloader::refuseAnnouncedOversizedBuild()
{
    if (!reply || !abortReason.isEmpty())
        return;
    const qint64 announced = Updater::announcedSize(reply->header(QNetworkRequest::ContentLengthHeader));
    if (Updater::exceedsBuildSizeLimit(announced, maxBuildBytes))
        abortTransfer(oversizedBuildReason());
}

void MDownloader::downloadReadyRead()
{
    if (!reply || !abortReason.isEmpty())
        return;
    stallTimer->start(transferTimeoutMs);
    if (checkingVersion || fetchingDigest) {
        // Small text files: a server that sends more is not believed, and
        // its reply is not kept in memory.
        QByteArray &text = checkingVersion ? versionData : digestData;
        if (reply->bytesAvailable() > smallFileLimit - text.size()) {
            text.clear();
            abortTransfer(tr("The file %1 is longer than %2 KiB.")
                              .arg(QFileInfo(reply->url().path()).fileName())
                              .arg(smallFileLimit / 1024));
            return;
        }
        text += reply->readAll();
        return;
    }
    writeBuildData();
}

// Moves what arrived of the build into its file, one read buffer at a time,
// hashing it on the way. The first failed write, or the first byte past the
// maximum size, ends the transfer.
void MDownloader::writeBuildData()
{
    refuseAnnouncedOversizedBuild();
    while (file && abortReason.isEmpty() && reply->bytesAvailable() > 0) {
        const QByteArray data = reply->read(readBufferBytes);
        if (data.isEmpty())
            break;
        if (Updater::exceedsBuildSizeLimit(file->size() + data.size(), maxBuildBytes)) {
            abortTransfer(oversizedBuildReason());
            break;
        }
        buildHash.addData(data);
        const QString failure = Updater::writeAll(file->handle(), data);
        if (!failure.isEmpty()) {
            abortTransfer(failure);
            break;
        }
    }
}

void MDownloader::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (aborted || !reply)
        return;
    if (bytesTotal > 0) {
        total = bytesTotal;
    } else {
        // Only a guess, for the display alone.
        const qint64 fromEtag = Updater::sizeFromEtag(reply->rawHeader("ETag"));
        if (fromEtag > 0)
            total = fromEtag;
    }
    // The maximum first: a progress bar ignores a value beyond its range. Its
    // range is an int: sizes past that are shown in KiB.
    const qint64 shown = qMax(total, bytesReceived);
    const int shift = shown > std::numeric_limits<int>::max() ? 10 : 0;
    if (total > 0)
        progressBar->setMaximum(int(shown >> shift));
    progressBar->setValue(int(bytesReceived >> shift));
    const qint64 elapsed = startTime.msecsTo(QDateTime::currentDateTime());
    speed = Updater::downloadSpeed(bytesReceived, elapsed, speed);
    received = bytesReceived;
}

void MDownloader::showDownloadInfo()
{
    speedLabel->setText(QStringLiteral("speed: ") + formatSize(true, speed));
    sizeLabel->setText(QStringLiteral("size: ") + formatSize(false, received) + QStringLiteral(" / ")
                       + formatSize(false, total));
}

void MDownloader::downloadFinished()
{
    if (!reply)
        return;
    stallTimer->stop();
    if (aborted) {
        // Cancelled (the window was closed, say): nothing to report.
        discardFile();
        fetchingDigest = false;
        reply->deleteLater();
        reply = nullptr;
        infoTimer->stop();
        downloadButton->setEnabled(true);
        return;
    }

    downloadReadyRead();
    // From here on a message box may run its own event loop: take the request
    // over, so that a new one can start meanwhile without mixing with it.
    QNetworkReply *finished = reply;
    reply = nullptr;
    infoTimer->stop();
    if (checkingVersion) {
        finishVersionCheck(finished);
    } else if (fetchingDigest) {
        finishDigestDownload(finished);
    } else {
        QTemporaryFile *download = file;
        file = nullptr;
        downloadButton->setEnabled(true);
        finishBuildDownload(finished, download);
    }
    finished->deleteLater();
    versionChecked = true;
    setButtonText(tr("&Download"));
}

QString MDownloader::requestFailure(QNetworkReply *finished) const
{
    if (!abortReason.isEmpty())
        return abortReason;
    if (finished->error() != QNetworkReply::NoError)
        return finished->errorString();
    if (!isHttpSuccess(finished))
        return tr("The server answered with HTTP status %1.")
            .arg(finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    return QString();
}

QString MDownloader::sizeFailure(QNetworkReply *finished, qint64 receivedBytes) const
{
    const qint64 announced = Updater::announcedSize(finished->header(QNetworkRequest::ContentLengthHeader));
    if (Updater::isCompleteDownload(receivedBytes, announced))
        return QString();
    return tr("Only %1 of %2 bytes arrived.").arg(receivedBytes).arg(announced);
}

void MDownloader::finishVersionCheck(QNetworkReply *finished)
{
    QString failure = requestFailure(finished);
    if (failure.isEmpty())
        failure = sizeFailure(finished, versionData.size());
    checkAnswered = failure.isEmpty();
    if (!failure.isEmpty())
        reportDownloadFailure(failure);

    // Whatever body arrived is searched, even after a failure.
    const QString ver = latestVersion(selectedProjectWanted());
    if (!ver.isEmpty()) {
        downloadFileName = Updater::buildFileName(currentProject, platformTag, ver, executableSuffix);
        emit gotVersion(ver);
    } else if (checkAnswered) {
        fileLabel->setText(tr("The version file names no build for %1.").arg(platformTag));
    }
}

void MDownloader::finishDigestDownload(QNetworkReply *finished)
{
    fetchingDigest = false;
    QString failure = requestFailure(finished);
    if (failure.isEmpty())
        failure = sizeFailure(finished, digestData.size());
    if (failure.isEmpty()) {
        expectedDigest = Updater::publishedDigest(digestData, buildName);
        if (expectedDigest.isEmpty())
            failure = tr("The file %1 holds no SHA-256 digest of %2.")
                          .arg(Updater::digestFileName(buildName), buildName);
    }
    if (!failure.isEmpty()) {
        discardFile();
        downloadButton->setEnabled(true);
        reportDownloadFailure(failure);
        return;
    }
    sendRequest(buildName);
}

void MDownloader::finishBuildDownload(QNetworkReply *finished, QTemporaryFile *download)
{
    QString failure = requestFailure(finished);
    if (failure.isEmpty() && !download)
        return;
    if (failure.isEmpty() && !download->flush())
        failure = Updater::localizedFileError(download->errorString());
    if (failure.isEmpty())
        failure = sizeFailure(finished, download->size());
    if (failure.isEmpty() && buildHash.result() != expectedDigest)
        failure = tr("The download does not match the published SHA-256 digest of %1.").arg(buildName);

    if (failure.isEmpty()) {
        install(download);
        return;
    }
    if (download) {
        download->close();
        download->remove();
        delete download;
    }
    reportDownloadFailure(failure);
}

void MDownloader::install(QTemporaryFile *download)
{
    download->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString source = download->fileName();
    download->setAutoRemove(false);
    download->close();
    delete download;

    const QString target = appDir + currentProject + executableSuffix;
    QString error;
    if (!replaceFile(source, target, &error)) {
        QFile::remove(source);
        reportUnsavable(target, Updater::localizedFileError(error));
        return;
    }
    // By path, with no arguments: nothing is split at blanks or handed to a shell.
    if (QProcess::startDetached(QFileInfo(target).absoluteFilePath(), QStringList()))
        QCoreApplication::quit();
}

void MDownloader::cancelDownload()
{
    aborted = true;
    if (reply)
        reply->abort(); // reaches downloadFinished at once
    downloadButton->setEnabled(true);
    infoTimer->stop();
    stallTimer->stop();
    fetchingDigest = false;
    discardFile();
}

void MDownloader::closeEvent(QCloseEvent *event)
{
    if (reply || file)
        cancelDownload();
    QWidget::closeEvent(event);
}

void MDownloader::abandonRequest()
{
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
    discardFile();
    fetchingDigest = false;
    infoTimer->stop();
    stallTimer->stop();
    downloadButton->setEnabled(true);
}

void MDownloader::discardFile()
{
    if (!file)
        return;
    file->close();
    file->remove();
    delete file;
    file = nullptr;
}

// The button is at most 100 pixels wide, unless its text needs more (the
// Czech "Zkontrolovat verzi" does): a clipped text helps nobody.
void MDownloader::setButtonText(const QString &text)
{
    downloadButton->setText(text);
    downloadButton->setMaximumWidth(qMax(buttonWidth, downloadButton->sizeHint().width()));
}

void MDownloader::reportDownloadFailure(const QString &reason)
{
    QMessageBox::critical(this, tr("Download failed"), tr("Failed: %1").arg(reason), QMessageBox::Ok);
}

void MDownloader::reportNothingToDownload()
{
    QMessageBox::information(this, projectName + QStringLiteral(" MDownloader"),
                             tr("There is nothing to download: the version file names no build for %1.")
                                 .arg(platformTag),
                             QMessageBox::Ok);
}

void MDownloader::reportUnsavable(const QString &path, const QString &reason)
{
    QMessageBox::critical(this, projectName + QStringLiteral(" MDownloader"),
                          tr("Unable to save the file %1: %2.").arg(path, reason), QMessageBox::Ok);
}
