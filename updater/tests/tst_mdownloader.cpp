// The updater window against a real HTTP(S) server on 127.0.0.1: version
// checks, build downloads that install and start a program, downloads that
// must not be installed, progress display and cancelling.

#include "loopback_http_server.h"
#include "mdownloader.h"
#include "modal_driver.h"
#include "test_files.h"
#include "resources_init.h"
#include "test_tls_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Response = LoopbackHttpServer::Response;
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
using Framing = LoopbackHttpServer::Framing;

namespace {

// A program that leaves a marker beside itself holding its argument count.
const QByteArray markerScript = "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started.marker\"\n";
const QByteArray oldProgram = "#!/bin/sh\n# the program installed before\n";

enum LoopEnd { AppQuit = 0, Stopped = 1, TimedOut = 2 };

// Runs the application's own event loop, as the updater program does, until
// the code under test quits the application (AppQuit), `stop` holds while no
// dialog is open (Stopped) or timeoutMs pass (TimedOut).
int runApplication(const std::function<bool()> &stop, int timeoutMs = 15000)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&stop]() {
        if (stop && stop() && !QApplication::activeModalWidget())
            QCoreApplication::exit(Stopped);
    });
    poll.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(TimedOut); });
    guard.start(timeoutMs);
    return QCoreApplication::exec();
}

QString otherPlatform(const QString &tag)
{
    return tag == QLatin1String("linux86") ? QStringLiteral("linux64") : QStringLiteral("linux86");
}

QSslCertificate testCertificate()
{
    return QSslCertificate(QByteArray(testTlsCertificate));
}

QSslKey testKey()
{
    return QSslKey(QByteArray(testTlsKey), QSsl::Rsa);
}

// The title and text of the next message box, which is then closed with Ok.
struct Box
{
    QString title;
    QString text;

    void answer(ModalDriver &driver)
    {
        driver.expect<QMessageBox>([this](QMessageBox *b) {
            title = b->windowTitle();
            text = b->text();
            b->button(QMessageBox::Ok)->click();
        }, 15000);
    }
};

} // namespace

class TestMDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsIdleForTheMainProgram();
    void projectChoosesServerPathAndTitle();
    void versionCheck_data();
    void versionCheck();
    void failedVersionCheckIsReported_data();
    void failedVersionCheckIsReported();
    void failedVersionCheckStillReadsTheBody();
    void versionCheckOverTrustedHttps();
    void newerCheckReplacesRunningOne();
    void installsAndStartsCompleteBuild_data();
    void installsAndStartsCompleteBuild();
    void brokenBuildIsNotInstalled_data();
    void brokenBuildIsNotInstalled();
    void unsavableDownloadRequestsNothing_data();
    void unsavableDownloadRequestsNothing();
    void installTargetThatCannotBeReplaced();
    void programThatCannotStartKeepsUpdaterRunning();
    void showsProgressThenCancels_data();
    void showsProgressThenCancels();
    void downloadProjectNeedsAVersionCheck();

private:
    std::unique_ptr<MDownloader> makeDownloader(int project = 1);
    QString versionFile() const;
    // Serves the version file and checks it; the downloader then knows the
    // build names.
    void checkVersionOf(MDownloader &downloader);
    // Checks the version, publishes the main program's build as `response`
    // and puts an older program in its place; returns the build's name.
    QString publishMainProgramBuild(MDownloader &downloader, const Response &response);
    QPushButton *button(MDownloader &d) { return d.findChild<QPushButton *>("downloadButton"); }
    QLabel *label(MDownloader &d, const char *name) { return d.findChild<QLabel *>(name); }

    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> temp;
    QString appDir; // has a blank in its path
    QString tag;
};

void TestMDownloader::initTestCase()
{
    initMDownloaderResources();
    MDownloader probe;
    tag = probe.platform();
}

void TestMDownloader::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->start());
    qputenv("OLVE_UPDATE_SERVER", server->baseUrl().toUtf8());
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    appDir = QDir(temp->path()).canonicalPath() + "/app dir/";
    QVERIFY(QDir().mkpath(appDir));
}

void TestMDownloader::cleanup()
{
    server.reset();
    temp.reset();
}

std::unique_ptr<MDownloader> TestMDownloader::makeDownloader(int project)
{
    auto downloader = std::make_unique<MDownloader>(nullptr, Qt::WindowFlags(), false);
    if (project != 1)
        downloader->setProject(project);
    downloader->setAppDirectory(appDir);
    return downloader;
}

QString TestMDownloader::versionFile() const
{
    return otherPlatform(tag) + "-1.1.6-1.1.4\n" + tag + "-1.1.5-1.1.3\n";
}

void TestMDownloader::checkVersionOf(MDownloader &downloader)
{
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    QSignalSpy got(&downloader, &MDownloader::gotVersion);
    downloader.checkVersion();
    QVERIFY(got.wait(10000));
}

QString TestMDownloader::publishMainProgramBuild(MDownloader &downloader, const Response &response)
{
    checkVersionOf(downloader);
    const QString build = "OlVe_" + tag + "_1.1.5";
    server->serve("/projects/olve/" + build, response);
    return writeFile(appDir + "OlVe", oldProgram) ? build : QString();
}

void TestMDownloader::startsIdleForTheMainProgram()
{
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);

    QCOMPARE(downloader.windowTitle(), QString("Olvenar - MDownloader"));
    QVERIFY(label(downloader, "infoLabel")->text().contains("<b>Olvenar</b>"));
    QCOMPARE(button(downloader)->text(), QString("&Check version"));
    QVERIFY(button(downloader)->isEnabled());
    // At most 100 pixels wide, unless the text needs more.
    QCOMPARE(button(downloader)->maximumWidth(), qMax(100, button(downloader)->sizeHint().width()));
    QCOMPARE(downloader.appName(), QString("MDownloader"));
    QCOMPARE(downloader.appVersion(), QString("1.1.3"));
    QCOMPARE(downloader.fileSuffix(), QString());
    QVERIFY(downloader.platform().startsWith("linux"));
    if (QSysInfo::currentCpuArchitecture() == "x86_64")
        QCOMPARE(downloader.platform(), QString("linux64"));

    // Installs beside the running program.
    QCOMPARE(downloader.appDirectory(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + "/");

    const QLabel *icon = label(downloader, "iconLabel");
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));
    QVERIFY(!downloader.windowIcon().isNull());

    // Without autoCheck nothing is asked.
    QTest::qWait(100);
    QVERIFY(server->requestedPaths().isEmpty());
}

void TestMDownloader::projectChoosesServerPathAndTitle()
{
    server->serve("/projects/mdownloader/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    downloader.setProject(2);
    QCOMPARE(downloader.windowTitle(), QString("MDownloader - MDownloader"));
    QVERIFY(label(downloader, "infoLabel")->text().contains("standalone application"));

    // autoCheck asks at once, for the project chosen at construction.
    MDownloader checking(nullptr, Qt::WindowFlags(), true);
    QSignalSpy checked(&checking, &MDownloader::gotVersion);
    QVERIFY(checked.wait(10000));
    QCOMPARE(checked.at(0).at(0).toString(), QString("1.1.5"));
    QVERIFY(server->requestedPaths().contains("/projects/olve/version"));

    // The updater's own project: its version is the updater's.
    QSignalSpy got(&downloader, &MDownloader::gotVersion);
    downloader.checkVersion();
    QVERIFY(got.wait(10000));
    QCOMPARE(got.at(0).at(0).toString(), QString("1.1.3"));
    QVERIFY(server->requestedPaths().contains("/projects/mdownloader/version"));
    QCOMPARE(downloader.updaterFileName(), "MDownloader_" + tag + "_1.1.3");
}

void TestMDownloader::versionCheck_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<QString>("content"); // TAG stands for the platform tag, OTHER for another one
    QTest::addColumn<bool>("redirected");
    QTest::addColumn<QString>("expected"); // null: no version found

    const QString two = "OTHER-1.1.6-1.1.4\nTAG-1.1.5-1.1.3\n";
    QTest::newRow("matching line") << 1 << "/projects/olve/version" << two << false << "1.1.5";
    QTest::newRow("carriage returns, main program")
        << 1 << "/projects/olve/version" << "OTHER-1.1.6-1.1.4\r\nTAG-1.1.5-1.1.3\r\n" << false << "1.1.5";
    QTest::newRow("carriage returns, updater keeps one")
        << 2 << "/projects/mdownloader/version" << "OTHER-1.1.6-1.1.4\r\nTAG-1.1.5-1.1.3\r\n" << false
        << "1.1.3\r";
    QTest::newRow("no line for the platform") << 1 << "/projects/olve/version" << "OTHER-1.1.6-1.1.4\n" << false
                                              << QString();
    QTest::newRow("line with too few fields") << 2 << "/projects/mdownloader/version" << "TAG-1.1.5\n" << false
                                              << QString();
    QTest::newRow("redirect is followed") << 1 << "/projects/olve/version" << two << true << "1.1.5";
}

void TestMDownloader::versionCheck()
{
    QFETCH(int, project);
    QFETCH(QString, serverPath);
    QFETCH(QString, content);
    QFETCH(bool, redirected);
    QFETCH(QString, expected);

    content.replace("OTHER", otherPlatform(tag)).replace("TAG", tag);
    if (redirected) {
        server->serve(serverPath, LoopbackHttpServer::redirect("/moved/version"));
        server->serve("/moved/version", LoopbackHttpServer::ok(content.toUtf8()));
    } else {
        server->serve(serverPath, LoopbackHttpServer::ok(content.toUtf8()));
    }
    auto downloader = makeDownloader(project);
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);

    downloader->checkVersion();
    QTRY_COMPARE_WITH_TIMEOUT(button(*downloader)->text(), QString("&Download"), 10000);
    QCOMPARE(label(*downloader, "fileLabel")->text(), QString("version"));
    QVERIFY(button(*downloader)->isEnabled());
    QCOMPARE(server->requestedPaths().first(), serverPath);
    QVERIFY(!driver.handled());
    if (expected.isNull()) {
        QCOMPARE(got.count(), 0);
    } else {
        QCOMPARE(got.count(), 1);
        QCOMPARE(got.at(0).at(0).toString(), expected);
    }
}

void TestMDownloader::failedVersionCheckIsReported_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("not found") << "not found";
    QTest::newRow("server error") << "server error";
    QTest::newRow("nobody listening") << "closed port";
    QTest::newRow("certificate not trusted") << "untrusted TLS";
}

void TestMDownloader::failedVersionCheckIsReported()
{
    QFETCH(QString, failure);

    if (failure == "server error") {
        server->serve("/projects/olve/version", LoopbackHttpServer::error(500, "Internal Server Error"));
    } else if (failure == "closed port") {
        LoopbackHttpServer closed;
        QVERIFY(closed.start());
        const QString address = closed.baseUrl();
        closed.close();
        qputenv("OLVE_UPDATE_SERVER", address.toUtf8());
    } else if (failure == "untrusted TLS") {
        server = std::make_unique<LoopbackHttpServer>();
        server->useTls(testCertificate(), testKey());
        QVERIFY(server->start());
        server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
        qputenv("OLVE_UPDATE_SERVER", server->baseUrl().toUtf8());
    } // "not found": the server has no version file

    auto downloader = makeDownloader();
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    Box box;
    ModalDriver driver;
    driver.expect<QMessageBox>([&box](QMessageBox *b) {
        box = {b->windowTitle(), b->text()};
        QCOMPARE(b->icon(), QMessageBox::Critical);
        b->button(QMessageBox::Ok)->click();
    }, 15000);

    downloader->checkVersion();
    QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 15000);
    QCOMPARE(box.title, QString("Download failed"));
    QVERIFY2(box.text.startsWith("Failed: ") && box.text.size() > 8, qPrintable(box.text));
    QTRY_COMPARE(button(*downloader)->text(), QString("&Download"));
    QCOMPARE(got.count(), 0);
    if (failure == "untrusted TLS")
        QVERIFY(server->requestedPaths().isEmpty()); // the request never got through
}

void TestMDownloader::failedVersionCheckStillReadsTheBody()
{
    // An error page that happens to hold a platform line is still read.
    server->serve("/projects/olve/version",
                  LoopbackHttpServer::error(404, "Not Found", (tag + "-2.0.0-2.0.0\n").toUtf8()));
    auto downloader = makeDownloader();
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    ModalDriver driver;
    driver.answerMessageBox(QMessageBox::Ok);
    downloader->checkVersion();
    QVERIFY(got.wait(15000));
    QVERIFY(driver.handled());
    QCOMPARE(got.at(0).at(0).toString(), QString("2.0.0"));
}

void TestMDownloader::versionCheckOverTrustedHttps()
{
    server = std::make_unique<LoopbackHttpServer>();
    const QSslCertificate certificate = testCertificate();
    QVERIFY(!certificate.isNull());
    server->useTls(certificate, testKey());
    QVERIFY(server->start());
    QVERIFY(server->baseUrl().startsWith("https://127.0.0.1:"));
    qputenv("OLVE_UPDATE_SERVER", server->baseUrl().toUtf8());
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));

    // Trust the test's certificate the way a system trusts its authorities;
    // the widget checks the server's certificate as usual.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);

    auto downloader = makeDownloader();
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);
    downloader->checkVersion();
    const bool arrived = got.wait(15000);
    QSslConfiguration::setDefaultConfiguration(saved);

    QVERIFY(arrived);
    QVERIFY(!driver.handled());
    QCOMPARE(got.at(0).at(0).toString(), QString("1.1.5"));
}

void TestMDownloader::newerCheckReplacesRunningOne()
{
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    auto downloader = makeDownloader();
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);

    downloader->checkVersion();
    downloader->checkVersion(); // pressed again before the answer came
    QVERIFY(got.wait(10000));
    QTest::qWait(300);
    QCOMPARE(got.count(), 1);
    QCOMPARE(got.at(0).at(0).toString(), QString("1.1.5"));
    QVERIFY(!driver.handled()); // the dropped request reports nothing
}

void TestMDownloader::installsAndStartsCompleteBuild_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("fetchUpdater"); // through downloadProject, as the main program does

    using S = LoopbackHttpServer;
    QTest::newRow("Content-Length") << S::ok(markerScript) << false;
    QTest::newRow("chunked, size only in the ETag") << S::ok(markerScript, Framing::Chunked).withEtagSize(
        markerScript.size()) << false;
    QTest::newRow("chunked, no size announced") << S::ok(markerScript, Framing::Chunked) << false;
    QTest::newRow("ended by closing, size in the ETag")
        << S::ok(markerScript, Framing::CloseDelimited).withEtagSize(markerScript.size()) << false;
    QTest::newRow("updater fetched by name") << S::ok(markerScript) << true;
}

void TestMDownloader::installsAndStartsCompleteBuild()
{
    QFETCH(Response, response);
    QFETCH(bool, fetchUpdater);

    auto downloader = makeDownloader();
    checkVersionOf(*downloader);
    const QString program = fetchUpdater ? "MDownloader" : "OlVe";
    const QString build = fetchUpdater ? "MDownloader_" + tag + "_1.1.3" : "OlVe_" + tag + "_1.1.5";
    server->serve("/projects/olve/" + build, response);
    QVERIFY(writeFile(appDir + program, oldProgram));

    if (fetchUpdater)
        QTimer::singleShot(0, downloader.get(), [&]() { downloader->downloadProject(downloader->appName()); });
    else
        QTimer::singleShot(0, button(*downloader), &QPushButton::click);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);

    // Installed and started: the updater quits the application.
    QCOMPARE(runApplication(nullptr), int(AppQuit));
    QVERIFY(!driver.handled());
    QCOMPARE(server->requestedPaths().last(), "/projects/olve/" + build);
    QCOMPARE(readFile(appDir + program), markerScript);
    const QFile::Permissions mode0755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(appDir + program).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             mode0755);
    QVERIFY(!QFile::exists(appDir + build));
    // Started from its path with a blank in it, with no arguments.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appDir + "started.marker"), 10000);
    QTRY_COMPARE(readFile(appDir + "started.marker"), QByteArray("0\n"));
}

void TestMDownloader::brokenBuildIsNotInstalled_data()
{
    QTest::addColumn<Response>("response");

    using S = LoopbackHttpServer;
    const int half = markerScript.size() / 2;
    QTest::newRow("not found") << S::error(404, "Not Found");
    QTest::newRow("server error") << S::error(503, "Service Unavailable");
    QTest::newRow("cut with Content-Length") << S::ok(markerScript).cutAfter(half);
    QTest::newRow("cut chunked, size in the ETag")
        << S::ok(markerScript, Framing::Chunked).withEtagSize(markerScript.size()).cutAfter(half);
    QTest::newRow("cut while ended by closing, size in the ETag")
        << S::ok(markerScript, Framing::CloseDelimited).withEtagSize(markerScript.size()).cutAfter(half);
    QTest::newRow("ETag announces more than arrives")
        << S::ok(markerScript, Framing::CloseDelimited).withEtagSize(markerScript.size() + 10);
    QTest::newRow("redirect to nowhere") << S::redirect("/projects/olve/missing");
}

void TestMDownloader::brokenBuildIsNotInstalled()
{
    QFETCH(Response, response);

    auto downloader = makeDownloader();
    const QString build = publishMainProgramBuild(*downloader, response);
    QVERIFY(!build.isEmpty());

    Box box;
    ModalDriver driver;
    box.answer(driver);
    QTimer::singleShot(0, button(*downloader), &QPushButton::click);

    const int end = runApplication([&]() { return driver.handled() && button(*downloader)->isEnabled(); });
    QCOMPARE(end, int(Stopped)); // reported, and the updater keeps running
    QCOMPARE(box.title, QString("Download failed"));
    QVERIFY2(box.text.startsWith("Failed: ") && box.text.size() > 8, qPrintable(box.text));
    QCOMPARE(readFile(appDir + "OlVe"), oldProgram);
    QVERIFY(!QFile::exists(appDir + build));
    QVERIFY(!QFile::exists(appDir + "started.marker"));
    QCOMPARE(button(*downloader)->text(), QString("&Download"));
}

void TestMDownloader::unsavableDownloadRequestsNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("application directory gone") << "gone";
    QTest::newRow("download name taken by a directory") << "directory";
    QTest::newRow("no version for the platform yet") << "no version";
}

void TestMDownloader::unsavableDownloadRequestsNothing()
{
    QFETCH(QString, obstacle);

    auto downloader = makeDownloader();
    QString expectedPath;
    if (obstacle == "no version") {
        // The version file arrived but names no build for this platform:
        // the download would go to the project folder itself, and its
        // target is the application directory.
        server->serve("/projects/olve/version", LoopbackHttpServer::ok((otherPlatform(tag) + "-1-1\n").toUtf8()));
        downloader->checkVersion();
        QTRY_COMPARE_WITH_TIMEOUT(button(*downloader)->text(), QString("&Download"), 10000);
        expectedPath = appDir;
    } else {
        checkVersionOf(*downloader);
        if (obstacle == "gone") {
            downloader->setAppDirectory(appDir + "gone/");
            expectedPath = appDir + "gone/OlVe_" + tag + "_1.1.5";
        } else {
            expectedPath = appDir + "OlVe_" + tag + "_1.1.5";
            QVERIFY(QDir().mkpath(expectedPath + "/inside"));
        }
    }
    const int requestsBefore = server->requestedPaths().size();

    Box box;
    ModalDriver driver;
    box.answer(driver);
    button(*downloader)->click();
    QVERIFY(driver.handled());
    QCOMPARE(box.title, QString("OlVe MDownloader"));
    QVERIFY2(box.text.startsWith("Unable to save the file " + expectedPath + ": ") && box.text.endsWith('.'),
             qPrintable(box.text));
    QTest::qWait(200);
    QCOMPARE(server->requestedPaths().size(), requestsBefore);
    QVERIFY(button(*downloader)->isEnabled());
}

void TestMDownloader::installTargetThatCannotBeReplaced()
{
    auto downloader = makeDownloader();
    checkVersionOf(*downloader);
    const QString build = "OlVe_" + tag + "_1.1.5";
    server->serve("/projects/olve/" + build, LoopbackHttpServer::ok(markerScript));
    QVERIFY(QDir().mkpath(appDir + "OlVe/data")); // the program's name is taken by a folder

    Box box;
    ModalDriver driver;
    box.answer(driver);
    QTimer::singleShot(0, button(*downloader), &QPushButton::click);

    const int end = runApplication([&]() { return driver.handled(); });
    QCOMPARE(end, int(Stopped));
    QCOMPARE(box.title, QString("OlVe MDownloader"));
    QVERIFY2(box.text.startsWith("Unable to save the file " + appDir + "OlVe: "), qPrintable(box.text));
    QVERIFY(QFileInfo(appDir + "OlVe/data").isDir());
    QVERIFY(!QFile::exists(appDir + build));
    QVERIFY(!QFile::exists(appDir + "started.marker"));
}

void TestMDownloader::programThatCannotStartKeepsUpdaterRunning()
{
    auto downloader = makeDownloader();
    checkVersionOf(*downloader);
    const QByteArray notAProgram = "no interpreter line, so the system cannot run this\n";
    server->serve("/projects/olve/OlVe_" + tag + "_1.1.5", LoopbackHttpServer::ok(notAProgram));

    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);
    QTimer::singleShot(0, button(*downloader), &QPushButton::click);

    const int end = runApplication([&]() {
        return readFile(appDir + "OlVe") == notAProgram && button(*downloader)->isEnabled();
    });
    QCOMPARE(end, int(Stopped)); // installed, could not start, so the updater stays
    QVERIFY(!driver.handled());
    QVERIFY(QFileInfo(appDir + "OlVe").isExecutable());
}

void TestMDownloader::showsProgressThenCancels_data()
{
    QTest::addColumn<Response>("response");

    QByteArray big(4096, 'x');
    using S = LoopbackHttpServer;
    // The body comes a little later: the network layer reports progress at
    // most every 100 ms from the start of the request.
    QTest::newRow("size from Content-Length") << S::ok(big).hangAfter(2048).delayBody(300);
    QTest::newRow("size from the ETag")
        << S::ok(big, Framing::Chunked).withEtagSize(big.size()).hangAfter(2048).delayBody(300);
}

void TestMDownloader::showsProgressThenCancels()
{
    QFETCH(Response, response);

    auto downloader = makeDownloader();
    const QString build = publishMainProgramBuild(*downloader, response);
    QVERIFY(!build.isEmpty());
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox *box) { box->accept(); }, 15000);

    button(*downloader)->click();
    QVERIFY(!button(*downloader)->isEnabled());
    QCOMPARE(label(*downloader, "fileLabel")->text(), build);
    QVERIFY(QFile::exists(appDir + build));

    // Half arrived; the lines are refreshed every 750 ms.
    auto *bar = downloader->findChild<QProgressBar *>("progressBar");
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 2048, 10000);
    QCOMPARE(bar->maximum(), 4096);
    QTRY_COMPARE_WITH_TIMEOUT(label(*downloader, "sizeLabel")->text(), QString("size: 2.00 kB / 4.00 kB"), 3000);
    const QString speedText = label(*downloader, "speedLabel")->text();
    QVERIFY2(QRegularExpression("^speed: \\d+\\.\\d\\d [kMG]?B/s$").match(speedText).hasMatch(),
             qPrintable(speedText));

    QVERIFY(QMetaObject::invokeMethod(downloader.get(), "cancelDownload"));
    QVERIFY(button(*downloader)->isEnabled());
    QVERIFY(!QFile::exists(appDir + build));
    QCOMPARE(readFile(appDir + "OlVe"), oldProgram);
    // The display stops with the download, and nothing is reported.
    label(*downloader, "sizeLabel")->clear();
    QTest::qWait(1000);
    QCOMPARE(label(*downloader, "sizeLabel")->text(), QString());
    QVERIFY(!driver.handled());
}

void TestMDownloader::downloadProjectNeedsAVersionCheck()
{
    auto downloader = makeDownloader();
    downloader->downloadProject(downloader->appName());
    QTest::qWait(200);
    QVERIFY(server->requestedPaths().isEmpty());
    QVERIFY(QDir(appDir).entryList(QDir::Files).isEmpty());
    QVERIFY(button(*downloader)->isEnabled());
}

QTEST_MAIN(TestMDownloader)
#include "tst_mdownloader.moc"
