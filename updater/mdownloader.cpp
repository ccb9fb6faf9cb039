#include "mdownloader.h"

#include "download_size.h"
#include "format_size.h"
#include "platform_tag.h"
#include "program_environment.h"
#include "update_server.h"
#include "version_file.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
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
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

    const QStringList arguments = QCoreApplication::arguments();
    appDir = Updater::appDirFromProgramPath(arguments.isEmpty() ? QString() : arguments.first());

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
    applicationVersion = QStringLiteral("1.1.3");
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
    baseUrl = Updater::updateServerAddress() + projectPath + QLatin1Char('/');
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

QString MDownloader::appDirectory() const { return appDir; }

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

    const QUrl url(baseUrl + fileName);
    fileLabel->setText(fileName);
    if (!checkingVersion) {
        const QString path = appDir + QFileInfo(url.path()).fileName();
        if (QFile::exists(path))
            QFile::remove(path);
        file = new QFile(path);
        if (!file->open(QIODevice::WriteOnly)) {
            const QString reason = file->errorString();
            delete file;
            file = nullptr;
            reportUnsavable(path, reason);
            return;
        }
        writeError.clear();
        speed = received = total = 0;
        progressBar->setValue(0);
    }

    startTime = QDateTime::currentDateTime();
    aborted = false;
    reply = manager.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, &MDownloader::downloadFinished);
    connect(reply, &QIODevice::readyRead, this, &MDownloader::downloadReadyRead);
    if (!checkingVersion) {
        connect(reply, &QNetworkReply::downloadProgress, this, &MDownloader::downloadProgress);
        infoTimer->start(infoIntervalMs);
        downloadButton->setEnabled(false);
    }
}

void MDownloader::downloadReadyRead()
{
    if (!reply)
        return;
    const QByteArray data = reply->readAll();
    if (checkingVersion) {
        versionData += data;
    } else if (file && !data.isEmpty()) {
        if (file->write(data) != data.size() && writeError.isEmpty())
            writeError = file->errorString();
    }
}

void MDownloader::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (aborted || !reply)
        return;
    if (bytesTotal > 0) {
        total = bytesTotal;
    } else {
        const qint64 fromEtag = Updater::sizeFromEtag(reply->rawHeader("ETag"));
        if (fromEtag > 0)
            total = fromEtag;
    }
    // The maximum first: a progress bar ignores a value beyond its range.
    if (total > 0)
        progressBar->setMaximum(int(total));
    progressBar->setValue(int(bytesReceived));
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
    if (aborted && !checkingVersion) {
        discardFile();
        reply->deleteLater();
        reply = nullptr;
        downloadButton->setEnabled(true);
        return;
    }

    downloadReadyRead();
    // From here on a message box may run its own event loop: take the request
    // over, so that a new one can start meanwhile without mixing with it.
    QNetworkReply *finished = reply;
    reply = nullptr;
    QFile *download = file;
    file = nullptr;
    const bool wasVersionCheck = checkingVersion;
    infoTimer->stop();
    downloadButton->setEnabled(true);

    if (!wasVersionCheck)
        finishBuildDownload(finished, download);
    else if (finished->error() != QNetworkReply::NoError)
        reportDownloadFailure(finished->errorString());
    finished->deleteLater();

    if (wasVersionCheck) {
        // Whatever body arrived is searched, even after a failure.
        const QString ver = latestVersion(selectedProjectWanted());
        if (!ver.isEmpty()) {
            downloadFileName = Updater::buildFileName(currentProject, platformTag, ver, executableSuffix);
            emit gotVersion(ver);
        }
    }
    versionChecked = true;
    setButtonText(tr("&Download"));
}

void MDownloader::finishBuildDownload(QNetworkReply *finished, QFile *download)
{
    QString failure;
    if (finished->error() != QNetworkReply::NoError) {
        failure = finished->errorString();
    } else if (!isHttpSuccess(finished)) {
        failure = tr("The server answered with HTTP status %1.")
                      .arg(finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    } else if (!download) {
        return;
    } else if (!writeError.isEmpty()) {
        failure = writeError;
    } else {
        download->flush();
        const qint64 announced = Updater::announcedSize(
            finished->header(QNetworkRequest::ContentLengthHeader), finished->rawHeader("ETag"));
        if (!Updater::isCompleteDownload(download->size(), announced))
            failure = tr("Only %1 of %2 bytes arrived.").arg(download->size()).arg(announced);
    }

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

void MDownloader::install(QFile *download)
{
    download->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    download->close();
    const QString source = download->fileName();
    delete download;

    const QString target = appDir + currentProject + executableSuffix;
    QString error;
    if (!replaceFile(source, target, &error)) {
        QFile::remove(source);
        reportUnsavable(target, error);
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
    discardFile();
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
    infoTimer->stop();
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

void MDownloader::reportUnsavable(const QString &path, const QString &reason)
{
    QMessageBox::critical(this, projectName + QStringLiteral(" MDownloader"),
                          tr("Unable to save the file %1: %2.").arg(path, reason), QMessageBox::Ok);
}
