// Text typed into an editor without Return reaches the document before a
// save, a load, Play, a change of tab or exit reads it; a confirmed match
// sheet is always scored, also when the cell's text stays the same.

#include "window/olve.h"

#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "tournament_driver.h"
#include "widgets/grouptable.h"
#include "widgets/mgrouppreviewdialog.h"
#include "widgets/mspiderwidget.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// Each test leaves an editor open on purpose or confirms a sheet, then triggers one action and
// looks at what reached the models and the file. No Return is sent anywhere, as that would commit
// the text by itself and hide a missing commit.
class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any window exists, so that the language settings of the machine don't change
        // how numbers are read and written.
        QLocale::setDefault(QLocale::c());
        QVERIFY(startWindowTests());
    }
    // Qt Test runs init() and cleanup() around every test function, so each one starts with a new
    // window and no document left from the one before.
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void saveWritesTextStillInTheEditor();
    void exitAsksAboutTextStillInTheEditor();
    void changeOfTabCommitsTheEditor();
    void saveCommitsTheOpenMatchSheet();
    void bracketEditTypedWithoutReturnCounts();
    void correctedMatchWithSameSetsIsRescored();

private:
    // Opens the attendance editor of (row, column) and types `text` into it, no Return.
    QLineEdit* typeIntoAttendance(int row, int column, const QString& text);
    // Leaves two players loaded and checked. playThroughPreview() then makes a single group of
    // them, which is why the tests use index 0 for the view and the table.
    void loadTwoPresentPlayers();
};

QLineEdit* OlVeTester::typeIntoAttendance(int row, int column, const QString& text)
{
    OlVe& w = *window;
    // The window has to be shown before the view can take the focus and the editor can receive
    // keys.
    w.show();
    const QModelIndex index = w.attendanceView->model()->index(row, column);
    w.attendanceView->setFocus();
    w.attendanceView->edit(index);
    // The view makes its cell editors children of the viewport. A null result means that none was
    // opened, and the callers check for it.
    auto* editor = w.attendanceView->viewport()->findChild<QLineEdit*>();
    if (!editor)
        return nullptr;
    // The old text is selected so that the keys replace it: "Old" becomes "Typed" and not
    // "OldTyped".
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

void OlVeTester::loadTwoPresentPlayers()
{
    QVERIFY(writeFile(path("two.csv"), "1;Alpha;Ann;1990;A;1\n2;Beta;Ben;1991;B;1\n"));
    QVERIFY(window->loadFile(path("two.csv")));
    for (int row = 0; row < 2; ++row)
        window->attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
}

void OlVeTester::saveWritesTextStillInTheEditor()
{
    OlVe& w = *window;
    QVERIFY(writeFile(path("list.csv"), "1;Old;Name\n"));
    QVERIFY(w.loadFile(path("list.csv")));
    // A fresh load counts as unmodified, so the typed text is the only change there is to save.
    QVERIFY(!w.isWindowModified());
    QVERIFY(typeIntoAttendance(0, 1, "Typed"));
    // Ctrl+S while the editor still has the focus.
    w.saveAct->trigger();
    // The line was read with three fields and is written with six, the absent ones empty.
    QCOMPARE(readFile(path("list.csv")), QByteArray("1;Typed;Name;;;\n"));
    QCOMPARE(w.attendanceModel->index(0, 1).data().toString(), QString("Typed"));
}

void OlVeTester::exitAsksAboutTextStillInTheEditor()
{
    OlVe& w = *window;
    QVERIFY(writeFile(path("list.csv"), "1;Old;Name\n"));
    QVERIFY(w.loadFile(path("list.csv")));
    QVERIFY(typeIntoAttendance(0, 2, "Other"));
    ModalDriver driver;
    QString question;
    // The answer is prepared before close(), because the question blocks inside that call until it
    // is answered.
    driver.answerMessageBox(QMessageBox::Cancel, &question);
    // Without the commit the document would still count as unmodified, and the window would close
    // with no question. Cancel keeps it open, and the typed text must then be in the model and not
    // lost.
    QVERIFY(!w.close());
    QVERIFY(driver.handled());
    QVERIFY(question.startsWith("The data has been modified."));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.attendanceModel->index(0, 2).data().toString(), QString("Other"));
}

void OlVeTester::changeOfTabCommitsTheEditor()
{
    OlVe& w = *window;
    QVERIFY(writeFile(path("list.csv"), "1;Old;Name\n"));
    QVERIFY(w.loadFile(path("list.csv")));
    QVERIFY(typeIntoAttendance(0, 4, "Club"));
    // The tab is changed from code, so there is no mouse click that could take the focus from the
    // editor first.
    w.tabWidget->setCurrentIndex(1);
    QCOMPARE(w.attendanceModel->index(0, 4).data().toString(), QString("Club"));
    QVERIFY(w.isWindowModified());
}

void OlVeTester::saveCommitsTheOpenMatchSheet()
{
    OlVe& w = *window;
    loadTwoPresentPlayers();
    playThroughPreview(w);
    QCOMPARE(w.teamsModels.size(), 1);
    // Saving once under a name lets the save() further down write to that file without asking for
    // one, which would block the test.
    QVERIFY(w.saveFile(path("cup.mtr")));
    QTableView* view = w.groupViews.at(0);
    QStandardItemModel* table = w.teamsModels.at(0);
    view->edit(table->index(0, 1));
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* sheetView = dialog->findChild<QTableView*>();
    auto* sheet = qobject_cast<QStandardItemModel*>(sheetView->model());
    sheet->setData(sheet->index(0, 0), "11");
    sheet->setData(sheet->index(1, 0), "7");
    sheet->setData(sheet->index(0, 1), "11");
    // The second set's last number is still being typed.
    sheetView->edit(sheet->index(1, 1));
    auto* editor = sheetView->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "4");
    // Two editors are open, one inside the other, and the order counts: the 4 goes into the sheet
    // first, then the sets 11:7 and 11:4 are counted as 2:0, then both cells of the group table
    // are set, and only then is the file written.
    QVERIFY(w.save());
    QCOMPARE(sheet->index(1, 1).data().toString(), QString("4"));
    QCOMPARE(table->index(0, 1).data().toString(), QString("2:0"));
    QCOMPARE(table->index(1, 0).data().toString(), QString("0:2"));
    QSettings saved(path("cup.mtr"), QSettings::IniFormat);
    // The keys count from one while the table counts from zero: row 0 and column 1 are stored
    // under teams/1 and players/2.
    QCOMPARE(saved.value("teamsPlayersModels/1/teams/1/players/2/score").toString(), QString("2:0"));
    // The save commits the sheet but leaves its dialog open. It is closed and deleted here, before
    // cleanup() stops the window it belongs to.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OlVeTester::bracketEditTypedWithoutReturnCounts()
{
    MSpiderWidget bracket({"Alpha Ann", "Beta Ben"});
    // Both spies are in place before the first key, so a signal sent too early, while typing,
    // would show in the counts.
    QSignalSpy modified(&bracket, &MSpiderWidget::windowModified);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    bracket.show();
    const QVector<QLineEdit*> edits = scoreEdits(&bracket);
    // Two players make one match, so there is one score field.
    QCOMPARE(edits.size(), 1);
    edits[0]->setFocus();
    // The two digits are the scores of the two players, 1 for Alpha Ann and 2 for Beta Ben. The
    // keys alone decide nothing. After commitEdits() the match is done and Beta Ben comes first.
    QTest::keyClicks(edits[0], "12");
    QVERIFY(!bracket.isDone());
    bracket.commitEdits();
    QVERIFY(bracket.isDone());
    QCOMPARE(bracket.placings().value(0), QString("Beta Ben"));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(done.count(), 1);
    // Nothing new typed: nothing to confirm again.
    bracket.commitEdits();
    QCOMPARE(modified.count(), 1);
}

void OlVeTester::correctedMatchWithSameSetsIsRescored()
{
    OlVe& w = *window;
    loadTwoPresentPlayers();
    playThroughPreview(w);
    QTableView* view = w.groupViews.at(0);
    QStandardItemModel* table = w.teamsModels.at(0);
    // The result columns follow the player columns, so their place depends on the size of the
    // group, here 2.
    const int balls = resultColumn(2, BallsColumn);
    enterMatchThroughEditor(view, w.teamMatchModel(0, 0, 1), 0, 1, {{11, 5}, {11, 5}});
    QCOMPARE(table->index(0, 1).data().toString(), QString("2:0"));
    const QString firstBalls = table->index(0, balls).data().toString();
    const QString firstOther = table->index(1, balls).data().toString();

    // Corrected to 11:9 11:9: still 2:0.
    enterMatchThroughEditor(view, w.teamMatchModel(0, 0, 1), 0, 1, {{11, 9}, {11, 9}});
    QCOMPARE(table->index(0, 1).data().toString(), QString("2:0"));
    QVERIFY(table->index(0, balls).data().toString() != firstBalls);
    QVERIFY(table->index(1, balls).data().toString() != firstOther);
    // The opponent's sheet mirrors the correction.
    QStandardItemModel* mirror = w.teamMatchModel(0, 1, 0);
    // The opponent's sheet has the rows swapped: the 9 of each set is in row 0 and the 11 in row
    // 1.
    QCOMPARE(mirror->index(0, 0).data().toString(), QString("9"));
    QCOMPARE(mirror->index(1, 1).data().toString(), QString("11"));

    // What a fresh 11:9 11:9 gives.
    const QString corrected = table->index(0, balls).data().toString();
    // A second window serves as the reference. Equal balls show that the correction replaced the
    // old points and did not add to them. `w`, `view` and `table` belong to the stopped window and
    // must not be used from here on, which is why `corrected` is a copied string.
    window.stop();
    window.start();
    loadTwoPresentPlayers();
    playThroughPreview(*window);
    enterMatchThroughEditor(window->groupViews.at(0), window->teamMatchModel(0, 0, 1), 0, 1, {{11, 9}, {11, 9}});
    QCOMPARE(window->teamsModels.at(0)->index(0, balls).data().toString(), corrected);
}

QTEST_MAIN(OlVeTester)
#include "tst_openedits.moc"
