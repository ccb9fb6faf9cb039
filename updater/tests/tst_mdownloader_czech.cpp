// The updater window on a Czech system: it loads its own Czech translation
// from the updater program's resources, and Qt's own, so that Qt's and the
// system's error texts come in Czech too.

#include "loopback_http_server.h"
#include "modal_driver.h"
#include "resources/resources_init.h"
#include "updater/file_writing.h"
#include "updater/mdownloader.h"
#include "updater/qt_translation.h"
#include "updater/update_server.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Each test starts its own loopback server, puts that server's address in OLVE_UPDATE_SERVER and
// only then builds an MDownloader, whose Czech texts it compares. The variable belongs to the
// whole process, so each test sets or clears it for itself instead of relying on what the test
// before left there.
class TestMDownloaderCzech : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsAreCzech();
    void failureBoxIsCzech();
    void unsavableFileBoxIsCzech();
    void noServerNoticeIsCzech();
    void qtAndSystemErrorsAreCzech();

private:
    // The object name has to match the one the window gives its button: findChild returns null
    // when nothing matches, and the callers use the result directly.
    QPushButton* button(MDownloader& d) { return d.findChild<QPushButton*>("downloadButton"); }
};

// Qt Test runs this once before the other tests and skips them if it fails, so a wrong system
// locale shows up as one failure and not as many wrong texts.
void TestMDownloaderCzech::initTestCase()
{
    QCOMPARE(QLocale::system().name(), QString("cs_CZ"));
}

void TestMDownloaderCzech::textsAreCzech()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    qputenv("OLVE_UPDATE_SERVER", server.baseUrl().toUtf8());
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    // Served only now because the line begins with the window's own platform tag; for linux64 it
    // would read "linux64-1.1.5-1.1.3".
    server.serve("/projects/olve/version", LoopbackHttpServer::ok((downloader.platform() + "-1.1.5-1.1.3\n").toUtf8()));

    QCOMPARE(downloader.windowTitle(), QString::fromUtf8("Olvenar - Stažení"));
    QCOMPARE(button(downloader)->text(), QString("&Zkontrolovat verzi"));
    // The longer Czech text is not clipped by the button's usual 100 pixels.
    QVERIFY(button(downloader)->maximumWidth() >= button(downloader)->sizeHint().width());
    QVERIFY(downloader.findChild<QLabel*>("infoLabel")->text().startsWith(QString::fromUtf8("Toto je stahovač")));

    // The spy has to exist before the check starts, as it records only signals emitted after it
    // was connected.
    QSignalSpy got(&downloader, &MDownloader::gotVersion);
    downloader.checkVersion();
    QVERIFY(got.wait(10000));
    // The same button changes from checking to downloading once the version is known.
    QCOMPARE(button(downloader)->text(), QString::fromUtf8("&Stáhnout"));

    downloader.setProject(2);
    QCOMPARE(downloader.windowTitle(), QString::fromUtf8("Stahovač MDownloader - Stažení"));
}

void TestMDownloaderCzech::failureBoxIsCzech()
{
    LoopbackHttpServer server; // serves nothing: every request is answered 404
    QVERIFY(server.start());
    qputenv("OLVE_UPDATE_SERVER", server.baseUrl().toUtf8());
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);

    QString title, text;
    ModalDriver driver;
    // Set up before the check, because a modal box runs its own event loop and has to be answered
    // from inside it. The texts are copied out before the click closes the box.
    driver.expect<QMessageBox>(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        15000);
    downloader.checkVersion();
    QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 15000);
    QCOMPARE(title, QString::fromUtf8("Stahování selhalo"));
    // Only the translated prefix is compared; the network error's own text follows it.
    QVERIFY2(text.startsWith(QString::fromUtf8("Selhání: ")), qPrintable(text));
}

void TestMDownloaderCzech::unsavableFileBoxIsCzech()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    qputenv("OLVE_UPDATE_SERVER", server.baseUrl().toUtf8());
    QTemporaryDir temp;
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    server.serve("/projects/olve/version", LoopbackHttpServer::ok((downloader.platform() + "-1.1.5-1.1.3\n").toUtf8()));
    // This folder is never created, so the version check succeeds and only saving the file can
    // fail.
    downloader.setAppDirectory(temp.path() + "/missing");
    QSignalSpy got(&downloader, &MDownloader::gotVersion);
    downloader.checkVersion();
    QVERIFY(got.wait(10000));

    QString text;
    ModalDriver driver;
    driver.answerMessageBox(QMessageBox::Ok, &text);
    button(downloader)->click();
    // Checked without waiting: the box has to open and be answered within click().
    QVERIFY(driver.handled());
    QVERIFY2(text.startsWith(QString::fromUtf8("Nelze uložit soubor ") + temp.path() + "/missing/OlVe_"),
             qPrintable(text));
    // The system's reason too.
    QVERIFY2(text.endsWith(QString::fromUtf8(": Nepodařilo se najít žádný takový soubor nebo adresář.")),
             qPrintable(text));
}

void TestMDownloaderCzech::qtAndSystemErrorsAreCzech()
{
    // Nobody listens: Qt's network error text, in Czech.
    LoopbackHttpServer closed;
    QVERIFY(closed.start());
    qputenv("OLVE_UPDATE_SERVER", closed.baseUrl().toUtf8());
    // The address was read while the server was still up; closing it now leaves a port that
    // refuses connections.
    closed.close();
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    QString text;
    ModalDriver driver;
    driver.answerMessageBox(QMessageBox::Ok, &text);
    downloader.checkVersion();
    QTRY_VERIFY_WITH_TIMEOUT(driver.handled(), 15000);
    // The whole text is compared, so a missing translation in either the updater's prefix or Qt's
    // own reason fails the test.
    QCOMPARE(text, QString::fromUtf8("Selhání: Spojení bylo odmítnuto"));

    // A full disk: the system's reason, in Czech.
    QFile full("/dev/full");
    // Opening /dev/full succeeds, but writing to it fails with "no space left on device".
    QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(Updater::writeAll(full.handle(), "x"), QString::fromUtf8("Na zařízení není žádný volný úložný prostor"));
}

void TestMDownloaderCzech::noServerNoticeIsCzech()
{
    // With a built-in default address, clearing the variable would not leave the updater without a
    // server.
    if (!Updater::defaultUpdateServer().isEmpty())
        QSKIP("built with an update server");
    qunsetenv("OLVE_UPDATE_SERVER");
    MDownloader downloader(nullptr, Qt::WindowFlags(), false);
    downloader.checkVersion();
    // Read straight after checkVersion(), so the notice has to be set before that call returns.
    QCOMPARE(downloader.findChild<QLabel*>("fileLabel")->text(),
             QString::fromUtf8("Není nastaven žádný aktualizační server."));
}

int main(int argc, char* argv[])
{
    // A Czech desktop, set before the application reads the system locale.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    qputenv("LANG", "cs_CZ.UTF-8");
    initMDownloaderResources();
    QApplication app(argc, argv);
    // As the updater program's start-up does on a Czech system.
    Updater::installQtTranslation(QStringLiteral("cs"));
    TestMDownloaderCzech test;
    // The result is the number of failed tests, so the exit code is zero only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mdownloader_czech.moc"
