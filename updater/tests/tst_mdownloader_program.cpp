// The updater program MDownloader as a process of its own, copied into an
// application directory and pointed at a loopback server.

#include "loopback_http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built updater as a child process and judges it from outside, by the requests that reach
// the loopback server, the process state and the files in its folder. init() prepares a new folder
// and server for each test and each data row, startUpdater() launches the copy there, and
// cleanup() ends both.
class TestMDownloaderProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checksAtStartWithAnyArguments_data();
    void checksAtStartWithAnyArguments();
    void quietModeDownloadsNothing();
    void builtBesideTheMainProgram();

private:
    void startUpdater(const QStringList& arguments);

    QTemporaryDir temp;
    // Ends with a slash, so file names are appended to it directly.
    QString appDir;
    LoopbackHttpServer* server = nullptr;
    QProcess* updater = nullptr;
    QString tag;
};

void TestMDownloaderProgram::init()
{
    QVERIFY(temp.isValid());
    // The temporary directory is shared by all tests, so a random number keeps their folders
    // apart. The space in the name makes the updater run from a path that contains one.
    appDir = temp.path() + "/app dir " + QString::number(QRandomGenerator::global()->generate()) + "/";
    QVERIFY(QDir().mkpath(appDir));
    const QString built = QStringLiteral(MDOWNLOADER_PROGRAM);
    QVERIFY2(QFile::exists(built), qPrintable(built));
    // QFile::copy never overwrites and keeps the permissions, so the copy stays executable.
    QVERIFY(QFile::copy(built, appDir + "MDownloader"));

    server = new LoopbackHttpServer;
    QVERIFY(server->start());
    // Every platform line carries the same versions, whatever this machine's tag.
    server->serve("/projects/olve/version", LoopbackHttpServer::ok("linux64-1.1.6-1.1.4\nlinux86-1.1.6-1.1.4\n"));
}

void TestMDownloaderProgram::cleanup()
{
    // Null when a test started no process, as in builtBesideTheMainProgram(). The updater is
    // stopped before its server is deleted.
    if (updater) {
        updater->kill();
        updater->waitForFinished(5000);
        delete updater;
        updater = nullptr;
    }
    delete server;
    server = nullptr;
}

void TestMDownloaderProgram::startUpdater(const QStringList& arguments)
{
    updater = new QProcess;
    // The given environment replaces the inherited one entirely, so it starts from the system's
    // and adds to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVE_UPDATE_SERVER", server->baseUrl());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    updater->setProcessEnvironment(env);
    // Deliberately not the application folder, so an updater that took its working directory for
    // its own folder would be noticed.
    updater->setWorkingDirectory(temp.path());
    updater->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    updater->start(appDir + "MDownloader", arguments);
    QVERIFY(updater->waitForStarted(10000));
}

void TestMDownloaderProgram::checksAtStartWithAnyArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("-quiet") << QStringList{"-quiet"};
    QTest::newRow("-QUIET") << QStringList{"-QUIET"};
}

void TestMDownloaderProgram::checksAtStartWithAnyArguments()
{
    QFETCH(QStringList, arguments);
    startUpdater(arguments);
    QTRY_VERIFY_WITH_TIMEOUT(server->requestedPaths().contains("/projects/olve/version"), 15000);
    QCOMPARE(updater->state(), QProcess::Running);
}

void TestMDownloaderProgram::quietModeDownloadsNothing()
{
    // Offered for both platforms, so that an unwanted download would succeed and be seen.
    server->serve("/projects/olve/OlVe_linux64_1.1.6", LoopbackHttpServer::ok("#!/bin/sh\n"));
    server->serve("/projects/olve/OlVe_linux86_1.1.6", LoopbackHttpServer::ok("#!/bin/sh\n"));
    startUpdater({"-quiet"});
    QTRY_VERIFY_WITH_TIMEOUT(server->requestedPaths().contains("/projects/olve/version"), 15000);

    // The version is known, but nothing in the updater program acts on it.
    QTest::qWait(1500);
    // The exact list is compared, so a second version check would fail here as well as a download.
    QCOMPARE(server->requestedPaths(), QStringList{"/projects/olve/version"});
    QCOMPARE(updater->state(), QProcess::Running);
    QVERIFY(!QFile::exists(appDir + "OlVe"));
}

void TestMDownloaderProgram::builtBesideTheMainProgram()
{
    // OlVe starts the updater beside itself: so a run from the build folder
    // (scripts/run.sh) finds the one just built.
    const QFileInfo olve(OLVE_PROGRAM);
    const QFileInfo updaterProgram(MDOWNLOADER_PROGRAM);
    QVERIFY2(olve.isExecutable(), OLVE_PROGRAM);
    QVERIFY2(updaterProgram.isExecutable(), MDOWNLOADER_PROGRAM);
    // canonicalPath() resolves links and is empty for a missing file; the checks above keep two
    // empty paths from comparing equal.
    QCOMPARE(updaterProgram.canonicalPath(), olve.canonicalPath());
    QCOMPARE(updaterProgram.fileName(), QString("MDownloader"));
}

// The test itself needs no window, only an event loop; the windows belong to the child process.
QTEST_GUILESS_MAIN(TestMDownloaderProgram)
#include "tst_mdownloader_program.moc"
