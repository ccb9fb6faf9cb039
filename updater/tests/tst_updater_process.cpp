// The updater as a process of its own against a loopback server: the updater
// program's start-up and window (scripted_updater presses "&Download" by
// itself), copied into an application folder as MDownloader. Started from
// another folder, ended by a signal mid-download, fed a large build, an
// endless body and a disk that fills up.

#include "file_size_limit.h"
#include "loopback_http_server.h"
#include "test_files.h"
#include "updater/platform_tag.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>

namespace {

// A program that leaves a marker beside itself holding its argument count.
const QByteArray markerScript = "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started.marker\"\n";
const QByteArray oldProgram = "#!/bin/sh\n# the program installed before\n";

// The updater's peak memory may not grow with the build.
const long memoryBoundKiB = 64 * 1024;

// A 64 KiB piece of a large build: a script that ends at once, padded with a
// comment line, so that repeating it gives a build of any size that runs.
QByteArray largeBuildPiece()
{
    QByteArray piece = "#!/bin/sh\nexit 0\n";
    piece += QByteArray(64 * 1024 - piece.size() - 1, '#') + '\n';
    return piece;
}

// The digest line `sha256sum name` prints for `piece` repeated to `size`.
QByteArray repeatedSha256Line(const QByteArray& piece, qint64 size, const QString& name)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 at = 0; at < size; at += piece.size())
        hash.addData(piece.left(int(qMin<qint64>(piece.size(), size - at))));
    return hash.result().toHex() + "  " + name.toUtf8() + "\n";
}

} // namespace

class TestUpdaterProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replacesTheProgramBesideItself_data();
    void replacesTheProgramBesideItself();
    void signalRemovesThePartialFile_data();
    void signalRemovesThePartialFile();
    void largeBuildInBoundedMemory();
    void endlessBodyIsRefusedInBoundedMemory();
    void failedWriteEndsTheTransfer();

private:
    // Starts the updater in appDir as `command` (run through env, so that a
    // bare name is looked up in PATH, which has appDir first) from workDir.
    void startUpdater(const QString& command, const QProcessEnvironment& extra = QProcessEnvironment());
    // Waits for the updater to end by itself (the server keeps serving).
    bool updaterEnded();
    QString output() const { return QString::fromUtf8(updaterOutput); }
    long peakKiB() const;
    QString buildName() const { return "OlVe_" + tag + "_1.1.5"; }
    void publish(const LoopbackHttpServer::Response& build, const QByteArray& digestLine);
    // Only the updater and the installed program are in appDir.
    void verifyProgramFolderUntouched();

    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> temp;
    std::unique_ptr<QProcess> updater;
    QByteArray updaterOutput;
    QString appDir;  // where the updater lies; has a blank in its path
    QString workDir; // the current folder of the updater
    QString tag;
};

void TestUpdaterProcess::initTestCase()
{
    QProcess uname;
    tag = Updater::platformTagFromUname(Updater::runUnameMachine(&uname));
    QVERIFY2(QFile::exists(SCRIPTED_UPDATER), SCRIPTED_UPDATER);
}

void TestUpdaterProcess::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->start());
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    const QString root = QDir(temp->path()).canonicalPath();
    appDir = root + "/app dir/";
    workDir = root + "/work dir/";
    QVERIFY(QDir().mkpath(appDir));
    QVERIFY(QDir().mkpath(workDir));
    QVERIFY(QFile::copy(SCRIPTED_UPDATER, appDir + "MDownloader"));
    QVERIFY(writeFile(appDir + "OlVe", oldProgram));
    server->serve("/projects/olve/version", LoopbackHttpServer::ok((tag + "-1.1.5-1.1.3\n").toUtf8()));
    updaterOutput.clear();
}

void TestUpdaterProcess::cleanup()
{
    if (updater && updater->state() != QProcess::NotRunning) {
        updater->kill();
        updater->waitForFinished(5000);
    }
    updater.reset();
    server.reset();
    temp.reset();
}

void TestUpdaterProcess::startUpdater(const QString& command, const QProcessEnvironment& extra)
{
    updater = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVE_UPDATE_SERVER", server->baseUrl());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("PATH", appDir + ":" + env.value("PATH"));
    env.remove("OLVE_UPDATE_MAX_BYTES");
    env.insert(extra);
    updater->setProcessEnvironment(env);
    updater->setWorkingDirectory(workDir);
    updater->setProcessChannelMode(QProcess::SeparateChannels);
    connect(updater.get(), &QProcess::readyReadStandardOutput, this,
            [this]() { updaterOutput += updater->readAllStandardOutput(); });
    updater->start("/usr/bin/env", {command});
    QVERIFY(updater->waitForStarted(10000));
}

bool TestUpdaterProcess::updaterEnded()
{
    // The event loop runs freely meanwhile, so that the server keeps up; the
    // guard only turns a hang into a failure.
    if (updater->state() != QProcess::NotRunning) {
        QEventLoop loop;
        connect(updater.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    updaterOutput += updater->readAllStandardOutput();
    return updater->state() == QProcess::NotRunning;
}

long TestUpdaterProcess::peakKiB() const
{
    const QRegularExpressionMatch m = QRegularExpression("peak-rss-kb (\\d+)").match(output());
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

void TestUpdaterProcess::publish(const LoopbackHttpServer::Response& build, const QByteArray& digestLine)
{
    server->serve("/projects/olve/" + buildName(), build);
    server->serve("/projects/olve/" + buildName() + ".sha256", LoopbackHttpServer::ok(digestLine));
}

void TestUpdaterProcess::verifyProgramFolderUntouched()
{
    QCOMPARE(QDir(appDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"MDownloader", "OlVe"}));
    QCOMPARE(readFile(appDir + "OlVe"), oldProgram);
    QVERIFY(QDir(workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

void TestUpdaterProcess::replacesTheProgramBesideItself_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("bare name found through PATH") << "MDownloader";
    QTest::newRow("relative path") << "../app dir/MDownloader";
}

void TestUpdaterProcess::replacesTheProgramBesideItself()
{
    QFETCH(QString, command);
    const QByteArray digest = QCryptographicHash::hash(markerScript, QCryptographicHash::Sha256).toHex();
    publish(LoopbackHttpServer::ok(markerScript), digest + "  " + buildName().toUtf8() + "\n");

    startUpdater(command);
    QVERIFY(updaterEnded());
    QVERIFY2(updater->exitStatus() == QProcess::NormalExit && updater->exitCode() == 0, qPrintable(output()));

    // The program beside the updater was replaced and started; the current
    // folder got nothing.
    QCOMPARE(readFile(appDir + "OlVe"), markerScript);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(appDir + "started.marker"), QByteArray("0\n"), 10000);
    QVERIFY(QDir(workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

void TestUpdaterProcess::signalRemovesThePartialFile_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestUpdaterProcess::signalRemovesThePartialFile()
{
    QFETCH(int, signalNumber);
    // Half the build comes, then nothing more.
    const QByteArray body(256 * 1024, '#');
    publish(LoopbackHttpServer::ok(body).hangAfter(body.size() / 2),
            QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "  " + buildName().toUtf8() + "\n");

    startUpdater("MDownloader");
    // The partial file holds what arrived.
    const auto partialFiles
        = [this]() { return QDir(appDir).entryInfoList({buildName() + ".*"}, QDir::Files | QDir::Hidden); };
    QTRY_VERIFY_WITH_TIMEOUT(partialFiles().size() == 1 && partialFiles().first().size() == body.size() / 2, 15000);

    QCOMPARE(::kill(pid_t(updater->processId()), signalNumber), 0);
    QVERIFY(updaterEnded());
    // Ended by that very signal, after the partial file was removed.
    QCOMPARE(updater->exitStatus(), QProcess::CrashExit);
    QCOMPARE(updater->exitCode(), signalNumber);
    verifyProgramFolderUntouched();
}

void TestUpdaterProcess::largeBuildInBoundedMemory()
{
    // Twice the bound, but under the maximum build size: installed.
    const qint64 size = 128 * 1024 * 1024;
    const QByteArray piece = largeBuildPiece();
    publish(LoopbackHttpServer::ok(piece).repeatedTo(size), repeatedSha256Line(piece, size, buildName()));

    startUpdater("MDownloader");
    QVERIFY(updaterEnded());
    QVERIFY2(updater->exitStatus() == QProcess::NormalExit && updater->exitCode() == 0, qPrintable(output()));
    QCOMPARE(QFileInfo(appDir + "OlVe").size(), size);
    QVERIFY2(peakKiB() > 0 && peakKiB() < memoryBoundKiB, qPrintable(output()));
}

void TestUpdaterProcess::endlessBodyIsRefusedInBoundedMemory()
{
    // No length, and bytes beyond any limit; the maximum is lowered for the
    // test, still past the memory bound.
    const qint64 maximum = 96 * 1024 * 1024;
    const qint64 serverCap = 1024LL * 1024 * 1024;
    publish(LoopbackHttpServer::ok(QByteArray(64 * 1024, '#')).endlessly(serverCap),
            QByteArray(64, 'a') + "  " + buildName().toUtf8() + "\n");
    QProcessEnvironment env;
    env.insert("OLVE_UPDATE_MAX_BYTES", QString::number(maximum));

    startUpdater("MDownloader", env);
    QVERIFY(updaterEnded());
    QVERIFY2(output().contains("box: Download failed: Failed: The build " + buildName()
                               + " is larger than 96.00 MB, the most an update may have."),
             qPrintable(output()));
    QCOMPARE(updater->exitCode(), 1);
    QVERIFY2(peakKiB() > 0 && peakKiB() < memoryBoundKiB, qPrintable(output()));
    // Stopped at the maximum, not at the server's cap.
    QVERIFY(server->bodyBytesSent("/projects/olve/" + buildName()) < serverCap / 2);
    verifyProgramFolderUntouched();
}

void TestUpdaterProcess::failedWriteEndsTheTransfer()
{
    // A file may not grow past 1 MiB in the updater, as on a disk that fills
    // up; the updater's start-up makes such a write fail instead of ending
    // the process.
    const qint64 size = 64 * 1024 * 1024;
    const QByteArray piece = largeBuildPiece();
    publish(LoopbackHttpServer::ok(piece).repeatedTo(size), repeatedSha256Line(piece, size, buildName()));
    {
        FileSizeLimit limit(1024 * 1024); // inherited by the updater
        startUpdater("MDownloader");
    }
    QVERIFY(updaterEnded());
    // The system's reason, at the first failed write.
    QVERIFY2(output().contains(QString("box: Download failed: Failed: ") + std::strerror(EFBIG) + "\n"),
             qPrintable(output()));
    QVERIFY(server->bodyBytesSent("/projects/olve/" + buildName()) < size / 2);
    verifyProgramFolderUntouched();
}

QTEST_GUILESS_MAIN(TestUpdaterProcess)
#include "tst_updater_process.moc"
