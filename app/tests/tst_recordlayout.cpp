// The key layout of the tournament record file and the file itself, without
// a window: the key paths with their oddities, what the reader takes and
// where it stops, round trips through QSettings, a record written over a
// larger one, a file of another kind, and writes that fail.

#include "file_size_limit.h"
#include "files/filesizesignal.h"
#include "files/recordfile.h"
#include "files/recordlayout.h"
#include "temporary_folder.h"
#include "test_files.h"
#include "write_protection.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Builds tournament records in memory, turns them into key and value pairs and checks what the
// reader makes of them. Tests of the layout pass the pairs through a map, where keys can be
// removed, added or changed by hand. Tests of the file write them to disk and also look at the
// bytes, the permissions and what is left in the folder. Most of them start from one sample record
// and end in a field-by-field comparison. A signal must be ignored before the first test runs, or
// a write beyond the size limit would end the process.
QMap<QString, QVariant> entryMap(const QVector<RecordEntry>& entries)
{
    QMap<QString, QVariant> map;
    // A key that occurs twice keeps its later value, just as when the entries are set one after
    // the other in a file.
    for (const RecordEntry& entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

// A group of `players` rows; every pair has a sheet of two rows and the
// given number of columns, with recognisable texts.
RecordGroup groupOf(int players, int columns = 6)
{
    // Rows and opponents are numbered from 0 here; the element numbers in the keys are made by the
    // layout code.
    RecordGroup group;
    for (int t = 0; t < players; ++t) {
        RecordGroupRow row;
        // The order is Balls, Sets, Points, Order. Points fall while the order rises: of 3
        // players, row 2 gets "b2", "s2", "1" and "3".
        row.results = QStringList{QString("b%1").arg(t), QString("s%1").arg(t), QString::number(players - t),
                                  QString::number(t + 1)};
        for (int o = 0; o < players; ++o) {
            // Nobody plays against himself, so the map of opponents has a gap at the row's own
            // number. The tests of the "players" sizes depend on that gap.
            if (o == t)
                continue;
            RecordMatch match;
            match.score = QString("%1:%2").arg(t).arg(o);
            for (int m = 0; m < 2; ++m) {
                RecordSheetRow sheetRow;
                // The first sheet row names the player of the row, the second the opponent. For t
                // = 2 and o = 1 they are "c Player 2" and "b Player 1".
                sheetRow.line = QString("%1 Player %2").arg(QChar('a' + (m == 0 ? t : o))).arg(m == 0 ? t : o);
                // Column 3 stays empty, so blank cells take part in the round trip. The other
                // values depend on the pair, the sheet row and the column, so a mix-up between
                // neighbours shows: t = 2, o = 1, m = 0, j = 0 gives 21.
                for (int j = 0; j < columns; ++j)
                    sheetRow.points << (j == 3 ? QString() : QString::number(10 * t + o + j + m));
                match.sheet << sheetRow;
            }
            row.opponents.insert(o, match);
        }
        group.rows.insert(t, row);
    }
    return group;
}

// The cells stand in column order, with the last name second and the league last. The leading
// space, the accented letter and the comma inside the club are there to test quoting and escaping
// in the INI file.
QStringList attendanceCells(int r, int league)
{
    return {QString(" %1").arg(r + 1), QString("Novák%1").arg(r), "Jan", "1980",
            "TJ Sokol, Brno",          QString::number(league)};
}

// A tournament with most of what a record can hold, including texts that
// need quoting and escaping, one-element and empty lists, and an added set
// column.
TournamentRecord sampleRecord()
{
    TournamentRecord record;
    // The values are tied to each other and to the tests: three attendance rows are in league 1
    // and two in league 2. Changing a count here also changes which element numbers lie beyond the
    // sizes in readingStopsAtEachSize.
    record.leagues = {1, 2};
    record.splitTeamMax = 6;
    record.tabPosReached = 2;
    for (int r = 0; r < 5; ++r)
        record.attendance << RecordAttendanceRow{r == 4 ? 0 : 2, attendanceCells(r, r < 3 ? 1 : 2)};
    record.leaguesNumbers = {{1, 3}, {2, 1}};
    record.teamsGroups = {{1, {3}}, {2, {1, 0}}};
    record.teamsMembers = {{1, {"Novák0 Jan", "Novák1 Jan", "Novák2 Jan"}}, {2, {"Novák3 Jan"}}};
    record.teamsNames = QStringList{"Group: 1A", "Group: 2A", "Group: 2B"};
    // The third group has no members and also no entry in groupMemberRows, so both the empty list
    // and the absent rows are covered.
    record.groupMembers = {{"Novák0 Jan", "Novák1 Jan", "Novák2 Jan"}, {"Novák3 Jan"}, {}};
    // One row number per member, in the same order. -1 is the lowest value the reader accepts.
    record.groupMemberRows = {{0, {0, 2, -1}}, {1, {3}}};
    // Seven columns instead of the default six stand for the added set column.
    record.groups.insert(0, groupOf(3, 7));
    record.bracketCount = 1;
    record.brackets.insert(0, RecordBracket{{"Novák0 Jan", "Novák3 Jan"}, {"2:1"}});
    // The last two places are empty lists. They are read back as four blank cells, which
    // compareRecords allows for.
    record.finalOrder = {{"Novák0", "Jan", "1980", "TJ Sokol, Brno"}, {"Novák3", "Jan", "1980", ""}, {}, {}};
    return record;
}

// Leaves out leagues and leaguesNumbers, so a test that cares about those must check them itself.
// A failed QCOMPARE marks the test as failed but returns only from this function; the caller goes
// on.
void compareRecords(const TournamentRecord& read, const TournamentRecord& written)
{
    QCOMPARE(read.splitTeamMax, written.splitTeamMax);
    QCOMPARE(read.tabPosReached, written.tabPosReached);
    // The size is compared before the loop, because a mismatch returns here and the index below
    // then stays within both lists.
    QCOMPARE(read.attendance.size(), written.attendance.size());
    for (int r = 0; r < written.attendance.size(); ++r) {
        QCOMPARE(read.attendance[r].present, written.attendance[r].present);
        QCOMPARE(read.attendance[r].cells, written.attendance[r].cells);
    }
    QCOMPARE(read.teamsGroups, written.teamsGroups);
    QCOMPARE(read.teamsMembers, written.teamsMembers);
    QCOMPARE(read.teamsNames, written.teamsNames);
    QCOMPARE(read.groupMembers, written.groupMembers);
    QCOMPARE(read.groupMemberRows, written.groupMemberRows);
    // Equal keys are required first, so that an additional or a lost group is noticed and not only
    // a changed one.
    QCOMPARE(read.groups.keys(), written.groups.keys());
    for (int g : written.groups.keys()) {
        const RecordGroup& a = read.groups[g];
        const RecordGroup& b = written.groups[g];
        QCOMPARE(a.rows.keys(), b.rows.keys());
        for (int t : b.rows.keys()) {
            QCOMPARE(a.rows[t].results, b.rows[t].results);
            QCOMPARE(a.rows[t].opponents.keys(), b.rows[t].opponents.keys());
            for (int o : b.rows[t].opponents.keys()) {
                const RecordMatch& x = a.rows[t].opponents[o];
                const RecordMatch& y = b.rows[t].opponents[o];
                QCOMPARE(x.score, y.score);
                QCOMPARE(x.sheet.size(), y.sheet.size());
                for (int m = 0; m < y.sheet.size(); ++m) {
                    // The line is held as a variant and compared as text, so the type it has after
                    // reading does not matter.
                    QCOMPARE(x.sheet[m].line.toString(), y.sheet[m].line.toString());
                    QCOMPARE(x.sheet[m].points, y.sheet[m].points);
                }
            }
        }
    }
    QCOMPARE(read.bracketCount, written.bracketCount);
    QCOMPARE(read.brackets.keys(), written.brackets.keys());
    for (int b : written.brackets.keys()) {
        QCOMPARE(read.brackets[b].players, written.brackets[b].players);
        QCOMPARE(read.brackets[b].results, written.brackets[b].results);
    }
    QCOMPARE(read.finalOrder.size(), written.finalOrder.size());
    for (int k = 0; k < written.finalOrder.size(); ++k) {
        // Short rows are filled up with blanks to four cells, since the reader gives back four
        // cells for each place. An empty list is thus expected as four empty strings.
        QStringList expected = written.finalOrder[k];
        while (expected.size() < 4)
            expected << QString();
        QCOMPARE(read.finalOrder[k], expected);
    }
}

// Reads a record from a map of keys, as from a file.
bool readKeys(const QMap<QString, QVariant>& keys, TournamentRecord* record)
{
    // A key that is not in the map yields an invalid value, which is how the reader sees a missing
    // entry. The list of keys is passed as well, so it can tell which elements exist without
    // trying every number up to a size.
    return readRecord([&keys](const QString& k) { return keys.value(k); }, RecordHeaders::english(), keys.keys(),
                      record);
}

} // namespace

// The test functions run in the order of their declaration, with initTestCase before them.
class RecordLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program at start-up: a write past a file-size limit fails
    // instead of ending the process.
    void initTestCase() { ignoreFileSizeSignal(); }
    void groupRowsKeepTheirOddPlaces();
    void leagueArraysAreIndexedByLeaguePlusOne();
    void emptyTournamentHasEverySize();
    void hugeLeagueNumberReadsOneElement();
    void roundTripThroughTheFile();
    void memberRowsAreOptional_data();
    void memberRowsAreOptional();
    void readingStopsAtEachSize();
    void smallerRecordOverLargerFile();
    void fileOfAnotherKindIsRefused_data();
    void fileOfAnotherKindIsRefused();
    void replacedFileKeepsPermissionsAndLinks();
    void failedWriteKeepsThePreviousFile_data();
    void failedWriteKeepsThePreviousFile();
    void leaguesUpToZeroShareElementOne();
    void hugeSizeReadsOnlyWhatExists_data();
    void hugeSizeReadsOnlyWhatExists();
    void missingElementIsRefused_data();
    void missingElementIsRefused();
    void cutRecordIsRefused();
    void unparsableFileIsReplaced();
    void unusableTemporaryFolder_data();
    void unusableTemporaryFolder();

private:
    // One folder serves all test functions, so each of them uses a file name of its own. It is
    // deleted together with the test object.
    QTemporaryDir dir;
};

// Shows that results and scores of one row lie under different elements. Results of row t are
// under element t, with no element for row 0, while its scores are under element t + 1. Element 1
// therefore holds the results of row 1 next to the scores of row 0.
void RecordLayoutTest::groupRowsKeepTheirOddPlaces()
{
    TournamentRecord record;
    record.groups.insert(0, groupOf(3));
    const QMap<QString, QVariant> keys = entryMap(recordEntries(record, RecordHeaders::english()));
    const QString teams = "teamsPlayersModels/1/teams/";

    // Results of row 0 directly under "teams", of row t >= 1 under element t.
    QCOMPARE(keys.value(teams + "Balls").toString(), QString("b0"));
    QCOMPARE(keys.value(teams + "Order").toString(), QString("1"));
    QCOMPARE(keys.value(teams + "1/Balls").toString(), QString("b1"));
    QCOMPARE(keys.value(teams + "1/Sets").toString(), QString("s1"));
    QCOMPARE(keys.value(teams + "2/Points").toString(), QString("1"));
    QCOMPARE(keys.value(teams + "2/Order").toString(), QString("3"));
    // Three rows end at results element 2; an element 3 with results would mean that they had been
    // shifted like the scores.
    QVERIFY(!keys.contains(teams + "3/Balls"));

    // Scores of row 0 against columns 1 and 2 under element 1.
    QCOMPARE(keys.value(teams + "1/players/2/score").toString(), QString("0:1"));
    QCOMPARE(keys.value(teams + "1/players/3/score").toString(), QString("0:2"));
    // The place of a player against himself has no key, although the size counts it.
    QVERIFY(!keys.contains(teams + "1/players/1/score"));
    QCOMPARE(keys.value(teams + "size").toInt(), 3);
    QCOMPARE(keys.value(teams + "1/players/size").toInt(), 3);
    QCOMPARE(keys.value(teams + "2/players/size").toInt(), 3);
    // The size is the highest element used and not the number of opponents. Rows 0 and 1 meet
    // column 2 and get 3, but the last opponent of row 2 is column 1, so it gets 2.
    QCOMPARE(keys.value(teams + "3/players/size").toInt(), 2);
    QCOMPARE(keys.value(teams + "3/players/2/match/size").toInt(), 2);
    QCOMPARE(keys.value(teams + "3/players/2/match/2/line").toString(), QString("b Player 1"));
    QCOMPARE(keys.value(teams + "3/players/2/match/1/records/size").toInt(), 6);
    // Row 2 against column 1, first sheet row, first column: 10 * 2 + 1 + 0 + 0 = 21.
    QCOMPARE(keys.value(teams + "3/players/2/match/1/records/1/points").toString(), QString("21"));
    QCOMPARE(keys.value("teamsPlayersModels/size").toInt(), 1);

    // The group number is raised by one and the row number is used as it is, except that row 0
    // adds no element at all.
    QCOMPARE(groupRowResultsPrefix(0, 0), QString("teamsPlayersModels/1/teams"));
    QCOMPARE(groupRowResultsPrefix(4, 2), QString("teamsPlayersModels/5/teams/2"));

    // Read back: every result lands in its own row.
    TournamentRecord read;
    QVERIFY(readKeys(keys, &read));
    for (int t = 0; t < 3; ++t)
        QCOMPARE(read.groups[0].rows[t].results, record.groups[0].rows[t].results);
}

// League n is stored at element n + 1 and the size is the highest league plus one, whatever gaps
// lie between. League 4 is thus element 5 of an array of size 5.
void RecordLayoutTest::leagueArraysAreIndexedByLeaguePlusOne()
{
    TournamentRecord record;
    record.leaguesNumbers = {{0, 7}, {1, 4}, {2, 3}, {3, 2}, {4, 1}};
    record.teamsGroups = {{0, {7}}, {1, {4}}, {4, {1}}};
    // Leagues 1 and 2 are left out on purpose: the size must still be 4, from league 3.
    record.teamsMembers = {{0, {"Zero Z"}}, {3, {"Three T", "Other O"}}};
    const QMap<QString, QVariant> keys = entryMap(recordEntries(record, RecordHeaders::english()));

    QCOMPARE(keys.value("leaguesNumbers/size").toInt(), 5);
    QCOMPARE(keys.value("leaguesNumbers/1/num").toInt(), 7);
    QCOMPARE(keys.value("leaguesNumbers/2/num").toInt(), 4);
    QCOMPARE(keys.value("leaguesNumbers/5/num").toInt(), 1);
    QCOMPARE(keys.value("teamsGroups/size").toInt(), 5);
    QCOMPARE(keys.value("teamsGroups/2/teams/size").toInt(), 1);
    QCOMPARE(keys.value("teamsGroups/5/teams/1/cnt").toInt(), 1);
    // League 2 has no groups in this record, so its element 3 is not written at all, not even with
    // a size of 0.
    QVERIFY(!keys.contains("teamsGroups/3/teams/size"));
    QCOMPARE(keys.value("teamsMembers/size").toInt(), 4);
    QCOMPARE(keys.value("teamsMembers/4/members").toStringList(), QStringList({"Three T", "Other O"}));

    // League 0 is written as element 1 and not read back; absent leagues stay absent.
    TournamentRecord read;
    QVERIFY(readKeys(keys, &read));
    QCOMPARE(read.teamsGroups.keys(), QList<int>({1, 4}));
    QCOMPARE(read.teamsGroups.value(1), QVector<int>{4});
    QCOMPARE(read.teamsGroups.value(4), QVector<int>{1});
    QVERIFY(!read.teamsMembers.contains(0));
    QCOMPARE(read.teamsMembers.value(3), QStringList({"Three T", "Other O"}));
    // The numbers per league are written but not read back, which is also why compareRecords does
    // not look at them.
    QVERIFY(read.leaguesNumbers.isEmpty());
}

void RecordLayoutTest::emptyTournamentHasEverySize()
{
    TournamentRecord record;
    record.splitTeamMax = 8;
    record.tabPosReached = 0;
    const QMap<QString, QVariant> keys = entryMap(recordEntries(record, RecordHeaders::english()));
    for (const char* array : {"attendanceList", "leaguesNumbers", "teamsGroups", "teamsMembers", "teamsModelsGroups",
                              "teamsPlayersModels", "playersGroups", "finalOrderModel"}) {
        // The key itself is checked first, because a missing key would also read as 0 in the next
        // comparison.
        QVERIFY2(keys.contains(QString(array) + "/size"), array);
        QCOMPARE(keys.value(QString(array) + "/size").toInt(), 0);
    }
    QCOMPARE(keys.value("splitTeamMax").toInt(), 8);
    // These two are lists and have no size; they must be present even when empty. A record without
    // "teamsNames" is refused by the reader.
    QVERIFY(keys.contains("leagues"));
    QVERIFY(keys.contains("teamsNames"));
}

void RecordLayoutTest::hugeLeagueNumberReadsOneElement()
{
    // A date of birth typed into the League column makes a league of its own.
    TournamentRecord record = sampleRecord();
    // League 19800101 goes to element 19800102, which becomes the size of the array, although only
    // three of its elements exist.
    record.teamsMembers.insert(19800101, {"Typo T"});
    record.teamsGroups.insert(19800101, {1});
    const QString fileName = dir.filePath("typo.mtr");
    QVERIFY(writeRecordFile(fileName, recordEntries(record, RecordHeaders::english())));
    QCOMPARE(QSettings(fileName, QSettings::IniFormat).value("teamsMembers/size").toInt(), 19800102);

    TournamentRecord read;
    // The reader has to go by the existing keys here; walking through every number up to the size
    // would mean nearly twenty million lookups per array.
    QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    QCOMPARE(read.teamsMembers.keys(), QList<int>({1, 2, 19800101}));
    QCOMPARE(read.teamsMembers.value(19800101), QStringList{"Typo T"});
    QCOMPARE(read.teamsGroups.keys(), QList<int>({1, 2, 19800101}));
    compareRecords(read, record);
}

void RecordLayoutTest::roundTripThroughTheFile()
{
    const QString fileName = dir.filePath("round.mtr");
    const TournamentRecord written = sampleRecord();
    QVERIFY(writeRecordFile(fileName, recordEntries(written, RecordHeaders::english())));

    // The file is an INI file with the arrays in sections of their own.
    const QByteArray bytes = readFile(fileName);
    // QSettings puts keys without a group into the "General" section and separates deeper levels
    // by backslashes, which is why the searched texts differ from the key paths used elsewhere.
    QVERIFY(bytes.startsWith("[General]\n"));
    QVERIFY(bytes.contains("[attendanceList]\n"));
    QVERIFY(bytes.contains("\n1\\present=2\n"));
    QVERIFY(bytes.contains("\n5\\present=0\n"));
    QVERIFY(bytes.contains("[teamsPlayersModels]\n"));
    // Element 3 is row 2, opponent 2 is column 1, and 7 is the number of columns the sample group
    // was made with.
    QVERIFY(bytes.contains("\n1\\teams\\3\\players\\2\\match\\1\\records\\size=7\n"));

    TournamentRecord read;
    QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    compareRecords(read, written);
}

void RecordLayoutTest::memberRowsAreOptional_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: the key is left out
    QTest::addColumn<bool>("kept");

    // Group 0 of the sample has three members, so just a list of three numbers, none below -1, is
    // kept.
    QTest::newRow("written by this program") << QVariant(QStringList{"0", "2", "-1"}) << true;
    QTest::newRow("older file without the key") << QVariant() << false;
    QTest::newRow("fewer rows than members") << QVariant(QStringList{"0", "2"}) << false;
    QTest::newRow("more rows than members") << QVariant(QStringList{"0", "2", "1", "4"}) << false;
    QTest::newRow("a row that is no number") << QVariant(QStringList{"0", "x", "1"}) << false;
    QTest::newRow("a row below -1") << QVariant(QStringList{"0", "-2", "1"}) << false;
}

// The rows of the group members are an addition to the format: a record
// without them, or with rows that do not fit the members, is still read
// whole; only those rows are left out.
void RecordLayoutTest::memberRowsAreOptional()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, kept);

    QMap<QString, QVariant> keys = entryMap(recordEntries(sampleRecord(), RecordHeaders::english()));
    QVERIFY(keys.contains("teamsModelsGroups/1/rows"));
    // The key is always removed first, so a row with an invalid value tests a record that lacks
    // it.
    keys.remove("teamsModelsGroups/1/rows");
    if (stored.isValid())
        keys.insert("teamsModelsGroups/1/rows", stored);
    TournamentRecord read;
    QVERIFY(readKeys(keys, &read));
    QCOMPARE(read.groupMembers, sampleRecord().groupMembers);
    // Only the rows of this group may go missing. The record is accepted and the members are
    // complete in either case.
    QCOMPARE(read.groupMemberRows.contains(0), kept);
    if (kept)
        QCOMPARE(read.groupMemberRows.value(0), (QVector<int>{0, 2, -1}));
    // The rows of the second group are untouched and must survive whatever happens to those of the
    // first.
    QCOMPARE(read.groupMemberRows.value(1), QVector<int>{3});
}

void RecordLayoutTest::readingStopsAtEachSize()
{
    // Each added element is one past its size: the sample has 5 attendance rows, 3 groups of
    // members, 3 rows and columns in its group, 2 sheet rows, 1 bracket and 4 final places.
    QMap<QString, QVariant> keys = entryMap(recordEntries(sampleRecord(), RecordHeaders::english()));
    // Elements beyond each "size", as a larger record leaves them behind.
    keys.insert("attendanceList/6/Lastname", "Stale");
    keys.insert("teamsModelsGroups/4/groups", QStringList{"Stale S"});
    keys.insert("teamsPlayersModels/1/teams/4/players/1/score", "9:9");
    keys.insert("teamsPlayersModels/1/teams/1/players/4/score", "9:9");
    keys.insert("teamsPlayersModels/1/teams/1/players/2/match/3/line", "stale");
    // The size of the outer array is 1, so a second group must be ignored even though it has a
    // size of its own.
    keys.insert("teamsPlayersModels/2/teams/size", 2);
    keys.insert("playersGroups/2/players", QStringList{"Stale S", "Old O"});
    keys.insert("finalOrderModel/5/Lastname", "Stale");
    TournamentRecord read;
    QVERIFY(readKeys(keys, &read));
    compareRecords(read, sampleRecord());
}

void RecordLayoutTest::smallerRecordOverLargerFile()
{
    const QString fileName = dir.filePath("reused.mtr");
    // Writing to an existing file adds to the keys it holds and replaces those of the same name.
    // The larger record is written first to leave elements behind.
    QVERIFY(writeRecordFile(fileName, recordEntries(sampleRecord(), RecordHeaders::english())));

    TournamentRecord small;
    small.splitTeamMax = 8;
    small.tabPosReached = 0;
    small.attendance << RecordAttendanceRow{2, attendanceCells(0, 3)};
    QVERIFY(writeRecordFile(fileName, recordEntries(small, RecordHeaders::english())));

    // The old keys stay in the file; the reader stops at the new sizes.
    QSettings settings(fileName, QSettings::IniFormat);
    QCOMPARE(settings.value("attendanceList/size").toInt(), 1);
    QCOMPARE(settings.value("attendanceList/5/Lastname").toString(), QString("Novák4"));
    // The inner size of the old group is still 3. It does no harm because the outer
    // "teamsPlayersModels/size" is now 0 and the reader does not get that far.
    QCOMPARE(settings.value("teamsPlayersModels/1/teams/size").toInt(), 3);

    TournamentRecord read;
    QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    compareRecords(read, small);
    QVERIFY(read.groups.isEmpty());
    QVERIFY(read.groupMembers.isEmpty());
}

void RecordLayoutTest::fileOfAnotherKindIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("semicolon text") << QByteArray("1;Novak;Jan;1980;TJ;1\n2;Dvorak;Petr;1981;TJ;2\n");
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    QTest::newRow("binary") << QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0[\0=\xff\n\r\n", 18);
    QTest::newRow("unterminated section") << QByteArray("[attendanceList\nsize=0\n");
}

void RecordLayoutTest::fileOfAnotherKindIsRefused()
{
    QFETCH(QByteArray, content);
    const QString fileName = dir.filePath("other.mtr");
    QVERIFY(writeFile(fileName, content));

    TournamentRecord read;
    // A mark in the target record shows that a refused file leaves it as it was, with no half-read
    // data in it.
    read.teamsNames = QStringList{"untouched"};
    FileError error;
    QVERIFY(!readRecordFile(fileName, RecordHeaders::english(), &read, &error));
    QCOMPARE(int(error.problem), int(FileProblem::Damaged));
    QCOMPARE(read.teamsNames, QStringList{"untouched"});
    // Reading never touches the file.
    QCOMPARE(readFile(fileName), content);

    // The error is reset so that the result of the first attempt cannot be taken for that of the
    // second. A file that does not exist is reported with the system's error code.
    error = FileError();
    QVERIFY(!readRecordFile(dir.filePath("missing.mtr"), RecordHeaders::english(), &read, &error));
    QCOMPARE(error.systemError, ENOENT);
}

void RecordLayoutTest::replacedFileKeepsPermissionsAndLinks()
{
    QTemporaryDir target;
    const QVector<RecordEntry> entries = recordEntries(sampleRecord(), RecordHeaders::english());

    // A new file gets what the umask leaves of rw-rw-rw-.
    const QString fresh = target.filePath("fresh.mtr");
    // The umask belongs to the whole process. It is put back before the result is checked, since a
    // failed QVERIFY returns at once. With 022, rw-rw-rw- becomes rw-r--r--.
    const mode_t mask = ::umask(022);
    const bool written = writeRecordFile(fresh, entries);
    ::umask(mask);
    QVERIFY(written);
    // (Only the user, group and other bits are compared: QFile reports the
    // owner bits besides them.)
    QCOMPARE(QFile::permissions(fresh) & 0x0fff,
             QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);

    // An existing file keeps its own.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Narrower than what a new file would get, so a replacement made with default permissions
    // would be noticed.
    QVERIFY(QFile::setPermissions(fresh, own));
    QVERIFY(writeRecordFile(fresh, entries));
    QCOMPARE(QFile::permissions(fresh) & 0x0fff, QFile::ReadUser | QFile::WriteUser);

    // Saving through a link replaces the file it points to.
    const QString link = target.filePath("link.mtr");
    QVERIFY(QFile::link(fresh, link));
    TournamentRecord small;
    small.splitTeamMax = 3;
    QVERIFY(writeRecordFile(link, recordEntries(small, RecordHeaders::english())));
    // The link must still be a link. Had the new file been put in its place, the target would have
    // kept its old content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QSettings(fresh, QSettings::IniFormat).value("splitTeamMax").toInt(), 3);
    // Nothing else may remain in the folder, hidden files included, such as a working copy used
    // while saving.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"fresh.mtr", "link.mtr"}));
}

void RecordLayoutTest::failedWriteKeepsThePreviousFile_data()
{
    QTest::addColumn<bool>("limitFileSize");
    QTest::newRow("disk full while writing") << true;
    // The folder "gone" is never created, so there is no place for the file and no previous
    // content to keep.
    QTest::newRow("missing directory") << false;
}

void RecordLayoutTest::failedWriteKeepsThePreviousFile()
{
    QFETCH(bool, limitFileSize);
    QTemporaryDir target;
    const QString fileName = limitFileSize ? target.filePath("cup.mtr") : target.filePath("gone/cup.mtr");

    TournamentRecord previous;
    // A nearly empty record makes a small file, which the sample record exceeds by far.
    previous.splitTeamMax = 5;
    if (limitFileSize)
        QVERIFY(writeRecordFile(fileName, recordEntries(previous, RecordHeaders::english())));
    const QByteArray before = readFile(fileName);
    const QStringList filesBefore = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);

    {
        // Far more than the previous file: the old content fits, the new does not.
        std::unique_ptr<FileSizeLimit> limit;
        // Held by a pointer because the limit is wanted for one of the two rows only. It applies
        // to every file of the process, so it ends with this block, before the results are
        // examined.
        if (limitFileSize)
            limit = std::make_unique<FileSizeLimit>(rlim_t(before.size() + 200));
        QVERIFY(!writeRecordFile(fileName, recordEntries(sampleRecord(), RecordHeaders::english())));
    }
    QCOMPARE(readFile(fileName), before);
    // The failed attempt must also take its unfinished copy away.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

void RecordLayoutTest::leaguesUpToZeroShareElementOne()
{
    // League "-2", "-1" and an empty or non-numeric League (0): all of them
    // go to element 1 of the league arrays, which is never read.
    TournamentRecord record = sampleRecord();
    // League 10 is there to show that a normal league after the gap is still read, from element
    // 11.
    record.leagues = {-2, -1, 0, 1, 10};
    record.leaguesNumbers = {{-2, 1}, {-1, 2}, {0, 3}, {1, 3}, {10, 1}};
    record.teamsGroups = {{-2, {1}}, {-1, {2}}, {0, {3}}, {1, {3}}, {10, {1}}};
    record.teamsMembers = {{-2, {"Minus Two"}},
                           {-1, {"Minus One", "Minus Also"}},
                           {0, {"Zero Z"}},
                           {1, {"Novák0 Jan", "Novák1 Jan", "Novák2 Jan"}},
                           {10, {"Ten T"}}};
    const QString fileName = dir.filePath("leagues.mtr");
    QVERIFY(writeRecordFile(fileName, recordEntries(record, RecordHeaders::english())));

    // Element 1 holds the last league written there.
    const QSettings settings(fileName, QSettings::IniFormat);
    // Leagues -2, -1 and 0 write 1, 2 and 3 to this element in turn, and the 3 of league 0
    // remains.
    QCOMPARE(settings.value("leaguesNumbers/1/num").toInt(), 3);
    // QSettings stores a list of one text like a plain text, so toString gives it back.
    QCOMPARE(settings.value("teamsMembers/1/members").toString(), QString("Zero Z"));

    TournamentRecord read;
    QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    // What is expected has lost the leagues up to 0, while leagues 1 and 10 are unchanged.
    record.teamsGroups = {{1, {3}}, {10, {1}}};
    record.teamsMembers = {{1, {"Novák0 Jan", "Novák1 Jan", "Novák2 Jan"}}, {10, {"Ten T"}}};
    compareRecords(read, record);
}

// The two kinds of array differ in what a missing element means. Where gaps are normal, as for
// leagues without teams or a player's own column, the reader cannot take one for damage and skips
// it.
void RecordLayoutTest::hugeSizeReadsOnlyWhatExists_data()
{
    QTest::addColumn<QString>("sizeKey");
    QTest::addColumn<bool>("refused");
    // Row 0 of the group against column 1, a pair that has both a score and a sheet.
    const QString pair = "teamsPlayersModels/1/teams/1/players/2";
    // Arrays written in full: a size beyond their elements is damage.
    for (const QString& key :
         {QString("attendanceList/size"), QString("teamsGroups/2/teams/size"), QString("teamsModelsGroups/size"),
          QString("teamsPlayersModels/1/teams/size"), pair + "/match/size", pair + "/match/1/records/size",
          QString("playersGroups/size"), QString("finalOrderModel/size")})
        QTest::newRow(qPrintable(key)) << key << true;
    // Arrays that hold only what there is: read where elements exist.
    for (const QString& key : {QString("teamsPlayersModels/size"), QString("teamsPlayersModels/1/teams/1/players/size"),
                               QString("teamsMembers/size"), QString("teamsGroups/size")})
        QTest::newRow(qPrintable(key)) << key << false;
}

void RecordLayoutTest::hugeSizeReadsOnlyWhatExists()
{
    // An edited or damaged size far beyond the elements the file holds: the
    // reader never walks over it.
    QFETCH(QString, sizeKey);
    QFETCH(bool, refused);
    const TournamentRecord written = sampleRecord();
    const QString fileName = dir.filePath("huge.mtr");
    // All rows of the table use the same file. Writing the record again restores the size that the
    // previous row had changed.
    QVERIFY(writeRecordFile(fileName, recordEntries(written, RecordHeaders::english())));
    {
        // The block makes the settings object go away, and so write its change to the file, before
        // the reader opens it.
        QSettings settings(fileName, QSettings::IniFormat);
        QVERIFY(settings.contains(sizeKey));
        // Still fits into a 32-bit int, so the reader gets it as a valid number and not as a
        // failed conversion.
        settings.setValue(sizeKey, 2000000000);
    }

    TournamentRecord read;
    QCOMPARE(readRecordFile(fileName, RecordHeaders::english(), &read), !refused);
    if (!refused)
        compareRecords(read, written);
}

// Covers single values, lists, sizes and cells at several depths. The club in the second final
// place is an empty text in the sample: its key is written nevertheless, so its absence counts as
// damage.
void RecordLayoutTest::missingElementIsRefused_data()
{
    QTest::addColumn<QString>("removedKey");
    const QString pair = "teamsPlayersModels/1/teams/1/players/2";
    for (const QString& key :
         {QString("splitTeamMax"), QString("tabPosReached"), QString("teamsNames"),
          QString("attendanceList/3/Lastname"), QString("attendanceList/2/present"),
          QString("teamsModelsGroups/1/groups"), QString("teamsPlayersModels/1/teams/Balls"), pair + "/score",
          pair + "/match/2/line", pair + "/match/1/records/3/points", QString("playersGroups/1/players"),
          QString("finalOrderModel/size"), QString("finalOrderModel/2/Club")})
        QTest::newRow(qPrintable(key)) << key;
}

void RecordLayoutTest::missingElementIsRefused()
{
    // A record cut short or edited: a key the program always writes is gone.
    QFETCH(QString, removedKey);
    QMap<QString, QVariant> keys = entryMap(recordEntries(sampleRecord(), RecordHeaders::english()));
    TournamentRecord read;
    // The whole record must be readable first; otherwise the refusal below could have another
    // cause.
    QVERIFY(readKeys(keys, &read));
    // Exactly one key must go. A misspelt path in the table would remove nothing and is reported
    // by its name.
    QVERIFY2(keys.remove(removedKey) == 1, qPrintable(removedKey));
    QVERIFY(!readKeys(keys, &read));
}

void RecordLayoutTest::cutRecordIsRefused()
{
    const QString fileName = dir.filePath("cut.mtr");
    QVERIFY(writeRecordFile(fileName, recordEntries(sampleRecord(), RecordHeaders::english())));
    const QByteArray whole = readFile(fileName);
    TournamentRecord read;
    // Cut at any line end in the middle: never a smaller tournament.
    for (int cut = whole.size() / 3; cut < whole.size() - 1; cut += whole.size() / 7) {
        const int end = whole.indexOf('\n', cut);
        // The line end is kept, so what remains consists of complete lines and the refusal has to
        // come from the keys that are gone.
        QVERIFY(writeFile(fileName, whole.left(end + 1)));
        QVERIFY2(!readRecordFile(fileName, RecordHeaders::english(), &read), qPrintable(QString::number(end)));
    }
}

void RecordLayoutTest::unparsableFileIsReplaced()
{
    // Save As onto a file QSettings cannot parse replaces it whole.
    const QString fileName = dir.filePath("garbage.mtr");
    // There are no keys to keep in such a file, so the old content is dropped and not merged as in
    // smallerRecordOverLargerFile.
    QVERIFY(writeFile(fileName, QByteArray("[unterminated\n\xff\xfe=\n")));
    QVERIFY(writeRecordFile(fileName, recordEntries(sampleRecord(), RecordHeaders::english())));
    QVERIFY(!readFile(fileName).contains("unterminated"));
    TournamentRecord read;
    QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    compareRecords(read, sampleRecord());
}

namespace {

// A folder that cannot take a file: missing, write-protected or full. Undone
// (and unmounted) when the object goes.
class UnusableFolder
{
public:
    enum Kind { Missing, WriteProtected, Full };

    // Several steps can fail without the rights for them. The constructor then returns early with
    // usable still false, and the test is skipped instead of failing.
    UnusableFolder(const QString& folder, Kind kind) : path(folder)
    {
        if (kind == Missing) {
            // Nothing is created for this kind; the path only has to be absent. "usable" means
            // that the folder is in the wanted state, not that files can be stored in it.
            usable = !QFileInfo::exists(path);
            return;
        }
        if (!QDir().mkpath(path))
            return;
        if (kind == WriteProtected) {
            protection = std::make_unique<WriteProtection>(path);
            // Whether the protection took effect is asked of the helper, and the result decides if
            // the test can run.
            usable = protection->isApplied();
            return;
        }
        // A file system of 64 KiB of its own, filled up.
        if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            return;
        // Noted directly after the mount, so that the destructor unmounts even if a later step
        // returns early.
        mounted = true;
        QFile filler(path + "/filler");
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        // QFile collects small writes in a buffer, so the lack of space may show only when flush
        // hands them to the system. At 4096 bytes a block, 64 KiB are used up after 16 blocks at
        // the latest.
        while (filler.write(block) == block.size() && filler.flush()) { }
        filler.close();
        QFile probe(path + "/probe");
        // An empty file may still be created on a full file system. The folder counts as full if
        // opening, writing or flushing one more block fails.
        usable = !probe.open(QIODevice::WriteOnly) || probe.write(block) != block.size() || !probe.flush();
        probe.close();
        probe.remove();
    }
    ~UnusableFolder()
    {
        // Protection and mount are undone here so that the temporary directory around this folder
        // can be deleted afterwards. It is declared earlier in the test and therefore destroyed
        // later.
        protection.reset();
        // MNT_DETACH takes the file system out of the tree at once, even if something in it is
        // still in use.
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    // False when this environment cannot make such a folder.
    bool isUsable() const { return usable; }

private:
    QString path;
    std::unique_ptr<WriteProtection> protection;
    bool mounted = false;
    bool usable = false;
};

} // namespace

void RecordLayoutTest::unusableTemporaryFolder_data()
{
    // The kind travels through the table as an int, which needs no registration with Qt's type
    // system, and is cast back in the test.
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << int(UnusableFolder::Missing);
    QTest::newRow("write-protected") << int(UnusableFolder::WriteProtected);
    QTest::newRow("full") << int(UnusableFolder::Full);
}

void RecordLayoutTest::unusableTemporaryFolder()
{
    // The record's private copies need no temporary folder: with TMPDIR
    // unusable a record is saved and opened as before, and nothing but the
    // record is left beside it.
    QFETCH(int, kind);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString temporary = place.filePath("tmp");
    // Must outlive the saving and the comparison of the folder's content below, since its
    // destructor makes the folder usable again or unmounts it.
    const UnusableFolder folder(temporary, UnusableFolder::Kind(kind));
    if (!folder.isUsable())
        QSKIP("this environment cannot provide such a folder (a tmpfs mount needs privileges)");
    const QString records = place.filePath("records");
    QVERIFY(QDir().mkpath(records));
    const QString fileName = records + "/cup.mtr";
    // The content before saving, to compare with afterwards: the filler file when the folder is
    // full, and an empty list when it is missing.
    const QStringList inTemporary = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const TournamentRecord written = sampleRecord();
    TournamentRecord read;
    {
        // The changed variable lasts for this block only, so the checks after it run in the normal
        // environment.
        const TemporaryFolderVariable variable(temporary);
        QVERIFY(writeRecordFile(fileName, recordEntries(written, RecordHeaders::english())));
        // Once more over the file it wrote, which keeps its old keys.
        QVERIFY(writeRecordFile(fileName, recordEntries(written, RecordHeaders::english())));
        QVERIFY(readRecordFile(fileName, RecordHeaders::english(), &read));
    }
    compareRecords(read, written);
    QCOMPARE(QDir(records).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({"cup.mtr"}));
    // The same list as before shows that no file was left in the unusable folder either.
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), inTemporary);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(RecordLayoutTest)
#include "tst_recordlayout.moc"
