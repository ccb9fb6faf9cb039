// The league of an attendance row and the key that names a player, without
// a window.

#include "tournament/league.h"
#include "tournament/playerkey.h"

#include <QtTest>

// Both functions under test depend on their arguments alone, so each is checked with a table of
// rows. Qt Test pairs a test with its table through the "_data" ending of the name, and QFETCH
// finds the columns by the names given there.
class TestPlayers : public QObject
{
    Q_OBJECT

private slots:
    void leagueOfReadsIntegersLikeQVariant_data();
    void leagueOfReadsIntegersLikeQVariant();
    void playerKeyIsLastNameBlankFirstName_data();
    void playerKeyIsLastNameBlankFirstName();
};

void TestPlayers::leagueOfReadsIntegersLikeQVariant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("league");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("ten") << "10" << 10;
    QTest::newRow("blanks around") << " 3 " << 3;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("plus sign") << "+2" << 2;
    // Text that is no integer gives 0 and no error, so a caller can't tell an empty league from
    // "0".
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "A" << 0;
    // Not cut down to 1: the whole text has to be an integer, which rules out "1x" below as well.
    QTest::newRow("decimal") << "1.5" << 0;
    QTest::newRow("digits then text") << "1x" << 0;
}

void TestPlayers::leagueOfReadsIntegersLikeQVariant()
{
    QFETCH(QString, text);
    QFETCH(int, league);
    QCOMPARE(leagueOf(text), league);
}

void TestPlayers::playerKeyIsLastNameBlankFirstName_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("key");
    QTest::newRow("both names") << QString::fromUtf8("Novák") << "Jan" << QString::fromUtf8("Novák Jan");
    // The blank is added even when a name is empty, so this key ends with one. Trimming it would
    // make a different key.
    QTest::newRow("no first name") << QString::fromUtf8("Novák") << "" << QString::fromUtf8("Novák ");
    QTest::newRow("no last name") << ""
                                  << "Jan"
                                  << " Jan";
    // Blanks that belong to the names stay, and exactly one is put between them.
    QTest::newRow("names kept as they stand") << " Van Dyk"
                                              << "Anna Marie "
                                              << " Van Dyk Anna Marie ";
}

void TestPlayers::playerKeyIsLastNameBlankFirstName()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, key);
    QCOMPARE(makePlayerKey(lastName, firstName), key);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPlayers)
#include "tst_players.moc"
