// The main window on a first start: state, commands, menus, tool bars,
// tab-dependent enabling, status-bar notice, About box and tray icon.

#include "window/olve.h"

#include "modal_driver.h"
#include "olve_test_env.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

// QtTest runs init and cleanup around every test function and every data row, so tab, language and
// enabled state changed by one test don't carry over through the window to the next.
class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first window is started.
    void initTestCase() { initOlveTestApplication(); }
    void init() { window.start(); }
    void cleanup() { window.stop(); }

    void firstStartState();
    void commandsHaveTheirTextsIconsAndShortcuts();
    void menusAndToolBars();
    void languageMenuListsCzechThenEnglish();
    void tabChangesEnableCommands_data();
    void tabChangesEnableCommands();
    void rightsNoticeReturnsAfterTimedMessage();
    void aboutBoxNamesProgramAndVersion();
    void trayClickRestoresWindowDoubleClickDoesNothing();
    void minimizeHidesWindow();

private:
    // One holder serves all tests; the window inside it is reached with * and ->, and is there
    // only between start() and stop().
    FreshWindow window;
};

void OlVeTester::firstStartState()
{
    OlVe& w = *window;
    QCOMPARE(w.tabWidget->count(), 4);
    QCOMPARE(w.tabWidget->currentIndex(), 0);
    QCOMPARE(w.tabWidget->tabText(0), QString("Main"));
    QCOMPARE(w.tabWidget->tabText(3), QString("Final Order"));
    QCOMPARE(w.attendanceModel->rowCount(), 0);
    QCOMPARE(w.attendanceModel->columnCount(), 6);
    QCOMPARE(w.attendanceModel->headerData(5, Qt::Horizontal).toString(), QString("League"));
    QCOMPARE(w.finalOrderModel->rowCount(), 0);
    QCOMPARE(w.finalOrderModel->columnCount(), 4);
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as it stands,
    // whether or not the window is modified, so the modified flag is checked on its own.
    QCOMPARE(w.windowTitle(), QString("Untitled[*] - Olvenar"));
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.curFile.isEmpty());
    QCOMPARE(w.infoPanel->countValue->text(), QString("0"));
    QCOMPARE(w.infoPanel->presentValue->text(), QString("0"));
    for (const QLabel* count : w.infoPanel->leagueCounts)
        QCOMPARE(count->text(), QString("0"));
    QCOMPARE(w.infoPanel->leagueLabels.size(), 4);
    // Leagues are numbered from 1 in the text and from 0 in the list.
    QCOMPARE(w.infoPanel->leagueLabels[3]->text(), QString("4. league: "));
    QCOMPARE(w.infoPanel->groupMaxSpin->value(), 8);
    QCOMPARE(w.infoPanel->groupMaxSpin->minimum(), 1);
    QCOMPARE(w.infoPanel->groupMaxSpin->maximum(), 99);
    QCOMPARE(w.splitTeamMax, 8);
    QCOMPARE(w.tabPosReached, 0);
    QCOMPARE(w.applicationVersion, QString(OLVE_VERSION));
    // The rights notice is what the status bar shows when it has nothing else to say. The check
    // that it isn't empty keeps this comparison from passing on two empty strings.
    QCOMPARE(w.statusBar()->currentMessage(), w.rightsNotice());
    QVERIFY(!w.rightsNotice().isEmpty());
    QCOMPARE(w.fileEncoding, QString("UTF-8"));
    QVERIFY(w.codecActions.value("UTF-8")->isChecked());
    QCOMPARE(w.size(), QSize(735, 480));
    QCOMPARE(w.minimumSize(), QSize(400, 470));
    QVERIFY(w.recentFiles.isEmpty());
    // With no recent files there is nothing to separate in the File menu, so the separator is
    // hidden, though it stays in the menu.
    QVERIFY(!w.separatorAct->isVisible());
    QVERIFY(!w.updateAvailable);

    // The spin box is the only way the group-size limit changes.
    w.infoPanel->groupMaxSpin->setValue(5);
    QCOMPARE(w.splitTeamMax, 5);
}

void OlVeTester::commandsHaveTheirTextsIconsAndShortcuts()
{
    OlVe& w = *window;
    // What one command must look like. An empty shortcut or tip means that the command has none,
    // and icon tells whether it must have a picture.
    struct Row {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* tip;
        bool icon;
    };
    const Row rows[] = {
        {w.newAct, "&New", "Ctrl+N", "Create a new file", true},
        {w.openAct, "&Open...", "Ctrl+O", "Open an existing file", true},
        {w.saveAct, "&Save", "Ctrl+S", "Save the document to disk", true},
        {w.saveAsAct, "Save &As", "", "Save the document under a new name", true},
        {w.exitAct, "E&xit", "Ctrl+Q", "Exit the application", true},
        {w.addLineAct, "A&dd Line", "Ctrl+Ins", "Add new line", true},
        {w.delLineAct, "D&elete Line", "Ctrl+Del", "Delete selected line", true},
        {w.sortAct, "So&rt", "Ctrl+R", "Sort lines", true},
        {w.sortRevAct, "Sort Rever&t", "Ctrl+Shift+R", "Sort lines revert", true},
        {w.playAct, "&Play", "Ctrl+P", "Play tournament", true},
        {w.moveUpAct, "Move &up", "Ctrl+U", "Move row up", true},
        {w.moveDownAct, "Move &down", "Ctrl+D", "Move row down", true},
        {w.moveToAct, "Move &to", "Ctrl+T", "Move row to", true},
        {w.updateAct, "&Update application", "", "Check new version and update application", false},
        {w.aboutAct, "&About", "", "Show the application's About box", false},
        {w.minimizeAct, "Mi&nimize", "", "", false},
        {w.maximizeAct, "Ma&ximize", "", "", false},
        {w.restoreAct, "&Restore", "", "", false},
    };
    for (const Row& row : rows) {
        QCOMPARE(row.action->text(), QString(row.text));
        // Both sides are compared as key sequences, so the spelling of the text doesn't matter. An
        // empty text gives an empty sequence, which equals that of an action without a shortcut.
        QCOMPARE(row.action->shortcut(), QKeySequence(QString(row.shortcut)));
        QCOMPARE(row.action->statusTip(), QString(row.tip));
        // Works in both directions: a missing icon fails, and so does an icon on a command listed
        // without one.
        QCOMPARE(!row.action->icon().isNull(), row.icon);
        // The window starts on the Main tab, where every command in the table is available.
        QVERIFY(row.action->isEnabled());
        // The window as parent deletes the actions along with itself.
        QCOMPARE(row.action->parent(), &w);
    }
    // Every icon named in the table is a real picture in the resources.
    for (const char* name : {"new", "open", "save", "saveAs", "exit", "list-add", "list-remove", "sort_ascend",
                             "sort_descend", "go-jump", "go-up", "go-down", "refresh", "myappG"}) {
        // An icon made from a file name isn't null even when the file is missing, so the check
        // above can't find a wrong path. Loading each picture does, and the message names the one
        // that failed.
        const QPixmap pixmap(QString(":/images/%1.png").arg(name));
        QVERIFY2(!pixmap.isNull(), name);
        QCOMPARE(pixmap.size(), QSize(32, 32));
    }
    QVERIFY(!w.windowIcon().isNull());
    QVERIFY(!w.trayIcon->icon().isNull());
    for (QAction* recent : w.recentFileActs)
        QVERIFY(!recent->isVisible());

    // A key sequence held by two enabled commands runs neither of them.
    QList<QKeySequence> shortcuts;
    for (const Row& row : rows) {
        // Several commands have no shortcut; without this skip their empty sequences would count
        // as duplicates of each other.
        if (row.action->shortcut().isEmpty())
            continue;
        QVERIFY2(!shortcuts.contains(row.action->shortcut()), row.shortcut);
        shortcuts << row.action->shortcut();
    }
}

void OlVeTester::menusAndToolBars()
{
    OlVe& w = *window;
    QStringList titles;
    for (QAction* entry : w.menuBar()->actions())
        titles << entry->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Tools", "&Options", "&Help"}));

    const QList<QAction*> file = w.fileMenu->actions();
    // Twelve entries. actions() lists hidden ones too, so the invisible separator still sits at
    // index 4 after the four file commands, and the count doesn't depend on how many recent files
    // are shown.
    QCOMPARE(file.size(), 4 + 1 + 5 + 1 + 1);
    QCOMPARE(file.mid(0, 4), QList<QAction*>({w.newAct, w.openAct, w.saveAct, w.saveAsAct}));
    QCOMPARE(file[4], w.separatorAct);
    QVERIFY(w.separatorAct->isSeparator());
    QCOMPARE(file.last(), w.exitAct);

    const QList<QAction*> tools = w.toolsMenu->actions();
    // Play is at 0, the move commands are at 2 to 4 and the sort commands at 6 and 7. The total
    // leaves one entry between neighbouring blocks.
    QCOMPARE(tools.size(), 8);
    QCOMPARE(tools[0], w.playAct);
    QCOMPARE(tools.mid(2, 3), QList<QAction*>({w.moveToAct, w.moveUpAct, w.moveDownAct}));
    QCOMPARE(tools.mid(6, 2), QList<QAction*>({w.sortAct, w.sortRevAct}));
    QCOMPARE(w.editMenu->actions(), QList<QAction*>({w.addLineAct, w.delLineAct}));
    QCOMPARE(w.helpMenu->actions(), QList<QAction*>({w.updateAct, w.aboutAct}));

    QStringList submenus;
    for (QAction* entry : w.optionsMenu->actions())
        submenus << entry->text();
    QCOMPARE(submenus, QStringList({"Character &Encoding", "&Style", "&Language"}));
    QStringList codecs;
    for (QAction* entry : w.charCodeMenu->actions())
        codecs << entry->text();
    QCOMPARE(codecs, QStringList({"CP1250", "ISO-8859-2", "latin2", "UTF-8", "windows-1250"}));
    QStringList styles;
    // The style key is stored as the action's data, which is compared here instead of the visible
    // text. Which styles exist depends on the platform, so the expected list comes from
    // QStyleFactory and isn't written out.
    for (QAction* entry : w.styleMenu->actions())
        styles << entry->data().toString();
    QCOMPARE(styles, QStyleFactory::keys());

    QCOMPARE(w.fileToolBar->actions(), QList<QAction*>({w.newAct, w.openAct, w.saveAct}));
    const QList<QAction*> edit = w.editToolBar->actions();
    QCOMPARE(edit.size(), 10);
    QCOMPARE(edit[0], w.playAct);
    QVERIFY(edit[1]->isSeparator());
    // mid(7) runs to the end, so these three are the last of the ten entries.
    QCOMPARE(edit.mid(7), QList<QAction*>({w.sortRevAct, w.addLineAct, w.delLineAct}));

    QCOMPARE(w.trayMenu->actions().size(), 5);
    QCOMPARE(w.trayMenu->actions().first(), w.minimizeAct);
    QCOMPARE(w.trayMenu->actions().last(), w.exitAct);
}

void OlVeTester::languageMenuListsCzechThenEnglish()
{
    OlVe& w = *window;
    // Starting in English, this switches to Czech, back and to Czech again, so both directions are
    // covered, and a menu that gained or reordered entries on a switch would fail.
    for (const QString& name : {QString("Czech"), QString("English"), QString("Czech")}) {
        w.languageActions.value(name)->trigger();
        QStringList entries;
        for (QAction* entry : w.languageMenu->actions())
            entries << entry->text();
        QCOMPARE(entries, QStringList({"Czech", "English"}));
        // The idle notice follows the language.
        QCOMPARE(w.statusBar()->currentMessage(), w.rightsNotice());
        // An equality of two conditions: the Czech wording must be there in Czech and must be gone
        // in English.
        QCOMPARE(w.rightsNotice().contains("Všechna práva vyhrazena"), name == "Czech");
    }
}

// Each row lists the tabs visited in turn from Main. Main turns the edit commands on and Groups
// turns them off, while Spiders and Final Order leave them as they were. That is why Spiders (2)
// expects true after Main but false after Groups. Play is off on Final Order alone.
void OlVeTester::tabChangesEnableCommands_data()
{
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<bool>("editEnabled");
    QTest::addColumn<bool>("playEnabled");
    QTest::newRow("main") << QList<int>{0} << true << true;
    QTest::newRow("groups") << QList<int>{1} << false << true;
    QTest::newRow("main to spiders") << QList<int>{2} << true << true;
    QTest::newRow("main to final order") << QList<int>{3} << true << false;
    QTest::newRow("groups to spiders") << QList<int>{1, 2} << false << true;
    QTest::newRow("groups to final order") << QList<int>{1, 3} << false << false;
    QTest::newRow("final order to main") << QList<int>{1, 3, 0} << true << true;
    // Final Order switched Play off, and Spiders must switch it on again. The edit commands are
    // still on from Main.
    QTest::newRow("final order to spiders") << QList<int>{3, 2} << true << true;
}

void OlVeTester::tabChangesEnableCommands()
{
    QFETCH(QList<int>, tabs);
    QFETCH(bool, editEnabled);
    QFETCH(bool, playEnabled);
    OlVe& w = *window;
    // Going to the tab that is already current emits no change signal, so the row "main" checks
    // the state set up at the start.
    for (int tab : tabs)
        w.tabWidget->setCurrentIndex(tab);
    // currentDock lives outside the window and has to follow the tab index, here the last one
    // visited.
    QCOMPARE(int(currentDock), tabs.last());
    for (QAction* action :
         {w.addLineAct, w.delLineAct, w.sortAct, w.sortRevAct, w.moveUpAct, w.moveDownAct, w.moveToAct})
        QCOMPARE(action->isEnabled(), editEnabled);
    QCOMPARE(w.playAct->isEnabled(), playEnabled);
}

void OlVeTester::rightsNoticeReturnsAfterTimedMessage()
{
    OlVe& w = *window;
    w.statusBar()->showMessage("File loaded", 50);
    QCOMPARE(w.statusBar()->currentMessage(), QString("File loaded"));
    // The message runs out through a timer, so this keeps the event loop going until the notice is
    // back or the wait times out.
    QTRY_COMPARE(w.statusBar()->currentMessage(), w.rightsNotice());
    // Clearing the bar while the notice itself is shown must bring it straight back, without
    // waiting for the event loop.
    w.statusBar()->clearMessage();
    QCOMPARE(w.statusBar()->currentMessage(), w.rightsNotice());
}

void OlVeTester::aboutBoxNamesProgramAndVersion()
{
    ModalDriver driver;
    QString title, text;
    // Has to be registered before the trigger: the box is modal, so trigger() doesn't return until
    // this handler has accepted it. The texts are copied out here, to be compared after the box
    // has closed.
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    window->aboutAct->trigger();
    QVERIFY(driver.handled());
    QCOMPARE(title, QString("About Olvenar"));
    // The two literals are joined by the compiler, so OLVE_VERSION has to be a string literal.
    QVERIFY(text.contains("Olvenar " OLVE_VERSION));
    QVERIFY(text.endsWith("<p>" + window->rightsNotice() + "</p>"));
}

void OlVeTester::trayClickRestoresWindowDoubleClickDoesNothing()
{
    OlVe& w = *window;
    w.show();
    w.hide();
    // The slot is called directly, so the test needs no working system tray. The double click
    // comes first, while the window is hidden; after the single click a window wrongly shown by it
    // couldn't be told apart.
    w.trayIconActivated(QSystemTrayIcon::DoubleClick);
    QVERIFY(!w.isVisible());
    w.trayIconActivated(QSystemTrayIcon::Trigger);
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
}

void OlVeTester::minimizeHidesWindow()
{
    OlVe& w = *window;
    w.show();
    w.minimizeAct->trigger();
    // Minimizing hides the window altogether, so the restore command has to show it again.
    QVERIFY(!w.isVisible());
    w.restoreAct->trigger();
    QVERIFY(w.isVisible());
}

QTEST_MAIN(OlVeTester)
#include "tst_mainwindow.moc"
