// The update transfer against a server on 127.0.0.1: a cancel in each state
// ends the request unheard and leaves no file; what comes after a finished
// or cancelled request changes nothing.

#include "loopback_http_server.h"
#include "updater/transfer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the state be a table column and be read back from the arguments a QSignalSpy has recorded.
Q_DECLARE_METATYPE(TransferState)

namespace {

const QString buildName = QStringLiteral("OlVe_linux64_1.1.5");
// Larger than the 2048 bytes after which the build stalls, so a cancel finds it half done.
const QByteArray buildBody(4096, 'b');

// Builds the line sha256sum prints in text mode, with two blanks before the name, so that the
// transfer accepts the digest and goes on to the build.
QByteArray sha256Line(const QByteArray& body, const QString& name)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "  " + name.toUtf8() + "\n";
}

// Hidden files are listed too, so a partial file whose name begins with a dot is not overlooked.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestUpdateTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelInEachState_data();
    void cancelInEachState();
    void cancelWhileIdleDoesNothing();
    void finishedRequestIgnoresWhatFollows();

private:
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> temp;
    QString dir;
};

void TestUpdateTransfer::initTestCase()
{
    // Has to come before the first QSignalSpy, which can record an argument only if its type is
    // known at run time.
    qRegisterMetaType<TransferState>();
}

// Runs before every row, so each one starts with a new server and an empty folder.
void TestUpdateTransfer::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->start());
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    dir = temp->path() + QLatin1Char('/');
}

void TestUpdateTransfer::cleanup()
{
    server.reset();
    temp.reset();
}

void TestUpdateTransfer::cancelInEachState_data()
{
    QTest::addColumn<TransferState>("state");
    // The request of that state sends part of its body, then nothing more.
    QTest::newRow("version file") << TransferState::CheckingVersion;
    QTest::newRow("digest") << TransferState::FetchingDigest;
    QTest::newRow("build") << TransferState::FetchingBuild;
}

// Stalls the one request that belongs to the wanted state and lets those before it succeed, so the
// transfer comes to rest in that state and is cancelled there.
void TestUpdateTransfer::cancelInEachState()
{
    QFETCH(TransferState, state);
    const QString base = server->baseUrl() + "projects/olve/";
    LoopbackHttpServer::Response version = LoopbackHttpServer::ok("linux64-1.1.5-1.1.3\n");
    LoopbackHttpServer::Response digest = LoopbackHttpServer::ok(sha256Line(buildBody, buildName));
    LoopbackHttpServer::Response build = LoopbackHttpServer::ok(buildBody);
    QString stalledPath;
    if (state == TransferState::CheckingVersion) {
        version.hangAfter(4);
        stalledPath = "/projects/olve/version";
    } else if (state == TransferState::FetchingDigest) {
        digest.hangAfter(4);
        stalledPath = "/projects/olve/" + buildName + ".sha256";
    } else {
        build.hangAfter(2048);
        stalledPath = "/projects/olve/" + buildName;
    }
    server->serve("/projects/olve/version", version);
    server->serve("/projects/olve/" + buildName + ".sha256", digest);
    server->serve("/projects/olve/" + buildName, build);

    UpdateTransfer transfer;
    transfer.setBaseUrl(base);
    // 1 << 20 is 1048576 bytes, far above the 4096 of the build, so the size limit plays no part
    // here.
    transfer.setMaximumBuildSize(1 << 20);
    QSignalSpy finished(&transfer, &UpdateTransfer::finished);
    QSignalSpy cancelled(&transfer, &UpdateTransfer::cancelled);
    // The digest and the build have no separate start: fetchBuild asks for the digest, and its
    // acceptance leads on to the build.
    if (state == TransferState::CheckingVersion) {
        transfer.fetchVersionFile("version");
    } else {
        QString error;
        QVERIFY2(transfer.fetchBuild(dir, buildName, &error), qPrintable(error));
        // The file for the build is created at once, before the digest is there, so a cancel in
        // either state has a file to remove.
        QCOMPARE(filesIn(dir).size(), 1);
    }
    // Once the stalled path has sent something, the transfer must be in the state under test.
    // Cancelling earlier could hit the request before it.
    QTRY_VERIFY_WITH_TIMEOUT(server->bodyBytesSent(stalledPath) > 0, 10000);
    QCOMPARE(transfer.state(), state);
    QTest::qWait(200); // the sent part arrives
    // Only the digest before its build has finished, and without failure.
    const int digestsDone = state == TransferState::FetchingBuild ? 1 : 0;
    QCOMPARE(finished.count(), digestsDone);
    if (digestsDone) {
        QCOMPARE(finished.at(0).at(0).value<TransferState>(), TransferState::FetchingDigest);
        QCOMPARE(finished.at(0).at(1).toString(), QString());
    }

    transfer.cancel();
    // The signal is waited for, not expected on return from cancel, because a running request
    // first has to end.
    QTRY_COMPARE_WITH_TIMEOUT(cancelled.count(), 1, 5000);
    QCOMPARE(transfer.state(), TransferState::Idle);
    QCOMPARE(filesIn(dir), QStringList());
    // A cancelled build is not handed over, not even the half that arrived.
    QVERIFY(transfer.takeArrivedBuild() == nullptr);

    // Neither the stall timer nor the server adds anything afterwards.
    transfer.setTimeoutMs(50);
    // Six times the new limit of 50 ms, long enough for a timer still running to report a stall.
    QTest::qWait(300);
    QCOMPARE(finished.count(), digestsDone);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(transfer.state(), TransferState::Idle);
}

// Calls the handlers by hand with no request ever started, so they must cope without one; no
// signal may come of it.
void TestUpdateTransfer::cancelWhileIdleDoesNothing()
{
    UpdateTransfer transfer;
    QSignalSpy finished(&transfer, &UpdateTransfer::finished);
    QSignalSpy cancelled(&transfer, &UpdateTransfer::cancelled);
    transfer.cancel();
    transfer.requestEnded();
    transfer.readArrived();
    QTest::qWait(50);
    QCOMPARE(transfer.state(), TransferState::Idle);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(cancelled.count(), 0);
}

void TestUpdateTransfer::finishedRequestIgnoresWhatFollows()
{
    server->serve("/projects/olve/version", LoopbackHttpServer::ok("linux64-1.1.5-1.1.3\n"));
    UpdateTransfer transfer;
    transfer.setBaseUrl(server->baseUrl() + "projects/olve/");
    // Short enough to run out within the wait further down, yet the small answer from this machine
    // arrives well before.
    transfer.setTimeoutMs(100);
    QSignalSpy finished(&transfer, &UpdateTransfer::finished);
    QSignalSpy cancelled(&transfer, &UpdateTransfer::cancelled);
    transfer.fetchVersionFile("version");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).value<TransferState>(), TransferState::CheckingVersion);
    QCOMPARE(finished.at(0).at(1).toString(), QString());
    QCOMPARE(transfer.versionFile(), QByteArray("linux64-1.1.5-1.1.3\n"));

    // A cancel, a stall and a second finish after completion: all ignored.
    transfer.cancel();
    // The request has already ended by itself, so this is its second end; a second finished signal
    // would make the count 2.
    transfer.requestEnded();
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(transfer.state(), TransferState::Idle);
    // The late cancel must not clear the data either: what a finished request brought stays
    // readable.
    QCOMPARE(transfer.versionFile(), QByteArray("linux64-1.1.5-1.1.3\n"));
}

QTEST_GUILESS_MAIN(TestUpdateTransfer)
#include "tst_update_transfer.moc"
