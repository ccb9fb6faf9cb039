// The tournament record file through the main window: the three-player
// group of the worked example written key by key and read back, tournaments
// saved at every stage and reopened at the same stage with the same content,
// Czech and English, a record written over a larger one, files of another
// kind, the group-size limit, a record saved before the groups were
// accepted, a failed write, and the recent file reopened at start-up.

#include "window/olve.h"

#include "file_size_limit.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "tournament_driver.h"
#include "widgets/grouptable.h"
#include "widgets/mspiderwidget.h"
#include "worked_example.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One line of the player list that loadPlayers writes. `present` is not part of the written line;
// loadPlayers applies it afterwards as the check state of the row.
struct Player {
    QString lastName;
    QString firstName;
    int league;
    bool present;
};

// The number is padded to two digits, so players(7) gives Hráč01 to Hráč07, all present. Later
// checks look up these exact names, such as "Hráč07" in the last row of the final order.
QVector<Player> players(int count, int league = 1)
{
    QVector<Player> list;
    for (int i = 1; i <= count; ++i)
        list << Player{QStringLiteral("Hráč%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Jiří"), league, true};
    return list;
}

// A cell without an item has no data and reads as an empty string, so empty and missing cells look
// the same in a comparison.
QString text(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

QStringList rowText(const QAbstractItemModel& model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << text(model, row, column);
    return cells;
}

// The count follows the orientation: a horizontal header has one text per column, a vertical one
// has one per row.
QStringList headerTexts(const QAbstractItemModel& model, Qt::Orientation orientation)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
    for (int i = 0; i < count; ++i)
        texts << model.headerData(i, orientation, Qt::DisplayRole).toString();
    return texts;
}

// Every line of every section of an INI file, each section's lines sorted.
QMap<QString, QStringList> iniSections(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives an empty map, so the caller's comparison of section names
    // fails instead of the helper.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QStringList> sections;
    QString section;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        // "[General]" has 9 characters, and mid(1, 7) leaves "General". Lines ahead of the first
        // section header would be collected under an empty name.
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2);
        else
            sections[section] << line;
    }
    // Sorting makes a comparison independent of the order of keys in the file, while a missing,
    // extra or doubled line still shows up.
    for (QStringList& lines : sections)
        lines.sort();
    return sections;
}

// The stages a test plays up to.
enum Stage { Attendance, SomeMatches, AllMatches, BracketsUnscored, SomeBracketScores, FinalOrder };

} // namespace

// Each test function, and each data row of it, starts with a window of its own. reopen() replaces
// that window in the middle of a test, so a reference or model pointer taken from w() must not be
// kept across it; call w() again afterwards.
class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init()
    {
        window.start();
        window->show();
    }
    void cleanup()
    {
        window.stop();
        // Checked after the window is gone: a wait cursor that a load or save did not take back
        // would fail the test that caused it.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void workedExampleKeyByKey();
    void reopensAtEveryStage_data();
    void reopensAtEveryStage();
    void languageOfSavingAndLoading_data();
    void languageOfSavingAndLoading();
    void oneGroupReopensAtItsStage_data();
    void oneGroupReopensAtItsStage();
    void elementsBeyondTheTablesAreSkipped();
    void smallerTournamentOverLargerFile();
    void fileOfAnotherKindIsRefused();
    void groupSizeLimit_data();
    void groupSizeLimit();
    void beforeGroupsAcceptedStaysOnMain_data();
    void beforeGroupsAcceptedStaysOnMain();
    void failedWriteChangesNothing();
    void saveAfterPlayKeepsTheGroups();
    void anyMixOfLeaguesSavesAndReopens();
    void recentFileReopensAtStart();

private:
    // Looks the window up at each call, so it follows a stop and start of the bench.
    OlVe& w() const { return *window; }

    void loadPlayers(const QVector<Player>& list);
    // What the match sheet editor does once the sheet holds `sets`.
    void enterMatch(int group, int row, int column, const SetScores& sets)
    {
        enterMatchIntoSheet(w().teamMatchModel(group, row, column), w().teamsModels.value(group), row, column, sets);
    }
    // The default of -1 equals no group index, so every match of every group is entered.
    void enterAllMatches(int skipGroup = -1);
    // The first `matches` scores of a bracket: "21" into the even matches, "12" into the odd.
    static void scoreBracket(MSpiderWidget* bracket, int matches) { typeScores(bracket, "21", "12", matches); }
    void playTo(Stage stage);
    void saveAndReopen(const QString& fileName);
    // Loads the file into a new window.
    void reopen(const QString& fileName);
    // Everything a record file stores and restores, as text.
    QStringList snapshot() const { return snapshotOf(w()); }
    // Static, and given the window as an argument, because recentFileReopensAtStart also compares
    // a second window that the bench does not hold.
    static QStringList snapshotOf(const OlVe& o);
};

// Goes through a real list file, so the players arrive the way a user's list does. The first of
// players(3) becomes "1;Hráč01;Jiří;1960;TJ Sokol, Brno;1". The fields are parted by semicolons,
// so the comma stays inside the club. The birth year is "19" followed by 60 + i, which has four
// digits for up to 40 players.
void OlVeTester::loadPlayers(const QVector<Player>& list)
{
    const QString fileName = path("players.csv");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < list.size(); ++i)
        file.write(QStringLiteral("%1;%2;%3;19%4;TJ Sokol, Brno;%5\n")
                       .arg(i + 1)
                       .arg(list[i].lastName, list[i].firstName)
                       .arg(60 + i)
                       .arg(list[i].league)
                       .toUtf8());
    // Closing writes out what QFile still buffers; without it the load below could read a
    // shortened list.
    file.close();
    QVERIFY(w().loadFile(fileName));
    // The rows exist only once the list is loaded, and they are taken to be in the order of the
    // written lines.
    for (int row = 0; row < list.size(); ++row)
        w().attendanceModel->item(row, 0)->setCheckState(list[row].present ? Qt::Checked : Qt::Unchecked);
}

// Visits each pair once, with the lower row first: a group of four has 3 + 2 + 1 = 6 matches. A
// skipped group is not left empty. Column 1 is reached only from row 0, so its first match is
// still entered and the others stay open.
void OlVeTester::enterAllMatches(int skipGroup)
{
    for (int group = 0; group < w().teamsModels.size(); ++group) {
        const int count = groupPlayers(*w().teamsModels[group]);
        for (int row = 0; row < count; ++row) {
            for (int column = row + 1; column < count; ++column) {
                if (group == skipGroup && column > 1)
                    continue;
                // Every row beats the rows below it; one match needs six sets.
                if (row == 0 && column == 1)
                    enterMatch(group, row, column, {{11, 9}, {9, 11}, {11, 5}, {5, 11}, {9, 11}, {11, 2}});
                else
                    enterMatch(group, row, column, {{11, 5}, {11, 7}});
            }
        }
    }
}

// Seven present players of league 1 and one absent of league 2, groups of
// at most four: groups of 4 and 3, brackets of 4 and 2, one direct position.
void OlVeTester::playTo(Stage stage)
{
    // The absent player goes in at row 3, so the present ones sit in attendance rows 0, 1, 2, 4,
    // 5, 6 and 7. A position among the present players therefore differs from the attendance row
    // from the fourth player on, which a save and reload has to keep apart.
    QVector<Player> list = players(7);
    list.insert(3, Player{QStringLiteral("Nepřítomný"), QStringLiteral("Petr"), 2, false});
    loadPlayers(list);
    // Has to be set before the preview deals the groups: with 7 present players a limit of 4 gives
    // the two groups checked below.
    w().infoPanel->groupMaxSpin->setValue(4);
    if (stage == Attendance)
        return;

    playThroughPreview(w());
    QCOMPARE(w().teamsModels.size(), 2);
    if (stage == SomeMatches) {
        // Group 0 gets its first match only, group 1 gets all of its matches, so a half-filled and
        // a full table are saved together.
        enterAllMatches(0);
        // A renamed sheet row, and a match of six sets in the second group.
        w().teamMatchModel(1, 2, 0)->setHeaderData(1, Qt::Vertical, QStringLiteral("přejmenovaný"));
        return;
    }
    enterAllMatches();
    if (stage == AllMatches)
        return;

    // Play after complete groups builds the brackets. BracketsUnscored stops here, because neither
    // of the conditions below applies to it.
    w().play();
    QCOMPARE(w().spiders.size(), 2);
    QCOMPARE(w().tabPosReached, 2);
    // Two of the four matches, which leaves the bracket unfinished and the final order out of
    // reach.
    if (stage == SomeBracketScores)
        scoreBracket(w().spiders[0], 2);
    if (stage == FinalOrder) {
        // With the four matches of the first bracket and the single match of the second scored,
        // the stage moves on to 3 by itself, without another call of play().
        scoreBracket(w().spiders[0], 4);
        scoreBracket(w().spiders[1], 1);
        QCOMPARE(w().tabPosReached, 3);
    }
}

// Callers take their snapshot before this call, since the window they filled no longer exists
// after it.
void OlVeTester::saveAndReopen(const QString& fileName)
{
    QVERIFY(w().saveFile(fileName));
    QCOMPARE(w().statusBar()->currentMessage(), QString("File saved"));
    reopen(fileName);
}

void OlVeTester::reopen(const QString& fileName)
{
    // The old window goes first, so whatever the new one shows after the load comes from the file
    // and not from models still in memory.
    window.stop();
    window.start();
    window->show();
    QVERIFY(w().loadFile(fileName));
    QCOMPARE(w().statusBar()->currentMessage(), QString("File loaded"));
    QCOMPARE(w().curFile, fileName);
    // Filling the tables from a file must not count as an edit by the user.
    QVERIFY(!w().isWindowModified());
    QVERIFY(!loadingData);
    QVERIFY(recordFormatPreferred);
}

// Flattens the window into lines of text, so that two windows compare with one QCOMPARE, which
// names the index of the first difference. Header texts and labels are included and depend on the
// language, so both snapshots must be taken in the same one. The file name and the modified flag
// are left out; the tests check those separately.
QStringList OlVeTester::snapshotOf(const OlVe& o)
{
    QStringList s;
    s << QString("tab %1 reached %2").arg(o.tabWidget->currentIndex()).arg(o.tabPosReached);
    s << QString("limit %1 spin %2").arg(o.splitTeamMax).arg(o.infoPanel->groupMaxSpin->value());
    s << "present " + o.infoPanel->presentValue->text();
    // The check state is added by hand, because rowText reads only the displayed text and would
    // miss who is present.
    for (int row = 0; row < o.attendanceModel->rowCount(); ++row)
        s << QString("attendance %1 ").arg(o.attendanceModel->item(row, 0)->checkState())
                + rowText(*o.attendanceModel, row).join('|');
    s << "titles " + o.teamsNames.join('|');
    for (int group = 0; group < o.teamsModels.size(); ++group) {
        const QStandardItemModel& table = *o.teamsModels[group];
        s << QString("group %1 ").arg(group) + o.groupLabels[group]->text();
        s << "members " + headerTexts(table, Qt::Vertical).join('|');
        s << "columns " + headerTexts(table, Qt::Horizontal).join('|');
        for (int row = 0; row < table.rowCount(); ++row)
            s << "cells " + rowText(table, row).join('|');
        // The outer key is the row of the sheet and the inner key its opponent. A group without
        // sheets gives an empty container and adds no lines.
        const auto& sheets = o.teamsPlayersModels.value(group);
        for (auto row = sheets.cbegin(); row != sheets.cend(); ++row) {
            for (auto sheet = row->cbegin(); sheet != row->cend(); ++sheet) {
                s << QString("sheet %1 %2 ").arg(row.key()).arg(sheet.key())
                        + headerTexts(*sheet.value(), Qt::Vertical).join('|');
                for (int m = 0; m < sheet.value()->rowCount(); ++m)
                    s << "points " + rowText(*sheet.value(), m).join('|');
            }
        }
    }
    // Both the row headers and the first column are recorded, so a list whose headers and cells no
    // longer match is noticed.
    for (const QStandardItemModel* members : o.teamsModelsGroups)
        s << "list " + headerTexts(*members, Qt::Vertical).join('|') + " " + [members] {
            QStringList keys;
            for (int row = 0; row < members->rowCount(); ++row)
                keys << text(*members, row, 0);
            return keys.join('|');
        }();
    for (const MSpiderWidget* spider : o.spiders) {
        s << QString("bracket %1 done %2 ").arg(spider->firstPosition()).arg(spider->isDone())
                + spider->results().join('|');
        s << "slots " + spider->slotNames().join('|');
        s << "placings " + spider->resultLine();
    }
    // Final positions count from the seeding of the brackets on.
    if (o.tabPosReached >= 2) {
        for (auto it = o.finalPositions.cbegin(); it != o.finalPositions.cend(); ++it)
            s << QString("position %1 %2").arg(it.key()).arg(it.value());
    }
    for (int row = 0; row < o.finalOrderModel->rowCount(); ++row)
        s << "final " + rowText(*o.finalOrderModel, row).join('|');
    return s;
}

// Compares whole sections with hand-written text, so a renamed, added or dropped key fails here
// even if this program could still read its own file back. The other tests would not notice such a
// change of format.
void OlVeTester::workedExampleKeyByKey()
{
    loadPlayers({{"Alfa", "Adam", 1, true}, {"Beta", "Bedřich", 1, true}, {"Gama", "Cyril", 1, true}});
    playThroughPreview(w());
    // Row 0 wins 2:1 and 2:0, and row 1 beats row 2 by 2:1. All expected results, scores and set
    // points below follow from these three matches.
    enterMatch(0, 0, 1, {{11, 9}, {9, 11}, {11, 5}});
    enterMatch(0, 0, 2, {{11, 3}, {11, 4}});
    enterMatch(0, 1, 2, {{11, 7}, {8, 11}, {11, 9}});
    compareWithWorkedExample(*w().teamsModels[0]);

    const QString fileName = path("worked.mtr");
    QVERIFY(w().saveFile(fileName));
    const QMap<QString, QStringList> sections = iniSections(fileName);
    // QMap returns its keys sorted by character code, which puts the capital G of General ahead of
    // the lower-case names.
    QCOMPARE(sections.keys(),
             QStringList({"General", "attendanceList", "finalOrderModel", "leaguesNumbers", "playersGroups",
                          "teamsGroups", "teamsMembers", "teamsModelsGroups", "teamsPlayersModels"}));

    // Non-ASCII texts are written as \x escapes of their UTF-16 codes.
    const QString bedrich = "Bed\\x159ich";
    // A string list is written with its entries parted by ", " and without quotes. The "i" after
    // the escape is no hexadecimal digit, so it can follow the code as it is.
    const QString members = QString("Alfa Adam, Beta %1, Gama Cyril").arg(bedrich);
    QStringList general{"leagues=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x1)", "splitTeamMax=8",
                        "tabPosReached=1", "teamsNames=Group: 1A"};
    // Unlike the lists further down, this one is not sorted here: its literals are already in
    // order, and a new key has to be put in its sorted place.
    QCOMPARE(sections["General"], general);

    QStringList attendance{"size=3"};
    const QStringList names{"Alfa", "Beta", "Gama"};
    const QStringList firstNames{"Adam", bedrich, "Cyril"};
    for (int r = 0; r < 3; ++r) {
        // 2 is the value of Qt::Checked. The position is quoted for its leading space and the club
        // for its comma, which would otherwise make it a list. Elements count from 1 in a
        // QSettings array, hence r + 1.
        attendance << QString("%1\\present=2").arg(r + 1) << QString("%1\\Position=\" %1\"").arg(r + 1)
                   << QString("%1\\Lastname=%2").arg(r + 1).arg(names[r])
                   << QString("%1\\Firstname=%2").arg(r + 1).arg(firstNames[r])
                   << QString("%1\\Born=19%2").arg(r + 1).arg(60 + r)
                   << QString("%1\\Club=\"TJ Sokol, Brno\"").arg(r + 1) << QString("%1\\League=1").arg(r + 1);
    }
    // Built player by player, while iniSections returns sorted lines, so both sides need the same
    // order.
    attendance.sort();
    QCOMPARE(sections["attendanceList"], attendance);

    // The players' league 1 lands in element 2 of this array and of the next two. Element 1 has no
    // key at all, yet the size is 2, so a reader has to cope with the gap.
    QCOMPARE(sections["leaguesNumbers"], QStringList({"2\\num=3", "size=2"}));
    QCOMPARE(sections["teamsGroups"], QStringList({"2\\teams\\1\\cnt=3", "2\\teams\\size=1", "size=2"}));
    QCOMPARE(sections["teamsMembers"], QStringList({"2\\members=" + members, "size=2"}));
    // Beside its members' keys, a group holds their attendance rows.
    QCOMPARE(sections["teamsModelsGroups"], QStringList({"1\\groups=" + members, "1\\rows=0, 1, 2", "size=1"}));
    // No brackets have been built at this stage, so their player lists are an empty array and not
    // a missing section.
    QCOMPARE(sections["playersGroups"], QStringList({"size=0"}));

    // The final order already has one row for each player, with empty texts until the places are
    // known.
    QStringList finalOrder{"size=3"};
    for (int k = 1; k <= 3; ++k)
        finalOrder << QString("%1\\Lastname=").arg(k) << QString("%1\\Firstname=").arg(k) << QString("%1\\Born=").arg(k)
                   << QString("%1\\Club=").arg(k);
    finalOrder.sort();
    QCOMPARE(sections["finalOrderModel"], finalOrder);

    // The group: results of row t before row t's own element, scores and
    // sheets of row t under element t + 1, opponent o under element o + 1.
    const QString teams = "1\\teams\\";
    const QStringList rowHeaders{"a Alfa Adam", "b Beta " + bedrich, "c Gama Cyril"};
    // Row 0 scored 20 + 11 + 22 = 53 points against 25 + 7 = 32, and 53 / 32 = 1.66. Its sets are
    // 4 to 1, so 4.00, and two wins give 2 points. Row 1 has 55 / 58 = 0.95 and sets of 3 to 3,
    // row 2 has 34 / 52 = 0.65 and sets of 1 to 4.
    const QVector<QStringList> results{
        {"1.66", "4.00", "2", "1"}, {"0.95", "1.00", "1", "2"}, {"0.65", "0.25", "0", "3"}};
    // Set points of row t against o, one list per sheet row (t first).
    QMap<QPair<int, int>, QVector<QStringList>> sheets;
    // Five set columns, blank where no set was played, then the number of sets won. Only pairs
    // with t < o are listed; the reverse view is derived below.
    sheets[{0, 1}] = {{"11", "9", "11", "", "", "2"}, {"9", "11", "5", "", "", "1"}};
    sheets[{0, 2}] = {{"11", "11", "", "", "", "2"}, {"3", "4", "", "", "", "0"}};
    sheets[{1, 2}] = {{"11", "8", "11", "", "", "2"}, {"7", "11", "9", "", "", "1"}};
    QStringList group{"size=1", teams + "size=3"};
    for (int t = 0; t < 3; ++t) {
        // Row 0 has its results directly under "1\teams\", row 1 under "1\teams\1\" and row 2
        // under "1\teams\2\". The scores of row 1, however, are under "1\teams\2\players\".
        // Evening out this shift would change the file format.
        const QString before = t == 0 ? teams : teams + QString::number(t) + "\\";
        const QStringList resultKeys{"Balls", "Sets", "Points", "Order"};
        for (int i = 0; i < 4; ++i)
            group << before + resultKeys[i] + "=" + results[t][i];
        const QString row = teams + QString::number(t + 1) + "\\players\\";
        // The size is the number of the last opponent's element and not a count of opponents. Row
        // 2 meets rows 0 and 1, so its last element is 2; the others meet row 2, which is element
        // 3.
        group << row + QString("size=%1").arg(t == 2 ? 2 : 3);
        for (int o = 0; o < 3; ++o) {
            // Nobody plays himself, so the element of the row's own number stays absent: row 0 has
            // opponents 2 and 3 but no element 1.
            if (o == t)
                continue;
            const QString pair = row + QString::number(o + 1) + "\\";
            const QString& score = workedExampleTable()[t][o];
            group << pair + "score=" + score << pair + "match\\size=2";
            // Each match is stored twice, once from each side. For t > o the sheet of (o, t) is
            // used with its two rows swapped: row 2 against row 0 starts with "3", "4" and ends
            // with 0 sets, followed by the line of row 0.
            const QVector<QStringList> points
                = t < o ? sheets[{t, o}] : QVector<QStringList>{sheets[{o, t}][1], sheets[{o, t}][0]};
            for (int m = 0; m < 2; ++m) {
                const QString line = pair + QString("match\\%1\\").arg(m + 1);
                group << line + "line=" + rowHeaders[m == 0 ? t : o] << line + "records\\size=6";
                // Unplayed sets are written too, as an empty "points=", so each line has its six
                // records.
                for (int j = 0; j < 6; ++j)
                    group << line + QString("records\\%1\\points=").arg(j + 1) + points[m][j];
            }
        }
    }
    group.sort();
    QCOMPARE(sections["teamsPlayersModels"], group);

    // Read back into a new window: the same tables.
    const QStringList before = snapshot();
    saveAndReopen(fileName);
    compareWithWorkedExample(*w().teamsModels[0]);
    QCOMPARE(snapshot(), before);
    QCOMPARE(w().tabWidget->currentIndex(), 1);
}

// `tab` is both the tab expected to be open after the load and the furthest stage reached; the two
// agree in all these cases.
void OlVeTester::reopensAtEveryStage_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("tab");
    QTest::newRow("attendance list only") << int(Attendance) << 0;
    QTest::newRow("groups, some matches") << int(SomeMatches) << 1;
    QTest::newRow("groups, every match") << int(AllMatches) << 1;
    QTest::newRow("brackets without scores") << int(BracketsUnscored) << 2;
    QTest::newRow("brackets, some scores") << int(SomeBracketScores) << 2;
    QTest::newRow("final order") << int(FinalOrder) << 3;
}

void OlVeTester::reopensAtEveryStage()
{
    QFETCH(int, stage);
    QFETCH(int, tab);
    playTo(Stage(stage));
    // A failed check inside playTo leaves only that helper, not this test. Without this return the
    // test would go on with a half-played tournament.
    if (QTest::currentTestFailed())
        return;
    const QStringList before = snapshot();
    saveAndReopen(path("cup.mtr"));
    QCOMPARE(snapshot(), before);
    QCOMPARE(w().tabWidget->currentIndex(), tab);
    QCOMPARE(w().tabPosReached, tab);
    // An unplayed match reads ":" and must not come back as "0:0".
    if (stage == BracketsUnscored)
        QCOMPARE(w().spiders[0]->results(), QStringList({":", ":", ":", ":"}));

    // Play goes on from the stage reached.
    if (stage == AllMatches) {
        // The brackets are now built from loaded tables, which shows that the reopened groups can
        // be played on and do not merely look right.
        w().play();
        QCOMPARE(w().spiders.size(), 2);
    }
    if (stage == SomeBracketScores) {
        // Types all four scores, the two restored ones included, with the same values as before.
        scoreBracket(w().spiders[0], 4);
        scoreBracket(w().spiders[1], 1);
        QCOMPARE(w().tabPosReached, 3);
        // Row 6 is the seventh and last place.
        QCOMPARE(text(*w().finalOrderModel, 6, 0), QString("Hráč07"));
        QVERIFY(w().isWindowModified());
    }
}

void OlVeTester::languageOfSavingAndLoading_data()
{
    QTest::addColumn<QString>("saving");
    QTest::addColumn<QString>("loading");
    QTest::newRow("Czech, then English") << "Czech"
                                         << "English";
    QTest::newRow("English, then Czech") << "English"
                                         << "Czech";
}

void OlVeTester::languageOfSavingAndLoading()
{
    QFETCH(QString, saving);
    QFETCH(QString, loading);
    // Chosen before playing, so that the tables are built with the headers of the saving language.
    w().languageActions.value(saving)->trigger();
    playTo(SomeBracketScores);
    if (QTest::currentTestFailed())
        return;
    const QString fileName = path("language.mtr");
    QVERIFY(w().saveFile(fileName));
    // The window shows its own language again.
    QCOMPARE(w().attendanceHeaders.value(1), QString(saving == "Czech" ? "Příjmení" : "Lastname"));
    QCOMPARE(w().tabNames.value(1), QString(saving == "Czech" ? "Skupiny" : "Groups"));
    // Both snapshots are taken in English, because the headers they contain are translated.
    w().languageActions.value("English")->trigger();
    const QStringList before = snapshot();

    const QSettings file(fileName, QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    // The first of the two result keys belongs to row 0 of the group, the second to row 1; they
    // must have these names whichever language was active.
    for (const char* key : {"attendanceList/1/Lastname", "attendanceList/1/Position", "finalOrderModel/1/Club",
                            "teamsPlayersModels/1/teams/Balls", "teamsPlayersModels/1/teams/1/Order"})
        QVERIFY2(keys.contains(key), key);
    // allKeys returns decoded names, so a Czech header used as a key would be seen here even
    // though the file stores it escaped.
    for (const QString& key : keys)
        QVERIFY2(!key.contains("Příjmení") && !key.contains("Míčky") && !key.contains("Pořadí"), qPrintable(key));

    window.stop();
    window.start();
    window->show();
    // Switched before the load, so the file is read while the headers on screen are in the other
    // language.
    w().languageActions.value(loading)->trigger();
    QVERIFY(w().loadFile(fileName));
    QCOMPARE(w().attendanceHeaders.value(1), QString(loading == "Czech" ? "Příjmení" : "Lastname"));
    QCOMPARE(w().tabWidget->currentIndex(), 2);
    w().languageActions.value("English")->trigger();
    QCOMPARE(snapshot(), before);
}

void OlVeTester::oneGroupReopensAtItsStage_data()
{
    QTest::addColumn<int>("plays");
    QTest::newRow("Spiders tab without brackets") << 1;
    QTest::newRow("final order from the group") << 2;
}

void OlVeTester::oneGroupReopensAtItsStage()
{
    QFETCH(int, plays);
    loadPlayers(players(3));
    playThroughPreview(w());
    // One group of three players: the first Play opens the bracket stage with nothing to play in
    // it, the second takes the final order straight from the group. That is why the expected stage
    // and tab are 1 + plays.
    enterAllMatches();
    for (int i = 0; i < plays; ++i)
        w().play();
    QCOMPARE(w().spiders.size(), 0);
    QCOMPARE(w().tabPosReached, 1 + plays);
    const QStringList before = snapshot();
    saveAndReopen(path("single.mtr"));
    QCOMPARE(snapshot(), before);
    QCOMPARE(w().tabWidget->currentIndex(), 1 + plays);
    // After one Play the third place is still an empty row; after two it holds the third player.
    QCOMPARE(text(*w().finalOrderModel, 2, 0), QString(plays == 2 ? "Hráč03" : ""));
}

void OlVeTester::elementsBeyondTheTablesAreSkipped()
{
    playTo(SomeBracketScores);
    if (QTest::currentTestFailed())
        return;
    const QString fileName = path("edited.mtr");
    QVERIFY(w().saveFile(fileName));
    const QStringList before = snapshot();
    {
        // Groups, rows, opponents, sheet rows and brackets that the tables
        // rebuilt from the member lists do not have.
        QSettings file(fileName, QSettings::IniFormat);
        // Each array is whole, as the program writes it.
        file.setValue("teamsPlayersModels/size", 5);
        // The tournament has two groups, so element 5 belongs to no table. The array size was
        // raised along with it, as a reader going by the size would otherwise stop before this
        // element.
        file.setValue("teamsPlayersModels/5/teams/size", 1);
        for (const char* result : {"Balls", "Sets", "Points", "Order"})
            file.setValue(QString("teamsPlayersModels/5/teams/") + result, "1");
        file.setValue("teamsPlayersModels/5/teams/1/players/size", 2);
        file.setValue("teamsPlayersModels/5/teams/1/players/2/score", "9:9");
        file.setValue("teamsPlayersModels/5/teams/1/players/2/match/size", 0);
        // The first group has four rows, so opponent 9 has neither a cell nor a sheet. Its score
        // must be dropped without disturbing the real opponents before it.
        file.setValue("teamsPlayersModels/1/teams/1/players/size", 9);
        file.setValue("teamsPlayersModels/1/teams/1/players/9/score", "9:9");
        file.setValue("teamsPlayersModels/1/teams/1/players/9/match/size", 1);
        file.setValue("teamsPlayersModels/1/teams/1/players/9/match/1/line", "nobody");
        file.setValue("teamsPlayersModels/1/teams/1/players/9/match/1/records/size", 1);
        file.setValue("teamsPlayersModels/1/teams/1/players/9/match/1/records/1/points", "11");
    }
    // The edited settings object has gone out of scope by now, and its destructor has written the
    // changes to the file.
    reopen(fileName);
    QCOMPARE(snapshot(), before);
}

// Saving keeps keys it does not overwrite, so the file ends up with remains of the larger
// tournament. The stored sizes alone decide what belongs to the current one.
void OlVeTester::smallerTournamentOverLargerFile()
{
    const QString fileName = path("reused.mtr");
    playTo(FinalOrder);
    QVERIFY(w().saveFile(fileName));

    window.stop();
    window.start();
    window->show();
    // Two players of league 3 over the eight rows saved before, so nearly every array becomes
    // shorter.
    loadPlayers(players(2, 3));
    const QStringList small = snapshot();
    saveAndReopen(fileName);
    QCOMPARE(snapshot(), small);
    QCOMPARE(w().tabWidget->currentIndex(), 0);
    // The old tournament is still in the file, beyond every new size.
    const QSettings file(fileName, QSettings::IniFormat);
    // The size says 2 while the eighth row of the old list is still there, so reading until a key
    // is missing would bring old players back.
    QCOMPARE(file.value("attendanceList/size").toInt(), 2);
    QVERIFY(file.contains("attendanceList/8/Lastname"));
    QVERIFY(file.contains("playersGroups/2/players"));
}

void OlVeTester::fileOfAnotherKindIsRefused()
{
    loadPlayers(players(3));
    // Set by hand, so that a refused load which clears the flag is noticed.
    w().setWindowModified(true);
    const QString list = w().curFile;
    const QString fileName = path("list.mtr");
    QFile::copy(path("players.csv"), fileName);
    for (const QByteArray& content : {readFile(fileName), QByteArray("\xd0\xcf\x11\xe0\0\0\xff\xfe[]=\n", 14)}) {
        QVERIFY(writeFile(fileName, content));
        QVERIFY(!w().loadFile(fileName));
        QCOMPARE(w().statusBar()->currentMessage(),
                 QString("Loading canceled: the file is damaged or of another kind"));
        // A refusal must come before anything is replaced: the three players, the file name and
        // the unsaved state remain, and the refused file keeps its bytes.
        QCOMPARE(w().attendanceModel->rowCount(), 3);
        QCOMPARE(w().curFile, list);
        QVERIFY(w().isWindowModified());
        QCOMPARE(readFile(fileName), content);
    }
}

void OlVeTester::groupSizeLimit_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // The stored limit is brought into the range 1 to 99: 500 becomes 99 and 0 becomes 1.
    QTest::newRow("6 stays") << 6 << 6;
    QTest::newRow("500 clamped") << 500 << 99;
    QTest::newRow("0 clamped") << 0 << 1;
}

void OlVeTester::groupSizeLimit()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    const QString fileName = path("limit.mtr");
    // Saving over an existing file would keep its other keys, so each data row starts without one.
    QFile::remove(fileName);
    QVERIFY(w().saveFile(fileName));
    {
        QSettings file(fileName, QSettings::IniFormat);
        file.setValue("splitTeamMax", stored);
    }
    QVERIFY(w().loadFile(fileName));
    QCOMPARE(w().infoPanel->groupMaxSpin->value(), shown);
    // The limit in use has to match the one shown, or the groups would be dealt by a number the
    // user cannot see.
    QCOMPARE(w().splitTeamMax, shown);
}

void OlVeTester::beforeGroupsAcceptedStaysOnMain_data()
{
    QTest::addColumn<bool>("previewCancelled");
    QTest::newRow("before the first Play") << false;
    QTest::newRow("after a cancelled preview") << true;
}

void OlVeTester::beforeGroupsAcceptedStaysOnMain()
{
    QFETCH(bool, previewCancelled);
    loadPlayers(players(5));
    if (previewCancelled) {
        playThroughPreview(w(), false);
        // A cancelled preview leaves its member list behind although no group table exists. Such a
        // list in the file must not pass for accepted groups.
        QCOMPARE(w().teamsModelsGroups.size(), 1);
    }
    // Moves to the Groups tab by hand without having reached that stage; the reopened window must
    // go by the stage and start at the first tab.
    w().tabWidget->setCurrentIndex(1);
    saveAndReopen(path("early.mtr"));
    QCOMPARE(w().tabWidget->currentIndex(), 0);
    QCOMPARE(w().tabPosReached, 0);
    QCOMPARE(w().teamsModels.size(), 0);
    QCOMPARE(w().infoPanel->presentValue->text(), QString("5"));

    // Play deals the groups from the attendance list as usual.
    playThroughPreview(w());
    // The five players fit into one group, and the list left from a cancelled preview does not add
    // a second.
    QCOMPARE(w().teamsModels.size(), 1);
    QCOMPARE(w().teamsModels[0]->rowCount(), 5);
    QCOMPARE(w().tabPosReached, 1);
}

void OlVeTester::failedWriteChangesNothing()
{
    playTo(AllMatches);
    if (QTest::currentTestFailed())
        return;
    const QString fileName = path("full.mtr");
    {
        // A small record stands where the save will go, so there is earlier content that a failed
        // write could damage.
        QSettings previous(fileName, QSettings::IniFormat);
        previous.setValue("attendanceList/size", 0);
    }
    const QByteArray before = readFile(fileName);
    // After a list has been loaded, the current file is a record of the same base name. The failed
    // save must leave this name and not take over full.mtr.
    QCOMPARE(w().curFile, path("players.mtr"));
    QVERIFY(w().isWindowModified());
    // Hidden files are listed too, so a temporary file left behind by the failed save would show.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    {
        // The limit leaves 500 bytes more than the old file has, too little for the full record,
        // so the write breaks off for lack of space. It ends with this block, before the save is
        // tried again.
        FileSizeLimit limit(before.size() + 500);
        QVERIFY(!w().saveFile(fileName));
    }
    QCOMPARE(w().statusBar()->currentMessage(), QString("Saving canceled: the file is too large"));
    QCOMPARE(w().curFile, path("players.mtr"));
    QVERIFY(w().isWindowModified());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(readFile(fileName), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);

    // Once there is room again the same save succeeds.
    QVERIFY(w().saveFile(fileName));
    QCOMPARE(w().curFile, fileName);
    QVERIFY(!w().isWindowModified());
}

void OlVeTester::saveAfterPlayKeepsTheGroups()
{
    playTo(Attendance);
    // The save below has to create this record itself, not write into one that was there before.
    QFile::remove(path("players.mtr"));
    const QByteArray list = readFile(path("players.csv"));
    playThroughPreview(w());
    QVERIFY(w().isWindowModified());

    // Ctrl+S before any result: the dealt groups go into a record beside
    // the list, which stays as it was.
    QVERIFY(w().save());
    QCOMPARE(w().curFile, path("players.mtr"));
    QVERIFY(!w().isWindowModified());
    QCOMPARE(readFile(path("players.csv")), list);
    const QStringList saved = snapshot();
    reopen(path("players.mtr"));
    QCOMPARE(snapshot(), saved);
    QCOMPARE(w().teamsModels.size(), 2);
}

// The texts "0", "x" and "" all count as league 0, so the eight players fall into the five leagues
// -2, -1, 0, 1 and 10. With one group each, that is the 5 checked at the end.
void OlVeTester::anyMixOfLeaguesSavesAndReopens()
{
    // Leagues below 0, and 0 from a text, an empty cell or "0", beside 1 and 10.
    const QStringList leagues{"-2", "-1", "0", "x", "", "1", "10", "-1"};
    QByteArray list;
    for (int i = 0; i < leagues.size(); ++i)
        list += QStringLiteral("%1;Hráč%1;Jan;1990;TJ;%2\n").arg(i + 1).arg(leagues[i]).toUtf8();
    QVERIFY(writeFile(path("leagues.csv"), list));
    QVERIFY(w().loadFile(path("leagues.csv")));
    for (int row = 0; row < leagues.size(); ++row)
        w().attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
    const QString record = path("leagues.mtr");
    QFile::remove(record);

    // Saved and reopened before Play, with the groups dealt, with every
    // match entered and with the brackets built.
    for (int stage = 0; stage < 4; ++stage) {
        if (stage == 1)
            playThroughPreview(w());
        if (stage == 2)
            enterAllMatches();
        if (stage == 3) {
            w().play();
            QCOMPARE(w().tabPosReached, 2);
        }
        QVERIFY2(w().saveFile(record), qPrintable(QString("stage %1").arg(stage)));
        const QStringList saved = snapshot();
        reopen(record);
        QCOMPARE(snapshot(), saved);
    }
    QCOMPARE(w().teamsModels.size(), 5);
}

void OlVeTester::recentFileReopensAtStart()
{
    playTo(SomeBracketScores);
    if (QTest::currentTestFailed())
        return;
    const QString fileName = path("recent.mtr");
    QVERIFY(w().saveFile(fileName));
    const QStringList before = snapshot();
    // The file has just been saved, so nothing is unsaved when the window closes.
    QVERIFY(w().close());

    // A new start reads the settings the closed window left behind.
    OlVe second;
    second.show();
    // No load is requested here; the second window finds the file through the stored settings
    // alone.
    QCOMPARE(second.curFile, fileName);
    QCOMPARE(snapshotOf(second), before);
    // scoreBracket typed "21" into match 0 and "12" into match 1; the last two matches were left
    // open.
    QCOMPARE(second.spiders[0]->results(), QStringList({"2:1", "1:2", ":", ":"}));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(OlVeTester)
#include "tst_record.moc"
