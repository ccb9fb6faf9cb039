// Languages, styles, encodings and the settings file beside the executable.

#include "window/olve.h"

#include "updater/mdownloader.h"

#include "modal_driver.h"
#include "olve_test_env.h"
#include "test_files.h"
#include "window/appstyle.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test builds its own OlVe window, acts through its actions and reads its members. What
// should survive a restart is checked by letting one window go out of scope and then reading the
// settings file or building a second window.
class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init.
    void initTestCase() { initOlveTestApplication(); }
    void init()
    {
        // Runs before each test, as the windows read the settings file when they are built. A file
        // left by another test would decide their language, style and encoding.
        removeOlveSettings();
        installStartupStyle();
        QVERIFY(dir.isValid());
    }
    // QtTest calls this after a test function has returned, also when a check failed. The windows
    // local to that test are destroyed by then, so whatever they stored on the way out is removed
    // too.
    void cleanup() { removeOlveSettings(); }

    void styleKeysMatchWithoutRegardToCase_data();
    void styleKeysMatchWithoutRegardToCase();
    void firstStartChecksPlastiqueAndKeepsIt();
    void storedStyleInOtherCaseFindsItsEntry();
    void roundTripOfEverySetting();
    void startReopensMostRecentExistingFile();
    void emptyRecentFilesGiveEmptyList();
    void unknownLanguageShowsEnglishAndIsNotWritten();
    void unknownEncodingIsKeptButUtf8Written();
    void unknownStyleLeavesRunningStyle();
    void settingsFileThatCannotBeUsed();
    void retranslationToCzechAndBack();
    void czechWordings();
    void czechMnemonicsUniqueWithinEachMenu();
    void qtDialogTextsFollowTheLanguage();
    void modelLanguageSwitchLeavesWindowTexts();
    void languageSwitchRenamesGroupResultColumns();

private:
    static void writeSettings(const QMap<QString, QVariant>& values)
    {
        // The settings object is local on purpose: its destructor writes the values out, so they
        // are in the file before the caller builds a window. Keys not named in the map are left as
        // they are.
        QSettings settings(olveSettingsPath(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    static QVariant storedValue(const QString& key)
    {
        // Opens the file anew at each call. A key that is missing gives an invalid QVariant, whose
        // text is empty.
        QSettings settings(olveSettingsPath(), QSettings::IniFormat);
        return settings.value(key);
    }
    // Reports the data of the checked actions, not their visible texts, so the expected names stay
    // the same in any language. An empty list means that no entry is checked, which is how an
    // unknown stored value shows itself.
    static QStringList checked(const QActionGroup* group)
    {
        QStringList entries;
        for (const QAction* entry : group->actions()) {
            if (entry->isChecked())
                entries << entry->data().toString();
        }
        return entries;
    }
    QString makeFile(const QString& name, const QByteArray& content)
    {
        const QString fileName = dir.filePath(name);
        // A failed write gives a null string instead of a path; the helper itself reports nothing.
        return writeFile(fileName, content) ? fileName : QString();
    }

    // Shared by all tests of the class and deleted with its files when the tester is destroyed.
    // Files therefore outlive the test that made them, and two tests use the name list.csv.
    QTemporaryDir dir;
};

// The result must be the spelling of the list and not that of the wish: "FUSION" finds "Fusion"
// and "Plastique" finds "plastique". An unknown or empty name gives an empty string.
void OlVeTester::styleKeysMatchWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("found");
    QTest::newRow("same case") << "plastique"
                               << "plastique";
    QTest::newRow("capitalised") << "Plastique"
                                 << "plastique";
    QTest::newRow("upper case") << "FUSION"
                                << "Fusion";
    QTest::newRow("unknown") << "Cleanlooks"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void OlVeTester::styleKeysMatchWithoutRegardToCase()
{
    QFETCH(QString, wanted);
    QFETCH(QString, found);
    QCOMPARE(findStyleKey({"plastique", "Windows", "Fusion"}, wanted), found);
}

void OlVeTester::firstStartChecksPlastiqueAndKeepsIt()
{
    // The style comes from a plugin, so the test can run just where the factory offers it.
    if (!QStyleFactory::keys().contains("plastique"))
        QSKIP("the Plastique style plugin is not installed");
    {
        // The inner block ends the first window before the file is read and before the second
        // start, as a real restart would.
        OlVe w;
        QCOMPARE(QApplication::style()->objectName(), QString("plastique"));
        QCOMPARE(checked(w.styleGroup), QStringList({"plastique"}));
        QCOMPARE(checked(w.charCodeGroup), QStringList({"UTF-8"}));
        QVERIFY(w.close());
    }
    QCOMPARE(storedValue("Style").toString(), QString("plastique"));
    QCOMPARE(storedValue("FileEncoding").toString(), QString("UTF-8"));
    QCOMPARE(storedValue("RecentFiles").toString(), QString());

    // The next start applies and checks it again, whatever runs before.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    OlVe again;
    QCOMPARE(QApplication::style()->objectName(), QString("plastique"));
    QCOMPARE(checked(again.styleGroup), QStringList({"plastique"}));
}

void OlVeTester::storedStyleInOtherCaseFindsItsEntry()
{
    // The stored spelling differs from that of the menu entry. The entry must still be found and
    // checked, and closing must store the menu's spelling, "Fusion".
    writeSettings({{"Style", "FUSION"}});
    OlVe w;
    QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
    QCOMPARE(checked(w.styleGroup), QStringList({"Fusion"}));
    QVERIFY(w.close());
    QCOMPARE(storedValue("Style").toString(), QString("Fusion"));
}

void OlVeTester::roundTripOfEverySetting()
{
    // The comma matters because the INI format separates list items with commas: a badly quoted
    // name would come back as two files. The other name brings letters outside ASCII.
    const QString older = makeFile("older, with comma.csv", "1;Older\n");
    const QString newer = makeFile("nový turnaj.csv", "1;Šťastný;Petr\n");
    {
        OlVe w;
        // Triggering the actions takes the same path as a choice in the menu, so the checked entry
        // and the stored value are tested together.
        w.languageActions.value("Czech")->trigger();
        w.styleActions.value("Windows")->trigger();
        w.codecActions.value("CP1250")->trigger();
        w.setCurrentFile(older);
        // The file set last goes to the front, so the expected list is newer, then older.
        w.setCurrentFile(newer);
        QVERIFY(w.close());
    }
    // The file holds the language code "cs", while the menu entry is known as "Czech". The second
    // window has to map the code back to the entry.
    QCOMPARE(storedValue("Language").toString(), QString("cs"));
    QCOMPARE(storedValue("Style").toString(), QString("Windows"));
    QCOMPARE(storedValue("FileEncoding").toString(), QString("CP1250"));
    QCOMPARE(storedValue("RecentFiles").toStringList(), QStringList({newer, older}));

    OlVe w;
    QCOMPARE(w.language, QString("cs"));
    QCOMPARE(checked(w.languageGroup), QStringList({"Czech"}));
    QCOMPARE(w.newAct->text(), QString("&Nový"));
    QCOMPARE(checked(w.styleGroup), QStringList({"Windows"}));
    QCOMPARE(QApplication::style()->objectName().toLower(), QString("windows"));
    QCOMPARE(checked(w.charCodeGroup), QStringList({"CP1250"}));
    QCOMPARE(w.fileEncoding, QString("CP1250"));
    QCOMPARE(w.recentFiles, QStringList({newer, older}));
    QCOMPARE(w.recentFileActs[0]->text(), QString("&1 nový turnaj.csv"));
    // The second start has reopened the first file of the list without being asked to.
    QCOMPARE(w.curFile, newer);
}

void OlVeTester::startReopensMostRecentExistingFile()
{
    const QString kept = makeFile("kept.csv", "1;Kept;Player\n");
    // deleted.csv is never created, so the first entry points to nothing. The window must drop it
    // from the list and open the next one.
    writeSettings({{"RecentFiles", QStringList({dir.filePath("deleted.csv"), kept})}});
    OlVe w;
    QCOMPARE(w.recentFiles, QStringList({kept}));
    QCOMPARE(w.curFile, kept);
    QCOMPARE(w.attendanceModel->index(0, 1).data().toString(), QString("Kept"));
    // The [*] is Qt's placeholder for the modified mark, and windowTitle returns it unresolved. It
    // therefore appears in the expected titles whether or not there are changes.
    QCOMPARE(w.windowTitle(), QString("kept.csv[*] - Olvenar"));
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.infoPanel->countValue->text(), QString("1"));
}

void OlVeTester::emptyRecentFilesGiveEmptyList()
{
    // The value is a plain empty string and not a list. Converted to a QStringList it would become
    // a list of one empty name, which must not end up as a menu entry or as a file to open.
    writeSettings({{"RecentFiles", QString()}});
    OlVe w;
    QVERIFY(w.recentFiles.isEmpty());
    for (QAction* entry : w.recentFileActs)
        QVERIFY(!entry->isVisible());
    QVERIFY(!w.separatorAct->isVisible());
    QVERIFY(w.curFile.isEmpty());
}

void OlVeTester::unknownLanguageShowsEnglishAndIsNotWritten()
{
    writeSettings({{"Language", "de"}});
    {
        OlVe w;
        // The unknown code is kept as the current language although no menu entry matches it, and
        // closing the window leaves "de" in the file.
        QCOMPARE(w.language, QString("de"));
        QVERIFY(checked(w.languageGroup).isEmpty());
        QCOMPARE(w.newAct->text(), QString("&New"));
        // "Final Order" is the source text, shown when no translation is loaded. The English
        // translation spells it "Final order", as the test of switching back to English expects,
        // so this line tells the two states apart.
        QCOMPARE(w.tabWidget->tabText(3), QString("Final Order"));
        QVERIFY(w.close());
    }
    QCOMPARE(storedValue("Language").toString(), QString("de"));
}

void OlVeTester::unknownEncodingIsKeptButUtf8Written()
{
    writeSettings({{"FileEncoding", "KOI8-X"}});
    {
        OlVe w;
        // The unknown name stays in fileEncoding while the window is open, with no entry checked.
        // Unlike the unknown language it does not survive closing: the file then says UTF-8.
        QCOMPARE(w.fileEncoding, QString("KOI8-X"));
        QVERIFY(checked(w.charCodeGroup).isEmpty());
        // Text is then read as UTF-8.
        const QString list = makeFile("list.csv", QString("1;Šťastný\n").toUtf8());
        QVERIFY(w.loadFile(list));
        QCOMPARE(w.attendanceModel->index(0, 1).data().toString(), QString("Šťastný"));
        QVERIFY(w.close());
    }
    QCOMPARE(storedValue("FileEncoding").toString(), QString("UTF-8"));
}

void OlVeTester::unknownStyleLeavesRunningStyle()
{
    // Sets a known style before the window starts, so that "unchanged" can be checked by name. On
    // closing, this running style replaces the unknown name in the file.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    writeSettings({{"Style", "Cleanlooks-That-Is-Not"}});
    {
        OlVe w;
        QVERIFY(checked(w.styleGroup).isEmpty());
        QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
        QVERIFY(w.close());
    }
    QCOMPARE(storedValue("Style").toString().toLower(), QString("fusion"));
}

void OlVeTester::settingsFileThatCannotBeUsed()
{
    // A directory where the file should be: nothing can be read or written.
    QVERIFY(QDir().mkpath(olveSettingsPath()));
    {
        OlVe w;
        QCOMPARE(w.fileEncoding, QString("UTF-8"));
        QVERIFY(w.recentFiles.isEmpty());
        QVERIFY(w.close());
    }
    // Closing must not have replaced the directory. It is then removed here so that the next test
    // finds the path free for a file.
    QVERIFY(QFileInfo(olveSettingsPath()).isDir());
    QVERIFY(QDir(olveSettingsPath()).removeRecursively());
}

void OlVeTester::retranslationToCzechAndBack()
{
    OlVe w;
    const QString list = makeFile("list.csv", "1;A;a\n");
    QVERIFY(w.loadFile(list));
    // The tick and the new group limit are unsaved changes. They are there to show that a language
    // switch alters texts but neither resets the values nor clears the modified state.
    w.attendanceModel->item(0, 0)->setCheckState(Qt::Checked);
    w.infoPanel->groupMaxSpin->setValue(6);
    QVERIFY(w.isWindowModified());

    w.languageActions.value("Czech")->trigger();
    QCOMPARE(w.language, QString("cs"));
    QCOMPARE(w.applicationName, QString("Olvenar"));
    QCOMPARE(w.newAct->text(), QString("&Nový"));
    QCOMPARE(w.newAct->statusTip(), QString("Vytvořit nový soubor"));
    // The shortcut is the same in both languages; the text, the mnemonic and the status tip
    // change.
    QCOMPARE(w.newAct->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(w.playAct->text(), QString("&Zahájit"));
    QCOMPARE(w.fileMenu->title(), QString("&Soubor"));
    QCOMPARE(w.charCodeMenu->title(), QString("&Kódování znaků"));
    QCOMPARE(w.tabWidget->tabText(0), QString("Prezence"));
    QCOMPARE(w.tabWidget->tabText(2), QString("Pavouci"));
    QCOMPARE(w.tabWidget->tabText(3), QString("Konečné pořadí"));
    QCOMPARE(w.attendanceModel->headerData(0, Qt::Horizontal).toString(), QString("Pořadí"));
    QCOMPARE(w.finalOrderModel->headerData(1, Qt::Horizontal).toString(), QString("Jméno"));
    QCOMPARE(w.resultHeaders, QStringList({"Míčky", "Sety", "Body", "Pořadí"}));
    QCOMPARE(w.infoPanel->countLabel->text(), QString("Počet:"));
    QCOMPARE(w.infoPanel->leagueLabels[1]->text(), QString("2. liga:"));
    QCOMPARE(w.windowTitle(), QString("list.csv[*] - Olvenar"));
    QVERIFY(w.isWindowModified());
    QCOMPARE(w.recentFileActs[0]->text(), QString("&1 list.csv"));
    QCOMPARE(w.infoPanel->groupMaxSpin->value(), 6);
    QCOMPARE(w.splitTeamMax, 6);
    // The names of the languages are not translated, so the entry that leads back to English reads
    // the same in the Czech menu.
    QStringList languages;
    for (QAction* entry : w.languageMenu->actions())
        languages << entry->text();
    QCOMPARE(languages, QStringList({"Czech", "English"}));

    // The hidden updater widget follows too, for when it is shown later.
    QPushButton* updaterButton = w.downloader->findChild<QPushButton*>("downloadButton");
    QVERIFY(updaterButton);
    // The window's own texts are in place when trigger returns, but this widget's may need the
    // event loop to run first. QTRY_COMPARE processes events until the text matches or time runs
    // out, and the title is compared after it for that reason.
    QTRY_COMPARE(updaterButton->text(), QString("&Zkontrolovat verzi"));
    QCOMPARE(w.downloader->windowTitle(), QString("Olvenar - Stažení"));

    // Without a file name the title uses a translated word, which the switch to English below must
    // replace as well.
    w.setCurrentFile(QString());
    QCOMPARE(w.windowTitle(), QString("Bez názvu[*] - Olvenar"));

    w.languageActions.value("English")->trigger();
    QCOMPARE(w.language, QString("en"));
    QCOMPARE(w.newAct->text(), QString("&New"));
    QCOMPARE(w.fileMenu->title(), QString("&File"));
    QCOMPARE(w.tabWidget->tabText(0), QString("Main"));
    QCOMPARE(w.tabWidget->tabText(3), QString("Final order"));
    QCOMPARE(w.attendanceModel->headerData(0, Qt::Horizontal).toString(), QString("Position"));
    QCOMPARE(w.infoPanel->countLabel->text(), QString("Count: "));
    QCOMPARE(w.windowTitle(), QString("Untitled[*] - Olvenar"));
    QCOMPARE(w.splitTeamMax, 6);
    // The same pointer is used again after the second switch, so the button has to be retranslated
    // in place and not rebuilt.
    QTRY_COMPARE(updaterButton->text(), QString("&Check version"));
    QCOMPARE(w.downloader->windowTitle(), QString("Olvenar - MDownloader"));
}

void OlVeTester::czechWordings()
{
    OlVe w;
    w.languageActions.value("Czech")->trigger();
    QCOMPARE(w.moveToAct->text(), QString("Přesunout na &pozici…"));
    QCOMPARE(w.playAct->statusTip(), QString("Zahájit další fázi turnaje"));

    ModalDriver driver;
    QString about;
    // The handler must be registered before the action is triggered, because the box is modal and
    // holds up trigger until it is closed. The handler copies the text while the box exists and
    // then accepts it; without accept the test would hang there.
    driver.expect<QMessageBox>([&about](QMessageBox* box) {
        about = box->text();
        box->accept();
    });
    w.aboutAct->trigger();
    // Guards against a box that never appeared, in which case the text would be empty for the
    // wrong reason.
    QVERIFY(driver.handled());
    QVERIFY2(about.contains("skupiny hrané systémem každý s každým se zápisy utkání"), qPrintable(about));
    QVERIFY(w.close());
}

// Within one Czech menu (the menu bar's titles count as one) no two entries
// share a mnemonic, so that Alt and the letter reach exactly one. (The
// English texts are the program's originals, "Move &to" and "Sort Rever&t"
// among them.)
void OlVeTester::czechMnemonicsUniqueWithinEachMenu()
{
    OlVe w;
    w.languageActions.value("Czech")->trigger();
    // The titles in the menu bar form the first list, since they compete for Alt and a letter just
    // as the entries of one menu do.
    QList<QList<QAction*>> menus{w.menuBar()->actions()};
    for (QMenu* menu : {w.fileMenu, w.editMenu, w.toolsMenu, w.optionsMenu, w.helpMenu, w.trayMenu})
        menus << menu->actions();
    for (const QList<QAction*>& entries : menus) {
        // Created anew for each menu, as the same letter may be used in different menus.
        QMap<int, QString> seen;
        for (const QAction* entry : entries) {
            // For "&Nový" this is Alt+N. A text without an ampersand gives an empty sequence, and
            // such entries are skipped together with hidden ones, which cannot be reached by a
            // key.
            const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
            if (mnemonic.isEmpty() || !entry->isVisible())
                continue;
            QVERIFY2(!seen.contains(mnemonic[0]), qPrintable(seen.value(mnemonic[0]) + " and " + entry->text()));
            seen.insert(mnemonic[0], entry->text());
        }
    }
    QVERIFY(w.close());
}

void OlVeTester::qtDialogTextsFollowTheLanguage()
{
    // The Czech texts of Qt's own dialogs come from Qt's translation file and not from the
    // program's, and an installation may lack it.
    if (!QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_cs.qm"))
        QSKIP("Qt's own Czech translation is not installed");
    OlVe w;
    w.languageActions.value("Czech")->trigger();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Zrušit"));
    w.languageActions.value("English")->trigger();
    // With no translator for it, translate returns the source text, so this shows that Qt's Czech
    // texts were taken out again on the switch.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void OlVeTester::modelLanguageSwitchLeavesWindowTexts()
{
    OlVe w;
    w.languageActions.value("Czech")->trigger();
    // Changes the headers of the models and the list tabNames, but neither the language member nor
    // the texts already shown on tabs and actions. A caller that switches the models for a while
    // has to switch them back with w.language, as done below.
    w.changeModelLanguage("en");
    QCOMPARE(w.language, QString("cs"));
    QCOMPARE(w.attendanceModel->headerData(1, Qt::Horizontal).toString(), QString("Lastname"));
    QCOMPARE(w.tabNames.first(), QString("Main"));
    QCOMPARE(w.tabWidget->tabText(0), QString("Prezence"));
    QCOMPARE(w.newAct->text(), QString("&Nový"));
    w.changeModelLanguage(w.language);
    QCOMPARE(w.attendanceModel->headerData(1, Qt::Horizontal).toString(), QString("Příjmení"));
    QCOMPARE(w.tabNames.first(), QString("Prezence"));
}

void OlVeTester::languageSwitchRenamesGroupResultColumns()
{
    OlVe w;
    // Two result tables of three and two players: n match columns, then four.
    QStandardItemModel three(3, 7), two(2, 6);
    three.setHeaderData(0, Qt::Horizontal, "a");
    w.teamsModels << &three << &two;
    w.languageActions.value("Czech")->trigger();
    for (QStandardItemModel* table : {&three, &two}) {
        QStringList last;
        // The four result columns are counted from the right edge, because the number of match
        // columns before them differs from table to table. Column 0 must keep its own header "a".
        for (int c = table->columnCount() - 4; c < table->columnCount(); ++c)
            last << table->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(last, QStringList({"Míčky", "Sety", "Body", "Pořadí"}));
    }
    QCOMPARE(three.headerData(0, Qt::Horizontal).toString(), QString("a"));
    // The list holds plain pointers to tables on the stack. They are declared after w and so
    // destroyed before it; emptying the list keeps the window from being left with pointers to
    // tables that are gone.
    w.teamsModels.clear();
}

// The windows need a full QApplication, which this main creates before initTestCase runs.
QTEST_MAIN(OlVeTester)
#include "tst_settings.moc"
