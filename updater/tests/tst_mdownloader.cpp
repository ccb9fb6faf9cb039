// The updater window against a real HTTP(S) server on 127.0.0.1: version
// checks, build downloads that install and start a program, downloads that
// must not be installed, progress display and cancelling.

#include "loopback_http_server.h"
#include "modal_driver.h"
#include "resources/resources_init.h"
#include "test_files.h"
#include "test_tls_identity.h"
#include "updater/mdownloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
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
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using Response = LoopbackHttpServer::Response;
// addColumn() and QFETCH carry values in a QVariant, which needs the type declared as a metatype;
// the tables below pass whole server responses as columns.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)
using Framing = LoopbackHttpServer::Framing;

namespace {

// A program that leaves a marker beside itself holding its argument count.
const QByteArray markerScript = "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started.marker\"\n";
// Differs from markerScript, so that reading the installed file back tells whether the build has
// replaced it.
const QByteArray oldProgram = "#!/bin/sh\n# the program installed before\n";

// Exit codes of runApplication(). AppQuit is 0 because QCoreApplication::quit() ends the loop with
// that code, which is how a finished installation shows.
enum LoopEnd { AppQuit = 0, Stopped = 1, TimedOut = 2 };

// Runs the application's own event loop, as the updater program does, until
// the code under test quits the application (AppQuit), `stop` holds while no
// dialog is open (Stopped) or timeoutMs pass (TimedOut).
int runApplication(const std::function<bool()>& stop, int timeoutMs = 15000)
{
    // Both timers are locals, so they end with this call and cannot stop the event loop of a later
    // test.
    QTimer poll;
    // exit() also ends nested event loops, so with a dialog still open it would cut the dialog's
    // own loop short. An empty stop function leaves the application's own quit and the guard as
    // the ways out.
    QObject::connect(&poll, &QTimer::timeout, [&stop]() {
        if (stop && stop() && !QApplication::activeModalWidget())
            QCoreApplication::exit(Stopped);
    });
    poll.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    // Without the guard, a download that neither ends nor fails would hang the test run. The
    // caller gets 2 instead of the code it compares with, and the test fails.
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(TimedOut); });
    guard.start(timeoutMs);
    return QCoreApplication::exec();
}

// What `sha256sum name` prints for body.
QByteArray sha256Line(const QByteArray& body, const QString& name)
{
    // The digest has 32 bytes, so the line starts with 64 hexadecimal digits, followed by two
    // blanks, the name and a line end.
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "  " + name.toUtf8() + "\n";
}

// Every file and folder below dir, with the contents of the files.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Keyed by full path: a snapshot taken before a test step and one taken after it differ as
    // soon as a file is added, removed or rewritten. Permissions and times are not part of it.
    QMap<QString, QByteArray> entries;
    // Hidden entries count too, so a leftover temporary file whose name starts with a dot shows up
    // in the comparison.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path, it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(path));
    }
    return entries;
}

QString otherPlatform(const QString& tag)
{
    // linux64 gives linux86 and linux86 gives linux64. Other tags give linux86 as well, so the
    // result always differs from the argument.
    return tag == QLatin1String("linux86") ? QStringLiteral("linux64") : QStringLiteral("linux86");
}

QSslCertificate testCertificate()
{
    // The constructor reads PEM by default. Text it cannot parse gives a null certificate, which
    // versionCheckOverTrustedHttps() tests for before it uses it.
    return QSslCertificate(QByteArray(testTlsCertificate));
}

QSslKey testKey()
{
    // QSslKey has to be told the algorithm, so this must match the kind of key the test identity
    // holds.
    return QSslKey(QByteArray(testTlsKey), QSsl::Rsa);
}

// The title and text of the next message box, which is then closed with Ok.
struct Box {
    QString title;
    QString text;

    // The handler captures this object, so the Box has to outlive the dialog it waits for. A later
    // call overwrites title and text, which lets one Box serve two dialogs in a row, as in
    // misbehavingServerLeavesProgramAlone().
    void answer(ModalDriver& driver)
    {
        driver.expect<QMessageBox>(
            [this](QMessageBox* b) {
                // Title and text are copied before the click, because the click closes the box and
                // returns control to the code that opened it.
                title = b->windowTitle();
                text = b->text();
                b->button(QMessageBox::Ok)->click();
            },
            15000);
    }
};

} // namespace

// Each test drives a real MDownloader against a server and a program directory of its own. init()
// hands the server's address over in an environment variable before the test constructs its
// window, and the tests then compare what the window shows, what the server was asked for and what
// lies in the directory. A slot ending in _data fills the table for the test of the same name,
// which runs once for each row.
class TestMDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init() before and cleanup() after each test function, and again for each row of
    // a table, so rows cannot influence one another through served paths or files.
    void init();
    void cleanup();

    void startsIdleForTheMainProgram();
    void englishResourceCarriesTheTexts();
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
    void misbehavingServerLeavesProgramAlone_data();
    void misbehavingServerLeavesProgramAlone();
    void oversizedBuildIsRefused_data();
    void oversizedBuildIsRefused();
    void unsavableDownloadRequestsNothing_data();
    void unsavableDownloadRequestsNothing();
    void installTargetThatCannotBeReplaced();
    void showsProgressThenCancels_data();
    void showsProgressThenCancels();
    void downloadProjectNeedsAVersionCheck();

private:
    std::unique_ptr<MDownloader> makeDownloader(int project = 1);
    QString versionFile() const;
    // Serves the version file and checks it; the downloader then knows the
    // build names.
    void checkVersionOf(MDownloader& downloader);
    // Serves `response` as the build and, beside it, the digest of
    // `published` (by default the response's own body).
    void publish(const QString& build, const Response& response, const QByteArray& published = QByteArray());
    // Checks the version, publishes the main program's build as `response`
    // and puts an older program in its place; returns the build's name.
    QString publishMainProgramBuild(MDownloader& downloader, const Response& response);
    // Widgets are found by object name, so renaming one in the window makes these helpers return
    // null.
    QPushButton* button(MDownloader& d) { return d.findChild<QPushButton*>("downloadButton"); }
    QLabel* label(MDownloader& d, const char* name) { return d.findChild<QLabel*>(name); }

    // Held by pointer so that init() can make new ones for each test and the TLS tests can swap
    // the plain server for another.
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> temp;
    // It ends in a slash, so the tests append file names to it directly.
    QString appDir; // has a blank in its path
    // The tag the window itself reports, such as linux64. Served names and version lines are built
    // from it, so the tests are not tied to one architecture.
    QString tag;
};

void TestMDownloader::initTestCase()
{
    // The resources are set up before the first MDownloader is constructed, the same order as in
    // the scripted updater's main().
    initMDownloaderResources();
    // A throwaway window that is asked for its tag and nothing else. No test server exists yet,
    // and autoCheck is off by default, so it sends no request.
    MDownloader probe;
    tag = probe.platform();
}

void TestMDownloader::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->start());
    // Set before the test constructs its window. A test that replaces the server has to set the
    // variable again.
    qputenv("OLVE_UPDATE_SERVER", server->baseUrl().toUtf8());
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    // Canonical, because the temporary directory may lie behind a symbolic link and some tests
    // compare paths in messages as plain text. The blank in the folder name shows whether the path
    // stays in one piece when the build is started.
    appDir = QDir(temp->path()).canonicalPath() + "/app dir/";
    QVERIFY(QDir().mkpath(appDir));
}

void TestMDownloader::cleanup()
{
    // A test's window is a local of the test function and has already been destroyed here, so it
    // does not outlive the server it talks to.
    server.reset();
    temp.reset();
}

std::unique_ptr<MDownloader> TestMDownloader::makeDownloader(int project)
{
    // autoCheck is off, so the window sends nothing until the test asks for it.
    auto downloader = std::make_unique<MDownloader>(nullptr, Qt::WindowFlags(), false);
    // Project 1 is what a new window starts with; leaving setProject() out for it lets most tests
    // run on the window as constructed.
    if (project != 1)
        downloader->setProject(project);
    downloader->setAppDirectory(appDir);
    return downloader;
}

QString TestMDownloader::versionFile() const
{
    // The other platform's line comes first, so the lookup has to match the tag instead of taking
    // the first line. With the tag linux64 the second line reads linux64-1.1.5-1.1.3, which means
    // 1.1.5 for the main program and 1.1.3 for the updater.
    return otherPlatform(tag) + "-1.1.6-1.1.4\n" + tag + "-1.1.5-1.1.3\n";
}

void TestMDownloader::checkVersionOf(MDownloader& downloader)
{
    // Only the main program's path is served, so this helper suits windows of project 1.
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    // The spy is in place before the check starts, so it cannot miss the signal.
    QSignalSpy got(&downloader, &MDownloader::gotVersion);
    downloader.checkVersion();
    // In a helper, a failing QVERIFY marks the test as failed but returns from the helper alone;
    // the calling test carries on.
    QVERIFY(got.wait(10000));
}

void TestMDownloader::publish(const QString& build, const Response& response, const QByteArray& published)
{
    // The updater's build is served below olve too, because a window of the main program's project
    // looks for both builds there.
    server->serve("/projects/olve/" + build, response);
    // isNull() and not isEmpty(): a left-out argument stands for the response's own body, while an
    // empty but non-null array would be hashed as a published build of no bytes.
    server->serve("/projects/olve/" + build + ".sha256",
                  LoopbackHttpServer::ok(sha256Line(published.isNull() ? response.body : published, build)));
}

QString TestMDownloader::publishMainProgramBuild(MDownloader& downloader, const Response& response)
{
    // The version check comes first, since the window can name a build only after it has read a
    // version file.
    checkVersionOf(downloader);
    // With the tag linux64 this gives OlVe_linux64_1.1.5. The version has to stay in step with
    // versionFile(), from which the window takes it.
    const QString build = "OlVe_" + tag + "_1.1.5";
    publish(build, response);
    // An empty result tells the caller that the older program could not be written; both callers
    // test for it.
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
    // The name is the updater's own, although the window works for the main program's project.
    QCOMPARE(downloader.appName(), QString("MDownloader"));
    QCOMPARE(downloader.appVersion(), QString(MDOWNLOADER_VERSION));
    // The suffix is empty on Linux, so the build names in these tests end with the version.
    QCOMPARE(downloader.fileSuffix(), QString());
    // The tag keeps the last two characters of the machine name, so x86_64 gives linux64. Other
    // machines are held to the prefix alone.
    QVERIFY(downloader.platform().startsWith("linux"));
    if (QSysInfo::currentCpuArchitecture() == "x86_64")
        QCOMPARE(downloader.platform(), QString("linux64"));

    // Installs beside the running program.
    QCOMPARE(downloader.appDirectory(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + "/");

    const QLabel* icon = label(downloader, "iconLabel");
    // Asked for by value, a label without an image returns a null pixmap of size 0 x 0, so this
    // comparison also shows that the icon was found.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));
    QVERIFY(!downloader.windowIcon().isNull());

    // Without autoCheck nothing is asked.
    QTest::qWait(100);
    // The server records the paths it is asked for, so an empty list means that no request reached
    // it.
    QVERIFY(server->requestedPaths().isEmpty());
}

void TestMDownloader::englishResourceCarriesTheTexts()
{
    // The English file translates each text into itself; a text missing
    // from it would come back empty.
    QTranslator english;
    // The translator is loaded but not installed, so the windows of the other tests keep their
    // texts.
    QVERIFY(english.load(":/mdownloader_en.qm"));
    // Texts are looked up under the context MDownloader, and %1 is compared unfilled because
    // arguments are put in after translation.
    for (const char* text :
         {"&Check version", "&Download", "Download failed", "Failed: %1", " - MDownloader", "Olvenar",
          "Copyright &copy; Morvell. All rights reserved.", "No update server is configured.",
          "No data arrived for %1 seconds.", "The download does not match the published SHA-256 digest of %1."})
        QCOMPARE(english.translate("MDownloader", text), QString(text));
}

void TestMDownloader::projectChoosesServerPathAndTitle()
{
    // Both paths hold the same file, so the project shows in two ways: in the path asked for and
    // in the field reported, 1.1.5 for the main program and 1.1.3 for the updater.
    server->serve("/projects/mdownloader/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    server->serve("/projects/olve/version", LoopbackHttpServer::ok(versionFile().toUtf8()));
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    downloader.setProject(2);
    QCOMPARE(downloader.windowTitle(), QString("MDownloader - MDownloader"));
    QVERIFY(label(downloader, "infoLabel")->text().contains("standalone application"));

    // autoCheck asks at once, for the project chosen at construction.
    MDownloader checking(nullptr, Qt::WindowFlags(), true);
    // The spy is made after the constructor has asked for the check. It still sees the answer,
    // which needs the event loop that wait() runs.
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
    // The name is formed from the updater's field of the file just read, for example
    // MDownloader_linux64_1.1.3.
    QCOMPARE(downloader.updaterFileName(), "MDownloader_" + tag + "_1.1.3");
}

void TestMDownloader::versionCheck_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<QString>("content"); // TAG stands for the platform tag, OTHER for another one
    QTest::addColumn<bool>("redirected");
    QTest::addColumn<QString>("expected"); // null: no version found

    // The placeholders are filled in by versionCheck(), which keeps the rows readable whatever
    // platform the test runs on.
    const QString two = "OTHER-1.1.6-1.1.4\nTAG-1.1.5-1.1.3\n";
    QTest::newRow("matching line") << 1 << "/projects/olve/version" << two << false << "1.1.5";
    // The main program's version is the middle field, so a carriage return at the end of the line
    // does not touch it.
    QTest::newRow("carriage returns, main program") << 1 << "/projects/olve/version"
                                                    << "OTHER-1.1.6-1.1.4\r\nTAG-1.1.5-1.1.3\r\n"
                                                    << false << "1.1.5";
    // The carriage return stays on the updater's field, which is then no
    // plain version.
    QTest::newRow("carriage returns, updater's field refused") << 2 << "/projects/mdownloader/version"
                                                               << "OTHER-1.1.6-1.1.4\r\nTAG-1.1.5-1.1.3\r\n"
                                                               << false << QString();
    // The file arrives but has no line for this tag. That counts as an answered check without a
    // version, so no message box is expected.
    QTest::newRow("no line for the platform") << 1 << "/projects/olve/version"
                                              << "OTHER-1.1.6-1.1.4\n"
                                              << false << QString();
    // Project 2 needs the third field, which this line does not have.
    QTest::newRow("line with too few fields") << 2 << "/projects/mdownloader/version"
                                              << "TAG-1.1.5\n"
                                              << false << QString();
    // The project's path answers with a redirect, and the file itself lies at /moved/version.
    QTest::newRow("redirect is followed") << 1 << "/projects/olve/version" << two << true << "1.1.5";
}

void TestMDownloader::versionCheck()
{
    QFETCH(int, project);
    QFETCH(QString, serverPath);
    QFETCH(QString, content);
    QFETCH(bool, redirected);
    QFETCH(QString, expected);

    // With the tag linux64, the first row's content becomes the lines linux86-1.1.6-1.1.4 and
    // linux64-1.1.5-1.1.3.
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
    // Closes a box that should not appear, so that the test fails on handled() below instead of
    // hanging in the dialog.
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 15000);

    downloader->checkVersion();
    // The button changes when the check has ended, with or without a version. Waiting for
    // gotVersion would run into the time limit in the rows that expect none.
    QTRY_COMPARE_WITH_TIMEOUT(button(*downloader)->text(), QString("&Download"), 10000);
    QCOMPARE(label(*downloader, "fileLabel")->text(),
             expected.isNull() ? "The version file names no build for " + tag + "." : QString("version"));
    QVERIFY(button(*downloader)->isEnabled());
    // first(), because a redirected check adds /moved/version to the list.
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
        // A server that was started and closed again leaves an address on which nobody listens.
        // The server from init() keeps running but is not asked, since the variable now names the
        // closed one.
        LoopbackHttpServer closed;
        QVERIFY(closed.start());
        const QString address = closed.baseUrl();
        closed.close();
        qputenv("OLVE_UPDATE_SERVER", address.toUtf8());
    } else if (failure == "untrusted TLS") {
        // The certificate is not among the authorities the system trusts, so the TLS handshake
        // fails before an HTTP request is sent. The version file is served all the same, which
        // leaves trust as the one thing missing.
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
    driver.expect<QMessageBox>(
        [&box](QMessageBox* b) {
            box = {b->windowTitle(), b->text()};
            QCOMPARE(b->icon(), QMessageBox::Critical);
            b->button(QMessageBox::Ok)->click();
        },
        15000);

    downloader->checkVersion();
    QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 15000);
    QCOMPARE(box.title, QString("Download failed"));
    // The prefix has 8 characters, so a longer text carries a reason. Its wording differs between
    // the rows and is not compared.
    QVERIFY2(box.text.startsWith("Failed: ") && box.text.size() > 8, qPrintable(box.text));
    // A failed check also ends with the download button, so this text says that the check is over,
    // not that it succeeded.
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
    // The 404 status is still reported in a box, which has to be closed for the test to go on.
    driver.answerMessageBox(QMessageBox::Ok);
    downloader->checkVersion();
    QVERIFY(got.wait(15000));
    QVERIFY(driver.handled());
    // No other content served here holds 2.0.0, so the version must come from the body of the
    // error page.
    QCOMPARE(got.at(0).at(0).toString(), QString("2.0.0"));
}

void TestMDownloader::versionCheckOverTrustedHttps()
{
    // Takes the place of the plain server from init(), which is why the environment variable is
    // set again below.
    server = std::make_unique<LoopbackHttpServer>();
    const QSslCertificate certificate = testCertificate();
    // Stops here when the certificate cannot be parsed; otherwise that would show later as a
    // failed connection.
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
    // The default configuration applies to the whole process and is used by requests made
    // afterwards, so it is set before the check starts.
    QSslConfiguration::setDefaultConfiguration(trusting);

    auto downloader = makeDownloader();
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 15000);
    downloader->checkVersion();
    const bool arrived = got.wait(15000);
    // Put back before the QVERIFY lines: a failing one returns from the test at once and would
    // leave the certificate trusted in the tests that follow.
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
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 15000);

    downloader->checkVersion();
    // No event loop runs between the two calls, so the first request cannot have been answered
    // yet.
    downloader->checkVersion(); // pressed again before the answer came
    QVERIFY(got.wait(10000));
    // Leaves time for a second answer or a late message box to arrive before the counts are
    // compared.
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
    // The rows differ in how the client learns where the body ends: by its announced length, by
    // the last chunk or by the closed connection. The bytes are the same in each row, and so is
    // the expected result.
    QTest::newRow("Content-Length") << S::ok(markerScript) << false;
    QTest::newRow("chunked, size only in the ETag")
        << S::ok(markerScript, Framing::Chunked).withEtagSize(markerScript.size()) << false;
    QTest::newRow("chunked, no size announced") << S::ok(markerScript, Framing::Chunked) << false;
    QTest::newRow("ended by closing, size in the ETag")
        << S::ok(markerScript, Framing::CloseDelimited).withEtagSize(markerScript.size()) << false;
    // An entity tag is no size: a verified build is installed whatever it
    // seems to say.
    Response apacheTag = S::ok(markerScript, Framing::Chunked);
    apacheTag.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"5e1-5a3b1234\"")));
    QTest::newRow("chunked, ETag that is no size") << apacheTag << false;
    // The tag claims ten bytes more than the body has. Taken for an announced length, it would
    // make this complete build look cut short.
    QTest::newRow("ended by closing, ETag announces more")
        << S::ok(markerScript, Framing::CloseDelimited).withEtagSize(markerScript.size() + 10) << false;
    QTest::newRow("updater fetched by name") << S::ok(markerScript) << true;
}

void TestMDownloader::installsAndStartsCompleteBuild()
{
    QFETCH(Response, response);
    QFETCH(bool, fetchUpdater);

    auto downloader = makeDownloader();
    checkVersionOf(*downloader);
    const QString program = fetchUpdater ? "MDownloader" : "OlVe";
    // A window of the main program's project can fetch both builds: OlVe with the second field of
    // the version line, 1.1.5, and MDownloader with the third, 1.1.3.
    const QString build = fetchUpdater ? "MDownloader_" + tag + "_1.1.3" : "OlVe_" + tag + "_1.1.5";
    publish(build, response, markerScript);
    QVERIFY(writeFile(appDir + program, oldProgram));

    // Started from a zero timer, so that the download begins inside the application's event loop;
    // a quit before exec() has no effect.
    if (fetchUpdater)
        QTimer::singleShot(0, downloader.get(), [&]() { downloader->downloadProject(downloader->appName()); });
    else
        QTimer::singleShot(0, button(*downloader), &QPushButton::click);
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 15000);

    // Installed and started: the updater quits the application.
    QCOMPARE(runApplication(nullptr), int(AppQuit));
    QVERIFY(!driver.handled());
    // The build is the last thing asked for, after the version file and the digest.
    QCOMPARE(server->requestedPaths().last(), "/projects/olve/" + build);
    QCOMPARE(readFile(appDir + program), markerScript);
    // Mode 0755: the owner may write, everybody may read and run. QTemporaryFile creates its file
    // for the owner alone, so the installation has to widen the permissions.
    const QFile::Permissions mode0755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // QFileInfo adds the rights of the user running the test as separate flags. They are masked
    // out, since they repeat rights already compared.
    QCOMPARE(QFileInfo(appDir + program).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             mode0755);
    // No temporary file left; the started program may have written its marker already.
    QStringList files = QDir(appDir).entryList(QDir::Files);
    files.removeAll("started.marker");
    QCOMPARE(files, QStringList{program});
    // Started from its path with a blank in it, with no arguments.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appDir + "started.marker"), 10000);
    // The shell creates the marker empty before echo fills it, so the content is polled and not
    // read just once. The 0 is the script's argument count.
    QTRY_COMPARE(readFile(appDir + "started.marker"), QByteArray("0\n"));
}

void TestMDownloader::misbehavingServerLeavesProgramAlone_data()
{
    // Where the failure shows: a box after the version check ("check"), the
    // file label after a check that found no plain version ("version"), or a
    // box after "&Download" ("build").
    QTest::addColumn<QString>("stage");
    QTest::addColumn<Response>("versionFile");
    QTest::addColumn<Response>("digest");
    QTest::addColumn<Response>("build");
    QTest::addColumn<QString>("reason"); // part of the text shown; empty: any text
    // Rows in which the server falls silent use 300 ms, hence the 0.3 seconds in their texts. The
    // others get 10 s, so that a slow machine does not turn them into timeouts.
    QTest::addColumn<int>("timeoutMs");

    using S = LoopbackHttpServer;
    const QString name = "OlVe_" + tag + "_1.1.5";
    const Response version = S::ok((tag + "-1.1.5-1.1.3\n").toUtf8());
    const Response digest = S::ok(sha256Line(markerScript, name));
    const Response build = S::ok(markerScript);
    // Half of the script is a true beginning of the right bytes, so a cut build differs from the
    // published one by its missing end alone.
    const int half = markerScript.size() / 2;
    const QString mismatch = "does not match the published SHA-256 digest of " + name;
    // Puts the field where the main program's version belongs. None of the values passed holds a
    // hyphen, which separates the fields.
    const auto versionLine = [this](const char* field) { return S::ok((tag + "-" + field + "-1.1.3\n").toUtf8()); };
    const QString noVersion = "The version file names no build for " + tag + ".";

    // Without an announced length, closing the connection is a regular end of the body. The
    // network layer sees no error, and the digest has to reveal the loss.
    QTest::newRow("no Content-Length and cut short")
        << "build" << version << digest << S::ok(markerScript, Framing::CloseDelimited).cutAfter(half) << mismatch
        << 10000;
    // The announced length is half the real one, so the client takes that half for a complete
    // reply; again the digest is what refuses it.
    QTest::newRow("short Content-Length")
        << "build" << version << digest << S::ok(markerScript).announceLength(half) << mismatch << 10000;
    // A sign-in page comes with a successful status and all its bytes, so the reply looks whole
    // and fails on the digest.
    QTest::newRow("HTML page with status 200")
        << "build" << version << digest << S::ok("<html><body>Please sign in to use this network.</body></html>\n")
        << mismatch << 10000;
    // Here the build is intact and the published digest belongs to other bytes; the two still have
    // to agree before anything is installed.
    QTest::newRow("wrong digest") << "build" << version << S::ok(sha256Line("another build", name)) << build << mismatch
                                  << 10000;
    // A build without a digest is not accepted. The text must contain the name of the digest file,
    // so that the message tells which file was missing.
    QTest::newRow("missing digest") << "build" << version << S::error(404, "Not Found") << build << name + ".sha256"
                                    << 10000;
    // The digest value is right, but its line names OlVe and not the build, so it does not count
    // for this build.
    QTest::newRow("digest of another file") << "build" << version << S::ok(sha256Line(markerScript, "OlVe")) << build
                                            << "holds no SHA-256 digest of " + name << 10000;
    QTest::newRow("digest file that is no digest")
        << "build" << version << S::ok("<html>404</html>\n") << build << "holds no SHA-256 digest of " + name << 10000;
    QTest::newRow("build not found") << "build" << version << digest << S::error(404, "Not Found") << "Not Found"
                                     << 10000;
    QTest::newRow("build server error") << "build" << version << digest << S::error(503, "Service Unavailable")
                                        << "Service Unavailable" << 10000;
    // Fewer bytes arrive than were announced. The empty reason leaves the wording open, and the
    // test asks just for some text after the prefix.
    QTest::newRow("cut with Content-Length")
        << "build" << version << digest << S::ok(markerScript).cutAfter(half) << "" << 10000;
    // A chunked body without its last chunk is incomplete by itself, whatever size the ETag gives.
    QTest::newRow("cut chunked, size in the ETag")
        << "build" << version << digest
        << S::ok(markerScript, Framing::Chunked).withEtagSize(markerScript.size()).cutAfter(half) << "" << 10000;
    QTest::newRow("redirect to nowhere") << "build" << version << digest << S::redirect("/projects/olve/missing") << ""
                                         << 10000;
    QTest::newRow("server stops sending the build")
        << "build" << version << digest << S::ok(markerScript).hangAfter(half) << "No data arrived for 0.3 seconds."
        << 300;
    // The copy keeps the shared digest response unchanged for the other rows. Ten bytes are fewer
    // than the 64 digits of a digest, so nothing usable has arrived when the server stops.
    QTest::newRow("server stops sending the digest")
        << "build" << version << Response(digest).hangAfter(10) << build << "No data arrived for 0.3 seconds." << 300;
    // The body begins with a valid digest line, yet the file is refused: the size limit applies
    // even when the wanted line has already arrived.
    QTest::newRow("endless digest file") << "build" << version << S::ok(sha256Line(markerScript, name)).endlessly()
                                         << build << "The file " + name + ".sha256 is longer than 64 KiB." << 10000;
    // A slash would turn the file name into a path: with the tag linux64, x/OlVe would give
    // OlVe_linux64_x/OlVe.
    QTest::newRow("version with '/'") << "version" << versionLine("x/OlVe") << digest << build << noVersion << 10000;
    QTest::newRow("version with '/' naming the settings")
        << "version" << versionLine("x/OlVe.ini") << digest << build << noVersion << 10000;
    QTest::newRow("version '..'") << "version" << versionLine("..") << digest << build << noVersion << 10000;
    QTest::newRow("version with a blank") << "version" << versionLine("1.1 5") << digest << build << noVersion << 10000;
    // No line names the platform and the body does not end, so the size limit is what has to
    // finish this check.
    QTest::newRow("endless version file") << "check" << S::ok(QByteArray(1000, '#') + "\n").endlessly() << digest
                                          << build << "The file version is longer than 64 KiB." << 10000;
    // The server stops inside the platform tag, after its first three characters, so no line can
    // match.
    QTest::newRow("server stops sending the version file")
        << "check" << Response(version).hangAfter(3) << digest << build << "No data arrived for 0.3 seconds." << 300;
}

void TestMDownloader::misbehavingServerLeavesProgramAlone()
{
    QFETCH(QString, stage);
    QFETCH(Response, versionFile);
    QFETCH(Response, digest);
    QFETCH(Response, build);
    QFETCH(QString, reason);
    QFETCH(int, timeoutMs);

    const QString name = "OlVe_" + tag + "_1.1.5";
    // The program, its settings and files named like the build or its parts.
    QVERIFY(writeFile(appDir + "OlVe", oldProgram));
    QVERIFY(writeFile(appDir + "OlVe.ini", "[General]\nLanguage=en\n"));
    // A file with the build's own name is already there and must survive, so the download may not
    // be written under that name.
    QVERIFY(writeFile(appDir + name, "not ours\n"));
    QVERIFY(QDir().mkpath(appDir + "x"));
    QVERIFY(writeFile(appDir + "x/OlVe.ini", "not ours either\n"));
    // Taken after the files are in place and before the first request, so each later difference
    // comes from the downloader.
    const QMap<QString, QByteArray> before = snapshot(appDir);

    server->serve("/projects/olve/version", versionFile);
    server->serve("/projects/olve/" + name + ".sha256", digest);
    server->serve("/projects/olve/" + name, build);
    auto downloader = makeDownloader();
    downloader->setTransferTimeout(timeoutMs);
    QSignalSpy got(downloader.get(), &MDownloader::gotVersion);

    Box box;
    ModalDriver driver;
    // Set before the check, because a failure there opens its box as the check ends. In the other
    // stages the box comes later, and answer() is called again before the button is pressed.
    box.answer(driver);
    downloader->checkVersion();
    QTRY_COMPARE_WITH_TIMEOUT(button(*downloader)->text(), QString("&Download"), 15000);
    QCOMPARE(driver.handled(), stage == "check");
    // gotVersion is emitted when a plain version was found, which holds for the rows of the build
    // stage alone.
    QCOMPARE(got.isEmpty(), stage != "build");
    QString shown = box.text;
    if (stage == "version") {
        shown = label(*downloader, "fileLabel")->text();
        // "&Download" without a version: nothing to download, and nothing
        // is asked for.
        box.answer(driver);
        // A direct click is enough: no transfer starts, and click() returns after the box has been
        // answered, so handled() can be tested at once.
        button(*downloader)->click();
        QVERIFY(driver.handled());
        QCOMPARE(box.text, "There is nothing to download: the version file names no build for " + tag + ".");
        // The version file as the one path in the list shows that neither a digest nor a build was
        // asked for.
        QCOMPARE(server->requestedPaths(), QStringList{"/projects/olve/version"});
    } else if (stage == "build") {
        box.answer(driver);
        QTimer::singleShot(0, button(*downloader), &QPushButton::click);
        // Waits for the button as well as for the box, because the button is disabled during a
        // download and comes back when the window is done with the failure.
        const int end = runApplication([&]() { return driver.handled() && button(*downloader)->isEnabled(); });
        QCOMPARE(end, int(Stopped)); // reported, and the updater keeps running
        QCOMPARE(box.title, QString("Download failed"));
        QVERIFY2(box.text.startsWith("Failed: "), qPrintable(box.text));
        shown = box.text;
    } else {
        QCOMPARE(box.title, QString("Download failed"));
    }
    // contains() is true for an empty reason, so in those rows the length test is what demands a
    // text.
    QVERIFY2(shown.size() > QString("Failed: ").size() && shown.contains(reason), qPrintable(shown));
    // The server stops an endless body at endlessCap. Fewer bytes sent means that the client broke
    // off the transfer.
    if (versionFile.endless)
        QVERIFY(server->bodyBytesSent("/projects/olve/version") < LoopbackHttpServer::endlessCap);
    if (digest.endless)
        QVERIFY(server->bodyBytesSent("/projects/olve/" + name + ".sha256") < LoopbackHttpServer::endlessCap);

    // Nothing in the program's folder was created, removed or changed.
    QCOMPARE(snapshot(appDir), before);
    QCOMPARE(readFile(appDir + "OlVe"), oldProgram);

    // The window keeps working: the next check finds the version.
    QVERIFY(button(*downloader)->isEnabled());
    QCOMPARE(button(*downloader)->text(), QString("&Download"));
    // Replaces the row's version file with a good one, so the following check depends on the state
    // the failure left in the window.
    server->serve("/projects/olve/version", LoopbackHttpServer::ok((tag + "-1.1.5-1.1.3\n").toUtf8()));
    // Drops the signals of the first check, so that first() below belongs to the new one.
    got.clear();
    downloader->checkVersion();
    QVERIFY(got.wait(10000));
    QCOMPARE(got.first().first().toString(), QString("1.1.5"));
}

void TestMDownloader::oversizedBuildIsRefused_data()
{
    QTest::addColumn<Response>("build");
    // The largest size still allowed: 4096 announced bytes are refused when this is 4095.
    QTest::addColumn<qint64>("maximum");

    using S = LoopbackHttpServer;
    // The announced length alone refuses it: the body never comes.
    QTest::newRow("announced length over the maximum")
        << S::ok(markerScript).announceLength(4096).hangAfter(0) << qint64(4095);
    // The smallest possible excess, which would pass if the limit were compared one byte too
    // loosely.
    QTest::newRow("one byte over, announced") << S::ok(markerScript) << qint64(markerScript.size() - 1);
    // The reply announces no length and falls silent after 8192 bytes, without ending. The refusal
    // has to come from counting the bytes that arrive, as soon as they pass 4096.
    QTest::newRow("no length, bytes pass the maximum")
        << S::ok(QByteArray(8192, '#'), Framing::Chunked).hangAfter(8192) << qint64(4096);
    // 8192 bytes against a maximum of 8191: the last byte is the one that counts.
    QTest::newRow("no length, ended by closing")
        << S::ok(QByteArray(8192, '#'), Framing::CloseDelimited) << qint64(8191);
    QTest::newRow("endless body") << S::ok(QByteArray(4096, '#')).endlessly() << qint64(1024 * 1024);
    // A size guessed from an entity tag refuses nothing either.
    QTest::newRow("ETag guessing more, within the maximum")
        << S::ok(markerScript, Framing::Chunked).withEtagSize(1 << 30).hangAfter(0) << qint64(4096);
}

void TestMDownloader::oversizedBuildIsRefused()
{
    QFETCH(Response, build);
    QFETCH(qint64, maximum);

    auto downloader = makeDownloader();
    downloader->setMaximumBuildSize(maximum);
    // A transfer that stops is reported after 2 s: no refusal then.
    downloader->setTransferTimeout(2000);
    const QString name = publishMainProgramBuild(*downloader, build);
    QVERIFY(!name.isEmpty());
    const QMap<QString, QByteArray> before = snapshot(appDir);

    Box box;
    ModalDriver driver;
    box.answer(driver);
    QTimer::singleShot(0, button(*downloader), &QPushButton::click);
    QCOMPARE(runApplication([&]() { return driver.handled() && button(*downloader)->isEnabled(); }), int(Stopped));

    // The row is recognised by its name, so renaming it in the table means changing this text too.
    const bool refused = QTest::currentDataTag() != QLatin1String("ETag guessing more, within the maximum");
    // The size in the message is the maximum and not that of the build, which may be unknown.
    // formatSize() is used here so that both texts round alike.
    const QString refusal = "Failed: The build " + name + " is larger than " + MDownloader::formatSize(false, maximum)
        + ", the most an update may have.";
    // Comparing two booleans covers both directions: a refused row must show exactly this text,
    // and the remaining row must not show it.
    QCOMPARE(box.text == refusal, refused);
    if (!refused)
        QCOMPARE(box.text, QString("Failed: No data arrived for 2 seconds."));
    // The partial file is gone, the installed program intact.
    QCOMPARE(snapshot(appDir), before);
    // The refusal at 1 MiB has to stop the server well before its own cap. Half the cap leaves
    // room for bytes already on their way in buffers.
    if (build.endless)
        QVERIFY(server->bodyBytesSent("/projects/olve/" + name) < LoopbackHttpServer::endlessCap / 2);
}

void TestMDownloader::unsavableDownloadRequestsNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("application directory gone") << "gone";
    QTest::newRow("no version for the platform yet") << "no version";
}

void TestMDownloader::unsavableDownloadRequestsNothing()
{
    QFETCH(QString, obstacle);

    auto downloader = makeDownloader();
    QString expectedText;
    if (obstacle == "no version") {
        // The version file arrived but names no build for this platform:
        // there is nothing to fetch, and the box says so.
        server->serve("/projects/olve/version", LoopbackHttpServer::ok((otherPlatform(tag) + "-1-1\n").toUtf8()));
        downloader->checkVersion();
        QTRY_COMPARE_WITH_TIMEOUT(button(*downloader)->text(), QString("&Download"), 10000);
        expectedText = "There is nothing to download: the version file names no build for " + tag + ".";
    } else {
        // The check runs before the directory is changed, so the window has a version and saving
        // is the one step that can fail.
        checkVersionOf(*downloader);
        // This folder is not created, so no temporary file can be opened in it. The expected text
        // names the build and ends with the system's reason.
        downloader->setAppDirectory(appDir + "gone/");
        expectedText = "Unable to save the file " + appDir + "gone/OlVe_" + tag + "_1.1.5: No such file or directory.";
    }
    // Counted before the click, because the version check has already added a request of its own.
    const int requestsBefore = server->requestedPaths().size();

    Box box;
    ModalDriver driver;
    box.answer(driver);
    button(*downloader)->click();
    QVERIFY(driver.handled());
    // Problems on this side of the connection carry this title; failed transfers are titled
    // "Download failed" in the tests above.
    QCOMPARE(box.title, QString("OlVe MDownloader"));
    QCOMPARE(box.text, expectedText);
    // Gives a request started by mistake the time to reach the server and be counted.
    QTest::qWait(200);
    QCOMPARE(server->requestedPaths().size(), requestsBefore);
    QVERIFY(button(*downloader)->isEnabled());
}

void TestMDownloader::installTargetThatCannotBeReplaced()
{
    auto downloader = makeDownloader();
    checkVersionOf(*downloader);
    const QString build = "OlVe_" + tag + "_1.1.5";
    // The build is complete and matches its digest, so the failure lies in the last step, putting
    // the file in place.
    publish(build, LoopbackHttpServer::ok(markerScript));
    // A file cannot be renamed over a folder. The subfolder makes it possible to see afterwards
    // that the contents were left alone.
    QVERIFY(QDir().mkpath(appDir + "OlVe/data")); // the program's name is taken by a folder

    Box box;
    ModalDriver driver;
    box.answer(driver);
    QTimer::singleShot(0, button(*downloader), &QPushButton::click);

    const int end = runApplication([&]() { return driver.handled(); });
    // Stopped and not AppQuit: nothing was started, so the application has to keep running.
    QCOMPARE(end, int(Stopped));
    QCOMPARE(box.title, QString("OlVe MDownloader"));
    // The reason after the colon is the system's wording, so the comparison covers just the
    // beginning.
    QVERIFY2(box.text.startsWith("Unable to save the file " + appDir + "OlVe: "), qPrintable(box.text));
    QVERIFY(QFileInfo(appDir + "OlVe/data").isDir());
    // Hidden entries are listed too, so a temporary file left behind would appear beside the
    // folder.
    QCOMPARE(QDir(appDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"OlVe"});
}

void TestMDownloader::showsProgressThenCancels_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("byClosing"); // the window closed instead of cancelDownload

    // 4096 bytes are announced and 2048 sent, so the transfer rests half done and its display can
    // be read until the test cancels it.
    QByteArray big(4096, 'x');
    using S = LoopbackHttpServer;
    // The body comes a little later: the network layer reports progress at
    // most every 100 ms from the start of the request.
    QTest::newRow("size from Content-Length") << S::ok(big).hangAfter(2048).delayBody(300) << false;
    // No length is announced in this row, so the 4096 shown as the total has to come from the
    // ETag. It serves the display here.
    QTest::newRow("size from the ETag")
        << S::ok(big, Framing::Chunked).withEtagSize(big.size()).hangAfter(2048).delayBody(300) << false;
    QTest::newRow("window closed") << S::ok(big).hangAfter(2048).delayBody(300) << true;
}

void TestMDownloader::showsProgressThenCancels()
{
    QFETCH(Response, response);
    QFETCH(bool, byClosing);

    auto downloader = makeDownloader();
    downloader->show();
    const QString build = publishMainProgramBuild(*downloader, response);
    QVERIFY(!build.isEmpty());
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 15000);

    button(*downloader)->click();
    // Tested right after the click, with no event loop in between: the button is disabled at once,
    // and a second press cannot start another download.
    QVERIFY(!button(*downloader)->isEnabled());
    QCOMPARE(label(*downloader, "fileLabel")->text(), build);
    // The build arrives in a temporary file of its own beside the program.
    const QStringList partial = QDir(appDir).entryList({build + ".*"}, QDir::Files | QDir::Hidden);
    QVERIFY2(partial.size() == 1, qPrintable(QDir(appDir).entryList(QDir::AllEntries | QDir::Hidden).join('|')));

    // Half arrived; the lines are refreshed every 750 ms.
    auto* bar = downloader->findChild<QProgressBar*>("progressBar");
    // 2048 is all the server sends before it stops, so the bar stays at this value once it gets
    // there.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 2048, 10000);
    QCOMPARE(bar->maximum(), 4096);
    // Sizes are divided by 1024: 2048 bytes read as 2.00 kB and 4096 bytes as 4.00 kB.
    QTRY_COMPARE_WITH_TIMEOUT(label(*downloader, "sizeLabel")->text(), QString("size: 2.00 kB / 4.00 kB"), 3000);
    const QString speedText = label(*downloader, "speedLabel")->text();
    // The speed depends on the machine, so just its form is tested: two decimals and a unit from
    // B/s to GB/s.
    QVERIFY2(QRegularExpression("^speed: \\d+\\.\\d\\d [kMG]?B/s$").match(speedText).hasMatch(), qPrintable(speedText));

    // Both ways must lead to the same state, which the lines below test once for the two. close()
    // returns true when the window accepted the close event.
    if (byClosing)
        QVERIFY(downloader->close());
    else
        QVERIFY(QMetaObject::invokeMethod(downloader.get(), "cancelDownload"));
    // No event loop runs before these lines, so cancelling has to free the button and remove the
    // temporary file before it returns.
    QVERIFY(button(*downloader)->isEnabled());
    QCOMPARE(QDir(appDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"OlVe"});
    QCOMPARE(readFile(appDir + "OlVe"), oldProgram);
    // The display stops with the download, and nothing is reported.
    label(*downloader, "sizeLabel")->clear();
    // One second is longer than the 750 ms between refreshes, so a timer still running would fill
    // the emptied label again.
    QTest::qWait(1000);
    QCOMPARE(label(*downloader, "sizeLabel")->text(), QString());
    QVERIFY(!driver.handled());
}

void TestMDownloader::downloadProjectNeedsAVersionCheck()
{
    auto downloader = makeDownloader();
    // No version file has been read yet, so there is no version from which the build's name could
    // be formed.
    downloader->downloadProject(downloader->appName());
    QTest::qWait(200);
    QVERIFY(server->requestedPaths().isEmpty());
    // init() made the directory empty, so a file found here would be one the call had created.
    QVERIFY(QDir(appDir).entryList(QDir::Files).isEmpty());
    QVERIFY(button(*downloader)->isEnabled());
}

// Provides a main() with a QApplication, which the widgets need, and runs the private slots in the
// order of their declaration. The moc file is included because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(TestMDownloader)
#include "tst_mdownloader.moc"
