// Saving under a file-size limit (prlimit --fsize, a quota that signals): the
// program ignores SIGXFSZ itself, so every save that hits the limit fails
// like one on a full disk instead of ending the program. These tests do not
// touch the signal beyond restoring its default before each window is built:
// what they see is the program's own handling.

#include "window/olve.h"

#include "file_size_limit.h"
#include "olve_test_env.h"
#include "test_files.h"

#include <QApplication>
#include <QDir>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

bool fileSizeSignalIgnored()
{
    struct sigaction action {
    };
    sigaction(SIGXFSZ, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

} // namespace

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init()
    {
        // As in a freshly started process.
        std::signal(SIGXFSZ, SIG_DFL);
        window.start();
    }
    void cleanup() { window.stop(); }

    void windowIgnoresTheSignal();
    void saveOverTheLimitIsCanceled_data();
    void saveOverTheLimitIsCanceled();
    void settingsOverTheLimitKeepTheOldFile();
};

void OlVeTester::windowIgnoresTheSignal()
{
    QVERIFY(fileSizeSignalIgnored());
    window.stop();
    std::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(!fileSizeSignalIgnored());
    window.start();
    QVERIFY(fileSizeSignalIgnored());
}

void OlVeTester::saveOverTheLimitIsCanceled_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("record") << "cup.mtr";
    QTest::newRow("text") << "list.csv";
    QTest::newRow("workbook") << "list.xls";
}

void OlVeTester::saveOverTheLimitIsCanceled()
{
    QFETCH(QString, name);
    OlVe& w = *window;
    const QString folder = path(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + '/' + name;

    w.addLine();
    QVERIFY(w.saveFile(fileName));
    const QByteArray previous = readFile(fileName);
    for (int row = 0; row < 300; ++row) {
        w.addLine();
        w.attendanceModel->setData(w.attendanceModel->index(row + 1, 1), QString("Dvořák %1").arg(row));
        w.attendanceModel->setData(w.attendanceModel->index(row + 1, 4), "TJ Sokol Kroměříž");
    }
    QVERIFY(w.isWindowModified());

    bool saved = true;
    {
        const FileSizeLimit limit(rlim_t(previous.size() + 512));
        saved = w.saveFile(fileName);
    }
    QVERIFY(!saved);
    QCOMPARE(w.statusBar()->currentMessage(), QString("Saving canceled: the file is too large"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.attendanceModel->rowCount(), 301);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(readFile(fileName), previous);
    // No temporary file, empty or not, is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({name}));

    // Without the limit the same save goes through.
    QVERIFY(w.saveFile(fileName));
    QVERIFY(readFile(fileName).size() > previous.size() + 512);
}

void OlVeTester::settingsOverTheLimitKeepTheOldFile()
{
    OlVe& w = *window;
    w.writeSettings();
    const QByteArray previous = readFile(olveSettingsPath());
    QVERIFY(previous.contains("FileEncoding"));
    for (int i = 0; i < 40; ++i) {
        const QString recent = path(QString("recent %1 with a rather long name.csv").arg(i));
        QVERIFY(writeFile(recent, "1;x\n"));
        w.setCurrentFile(recent);
    }
    {
        const FileSizeLimit limit(rlim_t(previous.size() + 16));
        w.writeSettings();
    }
    QCOMPARE(readFile(olveSettingsPath()), previous);
}

QTEST_MAIN(OlVeTester)
#include "tst_filesizelimit.moc"
