// The current document: title, recent-file list and entries, and the
// question asked before unsaved changes would be lost.

#include "window/olve.h"

#include "files/recentfiles.h"
#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

// Checks how a window tracks its current document, from the recent-file list to the question asked
// about unsaved changes. Most checks lead through setCurrentFile(), which sets the title, clears
// the modified flag and moves the file to the top of the list. The list drops files that no longer
// exist, so tests work with real files in the test folder. Tests of closing and of maybeSave()
// install a ModalDriver first, because the message box blocks until something answers it. The
// settings file written on close then shows whether the window really went through with closing.
class OlVeTester : public QObject, private WindowTestBench
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    // Qt Test calls init() and cleanup() around each test function and each data row, so a test
    // starts with a window of its own and an empty recent-file list.
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void fileMovesToTheTop_data();
    void fileMovesToTheTop();
    void onlyExistingFilesStay();
    void menuShowsFirstFiveNumbered();
    void ampersandInNameShowsAsItself_data();
    void ampersandInNameShowsAsItself();
    void deletedFileLeavesMenuAtNextUpdate();
    void emptyListHidesEntriesAndSeparator();
    void titleFollowsCurrentFile();
    void unmodifiedWindowClosesWithoutQuestion();
    void maybeSaveAnswers_data();
    void maybeSaveAnswers();
    void questionHasItsButtons();
    void closeAnsweredCancelKeepsWindowAndSettings();
    void closeAnsweredNoWritesSettings();

private:
    // Creates a one-row text list and returns its path, or an empty string if writing failed. The
    // file has to exist, since the recent-file list drops a path that does not.
    QString makeFile(const QString& name)
    {
        const QString fileName = dir.filePath(name);
        return writeFile(fileName, "1;x\n") ? fileName : QString();
    }
};

void OlVeTester::fileMovesToTheTop_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("new file") << QStringList({"a", "b"}) << "c" << QStringList({"c", "a", "b"});
    QTest::newRow("already first") << QStringList({"a", "b"}) << "a" << QStringList({"a", "b"});
    QTest::newRow("moves up, no duplicate") << QStringList({"a", "b", "c"}) << "c" << QStringList({"c", "a", "b"});
    QTest::newRow("duplicates removed") << QStringList({"a", "b", "a"}) << "a" << QStringList({"a", "b"});
    QTest::newRow("empty list") << QStringList() << "a" << QStringList({"a"});
    // Seven names go in and seven come out: the helper does not shorten the list. The limit of
    // five belongs to the menu entries.
    QTest::newRow("no length limit") << QStringList({"1", "2", "3", "4", "5", "6"}) << "7"
                                     << QStringList({"7", "1", "2", "3", "4", "5", "6"});
}

void OlVeTester::fileMovesToTheTop()
{
    QFETCH(QStringList, before);
    QFETCH(QString, file);
    QFETCH(QStringList, after);
    // The helper works on plain strings, so these names need no files behind them.
    QCOMPARE(RecentFiles::withFileOnTop(before, file), after);
}

void OlVeTester::onlyExistingFilesStay()
{
    const QString a = makeFile("a.csv"), b = makeFile("b.csv");
    // An empty path is dropped like a missing file, and the remaining paths keep their order.
    QCOMPARE(RecentFiles::existingOnly({a, dir.filePath("gone.csv"), QString(), b}), QStringList({a, b}));
}

void OlVeTester::menuShowsFirstFiveNumbered()
{
    OlVe& w = *window;
    QStringList files;
    // Counts down because each setCurrentFile() puts its file on top: list1.csv, set last, ends up
    // first, and the number in a file's name matches the number of its entry.
    for (int i = 7; i >= 1; --i)
        files << makeFile(QString("list%1.csv").arg(i));
    for (const QString& file : files)
        w.setCurrentFile(file);
    QCOMPARE(w.recentFiles.size(), 7);
    for (int j = 0; j < 5; ++j) {
        QVERIFY(w.recentFileActs[j]->isVisible());
        QCOMPARE(w.recentFileActs[j]->text(), QString("&%1 list%1.csv").arg(j + 1));
        QCOMPARE(w.recentFileActs[j]->data().toString(), dir.filePath(QString("list%1.csv").arg(j + 1)));
    }
    QVERIFY(w.separatorAct->isVisible());

    // All seven stay in the settings file.
    w.close();
    // The close above asks no question, as setCurrentFile() left the window unmodified. The
    // settings are read after it because closing is what writes them.
    QSettings settings(olveSettingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.value("RecentFiles").toStringList().size(), 7);
}

// Qt reads a single "&" in an action's text as the mark of a mnemonic and "&&" as a plain
// ampersand. Every ampersand of the name is therefore doubled: the two in "A&&B.csv" become four
// in the entry.
void OlVeTester::ampersandInNameShowsAsItself_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("one") << "A&B.csv"
                         << "&1 A&&B.csv";
    QTest::newRow("doubled") << "A&&B.csv"
                             << "&1 A&&&&B.csv";
    QTest::newRow("at the end") << "Smith&.csv"
                                << "&1 Smith&&.csv";
}

void OlVeTester::ampersandInNameShowsAsItself()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    OlVe& w = *window;
    const QString file = makeFile(name);
    w.setCurrentFile(file);

    // The digit stays the only mnemonic; the title and the entry's path are
    // the file's own.
    QAction* recent = w.recentFileActs[0];
    QCOMPARE(recent->text(), entry);
    // mnemonic() skips doubled ampersands, so it finds the "&1" in front and yields Alt+1. An
    // undoubled "&B" in the name would mark a second letter.
    QCOMPARE(QKeySequence::mnemonic(recent->text()), QKeySequence(Qt::ALT | Qt::Key_1));
    QCOMPARE(recent->data().toString(), file);
    QVERIFY(w.windowTitle().startsWith(name + "[*]"));

    // The entry opens that very file.
    w.setCurrentFile(makeFile("other.csv"));
    // Making other.csv current pushed the file under test down to the second entry, hence index 1.
    // The entry has to carry the raw path, as a path with doubled ampersands would name another
    // file.
    w.recentFileActs[1]->trigger();
    QCOMPARE(w.curFile, file);
}

void OlVeTester::deletedFileLeavesMenuAtNextUpdate()
{
    OlVe& w = *window;
    const QString a = makeFile("a.csv"), b = makeFile("b.csv"), c = makeFile("c.csv");
    w.setCurrentFile(a);
    w.setCurrentFile(b);
    QFile::remove(a);
    // Deleting a file does not touch the list by itself; the dead path stays until the next
    // setCurrentFile() filters it out. With c on top and a gone, {b, a} becomes {c, b} and the
    // third entry is hidden.
    QCOMPARE(w.recentFiles, QStringList({b, a}));
    w.setCurrentFile(c);
    QCOMPARE(w.recentFiles, QStringList({c, b}));
    QVERIFY(!w.recentFileActs[2]->isVisible());

    // A new, untitled document leaves the list alone.
    w.setCurrentFile(QString());
    QCOMPARE(w.recentFiles, QStringList({c, b}));
}

void OlVeTester::emptyListHidesEntriesAndSeparator()
{
    OlVe& w = *window;
    const QString a = makeFile("a.csv");
    w.setCurrentFile(a);
    QVERIFY(w.recentFileActs[0]->isVisible());
    QFile::remove(a);
    // Updating the entries also filters recentFiles itself, so the list is empty afterwards and
    // not just hidden.
    w.updateRecentFileActions();
    QVERIFY(w.recentFiles.isEmpty());
    for (QAction* entry : w.recentFileActs)
        QVERIFY(!entry->isVisible());
    QVERIFY(!w.separatorAct->isVisible());
}

void OlVeTester::titleFollowsCurrentFile()
{
    OlVe& w = *window;
    const QString a = makeFile("turnaj ř.csv");
    // Set by hand so that the check below proves setCurrentFile() clears the flag.
    w.setWindowModified(true);
    w.setCurrentFile(a);
    QCOMPARE(w.windowTitle(), QString("turnaj ř.csv[*] - Olvenar"));
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.curFile, a);
    w.setCurrentFile(QString());
    QCOMPARE(w.windowTitle(), QString("Untitled[*] - Olvenar"));
    QVERIFY(w.curFile.isEmpty());
}

void OlVeTester::unmodifiedWindowClosesWithoutQuestion()
{
    OlVe& w = *window;
    w.show();
    ModalDriver driver;
    // An unexpected box would be rejected, so the modal call returns and the test fails instead of
    // hanging.
    driver.expect<QMessageBox>([](QMessageBox* box) { box->reject(); }, 300);
    QVERIFY(w.close());
    QTest::qWait(400);
    QVERIFY(!driver.handled());
    QVERIFY(QFile::exists(olveSettingsPath()));
}

// goOn is what maybeSave() returns, that is, whether the caller may discard or replace the
// document. Answering Yes is not enough for that: if the save dialog is then cancelled nothing was
// saved, and the result is the same as for Cancel.
void OlVeTester::maybeSaveAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogAccepted");
    QTest::addColumn<bool>("goOn");
    QTest::newRow("no") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << false << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << true << true;
}

void OlVeTester::maybeSaveAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, saveDialogAccepted);
    QFETCH(bool, goOn);
    OlVe& w = *window;
    // The added row makes the window modified, while the document has no file name yet. Yes
    // therefore has to ask for a name in the save dialog.
    w.addLine();
    QVERIFY(w.isWindowModified());

    ModalDriver question, saveDialog;
    question.answerMessageBox(QMessageBox::StandardButton(answer));
    const QString target = dir.filePath("saved.csv");
    // The save dialog opens once the question is answered with Yes.
    QTimer::singleShot(0, [&]() {
        saveDialog.expect<QFileDialog>([&](QFileDialog* dialog) {
            if (!saveDialogAccepted) {
                dialog->reject();
                return;
            }
            ModalDriver::acceptFileDialog(dialog, target);
        });
    });
    QCOMPARE(w.maybeSave(), goOn);
    QVERIFY(question.handled());
    QCOMPARE(saveDialog.handled(), answer == QMessageBox::Yes);
    QCOMPARE(QFile::exists(target), saveDialogAccepted);
    // Only a completed save clears the flag. After No the caller may go on, but the changes are
    // still unsaved and the window still says so.
    QCOMPARE(w.isWindowModified(), !(answer == QMessageBox::Yes && saveDialogAccepted));
}

void OlVeTester::questionHasItsButtons()
{
    OlVe& w = *window;
    w.setWindowModified(true);
    ModalDriver driver;
    QStringList texts;
    QString title;
    QPushButton* defaultButton = nullptr;
    QAbstractButton* escapeButton = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The buttons are compared inside the callback, while the box surely exists; texts, title and
    // icon are copied out and compared once maybeSave() has returned. Escape has to act as Cancel,
    // which makes maybeSave() return false.
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << box->button(b)->text();
        title = box->windowTitle();
        icon = box->icon();
        defaultButton = box->defaultButton();
        escapeButton = box->escapeButton();
        QVERIFY(defaultButton == box->button(QMessageBox::Yes));
        QVERIFY(escapeButton == box->button(QMessageBox::Cancel));
        QVERIFY(!box->parentWidget());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!w.maybeSave());
    QVERIFY(driver.handled());
    QCOMPARE(texts, QStringList({"&Yes", "&No", "&Cancel"}));
    QCOMPARE(title, QString("Olvenar"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void OlVeTester::closeAnsweredCancelKeepsWindowAndSettings()
{
    OlVe& w = *window;
    w.show();
    w.addLine();
    ModalDriver driver;
    driver.answerMessageBox(QMessageBox::Cancel);
    QVERIFY(!w.close());
    QVERIFY(driver.handled());
    QVERIFY(w.isVisible());
    // Settings are written only when the close goes through. The check needs a start without a
    // settings file, or one left by an earlier test would fail it.
    QVERIFY(!QFile::exists(olveSettingsPath()));
    QCOMPARE(w.attendanceModel->rowCount(), 1);
}

void OlVeTester::closeAnsweredNoWritesSettings()
{
    OlVe& w = *window;
    w.show();
    w.addLine();
    ModalDriver driver;
    // The counterpart of the Cancel case: No gives up the added row, so the window closes and
    // writes its settings.
    driver.answerMessageBox(QMessageBox::No);
    QVERIFY(w.close());
    QVERIFY(driver.handled());
    QVERIFY(!w.isVisible());
    QVERIFY(QFile::exists(olveSettingsPath()));
}

QTEST_MAIN(OlVeTester)
#include "tst_currentfile.moc"
