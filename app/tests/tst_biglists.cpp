// Big attendance lists: a list of some thousand rows loaded from ';'-text,
// a workbook and a record file arrives whole, with its league statistics,
// its check states and a league filter, view and counters that still follow
// every later edit and sort.

#include "window/olve.h"

#include "olve_test_env.h"
#include "widgets/leaguefilter.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void bigListLoadsWhole_data();
    void bigListLoadsWhole();

private:
    static constexpr int rows = 3000;

    // League texts in turn: numbers with and without blanks, one without a
    // label, a text and an empty cell (both league 0).
    static QString leagueText(int row)
    {
        static const QStringList texts{"1", "2", "10", " 3", "x", "5", "4", ""};
        return texts[row % texts.size()];
    }
    // Every third player is present in the record file.
    static bool present(int row) { return row % 3 == 0; }

    QString writeTextList() const;
    // Checks the present players as a user would, with the counters quiet
    // until the last one.
    void checkPresentPlayers();
};

QString OlVeTester::writeTextList() const
{
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (int row = 0; row < rows; ++row)
        out << row + 1 << ";Last" << row << ";First" << row << ";" << 1950 + row % 60 << ";Club" << row % 7 << ";"
            << leagueText(row) << "\n";
    return path;
}

void OlVeTester::checkPresentPlayers()
{
    OlVe& w = *window;
    loadingData = true;
    for (int row = 0; row < rows; ++row) {
        if (present(row))
            w.attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
    }
    loadingData = false;
    w.updateCounts();
    w.updateLeagueCounts();
}

void OlVeTester::bigListLoadsWhole_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("keepsChecks");
    QTest::newRow("text") << "csv" << false;
    QTest::newRow("workbook") << "xls" << false;
    QTest::newRow("record") << "mtr" << true;
}

void OlVeTester::bigListLoadsWhole()
{
    QFETCH(QString, suffix);
    QFETCH(bool, keepsChecks);
    OlVe& w = *window;

    // The list reaches its file through the window: loaded from text, every
    // third player checked, saved under the suffix and loaded back.
    const QString text = writeTextList();
    QVERIFY(w.loadFile(text));
    QCOMPARE(w.attendanceModel->rowCount(), rows);
    checkPresentPlayers();
    const QString file = dir.filePath(QStringLiteral("big.") + suffix);
    if (suffix != QLatin1String("csv"))
        QVERIFY(w.saveFile(file));
    w.newFile();
    QCOMPARE(w.attendanceModel->rowCount(), 0);
    QVERIFY(w.loadFile(file));

    // Every row, in order, with its texts and check box.
    QCOMPARE(w.attendanceModel->rowCount(), rows);
    QMap<int, int> expectedCounts;
    QMap<int, QStringList> expectedMembers;
    for (int row = 0; row < rows; ++row) {
        const QString position = QString::number(row + 1);
        QCOMPARE(w.attendanceModel->item(row, 0)->text(), position.size() == 1 ? " " + position : position);
        QCOMPARE(w.attendanceModel->item(row, 1)->text(), QStringLiteral("Last%1").arg(row));
        // (A workbook keeps no empty cell: an empty League comes back as none.)
        QCOMPARE(w.attendanceModel->index(row, 5).data().toString(), leagueText(row));
        QVERIFY(w.attendanceModel->item(row, 0)->isCheckable());
        const bool checked = keepsChecks && present(row);
        QCOMPARE(w.attendanceModel->item(row, 0)->checkState(), checked ? Qt::Checked : Qt::Unchecked);
        const int league = leagueOf(leagueText(row));
        expectedCounts[league] += checked;
        if (checked)
            expectedMembers[league] << QStringLiteral("Last%1 First%1").arg(row);
        else
            expectedMembers[league];
    }

    // The statistics of the whole list, and a filter that agrees with them.
    QCOMPARE(w.leagues, QList<int>({0, 1, 2, 3, 4, 5, 10}));
    QCOMPARE(w.leaguesNumbers, expectedCounts);
    QCOMPARE(w.teamsMembers, expectedMembers);
    const int presentCount = keepsChecks ? rows / 3 : 0;
    QCOMPARE(w.infoPanel->countValue->text(), QString::number(rows));
    QCOMPARE(w.infoPanel->presentValue->text(), QString::number(presentCount));
    QCOMPARE(w.finalOrderModel->rowCount(), presentCount);
    for (int league = 1; league <= 4; ++league)
        QCOMPARE(w.infoPanel->leagueCounts[league - 1]->text(), QString::number(expectedCounts.value(league)));
    for (const int league : w.leagues) {
        w.setLeagueFilter(league);
        int filtered = 0;
        for (int row = 0; row < w.attendanceProxy->rowCount(); ++row) {
            const QModelIndex source = w.attendanceProxy->mapToSource(w.attendanceProxy->index(row, 0));
            QCOMPARE(leagueOf(w.attendanceModel->index(source.row(), 5).data().toString()), league);
            filtered += w.attendanceModel->item(source.row(), 0)->checkState() == Qt::Checked;
        }
        QCOMPARE(filtered, expectedCounts.value(league));
    }
    QVERIFY(!w.isWindowModified());

    // The view shows the list with rows of 22 pixels and a working selection.
    QCOMPARE(w.attendanceView->model(), w.attendanceModel);
    QCOMPARE(w.attendanceView->selectionModel()->model(), w.attendanceModel);
    for (const int row : {0, rows / 2, rows - 1})
        QCOMPARE(w.attendanceView->rowHeight(row), 22);
    w.attendanceView->selectRow(rows - 1);
    QCOMPARE(w.attendanceView->selectionModel()->selectedRows(0).value(0).row(), rows - 1);

    // Edits after the load are edits again: an unchecked player checked in
    // league 10 and a League changed are counted at once, and the filter
    // follows the changed League.
    w.attendanceModel->item(2, 0)->setCheckState(Qt::Checked);
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.infoPanel->presentValue->text(), QString::number(presentCount + 1));
    QCOMPARE(w.leaguesNumbers.value(10), expectedCounts.value(10) + 1);
    w.attendanceModel->setData(w.attendanceModel->index(2, 5), QStringLiteral("4"));
    QCOMPARE(w.leaguesNumbers.value(4), expectedCounts.value(4) + 1);
    QCOMPARE(w.infoPanel->leagueCounts[3]->text(), QString::number(expectedCounts.value(4) + 1));
    w.setLeagueFilter(4);
    bool rowTwoFiltered = false;
    for (int row = 0; row < w.attendanceProxy->rowCount(); ++row)
        rowTwoFiltered |= w.attendanceProxy->mapToSource(w.attendanceProxy->index(row, 0)).row() == 2;
    QVERIFY(rowTwoFiltered);

    // Sorting reorders what the view shows (texts compare: Last999 is last).
    w.sortColumn(1, Qt::DescendingOrder);
    QCOMPARE(w.attendanceView->model()->index(0, 1).data().toString(), QStringLiteral("Last999"));
    QCOMPARE(w.attendanceView->model()->index(rows - 1, 1).data().toString(), QStringLiteral("Last0"));
}

QTEST_MAIN(OlVeTester)
#include "tst_biglists.moc"
