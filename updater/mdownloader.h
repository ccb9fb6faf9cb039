#pragma once

#include "updater/transfer.h"

#include <QByteArray>
#include <QString>
#include <QTranslator>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QProcess;
class QProgressBar;
class QEvent;
class QPushButton;
class QTemporaryFile;
class QTimer;

// The updater window. It reads the version file of a project from the update
// server, downloads the build of a program for the running platform (with
// progress bar, speed and size), installs it beside the running program,
// starts it and quits the running program.
//
// The updater program shows it as its only window; the main program keeps a
// hidden one for its version check at start and for fetching the updater
// program when that is missing.
//
// A build is installed only when it is exactly what the server published:
// its SHA-256 digest is fetched first (from "<build>.sha256" beside it), the
// build is written to a temporary file in the program's directory as it
// arrives, through a bounded read buffer, and hashed on the way (so memory
// stays small whatever the build's size); a build over the maximum size, or
// a write that fails, ends the transfer at once. Only when
// the reply was whole (no network error, a successful HTTP status, as many
// bytes as announced) and its bytes match the digest does that file replace
// the installed program, by one rename. Anything else is removed and
// reported; no file is removed before. File names are made here from the
// program name, the platform tag and a version that passed isPlainVersion,
// never taken from the server. The version and digest files are read up to
// 64 KiB, and every request fails after a while without data.
//
// The requests themselves are an UpdateTransfer (updater/transfer.h), the
// installing step is in updater/build_install.h; the window shows their
// progress and messages.
class MDownloader : public QWidget
{
    Q_OBJECT

public:
    MDownloader(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags(), bool autoCheck = false);
    ~MDownloader() override;

    // 1 selects the main program's project; any other value the updater's own.
    void setProject(int project);
    void checkVersion();
    // Fetches and installs the latest build of the program `name`, using the
    // version file of an earlier check; does nothing before one.
    void downloadProject(const QString& name);

    QString appName() const;
    QString appVersion() const;
    QString platform() const;
    QString fileSuffix() const;
    QString updaterFileName() const;
    // The widget's language: "cs" on a Czech system, else "en".
    QString language() const;

    static QString formatSize(bool perSecond, double value);

    // Directory (with a trailing "/") where builds are saved, installed and
    // started from: the directory of the running executable, wherever it was
    // started from, unless set otherwise.
    QString appDirectory() const;
    void setAppDirectory(const QString& dir);

    // Milliseconds without any data after which a request fails (30 s).
    static const int defaultTransferTimeoutMs = UpdateTransfer::defaultTimeoutMs;
    void setTransferTimeout(int ms);

    // Whether the latest version check got the version file from the
    // server; false before any check, while one runs and after a failed one.
    bool versionCheckAnswered() const;
    // Whether a version check is still waiting for the server.
    bool versionCheckRunning() const;

    // Most bytes a build may have (Updater::maximumBuildSize() unless set).
    qint64 maximumBuildSize() const;
    void setMaximumBuildSize(qint64 bytes);

    // Most bytes of a build held in memory at once, between the network and
    // the temporary file.
    static const qint64 readBufferBytes = UpdateTransfer::readBufferBytes;

    // Most bytes accepted for the version file and for a digest file.
    static const int smallFileLimit = UpdateTransfer::smallFileLimit;

protected:
    void changeEvent(QEvent* event) override;
    // Closing the window cancels whatever it is fetching.
    void closeEvent(QCloseEvent* event) override;

signals:
    void gotVersion(QString ver);

public slots:
    void downloadPressed();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished();
    void downloadReadyRead();
    void cancelDownload();
    void showDownloadInfo();

private:
    void startVersionCheck();
    void startBuildDownload(const QString& fileName);
    // The running request of the transfer has ended.
    void requestFinished(TransferState kind, const QString& failure);
    void requestCancelled();
    void finishVersionCheck(const QString& failure);
    // The digest has arrived: the build itself is on its way, or the
    // failure is reported.
    void finishDigestDownload(const QString& failure);
    // Checks the finished build download and installs it, or reports why not.
    void finishBuildDownload(const QString& failure);
    void install(QTemporaryFile* download);
    QString latestVersion(bool forProject) const;
    bool selectedProjectWanted() const;
    void abandonRequest();
    void setButtonText(const QString& text);
    void showProjectTexts();
    void reportDownloadFailure(const QString& reason);
    void reportUnsavable(const QString& path, const QString& reason);
    void reportNothingToDownload();

    UpdateTransfer transfer;
    QString lang;
    QTranslator translator;
    QLabel* infoLabel = nullptr;
    QLabel* fileLabel = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* sizeLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* downloadButton = nullptr;
    QProcess* unameProcess = nullptr;
    QTimer* infoTimer = nullptr;
    int project = 1;
    QString projectName;
    QString projectPath;
    QString aboutText;
    QString projectTitle;
    QString applicationName;
    QString applicationVersion;
    QString appDir;
    QString versionFile;
    QString currentProject;
    QString downloadFileName;
    QString platformTag;
    QString executableSuffix;
    // The button offers the download once a version file has been read.
    bool versionChecked = false;
    qint64 speed = 0;
    qint64 received = 0;
    qint64 total = 0;
    bool checkAnswered = false;
    bool serverConfigured = false;
};
