// The attendance list: adding, deleting, moving and sorting rows, the Return
// key, the counters of the info panel and the league statistics.

#include "window/olve.h"

#include "modal_driver.h"
#include "olve_test_env.h"
#include "widgets/leaguefilter.h"

#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// One attendance row as a test writes it: Lastname, League, present.
struct Player {
    QString lastName;
    QString league;
    bool present;
};
// QTest::addColumn and QFETCH carry the rows through QVariant, which needs the list type declared.
// LeagueCounts and LeagueMembers below need no such line, as Qt registers its own maps of known
// types by itself.
Q_DECLARE_METATYPE(QList<Player>)

using LeagueCounts = QMap<int, int>;
using LeagueMembers = QMap<int, QStringList>;

// Qt Test runs each private slot as a test, except the _data slots, which fill the table for the
// slot of the same name, and the init and cleanup ones. The helpers are plain private methods so
// that they are not run as tests.
class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initOlveTestApplication(); }
    // Runs before each test function and again before each data row, so a row never sees players
    // or a league filter left by the one before. start() and stop() also put loadingData back to
    // false, which matters when a failed check returns while the flag is still true.
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void leagueStatistics_data();
    void leagueStatistics();
    void leagueEditedAwayKeepsCountZero();
    void checkingPlayersUpdatesCountersAtOnce();
    void addLineAppendsUncheckedRow();
    void loadingDataSilencesEdits();
    void moveUpAndDown();
    void moveAtTheEdgesDoesNothing();
    void moveToLastPosition();
    void moveToCancelledChangesNothing();
    void moveToWithoutSelectionTellsTheUser();
    void deleteWithoutSelectionTellsTheUser();
    void deleteRemovesSelectedRowAndRecounts();
    void sortComparesTexts_data();
    void sortComparesTexts();
    void cancelledSortStillMarksModified();
    void returnOnLastRowAppendsOnlyWithPosition();
    void returnFollowsEditCommands_data();
    void returnFollowsEditCommands();

private:
    // Appends rows with the given Position texts, all absent.
    void addRows(const QStringList& positions);
    void addPlayers(const QList<Player>& players);
    QStringList column(int column) const;
    void selectRow(int row);

    FreshWindow window;
};

// The edits are made with loadingData false, as a user's would be, so they may leave the window
// marked modified. A test that checks the flag afterwards first clears it with
// setWindowModified(false).
void OlVeTester::addRows(const QStringList& positions)
{
    QStandardItemModel* model = window->attendanceModel;
    for (const QString& position : positions) {
        window->addLine();
        const int row = model->rowCount() - 1;
        model->item(row, 0)->setText(position);
        // Names follow the order of creation, "Player 1" for row 0, so a test can tell whether a
        // whole row moved or only its Position.
        model->setData(model->index(row, 1), QString("Player %1").arg(row + 1));
    }
}

// Fills rows as a document load does: quietly, then one recount.
void OlVeTester::addPlayers(const QList<Player>& players)
{
    QStandardItemModel* model = window->attendanceModel;
    loadingData = true;
    for (const Player& player : players) {
        window->addLine();
        const int row = model->rowCount() - 1;
        model->setData(model->index(row, 1), player.lastName);
        // The first name is the last name in lower case, so player "A" appears as "A a" in the
        // expected team members.
        model->setData(model->index(row, 2), player.lastName.toLower());
        // Column 5 is League, counting from 0 in the order Position, Lastname, Firstname, Born,
        // Club, League.
        model->setData(model->index(row, 5), player.league);
        model->item(row, 0)->setCheckState(player.present ? Qt::Checked : Qt::Unchecked);
    }
    // The flag has to be false again before the test goes on: tests that edit a cell afterwards
    // expect the counters to follow without any call of their own.
    loadingData = false;
    window->updateCounts();
    window->updateLeagueCounts();
}

// Reads the model, not the filtered proxy, so the texts come in the order of the stored rows. The
// move and sort tests rely on this to see that the rows themselves changed places.
QStringList OlVeTester::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < window->attendanceModel->rowCount(); ++row)
        texts << window->attendanceModel->index(row, column).data().toString();
    return texts;
}

void OlVeTester::selectRow(int row)
{
    window->attendanceView->selectRow(row);
}

void OlVeTester::leagueStatistics_data()
{
    QTest::addColumn<QList<Player>>("players");
    QTest::addColumn<QList<int>>("leagues");
    QTest::addColumn<LeagueCounts>("counts");
    QTest::addColumn<LeagueMembers>("members");
    QTest::addColumn<QStringList>("labels");

    // A and C give league 1 two players and B gives league 10 one; D is absent and adds nothing.
    // The four labels stand for leagues 1 to 4, so league 10 appears in none of them.
    QTest::newRow("league 1 never matches 10")
        << QList<Player>{{"A", "1", true}, {"B", "10", true}, {"C", "1", true}, {"D", "10", false}} << QList<int>{1, 10}
        << LeagueCounts{{1, 2}, {10, 1}} << LeagueMembers{{1, {"A a", "C c"}}, {10, {"B b"}}}
        << QStringList{"2", "0", "0", "0"};
    // Both "x" and the empty text count as league 0, which makes two players there. League 0 has
    // no label; only C shows, in the second one.
    QTest::newRow("non-numeric and empty count for league 0")
        << QList<Player>{{"A", "x", true}, {"B", "", true}, {"C", "2", true}} << QList<int>{0, 2}
        << LeagueCounts{{0, 2}, {2, 1}} << LeagueMembers{{0, {"A a", "B b"}}, {2, {"C c"}}}
        << QStringList{"0", "1", "0", "0"};
    // The players come with league 6 first, yet the leagues are expected in ascending order. E and
    // G make two in league 5, and neither 5 nor 6 has a label among the four.
    QTest::newRow("leagues 5 and 6 counted, not shown")
        << QList<Player>{{"F", "6", true}, {"A", "1", true}, {"E", "5", true}, {"B", "2", true},
                         {"C", "3", true}, {"D", "4", true}, {"G", "5", true}}
        << QList<int>{1, 2, 3, 4, 5, 6} << LeagueCounts{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 1}}
        << LeagueMembers{{1, {"A a"}}, {2, {"B b"}}, {3, {"C c"}}, {4, {"D d"}}, {5, {"E e", "G g"}}, {6, {"F f"}}}
        << QStringList{"1", "1", "1", "1"};
    // The leading space in " 3" is ignored, so both players share the single league 3. Only B is
    // present, hence a count of 1 and B as the sole member.
    QTest::newRow("absent players listed as leagues, not counted")
        << QList<Player>{{"A", "3", false}, {"B", " 3", true}} << QList<int>{3} << LeagueCounts{{3, 1}}
        << LeagueMembers{{3, {"B b"}}} << QStringList{"0", "0", "1", "0"};
}

void OlVeTester::leagueStatistics()
{
    QFETCH(QList<Player>, players);
    QFETCH(QList<int>, leagues);
    QFETCH(LeagueCounts, counts);
    QFETCH(LeagueMembers, members);
    QFETCH(QStringList, labels);

    addPlayers(players);
    OlVe& w = *window;
    QCOMPARE(w.leagues, leagues);
    QCOMPARE(w.leaguesNumbers, counts);
    QCOMPARE(w.teamsMembers, members);
    QStringList shown;
    for (const QLabel* label : w.infoPanel->leagueCounts)
        shown << label->text();
    QCOMPARE(shown, labels);

    // The filter selects exactly the rows of one league.
    for (int league : leagues) {
        // Each filter narrows the proxy, and the League text of every row still visible is turned
        // into a number by leagueOf() before the comparison, so texts such as " 3" or "x" compare
        // as 3 and 0.
        w.setLeagueFilter(league);
        for (int row = 0; row < w.attendanceProxy->rowCount(); ++row)
            QCOMPARE(leagueOf(w.attendanceProxy->index(row, 5).data().toString()), league);
    }
}

// A league that loses its last player stays in the list of leagues. B moves from 3 to 2, so the
// label at index 2 (league 3) drops from 1 to 0 and the one at index 1 (league 2) rises from 1 to
// 2.
void OlVeTester::leagueEditedAwayKeepsCountZero()
{
    addPlayers({{"A", "2", true}, {"B", "3", true}});
    OlVe& w = *window;
    QCOMPARE(w.infoPanel->leagueCounts[2]->text(), QString("1"));
    w.attendanceModel->setData(w.attendanceModel->index(1, 5), "2");
    QCOMPARE(w.leagues, QList<int>({2, 3}));
    // value() returns 0 for a key that is absent as well, so this holds whether the map keeps
    // league 3 with a zero or has no entry for it.
    QCOMPARE(w.leaguesNumbers.value(3), 0);
    QCOMPARE(w.teamsMembers.value(3), QStringList());
    QCOMPARE(w.infoPanel->leagueCounts[2]->text(), QString("0"));
    QCOMPARE(w.infoPanel->leagueCounts[1]->text(), QString("2"));
}

void OlVeTester::checkingPlayersUpdatesCountersAtOnce()
{
    addPlayers({{"A", "1", true}, {"B", "1", true}, {"C", "2", false}});
    OlVe& w = *window;
    QCOMPARE(w.infoPanel->countValue->text(), QString("3"));
    QCOMPARE(w.infoPanel->presentValue->text(), QString("2"));
    // The final order has a row for each present player only: two of the three here, and one after
    // A is unchecked.
    QCOMPARE(w.finalOrderModel->rowCount(), 2);
    QCOMPARE(w.infoPanel->leagueCounts[0]->text(), QString("2"));

    // No recount is called after this: the change of the item alone must bring the counters, the
    // final order and the league label up to date.
    w.attendanceModel->item(0, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.infoPanel->presentValue->text(), QString("1"));
    QCOMPARE(w.finalOrderModel->rowCount(), 1);
    QCOMPARE(w.infoPanel->leagueCounts[0]->text(), QString("1"));
    QVERIFY(w.isWindowModified());
}

void OlVeTester::addLineAppendsUncheckedRow()
{
    OlVe& w = *window;
    w.addLineAct->trigger();
    w.addLineAct->trigger();
    QCOMPARE(w.attendanceModel->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QStandardItem* item = w.attendanceModel->item(row, 0);
        QVERIFY(item->isCheckable());
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QCOMPARE(w.attendanceView->rowHeight(row), 22);
    }
    QCOMPARE(w.infoPanel->countValue->text(), QString("2"));
    QVERIFY(w.isWindowModified());
}

// While loadingData is true, neither a new row nor a checked box may touch the modified flag, the
// counters or the leagues. The count stays "0" although the model already holds a row; the
// explicit updateCounts() afterwards catches up.
void OlVeTester::loadingDataSilencesEdits()
{
    OlVe& w = *window;
    loadingData = true;
    w.addLine();
    w.attendanceModel->item(0, 0)->setCheckState(Qt::Checked);
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.infoPanel->countValue->text(), QString("0"));
    QVERIFY(w.leagues.isEmpty());
    loadingData = false;
    w.updateCounts();
    QCOMPARE(w.infoPanel->presentValue->text(), QString("1"));
}

void OlVeTester::moveUpAndDown()
{
    addRows({"1", "2", "3"});
    OlVe& w = *window;
    w.setWindowModified(false);
    selectRow(2);
    // The selection must travel with the moved row, since the second "up" below acts on it without
    // selecting again: 1 2 3 becomes 1 3 2, then 3 1 2, and "down" leads back to 1 3 2.
    w.moveUpAct->trigger();
    QCOMPARE(column(0), QStringList({"1", "3", "2"}));
    QCOMPARE(w.attendanceView->selectionModel()->selectedRows().first().row(), 1);
    QVERIFY(w.isWindowModified());
    w.moveUpAct->trigger();
    QCOMPARE(column(0), QStringList({"3", "1", "2"}));
    w.moveDownAct->trigger();
    QCOMPARE(column(0), QStringList({"1", "3", "2"}));
    // The check box travels with its row.
    QVERIFY(w.attendanceModel->item(1, 0)->isCheckable());
    QCOMPARE(column(1), QStringList({"Player 1", "Player 3", "Player 2"}));
}

// Covers the first row moved up, the last row moved down, and both moves with nothing selected. No
// ModalDriver is set up because, unlike moveTo() and delLine(), these moves must stay silent; a
// modal dialog here would block the test.
void OlVeTester::moveAtTheEdgesDoesNothing()
{
    addRows({"1", "2", "3"});
    OlVe& w = *window;
    w.setWindowModified(false);
    selectRow(0);
    w.moveUp();
    selectRow(2);
    w.moveDown();
    w.attendanceView->clearSelection();
    w.moveUp();
    w.moveDown();
    QCOMPARE(column(0), QStringList({"1", "2", "3"}));
    QVERIFY(!w.isWindowModified());
}

void OlVeTester::moveToLastPosition()
{
    QStringList positions;
    for (int i = 1; i <= 10; ++i)
        positions << QString::number(i);
    // Ten rows make the last target a two-digit one, "10.". Row 3 holds Position 4; once it goes
    // to the end, 5 moves up into index 3.
    addRows(positions);
    OlVe& w = *window;
    selectRow(3);

    ModalDriver driver;
    QStringList offered;
    QString title, label;
    // The handler has to be in place before the action is triggered, because the dialog runs its
    // own event loop and the trigger returns only after it closes. The texts are copied out and
    // compared later, as a failed QCOMPARE inside the lambda would leave just the lambda.
    driver.expect<QInputDialog>([&](QInputDialog* dialog) {
        offered = dialog->comboBoxItems();
        title = dialog->windowTitle();
        label = dialog->labelText();
        dialog->setTextValue("10.");
        dialog->accept();
    });
    w.moveToAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(offered.size(), 10);
    QCOMPARE(offered.first(), QString("1."));
    QCOMPARE(offered.last(), QString("10."));
    QCOMPARE(title, QString("Olvenar - goto"));
    QCOMPARE(label, QString("Move to position:"));
    QCOMPARE(column(0).last(), QString("4"));
    QCOMPARE(column(0).mid(3, 1), QStringList({"5"}));
    QVERIFY(w.isWindowModified());
}

void OlVeTester::moveToCancelledChangesNothing()
{
    addRows({"1", "2", "3"});
    OlVe& w = *window;
    w.setWindowModified(false);
    selectRow(2);
    ModalDriver driver;
    // Cancelling leaves both the order and the modified flag alone, in contrast to a cancelled
    // sort.
    driver.expect<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    w.moveTo();
    QVERIFY(driver.handled());
    QCOMPARE(column(0), QStringList({"1", "2", "3"}));
    QVERIFY(!w.isWindowModified());
}

void OlVeTester::moveToWithoutSelectionTellsTheUser()
{
    addRows({"1", "2"});
    ModalDriver driver;
    QString text;
    QString title;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    window->moveTo();
    QVERIFY(driver.handled());
    QCOMPARE(text, QString("Row must be selected for move action!"));
    QCOMPARE(title, QString("Olvenar"));
    QCOMPARE(column(0), QStringList({"1", "2"}));
}

void OlVeTester::deleteWithoutSelectionTellsTheUser()
{
    addRows({"1", "2"});
    OlVe& w = *window;
    w.setWindowModified(false);
    ModalDriver driver;
    QString text;
    driver.answerMessageBox(QMessageBox::Ok, &text);
    w.delLineAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(text, QString("Row must be selected for remove!"));
    QCOMPARE(w.attendanceModel->rowCount(), 2);
    QVERIFY(!w.isWindowModified());
}

// Removing B lowers every figure at once: three rows and three present become two, the final order
// shrinks to two rows, and league 1 goes from two players to one.
void OlVeTester::deleteRemovesSelectedRowAndRecounts()
{
    addPlayers({{"A", "1", true}, {"B", "1", true}, {"C", "2", true}});
    OlVe& w = *window;
    selectRow(1);
    w.delLine();
    QCOMPARE(column(1), QStringList({"A", "C"}));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.infoPanel->countValue->text(), QString("2"));
    QCOMPARE(w.infoPanel->presentValue->text(), QString("2"));
    QCOMPARE(w.finalOrderModel->rowCount(), 2);
    QCOMPARE(w.infoPanel->leagueCounts[0]->text(), QString("1"));
}

void OlVeTester::sortComparesTexts_data()
{
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("positions");
    // Positions sort as texts, not numbers: a space comes before "1" and "1" before "5", which
    // gives " 5", "10", "5". As numbers, 10 would come last.
    QTest::newRow("position ascending") << "Position" << false << QStringList({" 5", "10", "5"});
    QTest::newRow("position descending") << "Position" << true << QStringList({"5", "10", " 5"});
    QTest::newRow("lastname ascending") << "Lastname" << false << QStringList({"10", " 5", "5"});
}

void OlVeTester::sortComparesTexts()
{
    QFETCH(QString, columnName);
    QFETCH(bool, reverse);
    QFETCH(QStringList, positions);
    addRows({"10", "5", " 5"});
    OlVe& w = *window;
    // Lastnames that order the rows as 10, " 5", 5.
    w.attendanceModel->setData(w.attendanceModel->index(0, 1), "Adam");
    // Position "5" gets Cyril and " 5" gets Bedřich, so sorting by name yields an order that
    // differs from both position sorts.
    w.attendanceModel->setData(w.attendanceModel->index(1, 1), "Cyril");
    w.attendanceModel->setData(w.attendanceModel->index(2, 1), "Bedřich");

    ModalDriver driver;
    QStringList offered;
    QString title;
    driver.expect<QInputDialog>([&](QInputDialog* dialog) {
        offered = dialog->comboBoxItems();
        title = dialog->windowTitle();
        dialog->setTextValue(columnName);
        dialog->accept();
    });
    (reverse ? w.sortRevAct : w.sortAct)->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(offered, QStringList({"Position", "Lastname", "Firstname", "Born", "Club", "League"}));
    QCOMPARE(title, QString("Olvenar - Sorting"));
    // The sort by Lastname is checked on the names themselves, the other two on the Position
    // texts.
    if (columnName == "Lastname")
        QCOMPARE(column(1), QStringList({"Adam", "Bedřich", "Cyril"}));
    else
        QCOMPARE(column(0), positions);
}

// Holds the present behaviour: the rows keep their order after a cancelled sort, yet the window
// counts as modified.
void OlVeTester::cancelledSortStillMarksModified()
{
    addRows({"3", "1", "2"});
    OlVe& w = *window;
    w.setWindowModified(false);
    ModalDriver driver;
    driver.expect<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    w.sort();
    QVERIFY(driver.handled());
    QCOMPARE(column(0), QStringList({"3", "1", "2"}));
    QVERIFY(w.isWindowModified());
}

void OlVeTester::returnOnLastRowAppendsOnlyWithPosition()
{
    OlVe& w = *window;
    // The second row has a name but an empty Position, so it shows that the Position alone decides
    // whether Return appends a row.
    addRows({"1", ""});

    // Without a selection Return does nothing.
    w.attendanceView->clearSelection();
    QTest::keyClick(w.attendanceView, Qt::Key_Return);
    QCOMPARE(w.attendanceModel->rowCount(), 2);

    // Return in the middle moves the selection down.
    selectRow(0);
    // The steps build on each other: this Return leaves row 1 selected, and the next key press
    // relies on that to act on the last row.
    QTest::keyClick(w.attendanceView, Qt::Key_Return);
    QCOMPARE(w.attendanceView->selectionModel()->selectedRows().first().row(), 1);
    QCOMPARE(w.attendanceModel->rowCount(), 2);

    // The last row has no Position: nothing is appended.
    QTest::keyClick(w.attendanceView, Qt::Key_Return);
    QCOMPARE(w.attendanceModel->rowCount(), 2);

    // With a Position a new unchecked row is appended and selected.
    w.attendanceModel->item(1, 0)->setText("2");
    selectRow(1);
    // Cleared after the Position was filled in, so that the check at the end reports the appended
    // row and not that edit.
    w.setWindowModified(false);
    QTest::keyClick(w.attendanceView, Qt::Key_Return);
    QCOMPARE(w.attendanceModel->rowCount(), 3);
    QCOMPARE(w.attendanceModel->item(2, 0)->checkState(), Qt::Unchecked);
    QVERIFY(w.attendanceModel->item(2, 0)->isCheckable());
    QCOMPARE(w.attendanceView->selectionModel()->selectedRows().first().row(), 2);
    QCOMPARE(w.infoPanel->countValue->text(), QString("3"));
    QVERIFY(w.isWindowModified());
}

// Tabs are numbered Main 0, Groups 1, Spiders 2, Final Order 3. Main enables the add command and
// Groups disables it, while Spiders keeps what was set before: {2} still appends, {1, 2} does not.
// Final Order opened after Groups stays disabled too.
void OlVeTester::returnFollowsEditCommands_data()
{
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<bool>("appends");
    QTest::newRow("Main") << QList<int>{} << true;
    QTest::newRow("Groups") << QList<int>{1} << false;
    QTest::newRow("Spiders from Main") << QList<int>{2} << true;
    QTest::newRow("Spiders from Groups") << QList<int>{1, 2} << false;
    QTest::newRow("Final Order from Groups") << QList<int>{1, 3} << false;
    QTest::newRow("back on Main") << QList<int>{1, 0} << true;
}

void OlVeTester::returnFollowsEditCommands()
{
    QFETCH(QList<int>, tabs);
    QFETCH(bool, appends);
    OlVe& w = *window;
    addRows({"1"});
    // The only row is the last one and has a Position, so Return would append here; whether it
    // does then depends on the tabs visited alone.
    selectRow(0);
    for (const int tab : tabs)
        w.tabWidget->setCurrentIndex(tab);
    QCOMPARE(w.addLineAct->isEnabled(), appends);

    // Return reaches the window from whatever widget of the tab has the focus.
    QTest::keyClick(&w, Qt::Key_Return);
    QCOMPARE(w.attendanceModel->rowCount(), appends ? 2 : 1);
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OlVeTester)
#include "tst_attendance.moc"
