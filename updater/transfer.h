#pragma once

#include "updater/transfer_state.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

class QNetworkReply;
class QTemporaryFile;
class QTimer;

// The requests of an update to the server, one at a time: the version file,
// or a build's digest followed by the build. Its state is one TransferState;
// every change of it goes through nextTransferState.
//
// The build is written to a temporary file beside the program as it arrives,
// through a bounded read buffer, and hashed on the way. A build over the
// maximum size, a write that fails, a small file over smallFileLimit or a
// request without data for the timeout ends the request at once, with the
// reason as its failure. No file names come from the server.
class UpdateTransfer : public QObject
{
    Q_OBJECT

public:
    explicit UpdateTransfer(QObject* parent = nullptr);
    ~UpdateTransfer() override;

    // Milliseconds without any data after which a request fails.
    static const int defaultTimeoutMs = 30000;
    // Most bytes of a build held in memory at once, between the network and
    // the temporary file.
    static const qint64 readBufferBytes = 256 * 1024;
    // Most bytes accepted for the version file and for a digest file.
    static const int smallFileLimit = 64 * 1024;

    // The address that file names are appended to.
    void setBaseUrl(const QString& url);
    int timeoutMs() const;
    void setTimeoutMs(int ms);
    qint64 maximumBuildSize() const;
    void setMaximumBuildSize(qint64 bytes);

    TransferState state() const;

    // Requests the version file `fileName`, forgetting the one read before.
    void fetchVersionFile(const QString& fileName);
    // What arrived of the version file so far.
    const QByteArray& versionFile() const;
    void forgetVersionFile();

    // Opens a temporary file for `buildName` in `directory` and requests the
    // build's digest, then the build. False with the file error in `error`
    // when no file can be made: nothing is requested then.
    bool fetchBuild(const QString& directory, const QString& buildName, QString* error);
    // The name of the build being fetched (or fetched last).
    QString buildName() const;
    // The build that arrived whole and of the announced size, after a
    // finished build request without failure; null otherwise. The caller
    // owns it.
    QTemporaryFile* takeArrivedBuild();
    // The SHA-256 digest of the bytes that arrived, and the published one.
    QByteArray receivedDigest() const;
    QByteArray publishedDigest() const;

    // A size guessed from the build's "ETag", for display only; 0 when none.
    qint64 sizeGuess() const;
    // Milliseconds since the running request was sent.
    qint64 elapsedMs() const;

    // Ends the running request unheard and removes its file; `cancelled` is
    // emitted once the aborted request has finished.
    void cancel();
    // Drops the running request and its file without a signal, for a new one.
    void abandon();

    // What the running request's signals arrive at.
    void readArrived();
    void requestEnded();

signals:
    // A request of the kind `kind` ended; `failure` says why it failed,
    // empty when it did not. After a digest without failure the build's
    // request is already running.
    void finished(TransferState kind, const QString& failure);
    // The cancelled request has finished.
    void cancelled();
    // The build's progress, as the network reports it.
    void buildProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    void enter(TransferEvent event);
    void sendRequest(const QString& fileName);
    void stalled();
    // Ends the running request at once; `reason` is its failure.
    void abortRequest(const QString& reason);
    void refuseAnnouncedOversizedBuild();
    QString oversizedBuildReason() const;
    void writeBuildData();
    // Why the finished request failed, or an empty string when it did not.
    QString requestFailure(QNetworkReply* reply) const;
    // Why a reply of receivedBytes is not whole, or an empty string when it is.
    QString sizeFailure(QNetworkReply* reply, qint64 receivedBytes) const;
    QString versionFailure(QNetworkReply* reply) const;
    // The digest's failure; without one the published digest is kept.
    QString digestFailure(QNetworkReply* reply);
    // The build's failure; without one its file waits in arrivedBuild.
    QString buildFailure(QNetworkReply* reply);
    void discardFile();
    void discardArrivedBuild();

    TransferState current = TransferState::Idle;
    QNetworkAccessManager manager;
    QNetworkReply* running = nullptr;
    QString baseUrl;
    QDateTime startTime;
    int timeout = defaultTimeoutMs;
    qint64 maxBuildBytes = 1;
    QTimer* stallTimer = nullptr;
    QByteArray versionText;
    QByteArray digestText;
    // The temporary file beside the program that receives the build.
    QTemporaryFile* file = nullptr;
    QTemporaryFile* arrivedBuild = nullptr;
    QString build;
    QByteArray expectedDigest;
    QCryptographicHash buildHash{QCryptographicHash::Sha256};
    // Why the running request was aborted; empty while it was not.
    QString abortReason;
};
