#include "updater/transfer.h"

#include "updater/build_digest.h"
#include "updater/build_size_limit.h"
#include "updater/download_size.h"
#include "updater/file_writing.h"
#include "updater/format_size.h"
#include "updater/qt_translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace {

// The texts are the updater window's, and translated with it.
QString windowText(const char* text)
{
    return QCoreApplication::translate("MDownloader", text);
}

bool isHttpSuccess(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true; // not an HTTP reply: its error code tells all
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

} // namespace

UpdateTransfer::UpdateTransfer(QObject* parent) : QObject(parent)
{
    // Follow redirects (never from HTTPS down to HTTP); TLS checks stay on.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    stallTimer = new QTimer(this);
    stallTimer->setSingleShot(true);
    connect(stallTimer, &QTimer::timeout, this, &UpdateTransfer::stalled);
}

UpdateTransfer::~UpdateTransfer()
{
    if (running) {
        disconnect(running, nullptr, this, nullptr);
        delete running;
        running = nullptr;
    }
    discardFile();
    discardArrivedBuild();
}

void UpdateTransfer::setBaseUrl(const QString& url)
{
    baseUrl = url;
}
int UpdateTransfer::timeoutMs() const
{
    return timeout;
}
void UpdateTransfer::setTimeoutMs(int ms)
{
    timeout = qMax(1, ms);
}
qint64 UpdateTransfer::maximumBuildSize() const
{
    return maxBuildBytes;
}
void UpdateTransfer::setMaximumBuildSize(qint64 bytes)
{
    maxBuildBytes = qMax<qint64>(1, bytes);
}
TransferState UpdateTransfer::state() const
{
    return current;
}
const QByteArray& UpdateTransfer::versionFile() const
{
    return versionText;
}
void UpdateTransfer::forgetVersionFile()
{
    versionText.clear();
}
QString UpdateTransfer::buildName() const
{
    return build;
}
QByteArray UpdateTransfer::receivedDigest() const
{
    return buildHash.result();
}
QByteArray UpdateTransfer::publishedDigest() const
{
    return expectedDigest;
}

QTemporaryFile* UpdateTransfer::takeArrivedBuild()
{
    QTemporaryFile* arrived = arrivedBuild;
    arrivedBuild = nullptr;
    return arrived;
}

qint64 UpdateTransfer::sizeGuess() const
{
    return running ? Updater::sizeFromEtag(running->rawHeader("ETag")) : 0;
}

qint64 UpdateTransfer::elapsedMs() const
{
    return startTime.msecsTo(QDateTime::currentDateTime());
}

void UpdateTransfer::enter(TransferEvent event)
{
    current = nextTransferState(current, event);
}

void UpdateTransfer::fetchVersionFile(const QString& fileName)
{
    // A new request replaces one still running (a second version check, say).
    abandon();
    versionText.clear();
    enter(TransferEvent::VersionCheckStarted);
    sendRequest(fileName);
}

bool UpdateTransfer::fetchBuild(const QString& directory, const QString& buildName, QString* error)
{
    abandon();
    // The build arrives in a file of its own beside the program; whatever
    // already carries the build's name stays untouched.
    auto* download = new QTemporaryFile(directory + buildName + QStringLiteral(".XXXXXX"));
    if (!download->open()) {
        *error = download->errorString();
        delete download;
        return false;
    }
    // Give it its name now (Qt may open it unnamed): the rename at the end
    // needs one, and so it is the same on every file system.
    download->fileName();
    file = download;
    build = buildName;
    digestText.clear();
    expectedDigest.clear();
    buildHash.reset();

    // The digest first: without one, the build is not worth fetching.
    enter(TransferEvent::BuildStarted);
    sendRequest(Updater::digestFileName(buildName));
    return true;
}

void UpdateTransfer::sendRequest(const QString& fileName)
{
    abortReason.clear();
    startTime = QDateTime::currentDateTime();
    running = manager.get(QNetworkRequest(QUrl(baseUrl + fileName)));
    const bool forBuild = current == TransferState::FetchingBuild;
    if (forBuild) {
        // The network layer then reads no further ahead of the file.
        running->setReadBufferSize(readBufferBytes);
        connect(running, &QNetworkReply::downloadProgress, this, &UpdateTransfer::buildProgress);
    }
    connect(running, &QNetworkReply::finished, this, &UpdateTransfer::requestEnded);
    connect(running, &QIODevice::readyRead, this, &UpdateTransfer::readArrived);
    connect(running, &QNetworkReply::metaDataChanged, this, [this, forBuild]() {
        stallTimer->start(timeout);
        if (forBuild)
            refuseAnnouncedOversizedBuild();
    });
    stallTimer->start(timeout);
}

void UpdateTransfer::stalled()
{
    if (running && transferReceives(current))
        abortRequest(windowText("No data arrived for %1 seconds.").arg(QString::number(timeout / 1000.0)));
}

void UpdateTransfer::abortRequest(const QString& reason)
{
    abortReason = reason;
    running->abort(); // reaches requestEnded at once
}

QString UpdateTransfer::oversizedBuildReason() const
{
    return windowText("The build %1 is larger than %2, the most an update may have.")
        .arg(build, Updater::formatSize(false, double(maxBuildBytes)));
}

// A build whose announced length is over the maximum is refused before a
// byte of it is written.
void UpdateTransfer::refuseAnnouncedOversizedBuild()
{
    if (!running || !abortReason.isEmpty())
        return;
    const qint64 announced = Updater::announcedSize(running->header(QNetworkRequest::ContentLengthHeader));
    if (Updater::exceedsBuildSizeLimit(announced, maxBuildBytes))
        abortRequest(oversizedBuildReason());
}

void UpdateTransfer::readArrived()
{
    if (!running || !abortReason.isEmpty() || !transferReceives(current))
        return;
    stallTimer->start(timeout);
    if (current != TransferState::FetchingBuild) {
        // Small text files: a server that sends more is not believed, and
        // its reply is not kept in memory.
        QByteArray& text = current == TransferState::CheckingVersion ? versionText : digestText;
        if (running->bytesAvailable() > smallFileLimit - text.size()) {
            text.clear();
            abortRequest(windowText("The file %1 is longer than %2 KiB.")
                             .arg(QFileInfo(running->url().path()).fileName())
                             .arg(smallFileLimit / 1024));
            return;
        }
        text += running->readAll();
        return;
    }
    writeBuildData();
}

// Moves what arrived of the build into its file, one read buffer at a time,
// hashing it on the way. The first failed write, or the first byte past the
// maximum size, ends the request.
void UpdateTransfer::writeBuildData()
{
    refuseAnnouncedOversizedBuild();
    while (file && abortReason.isEmpty() && running->bytesAvailable() > 0) {
        const QByteArray data = running->read(readBufferBytes);
        if (data.isEmpty())
            break;
        if (Updater::exceedsBuildSizeLimit(file->size() + data.size(), maxBuildBytes)) {
            abortRequest(oversizedBuildReason());
            break;
        }
        buildHash.addData(data);
        const QString failure = Updater::writeAll(file->handle(), data);
        if (!failure.isEmpty()) {
            abortRequest(failure);
            break;
        }
    }
}

void UpdateTransfer::requestEnded()
{
    if (!running)
        return;
    stallTimer->stop();
    if (current == TransferState::Cancelling) {
        // Cancelled (the window was closed, say): nothing to report.
        discardFile();
        running->deleteLater();
        running = nullptr;
        enter(TransferEvent::RequestFinished);
        emit cancelled();
        return;
    }

    readArrived();
    // From here on the receiver may run an event loop of its own (a message
    // box): the request is taken over, so that a new one can start meanwhile
    // without mixing with it.
    QNetworkReply* reply = running;
    running = nullptr;
    const TransferState kind = current;
    QString failure;
    switch (kind) {
    case TransferState::FetchingDigest:
        failure = digestFailure(reply);
        if (failure.isEmpty()) {
            enter(TransferEvent::DigestAccepted);
            sendRequest(build);
            break;
        }
        discardFile();
        enter(TransferEvent::RequestFinished);
        break;
    case TransferState::FetchingBuild:
        failure = buildFailure(reply);
        enter(TransferEvent::RequestFinished);
        break;
    default:
        failure = versionFailure(reply);
        enter(TransferEvent::RequestFinished);
        break;
    }
    emit finished(kind, failure);
    reply->deleteLater();
}

QString UpdateTransfer::requestFailure(QNetworkReply* reply) const
{
    if (!abortReason.isEmpty())
        return abortReason;
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    if (!isHttpSuccess(reply))
        return windowText("The server answered with HTTP status %1.")
            .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    return QString();
}

QString UpdateTransfer::sizeFailure(QNetworkReply* reply, qint64 receivedBytes) const
{
    const qint64 announced = Updater::announcedSize(reply->header(QNetworkRequest::ContentLengthHeader));
    if (Updater::isCompleteDownload(receivedBytes, announced))
        return QString();
    return windowText("Only %1 of %2 bytes arrived.").arg(receivedBytes).arg(announced);
}

QString UpdateTransfer::versionFailure(QNetworkReply* reply) const
{
    const QString failure = requestFailure(reply);
    return failure.isEmpty() ? sizeFailure(reply, versionText.size()) : failure;
}

QString UpdateTransfer::digestFailure(QNetworkReply* reply)
{
    QString failure = requestFailure(reply);
    if (failure.isEmpty())
        failure = sizeFailure(reply, digestText.size());
    if (failure.isEmpty()) {
        expectedDigest = Updater::publishedDigest(digestText, build);
        if (expectedDigest.isEmpty())
            failure
                = windowText("The file %1 holds no SHA-256 digest of %2.").arg(Updater::digestFileName(build), build);
    }
    return failure;
}

// The build's file is kept for the caller only when the reply was whole.
QString UpdateTransfer::buildFailure(QNetworkReply* reply)
{
    QTemporaryFile* download = file;
    file = nullptr;
    QString failure = requestFailure(reply);
    if (failure.isEmpty() && !download)
        return failure;
    if (failure.isEmpty() && !download->flush())
        failure = Updater::localizedFileError(download->errorString());
    if (failure.isEmpty())
        failure = sizeFailure(reply, download->size());
    discardArrivedBuild();
    if (failure.isEmpty())
        arrivedBuild = download;
    else
        Updater::removeTemporaryFile(download);
    return failure;
}

void UpdateTransfer::cancel()
{
    if (running) {
        enter(TransferEvent::Cancelled);
        running->abort(); // reaches requestEnded at once
    }
    stallTimer->stop();
    discardFile();
}

void UpdateTransfer::abandon()
{
    if (running) {
        disconnect(running, nullptr, this, nullptr);
        running->abort();
        running->deleteLater();
        running = nullptr;
    }
    discardFile();
    stallTimer->stop();
    enter(TransferEvent::Abandoned);
}

void UpdateTransfer::discardFile()
{
    Updater::removeTemporaryFile(file);
    file = nullptr;
}

void UpdateTransfer::discardArrivedBuild()
{
    Updater::removeTemporaryFile(arrivedBuild);
    arrivedBuild = nullptr;
}
