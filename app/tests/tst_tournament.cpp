// A tournament played through the main window: "&Play" stage by stage from
// an attendance list through the group preview, the match sheets of every
// group, the brackets, to the final order; the refusals on the way, the
// record suffix of a scored tournament, the reset, and the stage builders
// used the way a record reader uses them.

#include "window/olve.h"

#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "tournament/playerkey.h"
#include "tournament_driver.h"
#include "widgets/grouptable.h"
#include "widgets/mgrouppreviewdialog.h"
#include "widgets/mspiderwidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// "P01 Jan", "P02 Jan", ...: attendance rows in this order.
QString playerKey(int number)
{
    return QStringLiteral("P%1 Jan").arg(number, 2, 10, QLatin1Char('0'));
}

// One ';'-line per player: position, last and first name, born, club, league.
// `leagues` gives the number of players of league 1, 2, ...
void writePlayers(const QString& fileName, const QVector<int>& leagues)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    int number = 0;
    for (int league = 0; league < leagues.size(); ++league) {
        for (int i = 0; i < leagues[league]; ++i) {
            ++number;
            const QStringList name = playerKey(number).split(' ');
            file.write(QStringLiteral("%1;%2;%3;19%4;TJ Sokol;%5\n")
                           .arg(number)
                           .arg(name[0], name[1])
                           .arg(60 + number)
                           .arg(league + 1)
                           .toUtf8());
        }
    }
}

QString text(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

QStringList column0(const QStandardItemModel& model)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys << text(model, row, 0);
    return keys;
}

} // namespace

class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init()
    {
        window.start();
        window->show();
    }
    void cleanup()
    {
        window.stop();
        QFile::remove(path("players.mtr"));
        QFile::remove(path("namesakes.mtr"));
    }

    void playsFromListToFinalOrder_data();
    void playsFromListToFinalOrder();
    void everyPlayerPlacedOnce_data();
    void everyPlayerPlacedOnce();
    void cancelledPreviewStaysOnMain();
    void incompleteGroupRefusesPlay_data();
    void incompleteGroupRefusesPlay();
    void singlePlayerLeagueIsComplete();
    void unfinishedBracketRefusesFinalOrder();
    void tiedBracketScoreRefusesFinalOrder();
    void builtStagesAreOnlyShown();
    void correctedBracketRebuildsFinalOrder();
    void acceptedGroupsGiveRecordSuffix_data();
    void acceptedGroupsGiveRecordSuffix();
    void stageBuildersRebuildLikeAReader();
    void clearEmptiesEveryStage();
    void namesakesKeepTheirOwnData_data();
    void namesakesKeepTheirOwnData();
    void matchSheetsGoWithTheirStageAndWindow();

private:
    // Loads the list, marks every row present.
    void loadPresent(const QVector<int>& leagues, const QString& fileName = QStringLiteral("players.csv"));
    // "&Play" on the Main tab with the preview accepted (or cancelled).
    void playThroughPreview(bool accept = true) { ::playThroughPreview(*window, accept); }
    // Enters the match (row, column) of a group through its match sheet.
    void enterMatch(int group, int row, int column, const SetScores& sets)
    {
        enterMatchThroughEditor(window->groupViews.value(group), window->teamMatchModel(group, row, column), row,
                                column, sets);
    }
    // Every match of every group; the lower row always wins 2:0, so the
    // Order of each group is its member order. `skip` leaves one match out.
    void fillGroups(int skipGroup = -1);
    // Every score of a bracket: the upper slot always wins 2:0.
    static void scoreBracket(MSpiderWidget* bracket, const QString& digits = QStringLiteral("20"))
    {
        typeScores(bracket, digits, digits);
    }
    void scoreBrackets();
    void playToLastOpenBracket();
    QStringList finalOrderKeys() const;
    // Every match sheet behind the group tables, watched.
    QVector<QPointer<QStandardItemModel>> matchSheets() const;
    // "&Play" while the message box is expected; returns its text.
    QString playExpectingMessage(QString* title = nullptr);
};

void OlVeTester::loadPresent(const QVector<int>& leagues, const QString& fileName)
{
    writePlayers(path(fileName), leagues);
    QVERIFY(window->loadFile(path(fileName)));
    for (int row = 0; row < window->attendanceModel->rowCount(); ++row)
        window->attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
}

void OlVeTester::fillGroups(int skipGroup)
{
    for (int group = 0; group < window->teamsModels.size(); ++group) {
        const int players = groupPlayers(*window->teamsModels[group]);
        for (int row = 0; row < players; ++row) {
            for (int column = row + 1; column < players; ++column) {
                if (group == skipGroup && row == 0 && column == players - 1)
                    continue;
                enterMatch(group, row, column, {{11, 5}, {11, 7}});
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
}

void OlVeTester::scoreBrackets()
{
    for (MSpiderWidget* bracket : qAsConst(window->spiders))
        scoreBracket(bracket);
}

QStringList OlVeTester::finalOrderKeys() const
{
    QStringList keys;
    for (int row = 0; row < window->finalOrderModel->rowCount(); ++row)
        keys << makePlayerKey(text(*window->finalOrderModel, row, 0), text(*window->finalOrderModel, row, 1));
    return keys;
}

QString OlVeTester::playExpectingMessage(QString* title)
{
    QString seen;
    ModalDriver driver;
    driver.expect<QMessageBox>([&seen, title](QMessageBox* box) {
        seen = box->text();
        if (title)
            *title = box->windowTitle();
        box->accept();
    });
    window->play();
    return driver.handled() ? seen : QStringLiteral("<no message>");
}

void OlVeTester::playsFromListToFinalOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("groupTitle");
    QTest::newRow("English") << "English" << QStringList{"Groups", "Spiders", "Final order"} << "Group: 1A";
    QTest::newRow("Czech") << "Czech" << QStringList{"Skupiny", "Pavouci", "Konečné pořadí"} << "Skupina: 1A";
}

// 17 players of league 1, limit 8: groups of 6, 6 and 5 (A, B, C), dealt
// round the groups. The lower row wins every group match, so A1 = P01,
// A2 = P04, ..., B1 = P02, ..., C1 = P03, ...; the upper slot wins every
// bracket match, so a bracket E[k] O[k+1] E[k+1] O[k] places E[k], E[k+1],
// O[k+1], O[k]; the third group takes the positions 13 to 17 directly.
void OlVeTester::playsFromListToFinalOrder()
{
    QFETCH(QString, language);
    QFETCH(QStringList, tabs);
    QFETCH(QString, groupTitle);
    OlVe& w = *window;
    w.changeLanguage(w.languageActions.value(language));
    loadPresent({17});

    playThroughPreview();
    QCOMPARE(w.tabPosReached, 1);
    QCOMPARE(w.tabWidget->tabText(w.tabWidget->currentIndex()), tabs[0]);
    QCOMPARE(w.teamsNames, QStringList({groupTitle, groupTitle.chopped(1) + 'B', groupTitle.chopped(1) + 'C'}));
    QCOMPARE(w.groupLabels.size(), 3);
    QCOMPARE(w.groupLabels[0]->text(), groupTitle);
    QCOMPARE(column0(*w.teamsModelsGroups[0]),
             QStringList({playerKey(1), playerKey(4), playerKey(7), playerKey(10), playerKey(13), playerKey(16)}));
    QCOMPARE(column0(*w.teamsModelsGroups[2]),
             QStringList({playerKey(3), playerKey(6), playerKey(9), playerKey(12), playerKey(15)}));
    for (int group = 0; group < 3; ++group)
        QCOMPARE(w.teamsModels[group]->objectName(), QString::number(group));
    QCOMPARE(w.teamsModels[2]->columnCount(), 5 + 4);
    QCOMPARE(w.teamsPlayersModels.value(2).value(4).size(), 4);

    fillGroups();
    QVERIFY(!QTest::currentTestFailed());
    const QStandardItemModel& groupA = *w.teamsModels[0];
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(text(groupA, row, 6 + PointsColumn), QString::number(5 - row));
        QCOMPARE(text(groupA, row, 6 + OrderColumn), QString::number(row + 1));
    }
    QCOMPARE(text(groupA, 0, 6 + BallsColumn), QString("1.83"));
    QCOMPARE(text(groupA, 5, 6 + SetsColumn), QString("0.00"));
    QCOMPARE(w.curFile, path("players.mtr"));
    QVERIFY(w.isWindowModified());

    w.play();
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(w.tabWidget->tabText(w.tabWidget->currentIndex()), tabs[1]);
    QCOMPARE(w.spiders.size(), 3);
    QCOMPARE(w.playersGroups.value(0), QStringList({playerKey(1), playerKey(5), playerKey(4), playerKey(2)}));
    for (int bracket = 0; bracket < 3; ++bracket)
        QCOMPARE(w.spiders[bracket]->firstPosition(), 1 + 4 * bracket);
    QCOMPARE(w.finalPositions.keys(), QList<int>({13, 14, 15, 16, 17}));

    w.setWindowModified(false);
    scoreBrackets();
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.tabPosReached, 3);
    QCOMPARE(w.tabWidget->tabText(w.tabWidget->currentIndex()), tabs[2]);
    QCOMPARE(w.spiders[1]->resultLine(),
             QString("5. %1, 6. %2, 7. %3, 8. %4").arg(playerKey(7), playerKey(10), playerKey(11), playerKey(8)));
    const QVector<int> expected{1, 4, 5, 2, 7, 10, 11, 8, 13, 16, 17, 14, 3, 6, 9, 12, 15};
    QStringList expectedKeys;
    for (int number : expected)
        expectedKeys << playerKey(number);
    QCOMPARE(finalOrderKeys(), expectedKeys);
    // Born and Club come along from the attendance list.
    QCOMPARE(text(*w.finalOrderModel, 1, 2), QString("1964"));
    QCOMPARE(text(*w.finalOrderModel, 1, 3), QString("TJ Sokol"));
}

// Unequal pairs of groups and two leagues: nobody is lost, nobody is twice.
void OlVeTester::everyPlayerPlacedOnce_data()
{
    QTest::addColumn<QVector<int>>("leagues");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QVector<int>>("sizes");
    QTest::newRow("25 players, limit 8") << QVector<int>{25} << 8 << QVector<int>{7, 6, 6, 6};
    QTest::newRow("16 players, limit 6") << QVector<int>{16} << 6 << QVector<int>{6, 5, 5};
    QTest::newRow("two leagues of 15, limit 8") << QVector<int>{15, 15} << 8 << QVector<int>{8, 7, 8, 7};
}

void OlVeTester::everyPlayerPlacedOnce()
{
    QFETCH(QVector<int>, leagues);
    QFETCH(int, limit);
    QFETCH(QVector<int>, sizes);
    OlVe& w = *window;
    w.infoPanel->groupMaxSpin->setValue(limit);
    loadPresent(leagues);
    playThroughPreview();
    QVector<int> built;
    for (const QStandardItemModel* members : qAsConst(w.teamsModelsGroups))
        built << members->rowCount();
    QCOMPARE(built, sizes);

    fillGroups();
    QVERIFY(!QTest::currentTestFailed());
    w.play();
    for (const QStringList& keys : qAsConst(w.playersGroups)) {
        QVERIFY(keys.size() == 2 || keys.size() == 4);
        QVERIFY(!keys.contains(QString()));
    }
    scoreBrackets();
    QCOMPARE(w.tabPosReached, 3);

    int players = 0;
    for (int count : leagues)
        players += count;
    QList<int> positions;
    for (int p = 1; p <= players; ++p)
        positions << p;
    QCOMPARE(w.finalPositions.keys(), positions);

    QStringList placed = finalOrderKeys();
    QCOMPARE(placed.size(), players);
    std::sort(placed.begin(), placed.end());
    QStringList everyone;
    for (int number = 1; number <= players; ++number)
        everyone << playerKey(number);
    QCOMPARE(placed, everyone);
}

void OlVeTester::cancelledPreviewStaysOnMain()
{
    OlVe& w = *window;
    loadPresent({10});
    const QString list = w.curFile;
    playThroughPreview(false);
    // No groups, no tournament: the list keeps its name.
    QCOMPARE(w.curFile, list);
    QVERIFY(!recordFormatPreferred);
    QCOMPARE(w.tabPosReached, 0);
    QCOMPARE(w.tabWidget->currentIndex(), 0);
    QVERIFY(w.groupViews.isEmpty());
    QCOMPARE(w.teamsModelsGroups.size(), 2);

    // The next Play deals afresh from the attendance list.
    w.attendanceModel->item(9, 0)->setCheckState(Qt::Unchecked);
    playThroughPreview();
    QCOMPARE(w.tabPosReached, 1);
    QCOMPARE(w.teamsModelsGroups.size(), 2);
    QCOMPARE(w.teamsModelsGroups[0]->rowCount() + w.teamsModelsGroups[1]->rowCount(), 9);
}

void OlVeTester::incompleteGroupRefusesPlay_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << "English"
                             << "All groups results must be filled!";
    QTest::newRow("Czech") << "Czech"
                           << "Výsledky všech skupin musí být vyplněny!";
}

void OlVeTester::incompleteGroupRefusesPlay()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    OlVe& w = *window;
    w.changeLanguage(w.languageActions.value(language));
    loadPresent({10});
    playThroughPreview();
    fillGroups(1);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(isGroupRanked(*w.teamsModels[0]));
    QVERIFY(!isGroupRanked(*w.teamsModels[1]));

    QString title;
    QCOMPARE(playExpectingMessage(&title), message);
    QCOMPARE(title, w.applicationName);
    QCOMPARE(w.tabPosReached, 1);
    QCOMPARE(w.tabWidget->currentIndex(), 1);
    QVERIFY(w.spiders.isEmpty());
    QVERIFY(w.playersGroups.isEmpty());

    // The missing match completes the group, and Play goes on.
    enterMatch(1, 0, 4, {{11, 1}, {11, 2}});
    w.play();
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(w.spiders.size(), 3);
}

// League 2 has one present player: his group is complete by itself.
void OlVeTester::singlePlayerLeagueIsComplete()
{
    OlVe& w = *window;
    loadPresent({3, 1});
    playThroughPreview();
    QCOMPARE(w.teamsNames, QStringList({"Group: 1A", "Group: 2A"}));
    const QStandardItemModel& alone = *w.teamsModels[1];
    QCOMPARE(alone.rowCount(), 1);
    QCOMPARE(text(alone, 0, 1 + OrderColumn), QString("1"));
    QCOMPARE(alone.item(0, 0)->flags(), Qt::NoItemFlags);

    fillGroups();
    QVERIFY(!QTest::currentTestFailed());
    w.play();
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(w.playersGroups.size(), 1);
    QCOMPARE(w.playersGroups.value(0), QStringList({playerKey(1), playerKey(4)}));
    QCOMPARE(w.finalPositions.value(3), playerKey(2));
    QCOMPARE(w.finalPositions.value(4), playerKey(3));

    scoreBrackets();
    QCOMPARE(w.tabPosReached, 3);
    QCOMPARE(finalOrderKeys(), QStringList({playerKey(1), playerKey(4), playerKey(2), playerKey(3)}));
}

// Ten players in three brackets, every one but the middle bracket scored.
void OlVeTester::playToLastOpenBracket()
{
    loadPresent({10});
    playThroughPreview();
    fillGroups();
    window->play();
    QCOMPARE(window->spiders.size(), 3);
    scoreBracket(window->spiders[0]);
    scoreBracket(window->spiders[2]);
}

void OlVeTester::unfinishedBracketRefusesFinalOrder()
{
    OlVe& w = *window;
    playToLastOpenBracket();
    QCOMPARE(w.tabPosReached, 2);

    QString title;
    QCOMPARE(playExpectingMessage(&title), QString("All spiders results must be filled!"));
    QCOMPARE(title, w.applicationName);
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(w.tabWidget->currentIndex(), 2);
    QCOMPARE(finalOrderKeys().join(QString()).trimmed(), QString());

    scoreBracket(w.spiders[1]);
    QCOMPARE(w.tabPosReached, 3);
    QCOMPARE(w.tabWidget->currentIndex(), 3);
    QVERIFY(!w.playAct->isEnabled());
}

void OlVeTester::tiedBracketScoreRefusesFinalOrder()
{
    OlVe& w = *window;
    playToLastOpenBracket();

    // Every score of the last bracket is in, but tied: no winners, so the
    // bracket is unfinished and the final order is not built with holes.
    typeScores(w.spiders[1], "11", "11");
    QVERIFY(!w.spiders[1]->isDone());
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(playExpectingMessage(), QString("All spiders results must be filled!"));
    QCOMPARE(finalOrderKeys().join(QString()).trimmed(), QString());

    scoreBracket(w.spiders[1]);
    QCOMPARE(w.tabPosReached, 3);
    // A tie entered later makes the bracket unfinished again until corrected.
    typeScores(w.spiders[1], "11", "12", 1);
    QVERIFY(!w.spiders[1]->isDone());
    typeScores(w.spiders[1], "21", "12", 1);
    QVERIFY(w.spiders[1]->isDone());
    const QStringList keys = finalOrderKeys();
    QCOMPARE(keys.size(), 10);
    for (const QString& key : keys)
        QVERIFY2(!key.trimmed().isEmpty(), qPrintable(keys.join(", ")));
}

void OlVeTester::builtStagesAreOnlyShown()
{
    OlVe& w = *window;
    loadPresent({6});
    playThroughPreview();
    fillGroups();
    const QVector<QTableView*> views = w.groupViews;

    // Main -> Groups: shown, not dealt again.
    w.tabWidget->setCurrentIndex(0);
    ModalDriver driver;
    driver.expect<MGroupPreviewDialog>([](MGroupPreviewDialog* preview) { preview->reject(); }, 300);
    w.play();
    QTest::qWait(400);
    QVERIFY(!driver.handled());
    QCOMPARE(w.tabWidget->currentIndex(), 1);
    QCOMPARE(w.groupViews, views);

    w.play();
    QCOMPARE(w.tabPosReached, 2);
    // Six players in one group: no bracket, every position given directly.
    QVERIFY(w.spiders.isEmpty());
    QCOMPARE(w.finalPositions.size(), 6);

    // Groups -> Spiders: shown, not seeded again.
    w.tabWidget->setCurrentIndex(1);
    w.finalPositions.insert(99, "marker");
    w.play();
    QCOMPARE(w.tabWidget->currentIndex(), 2);
    QCOMPARE(w.finalPositions.value(99), QString("marker"));
    w.finalPositions.remove(99);

    // An empty Spiders tab of one group: Play fills the final order in Order.
    w.play();
    QCOMPARE(w.tabPosReached, 3);
    QCOMPARE(finalOrderKeys(),
             QStringList({playerKey(1), playerKey(2), playerKey(3), playerKey(4), playerKey(5), playerKey(6)}));
}

void OlVeTester::correctedBracketRebuildsFinalOrder()
{
    OlVe& w = *window;
    loadPresent({4});
    w.infoPanel->groupMaxSpin->setValue(2);
    playThroughPreview();
    fillGroups();
    w.play();
    QCOMPARE(w.spiders.size(), 1);
    scoreBracket(w.spiders[0]);
    QCOMPARE(w.tabPosReached, 3);
    // Groups A = P01 P03, B = P02 P04: bracket P01 P04 P03 P02.
    QCOMPARE(finalOrderKeys(), QStringList({playerKey(1), playerKey(3), playerKey(4), playerKey(2)}));

    // The final turned round.
    QLineEdit* final = scoreEdits(w.spiders[0]).value(2);
    QVERIFY(final);
    final->setFocus();
    final->selectAll();
    QTest::keyClicks(final, "02");
    QTest::keyClick(final, Qt::Key_Return);
    QCOMPARE(finalOrderKeys(), QStringList({playerKey(3), playerKey(1), playerKey(4), playerKey(2)}));

    // A drawn final leaves the last complete result standing.
    final->selectAll();
    QTest::keyClicks(final, "11");
    QTest::keyClick(final, Qt::Key_Return);
    QCOMPARE(finalOrderKeys(), QStringList({playerKey(3), playerKey(1), playerKey(4), playerKey(2)}));
}

void OlVeTester::acceptedGroupsGiveRecordSuffix_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("text list") << "players.csv"
                               << ""
                               << "players.mtr";
    QTest::newRow("other suffix") << "players.txt"
                                  << ""
                                  << "players.mtr";
    QTest::newRow("no suffix") << "players"
                               << ""
                               << "players.mtr";
    QTest::newRow("record of another tournament kept") << "players.csv"
                                                       << "players.mtr"
                                                       << "players (2).mtr";
    QTest::newRow("untitled") << ""
                              << ""
                              << "";
}

void OlVeTester::acceptedGroupsGiveRecordSuffix()
{
    QFETCH(QString, loaded);
    QFETCH(QString, existing);
    QFETCH(QString, renamed);
    OlVe& w = *window;
    if (!existing.isEmpty())
        QVERIFY(writeFile(path(existing), "[General]\ntabPosReached=3\n"));
    loadPresent({3}, loaded.isEmpty() ? QStringLiteral("untitled.csv") : loaded);
    if (loaded.isEmpty())
        w.setCurrentFile(QString());
    QVERIFY(!recordFormatPreferred);
    w.setWindowModified(false);

    // The accepted groups already make the list a tournament, before any
    // result: only a record file holds them, and they are in none yet.
    playThroughPreview();
    QCOMPARE(w.curFile, renamed.isEmpty() ? QString() : path(renamed));
    QVERIFY(recordFormatPreferred);
    QVERIFY(w.isWindowModified());
    if (!existing.isEmpty())
        QCOMPARE(readFile(path(existing)), QByteArray("[General]\ntabPosReached=3\n"));

    // Once a record, the name stays.
    const QString record = w.curFile;
    enterMatch(0, 0, 1, {{11, 3}});
    QCOMPARE(w.curFile, record);
    QVERIFY(w.isWindowModified());

    // A hand edit of a result cell only marks the document modified.
    w.setWindowModified(false);
    QStandardItemModel* table = w.teamsModels[0];
    table->setData(table->index(0, 3 + BallsColumn), "7.77");
    QVERIFY(w.isWindowModified());
    QCOMPARE(text(*table, 0, 3 + BallsColumn), QString("7.77"));
}

// What a record reader does: the member lists and scores come from the file,
// the tabs from the stage builders, with loadingData set throughout.
void OlVeTester::stageBuildersRebuildLikeAReader()
{
    OlVe& w = *window;
    loadPresent({6});
    w.infoPanel->groupMaxSpin->setValue(3);
    playThroughPreview();
    fillGroups();
    w.play();
    // Groups of 3 and 3: brackets A1 B2 A2 B1 and A3 B3.
    QCOMPARE(w.spiders.size(), 2);
    for (MSpiderWidget* bracket : qAsConst(w.spiders))
        scoreBracket(bracket, "02");
    QCOMPARE(w.tabPosReached, 3);

    // What a saved record holds.
    QVector<QVector<QStringList>> cells;
    for (const QStandardItemModel* table : qAsConst(w.teamsModels)) {
        QVector<QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList line;
            for (int column = 0; column < table->columnCount(); ++column)
                line << text(*table, row, column);
            rows << line;
        }
        cells << rows;
    }
    const QMap<int, QStringList> brackets = w.playersGroups;
    QVector<QStringList> scores;
    for (const MSpiderWidget* bracket : qAsConst(w.spiders))
        scores << bracket->results();
    const QStringList finalOrder = finalOrderKeys();

    // Reading it back into a cleared window.
    w.clearGroupsTab();
    w.clearSpidersTab();
    w.finalOrderModel->setRowCount(0);
    w.finalOrderModel->setRowCount(6);
    w.tabWidget->setCurrentIndex(0);
    w.setWindowModified(false);

    loadingData = true;
    w.createGroups();
    QCOMPARE(w.tabPosReached, 1);
    QCOMPARE(w.tabWidget->currentIndex(), 1);
    QCOMPARE(w.teamsModels.size(), 2);
    // Results first, then the scores, as the record file lists them. Were
    // the scores taken for entries, the rows would be rescored from the
    // fresh, empty match sheets.
    for (int group = 0; group < cells.size(); ++group) {
        QStandardItemModel* table = w.teamsModels[group];
        const int players = groupPlayers(*table);
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = players; column < table->columnCount(); ++column)
                table->setData(table->index(row, column), cells[group][row][column]);
            for (int column = 0; column < players; ++column)
                if (row != column)
                    table->setData(table->index(row, column), cells[group][row][column]);
        }
    }
    w.prepareSpiders();
    QCOMPARE(w.playersGroups, brackets);
    w.createSpiders();
    QCOMPARE(w.tabPosReached, 2);
    QCOMPARE(w.tabWidget->currentIndex(), 2);
    QCOMPARE(w.spiders.size(), 2);
    QCOMPARE(w.spiders[1]->firstPosition(), 5);
    for (int bracket = 0; bracket < w.spiders.size(); ++bracket) {
        w.spiders[bracket]->setResults(scores[bracket]);
        w.spiders[bracket]->recalculate();
    }
    loadingData = false;

    QCOMPARE(w.tabPosReached, 3);
    QCOMPARE(w.tabWidget->currentIndex(), 3);
    QCOMPARE(finalOrderKeys(), finalOrder);
    QVERIFY(!w.isWindowModified());
    for (int group = 0; group < cells.size(); ++group) {
        const QStandardItemModel& table = *w.teamsModels[group];
        for (int row = 0; row < table.rowCount(); ++row)
            for (int column = 0; column < table.columnCount(); ++column)
                QCOMPARE(text(table, row, column), cells[group][row][column]);
    }
}

void OlVeTester::clearEmptiesEveryStage()
{
    OlVe& w = *window;
    loadPresent({10});
    playThroughPreview();
    fillGroups();
    w.play();
    scoreBrackets();
    QCOMPARE(w.tabPosReached, 3);

    w.clear();
    QCOMPARE(w.tabPosReached, 0);
    QCOMPARE(w.attendanceModel->rowCount(), 0);
    QVERIFY(w.teamsModelsGroups.isEmpty());
    QVERIFY(w.groupViews.isEmpty());
    QVERIFY(w.groupLabels.isEmpty());
    QVERIFY(w.teamsModels.isEmpty());
    QVERIFY(w.teamsPlayersModels.isEmpty());
    QVERIFY(w.spiders.isEmpty());
    QVERIFY(w.playersGroups.isEmpty());
    QCOMPARE(w.groupsLayout->count(), 0);
    QCOMPARE(w.spidersLayout->count(), 0);
    QVERIFY(w.groupsFrame->findChildren<QTableView*>().isEmpty());
    QVERIFY(w.spidersFrame->findChildren<MSpiderWidget*>().isEmpty());

    // A new tournament plays from the start.
    w.tabWidget->setCurrentIndex(0);
    loadPresent({5});
    playThroughPreview();
    QCOMPARE(w.tabPosReached, 1);
    QCOMPARE(w.groupViews.size(), 1);
    QCOMPARE(w.groupsLayout->indexOf(w.groupLabels[0]), 0);
}

// Two players named "Novák Jan", of other clubs and years, in a list of
// eight (two groups of four, the namesakes meeting in one bracket) or of
// four (one group, every place given without a bracket, the group ranked in
// reverse). The final order takes Born and Club from the player who earned
// the place, also when the record is saved on the Spiders tab and opened
// again. A record of an older program, without the members' rows, still
// reaches its final order, pairing the namesakes with the rows of their name
// in attendance order.
void OlVeTester::namesakesKeepTheirOwnData_data()
{
    QTest::addColumn<bool>("oneBracket");
    QTest::addColumn<QString>("reopen");       // "", "record", "older record"
    QTest::addColumn<QStringList>("expected"); // Born Club per place, namesakes only

    const QStringList earned{"1980 Club B", "1970 Club A"};
    QTest::newRow("in one bracket") << true << "" << earned;
    QTest::newRow("in one bracket, reopened") << true << "record" << earned;
    QTest::newRow("placed directly") << false << "" << earned;
    QTest::newRow("placed directly, reopened") << false << "record" << earned;
    QTest::newRow("older record: rows of the name in order")
        << true << "older record" << QStringList{"1970 Club A", "1980 Club B"};
}

void OlVeTester::namesakesKeepTheirOwnData()
{
    QFETCH(bool, oneBracket);
    QFETCH(QString, reopen);
    QFETCH(QStringList, expected);

    // Row 1 is Novák of Club A, row 2 Novák of Club B.
    const QStringList lines = oneBracket
        ? QStringList{"1;Adam;Aleš;1961;TJ A;1", "2;Novák;Jan;1970;Club A;1", "3;Novák;Jan;1980;Club B;1",
                      "4;Bílý;Ivo;1964;TJ B;1",  "5;Cejp;Eda;1965;TJ C;1",    "6;Dub;Olda;1966;TJ D;1",
                      "7;Erb;Petr;1967;TJ E;1",  "8;Fiala;Radek;1968;TJ F;1"}
        : QStringList{"1;Adam;Aleš;1961;TJ A;1", "2;Novák;Jan;1970;Club A;1", "3;Novák;Jan;1980;Club B;1",
                      "4;Bílý;Ivo;1964;TJ B;1"};
    {
        QFile file(path("namesakes.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n').toUtf8() + '\n');
    }
    OlVe* w = &*window;
    w->infoPanel->groupMaxSpin->setValue(4);
    QVERIFY(w->loadFile(path("namesakes.csv")));
    for (int row = 0; row < w->attendanceModel->rowCount(); ++row)
        w->attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
    playThroughPreview();
    QCOMPARE(w->teamsModels.size(), oneBracket ? 2 : 1);
    if (oneBracket) {
        // The lower row wins: groups of rows 0 2 4 6 and 1 3 5 7, so that
        // bracket 0 seeds rows 0, 3, 2, 1 and places them 0, 2, 3, 1.
        fillGroups();
    } else {
        // The higher row wins: rows 3, 2, 1, 0 take places 1 to 4.
        for (int row = 0; row < 4; ++row)
            for (int column = row + 1; column < 4; ++column)
                enterMatch(0, row, column, {{5, 11}, {7, 11}});
    }
    QVERIFY(!QTest::currentTestFailed());
    w->play();
    QCOMPARE(w->tabPosReached, 2);

    if (!reopen.isEmpty()) {
        QVERIFY(w->saveFile(path("namesakes.mtr")));
        if (reopen == "older record") {
            // An older program writes no rows of the group members.
            QFile file(path("namesakes.mtr"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList written = QString::fromUtf8(file.readAll()).split('\n');
            QStringList kept;
            for (const QString& line : written)
                if (!line.contains("\\rows="))
                    kept << line;
            file.close();
            QCOMPARE(written.size() - kept.size(), 2); // one line per group
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(kept.join('\n').toUtf8());
        }
        window.stop();
        window.start();
        w = &*window;
        QVERIFY(w->loadFile(path("namesakes.mtr")));
        QCOMPARE(w->tabPosReached, 2);
    }

    if (oneBracket) {
        QCOMPARE(w->spiders.size(), 2);
        for (MSpiderWidget* bracket : qAsConst(w->spiders))
            scoreBracket(bracket);
        QCOMPARE(w->spiders[0]->placings(),
                 (QMap<int, QString>{{0, "Adam Aleš"}, {1, "Novák Jan"}, {2, "Bílý Ivo"}, {3, "Novák Jan"}}));
    } else {
        QVERIFY(w->spiders.isEmpty());
        w->play();
    }
    QCOMPARE(w->tabPosReached, 3);
    const int first = 1;
    const int second = oneBracket ? 3 : 2;
    QStringList seen;
    for (int row : {first, second}) {
        QCOMPARE(makePlayerKey(text(*w->finalOrderModel, row, 0), text(*w->finalOrderModel, row, 1)),
                 QString("Novák Jan"));
        seen << text(*w->finalOrderModel, row, 2) + ' ' + text(*w->finalOrderModel, row, 3);
    }
    QCOMPARE(seen, expected);

    // The final order, once made, is kept by the record as it stands.
    QVERIFY(w->saveFile(path("namesakes.mtr")));
    window.stop();
    window.start();
    QVERIFY(window->loadFile(path("namesakes.mtr")));
    QCOMPARE(text(*window->finalOrderModel, first, 3), expected.at(0).section(' ', 1));
    QCOMPARE(text(*window->finalOrderModel, second, 3), expected.at(1).section(' ', 1));
}

QVector<QPointer<QStandardItemModel>> OlVeTester::matchSheets() const
{
    QVector<QPointer<QStandardItemModel>> sheets;
    for (const GroupSheets& group : qAsConst(window->teamsPlayersModels)) {
        for (const auto& row : group) {
            for (QStandardItemModel* sheet : row)
                sheets << sheet;
        }
    }
    return sheets;
}

void OlVeTester::matchSheetsGoWithTheirStageAndWindow()
{
    OlVe& w = *window;
    loadPresent({4});
    playThroughPreview();
    enterMatch(0, 0, 1, {{11, 5}, {11, 7}});
    const QVector<QPointer<QStandardItemModel>> played = matchSheets();
    QCOMPARE(played.size(), 12); // every ordered pair of 4 players
    QVERIFY(w.saveFile(path("owners.mtr")));

    // A loaded record rebuilds the groups: the sheets of the old ones go.
    QVERIFY(w.loadFile(path("owners.mtr")));
    for (const QPointer<QStandardItemModel>& sheet : played)
        QVERIFY(sheet.isNull());
    const QVector<QPointer<QStandardItemModel>> loaded = matchSheets();
    QCOMPARE(loaded.size(), 12);

    // The window takes the sheets of its groups with it.
    window.stop();
    for (const QPointer<QStandardItemModel>& sheet : loaded)
        QVERIFY(sheet.isNull());
}

QTEST_MAIN(OlVeTester)
#include "tst_tournament.moc"
