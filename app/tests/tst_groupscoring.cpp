// Group result tables, match sheets and group scoring.

#include "tournament/groupscoring.h"
#include "tournament/matchsheet.h"
#include "widgets/grouptable.h"
#include "worked_example.h"

#include <QStandardItemModel>
#include <QtTest>

// Lets addColumn() and QFETCH carry the standings in a QVariant. The macro has to stand outside
// any namespace and before the first use of the type.
Q_DECLARE_METATYPE(QVector<RowStanding>)

namespace {

const QStringList resultHeaders{"Balls", "Sets", "Points", "Order"};

// A cell without a value gives an empty string, and so does a position outside the table. A check
// for emptiness therefore proves nothing about a wrong index.
QString cell(const QStandardItemModel& table, int row, int column)
{
    return table.index(row, column).data().toString();
}

// The result columns follow one match column per player, so their position depends on the group
// size: with three players Balls is column 3, with two it is column 2.
QString result(const QStandardItemModel& table, int row, ResultColumn which)
{
    return cell(table, row, resultColumn(groupPlayers(table), which));
}

// A group table with its sheets, and the editor's part of entering a match:
// the sheet's points, its recount, the score written into the cell and its
// mirror, each followed by the table's reaction.
struct Group {
    // The sheets are built from the finished table. Members are initialized in the order of their
    // declaration, so table must stay declared above sheets.
    explicit Group(const QStringList& members)
        : table(createGroupTable(members, resultHeaders, nullptr)), sheets(createGroupSheets(members, table))
    { }
    ~Group()
    {
        // Taken down in the reverse order of creation, sheets before the table they were made
        // with.
        deleteGroupSheets(&sheets);
        delete table;
    }

    // Each pair holds the balls of the row's player first, then those of the column's player. Row
    // and column must differ, as nobody has a sheet against themselves.
    void enter(int row, int column, const QVector<QPair<int, int>>& sets)
    {
        QStandardItemModel* sheet = sheets[row][column];
        // The last column holds the sets won, so a new sheet of six columns has room for five
        // sets. Longer matches get further columns first.
        while (sheet->columnCount() - 1 < sets.size())
            addSheetSetColumn(sheet);
        // Columns past the given sets keep their contents. A correction must therefore bring at
        // least as many sets as the match had before, or old ones would still count.
        for (int i = 0; i < sets.size(); ++i) {
            sheet->setData(sheet->index(0, i), QString::number(sets[i].first));
            sheet->setData(sheet->index(1, i), QString::number(sets[i].second));
        }
        recountSheet(sheet);
        const SetCounts counts = countSetsWon(*sheet);
        // The sets 11:9, 9:11, 11:5 give 2:1 in this cell and 1:2 in its mirror. Only one sheet
        // was filled above; the opponent's copy has to come from these two steps.
        score(row, column, QString("%1:%2").arg(counts.first).arg(counts.second));
        score(column, row, QString("%1:%2").arg(counts.second).arg(counts.first));
    }

    void score(int row, int column, const QString& text)
    {
        // The text goes in first, because recordGroupMatch() is told only the position and not the
        // score.
        table->setData(table->index(row, column), text);
        recordGroupMatch(table, sheets, row, column);
    }

    QStandardItemModel* table;
    GroupSheets sheets;
};

} // namespace

// Starts with the parsing, ratio and ranking functions on plain values, goes on to whole groups
// played through their sheets, and ends with single sheets.
class TestGroupScoring : public QObject
{
    Q_OBJECT

private slots:
    // The colon alone decides whether a text is a score. A side that is missing or not a number
    // counts as 0, so "2:" reads as 2 to 0, and a text that is no score leaves both at 0.
    void parsesScores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isScore");
        QTest::addColumn<unsigned>("won");
        QTest::addColumn<unsigned>("lost");
        QTest::newRow("2:1") << "2:1" << true << 2u << 1u;
        QTest::newRow("0:3") << "0:3" << true << 0u << 3u;
        QTest::newRow("half") << "2:" << true << 2u << 0u;
        QTest::newRow("colon") << ":" << true << 0u << 0u;
        QTest::newRow("letters") << "x:y" << true << 0u << 0u;
        QTest::newRow("empty") << "" << false << 0u << 0u;
        QTest::newRow("no colon") << "21" << false << 0u << 0u;
    }

    void parsesScores()
    {
        QFETCH(QString, text);
        QFETCH(bool, isScore);
        QFETCH(unsigned, won);
        QFETCH(unsigned, lost);
        MatchScore score;
        QCOMPARE(parseMatchScore(text, &score), isScore);
        QCOMPARE(score.won, won);
        QCOMPARE(score.lost, lost);
    }

    // Two decimals, rounded: 53/32 is 1.65625 and becomes 1.66. With nothing lost there is no
    // division and the number won stands as the ratio, so 44 to 0 gives 44.00. Large values get no
    // thousands separator.
    void ratios_data()
    {
        QTest::addColumn<unsigned>("won");
        QTest::addColumn<unsigned>("lost");
        QTest::addColumn<QString>("text");
        QTest::newRow("53/32") << 53u << 32u << "1.66";
        QTest::newRow("55/58") << 55u << 58u << "0.95";
        QTest::newRow("1/4") << 1u << 4u << "0.25";
        QTest::newRow("nothing lost") << 44u << 0u << "44.00";
        QTest::newRow("nothing at all") << 0u << 0u << "0.00";
        QTest::newRow("no grouping") << 1234567u << 1u << "1234567.00";
    }

    void ratios()
    {
        QFETCH(unsigned, won);
        QFETCH(unsigned, lost);
        QFETCH(QString, text);
        QCOMPARE(ratioText(scoreRatio(won, lost)), text);
    }

    // Standings are given as balls, sets, points, and compared in the opposite order. The result
    // holds the place of each row, not a list of rows: in "points first" the row with 9, 9, 0 has
    // the best ratios but no points, so its place is 3.
    void ranking_data()
    {
        QTest::addColumn<QVector<RowStanding>>("rows");
        QTest::addColumn<QVector<int>>("order");
        QTest::newRow("points first") << QVector<RowStanding>{{9, 9, 0}, {1, 1, 2}, {5, 5, 1}} << QVector<int>{3, 1, 2};
        QTest::newRow("then sets") << QVector<RowStanding>{{9, 1.0, 1}, {1, 2.5, 1}, {1, 0.5, 1}}
                                   << QVector<int>{2, 1, 3};
        QTest::newRow("then balls") << QVector<RowStanding>{{1.2, 1, 1}, {1.5, 1, 1}, {0.9, 1, 1}}
                                    << QVector<int>{2, 1, 3};
        // A full tie still gives distinct places, the earlier row first.
        QTest::newRow("all equal keep table order")
            << QVector<RowStanding>{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}} << QVector<int>{1, 2, 3};
        QTest::newRow("one") << QVector<RowStanding>{{0, 0, 0}} << QVector<int>{1};
        QTest::newRow("none") << QVector<RowStanding>{} << QVector<int>{};
    }

    void ranking()
    {
        QFETCH(QVector<RowStanding>, rows);
        QFETCH(QVector<int>, order);
        QCOMPARE(rankStandings(rows), order);
    }

    void tableLayout()
    {
        Group group({"Novak Jan", "Svoboda Petr", "Dvorak Karel"});
        const QStandardItemModel& t = *group.table;
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.columnCount(), 7);
        const QStringList columns{"a", "b", "c", "Balls", "Sets", "Points", "Order"};
        for (int c = 0; c < columns.size(); ++c)
            QCOMPARE(t.headerData(c, Qt::Horizontal).toString(), columns[c]);
        QCOMPARE(t.headerData(0, Qt::Vertical).toString(), QString("a Novak Jan"));
        QCOMPARE(t.headerData(2, Qt::Vertical).toString(), QString("c Dvorak Karel"));
        // The diagonal, where a player would meet themselves, is dark and has no flags, so it can
        // be neither selected nor edited. The other cells, result columns included, are editable
        // and start empty.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 7; ++c) {
                QCOMPARE(t.index(r, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
                if (r == c) {
                    QCOMPARE(t.flags(t.index(r, c)), Qt::NoItemFlags);
                    QCOMPARE(t.index(r, c).data(Qt::BackgroundRole).value<QBrush>(),
                             QBrush(Qt::darkGray, Qt::SolidPattern));
                } else {
                    QVERIFY(t.flags(t.index(r, c)) & Qt::ItemIsEditable);
                }
                QVERIFY(cell(t, r, c).isEmpty());
            }
        }

        // One entry per player, each keyed by the opponent's row. The player's own row is missing,
        // which leaves two sheets each in a group of three.
        QCOMPARE(group.sheets.size(), 3);
        for (int r = 0; r < 3; ++r) {
            QVERIFY(!group.sheets[r].contains(r));
            QCOMPARE(group.sheets[r].size(), 2);
        }
        const QStandardItemModel* sheet = group.sheets[0][2];
        QCOMPARE(sheet->rowCount(), 2);
        QCOMPARE(sheet->columnCount(), 6);
        QCOMPARE(sheet->headerData(0, Qt::Vertical).toString(), QString("a Novak Jan"));
        QCOMPARE(sheet->headerData(1, Qt::Vertical).toString(), QString("c Dvorak Karel"));
    }

    // The worked example: three players, every match through its sheet.
    void workedExample()
    {
        Group group({"A", "B", "C"});
        group.enter(0, 1, {{11, 9}, {9, 11}, {11, 5}});
        group.enter(0, 2, {{11, 3}, {11, 4}});
        // The first player has played both matches, but the second and third have not met. No
        // place is shown before the whole group is complete.
        QVERIFY(result(*group.table, 0, OrderColumn).isEmpty());
        group.enter(1, 2, {{11, 7}, {8, 11}, {11, 9}});

        compareWithWorkedExample(*group.table);
        // A failed comparison inside the helper returns only from the helper, so the test has to
        // stop itself here.
        if (QTest::currentTestFailed())
            return;

        // The opponent's sheet is the same match from the other side.
        const QStandardItemModel* mirror = group.sheets[1][0];
        // Rows are swapped and columns kept: the first set, 11:9 for the first player, reads 9
        // over 11 here. The sets won turn from 2:1 into 1:2.
        QCOMPARE(mirror->columnCount(), 6);
        const QStringList row0{"9", "11", "5"}, row1{"11", "9", "11"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(mirror->index(0, i).data().toString(), row0[i]);
            QCOMPARE(mirror->index(1, i).data().toString(), row1[i]);
        }
        QCOMPARE(mirror->index(0, 5).data().toInt(), 1);
        QCOMPARE(mirror->index(1, 5).data().toInt(), 2);
    }

    // One set each gives neither side a point, and the set ratio is 1/1 for both. The cells are
    // filled all the same, so the group counts as complete.
    void drawCountsForNobody()
    {
        Group group({"A", "B"});
        group.enter(0, 1, {{11, 9}, {9, 11}});
        QCOMPARE(cell(*group.table, 0, 1), QString("1:1"));
        QCOMPARE(result(*group.table, 0, PointsColumn), QString("0"));
        QCOMPARE(result(*group.table, 1, PointsColumn), QString("0"));
        QCOMPARE(result(*group.table, 0, SetsColumn), QString("1.00"));
        // Complete, so ranked: equal in everything, table order.
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("1"));
        QCOMPARE(result(*group.table, 1, OrderColumn), QString("2"));
    }

    void noBallLostGivesBallCount()
    {
        Group group({"A", "B"});
        // Balls are 44:0 and sets 4:0, so the winner's ratios are the plain counts 44.00 and 4.00.
        // The loser has 0/44, a real division that gives 0.00.
        group.enter(0, 1, {{11, 0}, {11, 0}, {11, 0}, {11, 0}});
        QCOMPARE(result(*group.table, 0, BallsColumn), QString("44.00"));
        QCOMPARE(result(*group.table, 0, SetsColumn), QString("4.00"));
        QCOMPARE(result(*group.table, 1, BallsColumn), QString("0.00"));
    }

    // Each beats one other 2:1: Points and Sets tie, Balls decides.
    void circleDecidedByBalls()
    {
        Group group({"A", "B", "C"});
        group.enter(0, 1, {{11, 5}, {5, 11}, {11, 9}}); // a beats b
        group.enter(1, 2, {{11, 3}, {3, 11}, {11, 3}}); // b beats c
        // Entered from the later player's side, so a row above the column number must work as
        // well. Each player ends with sets 3:3.
        group.enter(2, 0, {{11, 9}, {9, 11}, {11, 9}}); // c beats a
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(result(*group.table, r, PointsColumn), QString("1"));
            QCOMPARE(result(*group.table, r, SetsColumn), QString("1.00"));
        }
        // a 56:56, b 50:44, c 48:54
        QCOMPARE(result(*group.table, 0, BallsColumn), QString("1.00"));
        // 50/44 is 1.136, the best of the three, so the second row takes first place.
        QCOMPARE(result(*group.table, 1, BallsColumn), QString("1.14"));
        QCOMPARE(result(*group.table, 2, BallsColumn), QString("0.89"));
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("2"));
        QCOMPARE(result(*group.table, 1, OrderColumn), QString("1"));
        QCOMPARE(result(*group.table, 2, OrderColumn), QString("3"));
    }

    void correctionReranks()
    {
        Group group({"A", "B"});
        group.enter(0, 1, {{11, 5}, {11, 5}});
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("1"));
        // The new result must replace the old one. If both counted, each player would have one
        // point, sets 2:2 and balls 32:32, and table order would wrongly leave the first row in
        // front.
        group.enter(0, 1, {{5, 11}, {5, 11}});
        QCOMPARE(cell(*group.table, 1, 0), QString("2:0"));
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("2"));
        QCOMPARE(result(*group.table, 1, OrderColumn), QString("1"));
    }

    // Rows are ranked by row, not found by key: namesakes get their own Order.
    void namesakesBothRanked()
    {
        Group group({"Novak Jan", "Novak Jan", "Svoboda Petr"});
        // The second row wins both its matches and the third beats the first, so the points are 0,
        // 2, 1. A lookup by name could not tell the first two rows apart.
        group.enter(0, 1, {{5, 11}, {5, 11}});
        group.enter(0, 2, {{5, 11}, {5, 11}});
        group.enter(1, 2, {{11, 5}, {11, 5}});
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("3"));
        QCOMPARE(result(*group.table, 1, OrderColumn), QString("1"));
        QCOMPARE(result(*group.table, 2, OrderColumn), QString("2"));
    }

    void completeness()
    {
        Group group({"A", "B", "C"});
        QVERIFY(!isGroupComplete(*group.table));
        QVERIFY(!isGroupRanked(*group.table));
        group.enter(0, 1, {{11, 5}, {11, 5}});
        group.enter(0, 2, {{11, 5}, {11, 5}});
        // The first row is full here, but the match between the other two is still open. Entering
        // it from the third player's side fills both cells and completes the group.
        QVERIFY(!isGroupComplete(*group.table));
        group.enter(2, 1, {{11, 5}, {11, 5}});
        QVERIFY(isGroupComplete(*group.table));
        QVERIFY(isGroupRanked(*group.table));
    }

    // With no match to play, the group is complete from the start, and the place must already be
    // there when the table is created, since no score will ever trigger the ranking.
    void groupOfOneIsRankedAtOnce()
    {
        Group group({"Alone Anna"});
        QCOMPARE(group.table->rowCount(), 1);
        QCOMPARE(group.table->columnCount(), 5);
        QVERIFY(group.sheets.isEmpty());
        QVERIFY(isGroupComplete(*group.table));
        QVERIFY(isGroupRanked(*group.table));
        QCOMPARE(result(*group.table, 0, OrderColumn), QString("1"));
        QCOMPARE(group.table->flags(group.table->index(0, 0)), Qt::NoItemFlags);
    }

    // No players means no match columns, so the results begin at column 0. Nothing is open and
    // nobody lacks a place, so the group is both complete and ranked.
    void emptyGroup()
    {
        Group group({});
        QCOMPARE(group.table->rowCount(), 0);
        QCOMPARE(group.table->columnCount(), 4);
        QCOMPARE(group.table->headerData(0, Qt::Horizontal).toString(), QString("Balls"));
        QVERIFY(isGroupComplete(*group.table));
        QVERIFY(isGroupRanked(*group.table));
    }

    void setCounts_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("wonFirst");
        QTest::addColumn<int>("wonSecond");
        // 11:9 goes to the first player and 9:11 to the second. 11:10 is a lead of one and counts
        // for neither.
        QTest::newRow("margin of two") << QStringList{"11", "9", "11", "", ""} << QStringList{"9", "11", "10", "", ""}
                                       << 1 << 1;
        // A lead of two is enough at any score; nobody has to reach 11.
        QTest::newRow("no minimum") << QStringList{"5", "", "", "", ""} << QStringList{"3", "", "", "", ""} << 1 << 0;
        // Points are kept in 8 bits: 300 becomes 300 - 256 = 44, which leads 43 by only one, so
        // nobody wins the set. Against 42 in the next row the lead is two and the set counts.
        QTest::newRow("8-bit points") << QStringList{"300", "", "", "", ""} << QStringList{"43", "", "", "", ""} << 0
                                      << 0;
        QTest::newRow("8-bit wins") << QStringList{"300", "", "", "", ""} << QStringList{"42", "", "", "", ""} << 1
                                    << 0;
        // Text that is not a number counts as 0, so this set reads 0:11.
        QTest::newRow("not numbers") << QStringList{"x", "", "", "", ""} << QStringList{"11", "", "", "", ""} << 0 << 1;
    }

    void setCounts()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, wonFirst);
        QFETCH(int, wonSecond);
        QScopedPointer<QStandardItemModel> sheet(createMatchSheet("a A", "b B"));
        for (int i = 0; i < first.size(); ++i) {
            sheet->setData(sheet->index(0, i), first[i]);
            sheet->setData(sheet->index(1, i), second[i]);
        }
        const SetCounts counts = countSetsWon(*sheet);
        QCOMPARE(int(counts.first), wonFirst);
        QCOMPARE(int(counts.second), wonSecond);
        // Counting leaves the sheet alone; the recount writes the same two numbers into its last
        // column, which is number 5 while there are five sets.
        recountSheet(sheet.data());
        QCOMPARE(sheet->index(0, 5).data().toInt(), wonFirst);
        QCOMPARE(sheet->index(1, 5).data().toInt(), wonSecond);
    }

    // A set column added on one side reaches the other side before its
    // sets-won column, so a header on that column stays on it.
    void mirrorKeepsSetsColumnLast()
    {
        QScopedPointer<QStandardItemModel> source(createMatchSheet("a A", "b B"));
        QScopedPointer<QStandardItemModel> target(createMatchSheet("b B", "a A"));
        // The header marks the sets-won column, so that the test can see where it ends up when the
        // sheet grows.
        target->setHeaderData(5, Qt::Horizontal, "Sets");
        addSheetSetColumn(source.data());
        addSheetSetColumn(source.data());
        // Seven sets from 11:0 to 11:6, each won by at least five, so the first player has 7 sets
        // and the second 0.
        for (int i = 0; i < 7; ++i) {
            source->setData(source->index(0, i), QString::number(11));
            source->setData(source->index(1, i), QString::number(i));
        }
        recountSheet(source.data());
        mirrorMatchSheet(*source, target.data());
        // The target grows from six to eight columns to match. The new ones go in front of the
        // marked column, which moves from 5 to 7, and the rows arrive swapped.
        QCOMPARE(target->columnCount(), 8);
        QCOMPARE(target->headerData(7, Qt::Horizontal).toString(), QString("Sets"));
        QCOMPARE(target->index(0, 3).data().toString(), QString("3"));
        QCOMPARE(target->index(1, 3).data().toString(), QString("11"));
        QCOMPARE(target->index(0, 7).data().toInt(), 0);
        QCOMPARE(target->index(1, 7).data().toInt(), 7);
    }

    void sheetBallsSkipSetsColumn()
    {
        QScopedPointer<QStandardItemModel> sheet(createMatchSheet("a A", "b B"));
        sheet->setData(sheet->index(0, 0), "11");
        sheet->setData(sheet->index(1, 0), "7");
        sheet->setData(sheet->index(0, 4), "x");
        // A large number in the sets-won column: if that column were summed as well, the total
        // would be off by 100.
        sheet->setData(sheet->index(0, 5), 100);
        // The totals start above zero to show that the function adds to them, so one pair can
        // collect several sheets: 1 + 11 is 12 and 2 + 7 is 9. The "x" adds nothing.
        unsigned won = 1, lost = 2;
        addSheetBalls(*sheet, &won, &lost);
        QCOMPARE(won, 12u);
        QCOMPARE(lost, 9u);
    }
};

// Only models are used here and no widgets, so the tests run without a GUI application or a
// display.
QTEST_GUILESS_MAIN(TestGroupScoring)
#include "tst_groupscoring.moc"
