// Documents on targets that cannot be written: a write-protected file, and a
// file in a write-protected folder. Saving there is refused and changes
// nothing; opening from there works, even with a temporary folder that
// takes no file. The protection holds for root too (the
// immutable attribute), so these tests also run where CI runs as root.

#include "window/olve.h"

#include "olve_test_env.h"
#include "temporary_folder.h"
#include "test_files.h"
#include "write_protection.h"

#include <QApplication>
#include <QDir>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void saveIsRefused_data();
    void saveIsRefused();
    void openWorks_data();
    void openWorks();

private:
    void addTargets();
    // A list of three players saved as `fileName`, the current document.
    void saveList(const QString& fileName);
    QStringList rows() const;
};

void OlVeTester::addTargets()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("protectFolder");
    for (const char* name : {"cup.mtr", "list.csv", "list.xls"}) {
        QTest::newRow(qPrintable(QString("%1, file protected").arg(name))) << QString(name) << false;
        QTest::newRow(qPrintable(QString("%1, folder protected").arg(name))) << QString(name) << true;
    }
}

void OlVeTester::saveList(const QString& fileName)
{
    OlVe& w = *window;
    for (int row = 0; row < 3; ++row) {
        w.addLine();
        const QStringList cells{QString(" %1").arg(row + 1), QString("Novák %1").arg(row), "Jan", "1990", "TJ", "1"};
        for (int column = 0; column < cells.size(); ++column)
            w.attendanceModel->setData(w.attendanceModel->index(row, column), cells[column]);
    }
    QVERIFY(w.saveFile(fileName));
    QCOMPARE(w.curFile, fileName);
}

QStringList OlVeTester::rows() const
{
    QStringList texts;
    for (int row = 0; row < window->attendanceModel->rowCount(); ++row)
        texts << window->attendanceModel->index(row, 1).data().toString();
    return texts;
}

void OlVeTester::saveIsRefused_data()
{
    addTargets();
}

void OlVeTester::saveIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, protectFolder);
    OlVe& w = *window;
    const QString folder = dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + '/' + name;
    saveList(fileName);
    const QByteArray before = readFile(fileName);
    w.attendanceModel->setData(w.attendanceModel->index(0, 1), "Changed");
    QVERIFY(w.isWindowModified());

    {
        const WriteProtection protection(protectFolder ? folder : fileName);
        if (!protection.isApplied())
            QSKIP("this file system cannot write-protect a file or folder for this user");
        QVERIFY(!w.save());
        QCOMPARE(w.statusBar()->currentMessage(), QString("Saving canceled: permission denied"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(w.curFile, fileName);
        QVERIFY(w.isWindowModified());
        QCOMPARE(readFile(fileName), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({name}));
    }

    // Writable again, the same save goes through.
    QVERIFY(w.save());
    QVERIFY(!w.isWindowModified());
    QVERIFY(readFile(fileName) != before);
}

void OlVeTester::openWorks_data()
{
    addTargets();
}

void OlVeTester::openWorks()
{
    QFETCH(QString, name);
    QFETCH(bool, protectFolder);
    const QString folder = dir.filePath(QString("open ") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + '/' + name;
    saveList(fileName);
    const QStringList saved = rows();
    const QByteArray before = readFile(fileName);

    window.stop();
    window.start();
    const WriteProtection protection(protectFolder ? folder : fileName);
    if (!protection.isApplied())
        QSKIP("this file system cannot write-protect a file or folder for this user");
    // The private copies a load may need are kept in memory: a temporary
    // folder that cannot take a file does not matter.
    const QString temporary = dir.filePath(QString("tmp ") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(temporary));
    const WriteProtection temporaryProtection(temporary);
    QVERIFY(temporaryProtection.isApplied());
    const TemporaryFolderVariable variable(temporary);
    QVERIFY(window->loadFile(fileName));
    QCOMPARE(window->statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(window->curFile, fileName);
    QCOMPARE(rows(), saved);
    QCOMPARE(readFile(fileName), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({name}));
}

QTEST_MAIN(OlVeTester)
#include "tst_readonlytargets.moc"
