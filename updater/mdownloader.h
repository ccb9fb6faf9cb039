#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QString>
#include <QTranslator>
#include <QWidget>

class QFile;
class QLabel;
class QNetworkReply;
class QProcess;
class QProgressBar;
class QEvent;
class QPushButton;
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
// A build is installed only when it arrived whole: without a network error,
// with a successful HTTP status and, when the server announced a size
// (Content-Length, or the size inside the ETag), with exactly that many bytes.
// Anything else is removed and reported; the installed program is replaced
// only by an atomic rename of a complete download.
class MDownloader : public QWidget
{
    Q_OBJECT

public:
    MDownloader(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags(),
                bool autoCheck = false);
    ~MDownloader() override;

    // 1 selects the main program's project; any other value the updater's own.
    void setProject(int project);
    void checkVersion();
    // Fetches and installs the latest build of the program `name`, using the
    // version file of an earlier check; does nothing before one.
    void downloadProject(const QString &name);

    QString appName() const;
    QString appVersion() const;
    QString platform() const;
    QString fileSuffix() const;
    QString updaterFileName() const;

    static QString formatSize(bool perSecond, double value);

    // Directory (with a trailing "/") where builds are saved, installed and
    // started from: the running program's directory unless set otherwise.
    QString appDirectory() const;
    void setAppDirectory(const QString &dir);

protected:
    void changeEvent(QEvent *event) override;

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
    void startDownload(const QString &fileName);
    QString latestVersion(bool forProject) const;
    bool selectedProjectWanted() const;
    void abandonRequest();
    void discardFile();
    // Checks the finished build download and installs it, or reports why not.
    void finishBuildDownload(QNetworkReply *finished, QFile *download);
    void install(QFile *download);
    void setButtonText(const QString &text);
    void showProjectTexts();
    void reportDownloadFailure(const QString &reason);
    void reportUnsavable(const QString &path, const QString &reason);

    QFile *file = nullptr;
    QNetworkAccessManager manager;
    QNetworkReply *reply = nullptr;
    bool aborted = false;
    QString lang;
    QTranslator translator;
    QLabel *infoLabel = nullptr;
    QLabel *fileLabel = nullptr;
    QLabel *speedLabel = nullptr;
    QLabel *sizeLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *downloadButton = nullptr;
    QProcess *unameProcess = nullptr;
    QTimer *infoTimer = nullptr;
    int project = 1;
    QString projectName;
    QString projectPath;
    QString aboutText;
    QString projectTitle;
    QString applicationName;
    QString applicationVersion;
    QString appDir;
    QString baseUrl;
    QString versionFile;
    QString currentProject;
    QString downloadFileName;
    QString platformTag;
    QString executableSuffix;
    QByteArray versionData;
    bool checkingVersion = false;
    // The button offers the download once a version file has been read.
    bool versionChecked = false;
    QDateTime startTime;
    qint64 speed = 0;
    qint64 received = 0;
    qint64 total = 0;
    // First write error of the running build download; empty while none.
    QString writeError;
};
