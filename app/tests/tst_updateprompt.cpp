// The update prompt of the main window against a real HTTP server on
// 127.0.0.1: the version check at start and its announcement, "&Update
// application" with and without an updater program beside the program to
// hand over to, and the modified-data question before the hand-over.

#include "loopback_http_server.h"
#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "updater/mdownloader.h"
#include "updater/platform_tag.h"
#include "updater/update_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A program that leaves a marker beside itself holding its argument count.
const QByteArray markerScript = "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started.marker\"\n";

// Runs the application's event loop with `work` started in it; true when the
// code under test quit the application, false when timeoutMs passed first.
bool quitsApplication(const std::function<void()>& work, int timeoutMs)
{
    QTimer::singleShot(0, work);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(1); });
    guard.start(timeoutMs);
    return QCoreApplication::exec() == 0;
}

// Serves body as the build `name` of the main program's project, with the
// digest file that `sha256sum name` would give beside it.
void publish(LoopbackHttpServer& server, const QString& name, const LoopbackHttpServer::Response& build)
{
    server.serve("/projects/olve/" + name, build);
    const QByteArray digest = QCryptographicHash::hash(markerScript, QCryptographicHash::Sha256).toHex();
    server.serve("/projects/olve/" + name + ".sha256", LoopbackHttpServer::ok(digest + "  " + name.toUtf8() + "\n"));
}

bool installScript(const QString& path)
{
    return writeFile(path, markerScript)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void announcesOnlyADifferentVersion_data();
    void announcesOnlyADifferentVersion();
    void unreachableServerIsReportedAndNothingAnnounced();
    void unansweredCheckIsNoSuccess();
    void noServerConfiguredAsksNobody();
    void noticesAreTranslated_data();
    void noticesAreTranslated();
    void announcementComesOncePerRun();
    void handsOverToTheUpdaterBesideTheProgram_data();
    void handsOverToTheUpdaterBesideTheProgram();
    void fetchesTheUpdaterWhenNoneIsThere();
    void failedFetchOfTheUpdaterKeepsRunning();
    void updaterWithoutPlainVersionIsNotFetched();
    void closingTheFetchCancelsIt();

private:
    // Builds the window as at a start with `version` published for this
    // platform, answers the announcement box when one comes, and returns
    // whether it came.
    bool startWithPublished(const QString& version, const QString& updaterVersion = "1.1.3");
    MDownloader& downloader() { return *window->downloader; }
    void setModified(const QString& currentFile);

    FreshWindow window;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> temp;
    QString workDir; // the current directory; has a blank in its path
    QString appDir;  // where the embedded widget installs
    QString savedCurrentDir;
    QString tag;
    QString announcement;
};

void OlVeTester::initTestCase()
{
    initOlveTestApplication();
    // Windows of one test close after its event loop has ended; a quit they
    // would trigger then must not end the event loops of the next test.
    QApplication::setQuitOnLastWindowClosed(false);
    QProcess uname;
    tag = Updater::platformTagFromUname(Updater::runUnameMachine(&uname));
    savedCurrentDir = QDir::currentPath();
}

void OlVeTester::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->start());
    qputenv("OLVE_UPDATE_SERVER", server->baseUrl().toUtf8());
    qunsetenv("OLVE_NO_UPDATE_CHECK");
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    const QString root = QDir(temp->path()).canonicalPath();
    workDir = root + "/work dir/";
    appDir = root + "/app dir/";
    QVERIFY(QDir().mkpath(workDir));
    QVERIFY(QDir().mkpath(appDir));
    QVERIFY(QDir::setCurrent(workDir));
    announcement.clear();
}

void OlVeTester::cleanup()
{
    window.stop();
    QDir::setCurrent(savedCurrentDir);
    qputenv("OLVE_NO_UPDATE_CHECK", "1");
    server.reset();
    temp.reset();
}

bool OlVeTester::startWithPublished(const QString& version, const QString& updaterVersion)
{
    server->serve("/projects/olve/version",
                  LoopbackHttpServer::ok((tag + "-" + version + "-" + updaterVersion + "\n").toUtf8()));
    ModalDriver driver;
    driver.expect<QMessageBox>(
        [this](QMessageBox* box) {
            announcement = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        10000);
    window.start();
    // The answer arrives through the event loop, after the constructor; any
    // announcement box has been answered by the time the check counts as
    // answered here.
    if (!QTest::qWaitFor([this]() { return downloader().versionCheckAnswered(); }, 10000))
        qWarning("the version check got no answer");
    return driver.handled();
}

void OlVeTester::setModified(const QString& currentFile)
{
    window->setCurrentFile(currentFile);
    window->setWindowModified(true);
}

void OlVeTester::announcesOnlyADifferentVersion_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("announced");

    QTest::newRow("same version") << QString(OLVE_VERSION) << false;
    QTest::newRow("older version") << "1.1.4" << true;
    QTest::newRow("newer version") << "1.1.6" << true;
    // Not a plain version: as if the server named none for this platform.
    QTest::newRow("same with a blank") << QString(OLVE_VERSION " ") << false;
    QTest::newRow("a path") << "x/OlVe" << false;
}

void OlVeTester::announcesOnlyADifferentVersion()
{
    QFETCH(QString, published);
    QFETCH(bool, announced);

    QCOMPARE(startWithPublished(published), announced);
    QVERIFY(server->requestedPaths().contains("/projects/olve/version"));
    if (announced) {
        QCOMPARE(announcement, QString("New version is available!\n Update is recommended."));
        return;
    }
    ModalDriver driver;
    QString text;
    driver.answerMessageBox(QMessageBox::Ok, &text);
    window->updateAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(text, QString("Application is up to date."));
    QVERIFY(!downloader().isVisible());
}

void OlVeTester::unreachableServerIsReportedAndNothingAnnounced()
{
    server->close(); // nobody listens on its port any more
    QString title, text;
    ModalDriver driver;
    driver.expect<QMessageBox>(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        10000);
    window.start();
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 10000);
    QCOMPARE(title, QString("Download failed"));
    QVERIFY2(text.startsWith("Failed: "), qPrintable(text));

    // Nothing was announced, the window works, and a failure is no "up to date".
    QString notice;
    driver.answerMessageBox(QMessageBox::Ok, &notice);
    window->updateAct->trigger();
    QCOMPARE(notice, QString("The update server could not be reached."));
    window->addLine();
    QCOMPARE(window->attendanceModel->rowCount(), 1);
}

void OlVeTester::unansweredCheckIsNoSuccess()
{
    // The server takes the request and sends nothing back (yet): the check
    // still runs, and the notice says so.
    server->serve("/projects/olve/version", LoopbackHttpServer::ok("linux64-1.1.5-1.1.3\n").hangAfter(0));
    window.start();
    QTRY_VERIFY_WITH_TIMEOUT(server->requestedPaths().contains("/projects/olve/version"), 10000);

    ModalDriver driver;
    QString notice;
    driver.answerMessageBox(QMessageBox::Ok, &notice);
    window->updateAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(notice, QString("Checking for updates…"));
    QVERIFY(!downloader().isVisible());
}

void OlVeTester::noServerConfiguredAsksNobody()
{
    if (!Updater::defaultUpdateServer().isEmpty())
        QSKIP("built with an update server");
    qunsetenv("OLVE_UPDATE_SERVER");

    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 1000);
    window.start();
    window->show();
    QTest::qWait(1200);
    QVERIFY(!driver.handled()); // no box at start
    QVERIFY(server->requestedPaths().isEmpty());

    QString notice;
    driver.answerMessageBox(QMessageBox::Ok, &notice);
    window->updateAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(notice, QString("No update server is configured."));
    QVERIFY(!downloader().isVisible());
}

void OlVeTester::announcementComesOncePerRun()
{
    QVERIFY(startWithPublished("1.1.6"));
    // A second answer, even of yet another version, is not announced again.
    server->serve("/projects/olve/version", LoopbackHttpServer::ok((tag + "-1.1.7-1.1.3\n").toUtf8()));
    ModalDriver driver;
    driver.expect<QMessageBox>([](QMessageBox* box) { box->accept(); }, 2000);
    QSignalSpy got(&downloader(), &MDownloader::gotVersion);
    downloader().checkVersion();
    QVERIFY(got.wait(10000));
    QCOMPARE(got.first().first().toString(), QString("1.1.7"));
    QTest::qWait(300);
    QVERIFY(!driver.handled());
}

void OlVeTester::noticesAreTranslated_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");

    QTest::newRow("no server, Czech") << ":/olve_cs.qm"
                                      << "No update server is configured."
                                      << QString::fromUtf8("Není nastaven žádný aktualizační server.");
    QTest::newRow("unreachable, Czech") << ":/olve_cs.qm"
                                        << "The update server could not be reached."
                                        << QString::fromUtf8("Aktualizační server se nepodařilo zastihnout.");
    QTest::newRow("no server, English") << ":/olve_en.qm"
                                        << "No update server is configured."
                                        << "No update server is configured.";
    QTest::newRow("unreachable, English") << ":/olve_en.qm"
                                          << "The update server could not be reached."
                                          << "The update server could not be reached.";
    QTest::newRow("checking, Czech") << ":/olve_cs.qm"
                                     << "Checking for updates…" << QString::fromUtf8("Hledají se aktualizace…");
    QTest::newRow("checking, English") << ":/olve_en.qm"
                                       << "Checking for updates…"
                                       << "Checking for updates…";
}

void OlVeTester::noticesAreTranslated()
{
    QFETCH(QString, resource);
    QFETCH(QString, source);
    QFETCH(QString, translation);

    QTranslator translator;
    QVERIFY(translator.load(resource));
    QCOMPARE(translator.translate("OlVe", source.toUtf8().constData()), translation);
}

void OlVeTester::handsOverToTheUpdaterBesideTheProgram_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("handsOver");

    QTest::newRow("nothing modified") << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("modified, saved") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("modified, not saved") << true << int(QMessageBox::No) << true;
    QTest::newRow("modified, cancelled") << true << int(QMessageBox::Cancel) << false;
}

void OlVeTester::handsOverToTheUpdaterBesideTheProgram()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, handsOver);

    QVERIFY(startWithPublished("1.1.6"));
    // The updater beside the program is started, not one in the current folder.
    downloader().setAppDirectory(appDir);
    QVERIFY(installScript(appDir + "MDownloader"));
    QVERIFY(installScript(workDir + "MDownloader"));
    const QString document = workDir + "list.csv";
    if (modified) {
        setModified(document);
        window->addLine();
        window->attendanceModel->setData(window->attendanceModel->index(0, 1), "Novák");
    }
    QFile::remove(olveSettingsPath());

    ModalDriver driver;
    QString question;
    driver.answerMessageBox(QMessageBox::StandardButton(answer), &question);
    const bool quit = quitsApplication([this]() { window->updateAct->trigger(); }, handsOver ? 10000 : 1500);

    QCOMPARE(driver.handled(), modified);
    if (modified)
        QCOMPARE(question, QString("The data has been modified.\nDo you want to save changes?"));
    QCOMPARE(quit, handsOver);
    QCOMPARE(QFile::exists(olveSettingsPath()), handsOver);
    QCOMPARE(QFile::exists(document), answer == QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        QVERIFY(readFile(document).contains("Novák"));
    if (handsOver) {
        // Started by its path (with a blank in it) and no arguments.
        QTRY_COMPARE_WITH_TIMEOUT(readFile(appDir + "started.marker"), QByteArray("0\n"), 10000);
        QVERIFY(!QFile::exists(workDir + "started.marker"));
    } else {
        QTest::qWait(300);
        QVERIFY(!QFile::exists(appDir + "started.marker"));
        QVERIFY(!QFile::exists(workDir + "started.marker"));
        QVERIFY(window->isWindowModified());
        QVERIFY(!downloader().isVisible());
    }
}

void OlVeTester::fetchesTheUpdaterWhenNoneIsThere()
{
    QVERIFY(startWithPublished("1.1.6"));
    const QString build = "MDownloader_" + tag + "_1.1.3";
    publish(*server, build, LoopbackHttpServer::ok(markerScript));
    downloader().setAppDirectory(appDir);

    bool shownModal = false;
    const bool quit = quitsApplication(
        [&]() {
            window->updateAct->trigger();
            shownModal = downloader().isVisible() && downloader().isModal();
        },
        10000);

    QVERIFY(quit);
    QVERIFY(shownModal);
    QCOMPARE(server->requestedPaths().last(), "/projects/olve/" + build);
    QCOMPARE(readFile(appDir + "MDownloader"), markerScript);
    QVERIFY(QFileInfo(appDir + "MDownloader").isExecutable());
    // The started updater may already have left its marker; only leftovers
    // of the download count.
    QStringList files = QDir(appDir).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("started.marker");
    QCOMPARE(files, QStringList{"MDownloader"});
    QVERIFY(QFile::exists(olveSettingsPath()));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(appDir + "started.marker"), QByteArray("0\n"), 10000);
}

void OlVeTester::failedFetchOfTheUpdaterKeepsRunning()
{
    QVERIFY(startWithPublished("1.1.6"));
    const QString build = "MDownloader_" + tag + "_1.1.3";
    publish(*server, build, LoopbackHttpServer::ok(markerScript).cutAfter(10));
    downloader().setAppDirectory(appDir);

    QString title;
    ModalDriver driver;
    driver.expect<QMessageBox>(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        },
        10000);
    const bool quit = quitsApplication([this]() { window->updateAct->trigger(); }, 3000);

    QVERIFY(!quit);
    QVERIFY(driver.handled());
    QCOMPARE(title, QString("Download failed"));
    QVERIFY(QDir(appDir).entryList(QDir::Files).isEmpty());
    // The widget stays for another try; once it is closed, the window works.
    QVERIFY(downloader().isVisible());
    downloader().close();
    window->addLine();
    QCOMPARE(window->attendanceModel->rowCount(), 1);
}

void OlVeTester::updaterWithoutPlainVersionIsNotFetched()
{
    QVERIFY(startWithPublished("1.1.6", "x/OlVe"));
    downloader().setAppDirectory(appDir);
    QVERIFY(writeFile(appDir + "OlVe", "the installed program\n"));

    const bool quit = quitsApplication([this]() { window->updateAct->trigger(); }, 1000);

    QVERIFY(!quit);
    // The widget shows why nothing comes, and nothing was asked or touched.
    QVERIFY(downloader().isVisible());
    QCOMPARE(downloader().findChild<QLabel*>("fileLabel")->text(), "The version file names no build for " + tag + ".");
    QCOMPARE(server->requestedPaths(), QStringList{"/projects/olve/version"});
    QCOMPARE(QDir(appDir).entryList(QDir::Files | QDir::Hidden), QStringList{"OlVe"});
    QCOMPARE(readFile(appDir + "OlVe"), QByteArray("the installed program\n"));
    downloader().close();
}

void OlVeTester::closingTheFetchCancelsIt()
{
    QVERIFY(startWithPublished("1.1.6"));
    const QString build = "MDownloader_" + tag + "_1.1.3";
    publish(*server, build, LoopbackHttpServer::ok(QByteArray(4096, '#')).hangAfter(100).delayBody(100));
    downloader().setAppDirectory(appDir);

    const bool quit = quitsApplication(
        [this]() {
            window->updateAct->trigger();
            // Closed by the user once the download has begun.
            auto* poll = new QTimer(&downloader());
            connect(poll, &QTimer::timeout, this, [this, poll]() {
                // The digest has come and the build is arriving in its temporary file.
                if (!QDir(appDir).entryList({"MDownloader_" + tag + "_1.1.3.*"}, QDir::Files | QDir::Hidden).isEmpty()
                    && server->requestedPaths().last().endsWith("_1.1.3")) {
                    poll->stop();
                    downloader().close();
                }
            });
            poll->start(20);
        },
        3000);

    QVERIFY(!quit);
    QVERIFY(!downloader().isVisible());
    QVERIFY(QDir(appDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_MAIN(OlVeTester)
#include "tst_updateprompt.moc"
