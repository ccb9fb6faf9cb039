// The name a tournament takes once it has turned into a record.

#include "files/recordfilename.h"

#include <QSet>
#include <QtTest>

// Compares the results of two name functions with expected paths. One gives a path a new suffix
// and is run once per row of a data table. The other looks for a name not yet taken and asks a
// function passed to it whether a name exists, so a fixed set of paths stands in for the disk.
class TestRecordFileName : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "players.csv"
                               << "players.mtr";
        QTest::newRow("directory keeps its name") << "/data/csv/list.csv"
                                                  << "/data/csv/list.mtr";
        QTest::newRow("dotted directory, no suffix") << "/data/v1.2/list"
                                                     << "/data/v1.2/list.mtr";
        QTest::newRow("only the last suffix") << "/tmp/list.2024.xls"
                                              << "/tmp/list.2024.mtr";
        QTest::newRow("no suffix") << "players"
                                   << "players.mtr";
        // A leading dot starts the name and not a suffix, so ".players" is kept whole and gets
        // ".mtr" added.
        QTest::newRow("hidden file") << "/home/u/.players"
                                     << "/home/u/.players.mtr";
        QTest::newRow("already a record") << "/a/b.mtr"
                                          << "/a/b.mtr";
        // A path that ends in a slash has no file name to change and comes back as it is.
        QTest::newRow("directory only") << "/a/b/"
                                        << "/a/b/";
    }
    void replacesTheSuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(withSuffix(path, "mtr"), expected);
    }

    void neverTakesTheNameOfAnotherFile()
    {
        // With "list.mtr" and "list (2).mtr" both taken, the first free number is 3.
        QSet<QString> files{"/d/list.mtr", "/d/list (2).mtr"};
        const auto exists = [&files](const QString& name) { return files.contains(name); };
        QCOMPARE(freeRecordName("/d/list.csv", "mtr", exists), QString("/d/list (3).mtr"));
        QCOMPARE(freeRecordName("/d/other.csv", "mtr", exists), QString("/d/other.mtr"));
        // The current record itself is no other file.
        QCOMPARE(freeRecordName("/d/list.mtr", "mtr", exists), QString("/d/list.mtr"));
    }
};

QTEST_MAIN(TestRecordFileName)
#include "tst_recordfilename.moc"
