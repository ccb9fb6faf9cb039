// Group sizes, dealing round the groups and group letters.

#include "tournament/groupsplit.h"

#include <QtTest>

// Test tables keep their cells as meta types, and the expected column holds a whole list of group
// sizes.
Q_DECLARE_METATYPE(QVector<int>)

class TestGroupSplit : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QVector<int>>("expected");

        QTest::newRow("8/8") << 8 << 8 << QVector<int>{8};
        QTest::newRow("10/8") << 10 << 8 << QVector<int>{5, 5};
        QTest::newRow("16/8") << 16 << 8 << QVector<int>{8, 8};
        // Three groups are needed, 24 / 8 in whole numbers. 17 / 3 is 5 with 2 left over, so the
        // first two groups take one more.
        QTest::newRow("17/8") << 17 << 8 << QVector<int>{6, 6, 5};
        QTest::newRow("20/8") << 20 << 8 << QVector<int>{7, 7, 6};
        QTest::newRow("25/8") << 25 << 8 << QVector<int>{7, 6, 6, 6};
        QTest::newRow("9/4") << 9 << 4 << QVector<int>{3, 3, 3};
        QTest::newRow("5/2") << 5 << 2 << QVector<int>{2, 2, 1};
        // Parentheses make seven ones; braces would make the two-element list 7, 1.
        QTest::newRow("7/1") << 7 << 1 << QVector<int>(7, 1);
        QTest::newRow("99/99") << 99 << 99 << QVector<int>{99};
        // One player over the limit splits the field evenly instead of leaving a group of one
        // beside a group of 99.
        QTest::newRow("100/99") << 100 << 99 << QVector<int>{50, 50};
        QTest::newRow("1/8") << 1 << 8 << QVector<int>{1};
        QTest::newRow("3/8") << 3 << 8 << QVector<int>{3};
        // Nobody present gives an empty list, not one group of size 0. The sum checked in sizes()
        // is then 0 as well.
        QTest::newRow("none") << 0 << 8 << QVector<int>{};
    }

    void sizes()
    {
        QFETCH(int, present);
        QFETCH(int, limit);
        QFETCH(QVector<int>, expected);
        const QVector<int> sizes = groupSizes(present, limit);
        QCOMPARE(sizes, expected);
        QCOMPARE(std::accumulate(sizes.begin(), sizes.end(), 0), present);
    }

    // Whatever the numbers, the groups hold everybody, respect the limit and
    // differ by at most one, larger groups first.
    void sizesInvariants()
    {
        for (int limit = 1; limit <= 12; ++limit) {
            for (int present = 1; present <= 60; ++present) {
                const QVector<int> sizes = groupSizes(present, limit);
                QCOMPARE(std::accumulate(sizes.begin(), sizes.end(), 0), present);
                // Ceiling division: the fewest groups that can keep the limit, for example (9 + 4
                // - 1) / 4 = 3.
                QCOMPARE(sizes.size(), (present + limit - 1) / limit);
                for (int i = 0; i < sizes.size(); ++i) {
                    QVERIFY(sizes[i] <= limit);
                    // The first group is the largest, as the next check proves, so comparing with
                    // it bounds the difference between any two groups.
                    QVERIFY(sizes.first() - sizes[i] <= 1);
                    if (i > 0)
                        QVERIFY(sizes[i] <= sizes[i - 1]);
                }
            }
        }
    }

    void dealsRoundTheGroups()
    {
        QStringList members;
        for (int i = 1; i <= 17; ++i)
            members << QString("P%1").arg(i);
        const QVector<int> sizes = groupSizes(17, 8);
        // Member i goes to group i % 3: P4 is back in the first group, and P17, at index 16, ends
        // in the second. The leftover players thus land in the groups that groupSizes made larger.
        const QVector<QStringList> groups = dealGroups(members, sizes);

        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0], QStringList({"P1", "P4", "P7", "P10", "P13", "P16"}));
        QCOMPARE(groups[1], QStringList({"P2", "P5", "P8", "P11", "P14", "P17"}));
        QCOMPARE(groups[2], QStringList({"P3", "P6", "P9", "P12", "P15"}));
        for (int g = 0; g < groups.size(); ++g)
            QCOMPARE(groups[g].size(), sizes[g]);
    }

    void dealsEqualKeysApart()
    {
        // Two players share one key, so the deal has to go by position. Looking members up by key
        // would merge or lose one of them.
        const QStringList members{"Novak Jan", "Novak Jan", "Svoboda Petr"};
        const QVector<QStringList> groups = dealGroups(members, groupSizes(3, 2));
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0], QStringList({"Novak Jan", "Svoboda Petr"}));
        QCOMPARE(groups[1], QStringList({"Novak Jan"}));
    }

    void dealsNothingWithoutGroups() { QVERIFY(dealGroups({}, {}).isEmpty()); }

    void letters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << 0 << "A";
        QTest::newRow("second") << 1 << "B";
        QTest::newRow("26th") << 25 << "Z";
        // Letters simply count on from the character code of A: 65 + 26 = 91 is the bracket.
        QTest::newRow("27th") << 26 << "[";
        QTest::newRow("62nd") << 61 << "~";
        // 65 + 62 = 127 is no printable character, so from here the name is a hash sign and the
        // one-based number.
        QTest::newRow("63rd") << 62 << "#63";
        QTest::newRow("100th") << 99 << "#100";
    }

    void letters()
    {
        QFETCH(int, index);
        QFETCH(QString, letter);
        QCOMPARE(groupLetter(index), letter);
    }

    void playerLetters()
    {
        QCOMPARE(playerLetter(0), QString("a"));
        QCOMPARE(playerLetter(2), QString("c"));
        QCOMPARE(playerLetter(25), QString("z"));
    }
};

// The functions under test need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestGroupSplit)
#include "tst_groupsplit.moc"
