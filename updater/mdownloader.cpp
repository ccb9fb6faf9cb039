/*
 * Drives an update from version check to running program, as a window over one UpdateTransfer
 * member. checkVersion() fetches the version file, whose body then yields a build name for this
 * platform; a download fetches the digest and the build, compares them and installs the result.
 * The transfer reports back by signals, and requestFinished() sends each finished step to its
 * handler. currentProject ties the steps together: it selects the version, the build name and the
 * installed file name. A new request first goes through abandonRequest(), so at most one runs at a
 * time.
 */
#include "updater/mdownloader.h"

#include "updater/build_install.h"
#include "updater/build_size_limit.h"
#include "updater/file_writing.h"
#include "updater/format_size.h"
#include "updater/platform_tag.h"
#include "updater/program_environment.h"
#include "updater/qt_translation.h"
#include "updater/update_server.h"
#include "updater/version_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {

const int infoIntervalMs = 750;
const int buttonWidth = 100;
const char iconPath[] = ":/images/myappR.png";

} // namespace

// The order matters: setProject() and setButtonText() write to the labels and the button, so these
// must exist by then. The version check comes last, when the signals are connected and the size
// limit, the platform tag and the base URL are set.
MDownloader::MDownloader(QWidget* parent, Qt::WindowFlags f, bool autoCheck) : QWidget(parent, f)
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
    transfer.setMaximumBuildSize(Updater::maximumBuildSize());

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

    connect(&transfer, &UpdateTransfer::finished, this, &MDownloader::requestFinished);
    connect(&transfer, &UpdateTransfer::cancelled, this, &MDownloader::requestCancelled);
    connect(&transfer, &UpdateTransfer::buildProgress, this, &MDownloader::downloadProgress);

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
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(QPixmap(QString::fromLatin1(iconPath)));
    fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));

    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(iconLabel);
    infoRow->addSpacing(10);
    infoRow->addWidget(infoLabel);
    auto* progressColumn = new QVBoxLayout;
    progressColumn->addWidget(progressBar);
    progressColumn->addWidget(sizeLabel);
    progressColumn->addWidget(speedLabel);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(downloadButton, 0, Qt::AlignRight);
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(infoRow);
    mainLayout->addSpacing(10);
    mainLayout->addWidget(fileLabel);
    mainLayout->addLayout(progressColumn);
    mainLayout->addLayout(buttonRow);
    setWindowIcon(QIcon(QString::fromLatin1(iconPath)));

    infoTimer = new QTimer(this);
    connect(infoTimer, &QTimer::timeout, this, &MDownloader::showDownloadInfo);

    const QDesktopWidget* desktop = QApplication::desktop();
    move((desktop->width() - width()) / 2, (desktop->height() - height()) / 2);

    setButtonText(tr("&Check version"));
    setProject(project);
    if (autoCheck)
        checkVersion();
}

// The transfer, a member, drops its request and removes its file itself.
MDownloader::~MDownloader() = default;

// The value 1 selects the main program and any other value the updater itself. currentProject is
// reset as well, which undoes an earlier choice made through downloadProject().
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
    // Without a server the base URL is only a relative path. checkVersion() and
    // startBuildDownload() test this flag before they ask the transfer for anything.
    serverConfigured = !server.isEmpty();
    transfer.setBaseUrl(server + projectPath + QLatin1Char('/'));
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
void MDownloader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        showProjectTexts();
        // The button's text depends on progress, so it is chosen again from versionChecked;
        // translating the current text anew is not possible.
        setButtonText(versionChecked ? tr("&Download") : tr("&Check version"));
    }
    QWidget::changeEvent(event);
}

// Drops the old version file first, so that downloadPressed() cannot start a build from an
// outdated answer while the new check runs or after it has failed.
void MDownloader::checkVersion()
{
    transfer.forgetVersionFile();
    checkAnswered = false;
    if (!serverConfigured) {
        // A build without an update server asks nobody and shows no box.
        abandonRequest();
        fileLabel->setText(tr("No update server is configured."));
        return;
    }
    startVersionCheck();
}

// Decides by the version file held, not by the button's text. The button also reads "Download"
// after a failed check, and if no body arrived, pressing it then repeats the check.
void MDownloader::downloadPressed()
{
    if (!transfer.versionFile().isEmpty())
        startBuildDownload(downloadFileName);
    else
        checkVersion();
}

// Relies on a version file fetched earlier. If none is held, nothing is started or shown, yet
// currentProject keeps the new name and so affects later checks and the installed file name.
void MDownloader::downloadProject(const QString& name)
{
    currentProject = name;
    const QString ver = latestVersion(selectedProjectWanted());
    if (!ver.isEmpty())
        startBuildDownload(Updater::buildFileName(currentProject, platformTag, ver, executableSuffix));
    else if (!transfer.versionFile().isEmpty())
        fileLabel->setText(tr("The version file names no build for %1.").arg(platformTag));
}

QString MDownloader::appName() const
{
    return applicationName;
}
QString MDownloader::appVersion() const
{
    return applicationVersion;
}
QString MDownloader::platform() const
{
    return platformTag;
}
QString MDownloader::fileSuffix() const
{
    return executableSuffix;
}

// Asks for the updater's own version whatever currentProject is, hence the false.
QString MDownloader::updaterFileName() const
{
    return Updater::buildFileName(appName(), platform(), latestVersion(false), fileSuffix());
}

QString MDownloader::formatSize(bool perSecond, double value)
{
    return Updater::formatSize(perSecond, value);
}

QString MDownloader::language() const
{
    return lang;
}

QString MDownloader::appDirectory() const
{
    return appDir;
}

qint64 MDownloader::maximumBuildSize() const
{
    return transfer.maximumBuildSize();
}

void MDownloader::setMaximumBuildSize(qint64 bytes)
{
    transfer.setMaximumBuildSize(bytes);
}

bool MDownloader::versionCheckRunning() const
{
    return transfer.state() == TransferState::CheckingVersion;
}

void MDownloader::setTransferTimeout(int ms)
{
    transfer.setTimeoutMs(ms);
}

bool MDownloader::versionCheckAnswered() const
{
    return checkAnswered;
}

void MDownloader::setAppDirectory(const QString& dir)
{
    appDir = dir;
    // File names are appended to appDir directly, so "/opt/olve" has to become "/opt/olve/". An
    // empty folder stays empty: a slash there would turn names relative to the current folder into
    // names in the root folder.
    if (!appDir.isEmpty() && !appDir.endsWith(QLatin1Char('/')))
        appDir += QLatin1Char('/');
}

// The version wanted from the version file: the selected project's program,
// unless the program being fetched is the updater itself.
bool MDownloader::selectedProjectWanted() const
{
    return currentProject != applicationName;
}

// Searches the version file held by the transfer anew on each call, so the answer follows the
// latest check. Callers take an empty result to mean that there is no build for this platform.
QString MDownloader::latestVersion(bool forProject) const
{
    return Updater::latestVersion(transfer.versionFile(), platformTag, forProject);
}

void MDownloader::startVersionCheck()
{
    // A new request replaces one still running (a second version check, say).
    abandonRequest();
    fileLabel->setText(versionFile);
    transfer.fetchVersionFile(versionFile);
}

// Shows the name even when no server is configured, but then requests nothing. The figures and the
// button change only once the transfer has accepted the build; after a refusal the button stays
// usable for another try.
void MDownloader::startBuildDownload(const QString& fileName)
{
    abandonRequest();
    fileLabel->setText(fileName);
    if (!serverConfigured)
        return;

    if (fileName.isEmpty()) {
        // The version file names no build for this platform.
        reportNothingToDownload();
        return;
    }
    QString error;
    if (!transfer.fetchBuild(appDir, fileName, &error)) {
        reportUnsavable(appDir + fileName, Updater::localizedFileError(error));
        return;
    }
    speed = received = total = 0;
    progressBar->setValue(0);
    // Stays disabled through both the digest and the build request. Success, failure and
    // cancelling each have to enable it again, or the user could not start another download.
    downloadButton->setEnabled(false);
}

// Stores the figures for showDownloadInfo() and moves the bar. Progress that arrives in any other
// state is dropped, so it cannot overwrite the figures of a build.
void MDownloader::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (transfer.state() != TransferState::FetchingBuild)
        return;
    if (bytesTotal > 0) {
        total = bytesTotal;
    } else {
        // Only a guess, for the display alone.
        const qint64 fromEtag = transfer.sizeGuess();
        if (fromEtag > 0)
            total = fromEtag;
    }
    // The maximum first: a progress bar ignores a value beyond its range. Its
    // range is an int: sizes past that are shown in KiB.
    const qint64 shown = qMax(total, bytesReceived);
    // Scaling goes by the larger of total and received, since a guessed total can be too low. With
    // 3 GiB, 3221225472 is over the int limit and both values are shifted by 10, making the
    // maximum 3145728. Maximum and value must use the same shift, or the bar would show a wrong
    // share.
    const int shift = shown > std::numeric_limits<int>::max() ? 10 : 0;
    if (total > 0)
        progressBar->setMaximum(int(shown >> shift));
    progressBar->setValue(int(bytesReceived >> shift));
    speed = Updater::downloadSpeed(bytesReceived, transfer.elapsedMs(), speed);
    received = bytesReceived;
}

// Runs at each tick of infoTimer and shows what downloadProgress() stored last, so the labels
// change at the timer's pace and not with each arriving block.
void MDownloader::showDownloadInfo()
{
    speedLabel->setText(QStringLiteral("speed: ") + formatSize(true, speed));
    sizeLabel->setText(QStringLiteral("size: ") + formatSize(false, received) + QStringLiteral(" / ")
                       + formatSize(false, total));
}

void MDownloader::downloadReadyRead()
{
    transfer.readArrived();
}

void MDownloader::downloadFinished()
{
    transfer.requestEnded();
}

void MDownloader::requestCancelled()
{
    infoTimer->stop();
    downloadButton->setEnabled(true);
}

// The digest step alone leaves the button disabled here, because the build follows it on success;
// its handler enables the button on failure. The button's text is set last, after any message box
// of the handler has been closed.
void MDownloader::requestFinished(TransferState kind, const QString& failure)
{
    infoTimer->stop();
    switch (kind) {
    case TransferState::CheckingVersion: finishVersionCheck(failure); break;
    case TransferState::FetchingDigest: finishDigestDownload(failure); break;
    default:
        downloadButton->setEnabled(true);
        finishBuildDownload(failure);
        break;
    }
    versionChecked = true;
    setButtonText(tr("&Download"));
}

void MDownloader::finishVersionCheck(const QString& failure)
{
    // Set before the message box opens, so that versionCheckAnswered() is already right while the
    // box waits for the user.
    checkAnswered = failure.isEmpty();
    if (!failure.isEmpty())
        reportDownloadFailure(failure);

    // Whatever body arrived is searched, even after a failure.
    const QString ver = latestVersion(selectedProjectWanted());
    if (!ver.isEmpty()) {
        downloadFileName = Updater::buildFileName(currentProject, platformTag, ver, executableSuffix);
        // Also sent after a failed request if the body that arrived names a build. With a failure
        // and no build the label is left alone, as the box has already told the user.
        emit gotVersion(ver);
    } else if (checkAnswered) {
        fileLabel->setText(tr("The version file names no build for %1.").arg(platformTag));
    }
}

void MDownloader::finishDigestDownload(const QString& failure)
{
    if (!failure.isEmpty()) {
        downloadButton->setEnabled(true);
        reportDownloadFailure(failure);
        return;
    }
    // The periodic display starts only now, when the digest is there and build data can be
    // expected.
    infoTimer->start(infoIntervalMs);
}

// Takes over the temporary file, so every path has to dispose of it: install() hands it on to
// installBuild(), which deletes it, and the failure path removes it. The digests are compared only
// after a transfer without failure, and nothing reaches the program's folder unless they match.
void MDownloader::finishBuildDownload(const QString& transferFailure)
{
    QTemporaryFile* download = transfer.takeArrivedBuild();
    QString failure = transferFailure;
    // No failure and no file means there is nothing to install or report.
    if (failure.isEmpty() && !download)
        return;
    if (failure.isEmpty())
        failure = Updater::digestMismatch(transfer.receivedDigest(), transfer.publishedDigest(), transfer.buildName());
    if (failure.isEmpty()) {
        install(download);
        return;
    }
    // The pointer may be null here, when the transfer failed without leaving a file; the call
    // accepts that.
    Updater::removeTemporaryFile(download);
    reportDownloadFailure(failure);
}

void MDownloader::install(QTemporaryFile* download)
{
    // The installed name carries neither platform nor version: OlVe_linux64_1.1.5 becomes OlVe in
    // appDir. Each update therefore replaces the same file.
    const QString target = appDir + currentProject + executableSuffix;
    QString error;
    // The download object is gone after this call, whether it succeeds or not, and must not be
    // used again.
    if (!Updater::installBuild(download, target, &error)) {
        reportUnsavable(target, Updater::localizedFileError(error));
        return;
    }
    // quit() only asks the event loop to end, so requestFinished() still runs to its end. If the
    // new program does not start, the updater stays open.
    if (Updater::startInstalledProgram(target))
        QCoreApplication::quit();
}

void MDownloader::cancelDownload()
{
    transfer.cancel();
    downloadButton->setEnabled(true);
    infoTimer->stop();
}

void MDownloader::closeEvent(QCloseEvent* event)
{
    // Closing a widget normally just hides it, so a running request would go on unseen if it were
    // not cancelled here.
    if (transfer.state() != TransferState::Idle)
        cancelDownload();
    QWidget::closeEvent(event);
}

// Also called when nothing is running, as each new check or download begins with it. The button is
// enabled because a dropped download had disabled it.
void MDownloader::abandonRequest()
{
    transfer.abandon();
    infoTimer->stop();
    downloadButton->setEnabled(true);
}

// The button is at most 100 pixels wide, unless its text needs more (the
// Czech "Zkontrolovat verzi" does): a clipped text helps nobody.
void MDownloader::setButtonText(const QString& text)
{
    downloadButton->setText(text);
    // The size hint is read after the new text is set, since it depends on that text. A hint of 80
    // gives a limit of 100, a hint of 130 gives 130.
    downloadButton->setMaximumWidth(qMax(buttonWidth, downloadButton->sizeHint().width()));
}

// The box is modal and runs its own event loop until it is closed. Timers and signals still arrive
// meanwhile, so callers must not assume that the state is unchanged after the call.
void MDownloader::reportDownloadFailure(const QString& reason)
{
    QMessageBox::critical(this, tr("Download failed"), tr("Failed: %1").arg(reason), QMessageBox::Ok);
}

void MDownloader::reportNothingToDownload()
{
    QMessageBox::information(
        this, projectName + QStringLiteral(" MDownloader"),
        tr("There is nothing to download: the version file names no build for %1.").arg(platformTag), QMessageBox::Ok);
}

// Path and reason go into one arg() call. With chained calls, a "%2" inside the path would be
// replaced by the reason.
void MDownloader::reportUnsavable(const QString& path, const QString& reason)
{
    QMessageBox::critical(this, projectName + QStringLiteral(" MDownloader"),
                          tr("Unable to save the file %1: %2.").arg(path, reason), QMessageBox::Ok);
}
