// OlVe: the commands, the menus, the two tool bars, the tray icon and the
// commands switched on and off by tab.

#include "window/olve.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolBar>

namespace {

// An empty icon name yields an action without an icon; "new" becomes ":/images/new.png" in the
// program's resources. The parent owns the action.
QAction* makeAction(const QString& iconName, QObject* parent)
{
    auto* action = new QAction(parent);
    if (!iconName.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/images/%1.png").arg(iconName)));
    return action;
}

// Fills a submenu with one checkable entry per item; text and data are the item.
void addChoiceEntries(const QStringList& items, QMenu* menu, QActionGroup* group, QMap<QString, QAction*>& entries,
                      QObject* parent)
{
    for (const QString& item : items) {
        auto* action = new QAction(item, parent);
        // The data repeats the text, so a handler can read the choice from the action without
        // depending on how the entry is displayed.
        action->setData(item);
        action->setCheckable(true);
        // An action group is exclusive by default, so checking one entry unchecks the previous
        // one. The group also signals for its members, which is why createActions() connects the
        // three groups and no single entry.
        group->addAction(action);
        entries.insert(item, action);
        menu->addAction(action);
    }
}

} // namespace

// Must run before createMenus(), createToolBars() and createTrayIcon(), which add the actions made
// here.
void OlVe::createActions()
{
    newAct = makeAction(QStringLiteral("new"), this);
    connect(newAct, &QAction::triggered, this, &OlVe::newFile);
    openAct = makeAction(QStringLiteral("open"), this);
    connect(openAct, &QAction::triggered, this, &OlVe::open);
    saveAct = makeAction(QStringLiteral("save"), this);
    connect(saveAct, &QAction::triggered, this, &OlVe::save);
    saveAsAct = makeAction(QStringLiteral("saveAs"), this);
    connect(saveAsAct, &QAction::triggered, this, &OlVe::saveAs);
    // The loop variable is a reference to the pointer, so each new action lands in the member
    // array itself. The entries stay hidden until updateRecentFileActions() gives them a text and
    // a path.
    for (QAction*& recent : recentFileActs) {
        recent = new QAction(this);
        recent->setVisible(false);
        // The entries share one slot; openRecentFile() finds out which was chosen through sender()
        // and loads the path stored in its data.
        connect(recent, &QAction::triggered, this, &OlVe::openRecentFile);
    }
    exitAct = makeAction(QStringLiteral("exit"), this);
    connect(exitAct, &QAction::triggered, this, &QWidget::close);
    addLineAct = makeAction(QStringLiteral("list-add"), this);
    connect(addLineAct, &QAction::triggered, this, &OlVe::addLine);
    delLineAct = makeAction(QStringLiteral("list-remove"), this);
    connect(delLineAct, &QAction::triggered, this, &OlVe::delLine);
    sortAct = makeAction(QStringLiteral("sort_ascend"), this);
    connect(sortAct, &QAction::triggered, this, &OlVe::sort);
    sortRevAct = makeAction(QStringLiteral("sort_descend"), this);
    connect(sortRevAct, &QAction::triggered, this, &OlVe::sort_rev);
    playAct = makeAction(QStringLiteral("go-jump"), this);
    connect(playAct, &QAction::triggered, this, &OlVe::play);
    moveUpAct = makeAction(QStringLiteral("go-up"), this);
    connect(moveUpAct, &QAction::triggered, this, &OlVe::moveUp);
    moveDownAct = makeAction(QStringLiteral("go-down"), this);
    connect(moveDownAct, &QAction::triggered, this, &OlVe::moveDown);
    moveToAct = makeAction(QStringLiteral("refresh"), this);
    connect(moveToAct, &QAction::triggered, this, &OlVe::moveTo);
    updateAct = makeAction(QString(), this);
    connect(updateAct, &QAction::triggered, this, &OlVe::update);
    aboutAct = makeAction(QString(), this);
    connect(aboutAct, &QAction::triggered, this, &OlVe::about);

    styleGroup = new QActionGroup(this);
    // changeStyle is overloaded, so its address alone would be ambiguous; QOverload picks the
    // version taking an action. The same holds for changeLanguage below.
    connect(styleGroup, &QActionGroup::triggered, this, QOverload<QAction*>::of(&OlVe::changeStyle));
    charCodeGroup = new QActionGroup(this);
    connect(charCodeGroup, &QActionGroup::triggered, this, &OlVe::changeCharCode);
    languageGroup = new QActionGroup(this);
    connect(languageGroup, &QActionGroup::triggered, this, QOverload<QAction*>::of(&OlVe::changeLanguage));

    minimizeAct = makeAction(QString(), this);
    // Minimize hides the window altogether instead of leaving it in the task bar; Restore in the
    // tray menu brings it back through showNormal().
    connect(minimizeAct, &QAction::triggered, this, &QWidget::hide);
    maximizeAct = makeAction(QString(), this);
    connect(maximizeAct, &QAction::triggered, this, &QWidget::showMaximized);
    restoreAct = makeAction(QString(), this);
    connect(restoreAct, &QAction::triggered, this, &QWidget::showNormal);

    // Comes last because setActionTexts() dereferences every command created above.
    setActionTexts();
}

// Texts, shortcuts and status tips of the commands; run again on a language change.
void OlVe::setActionTexts()
{
    struct Texts {
        QAction* action;
        QString text;
        QString shortcut;
        QString statusTip;
    };
    // Built anew on each call, so that tr() looks up the language now in use; a static table would
    // keep the texts of the first call.
    const Texts table[] = {
        {newAct, tr("&New"), tr("Ctrl+N"), tr("Create a new file")},
        {openAct, tr("&Open..."), tr("Ctrl+O"), tr("Open an existing file")},
        {saveAct, tr("&Save"), tr("Ctrl+S"), tr("Save the document to disk")},
        {saveAsAct, tr("Save &As"), QString(), tr("Save the document under a new name")},
        {exitAct, tr("E&xit"), tr("Ctrl+Q"), tr("Exit the application")},
        {addLineAct, tr("A&dd Line"), tr("Ctrl+Ins"), tr("Add new line")},
        {delLineAct, tr("D&elete Line"), tr("Ctrl+Del"), tr("Delete selected line")},
        {sortAct, tr("So&rt"), tr("Ctrl+R"), tr("Sort lines")},
        {sortRevAct, tr("Sort Rever&t"), tr("Ctrl+Shift+R"), tr("Sort lines revert")},
        {playAct, tr("&Play"), tr("Ctrl+P"), tr("Play tournament")},
        {moveUpAct, tr("Move &up"), tr("Ctrl+U"), tr("Move row up")},
        {moveDownAct, tr("Move &down"), tr("Ctrl+D"), tr("Move row down")},
        {moveToAct, tr("Move &to"), tr("Ctrl+T"), tr("Move row to")},
        {updateAct, tr("&Update application"), QString(), tr("Check new version and update application")},
        {aboutAct, tr("&About"), QString(), tr("Show the application's About box")},
        {minimizeAct, tr("Mi&nimize"), QString(), QString()},
        {maximizeAct, tr("Ma&ximize"), QString(), QString()},
        {restoreAct, tr("&Restore"), QString(), QString()},
    };
    for (const Texts& row : table) {
        row.action->setText(row.text);
        // An empty entry means "none" and leaves the action untouched, as for Save As, which has a
        // status tip but no shortcut.
        if (!row.shortcut.isEmpty())
            row.action->setShortcut(QKeySequence(row.shortcut));
        if (!row.statusTip.isEmpty())
            row.action->setStatusTip(row.statusTip);
    }
}

// The menus are created without titles and named at the end by setMenuTitles(), so the titles
// stand in one place and can be set again without rebuilding the menus.
void OlVe::createMenus()
{
    fileMenu = menuBar()->addMenu(QString());
    fileMenu->addAction(newAct);
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
    // Kept in a member because updateRecentFileActions() hides this separator when there are no
    // recent files, which avoids two separators in a row.
    separatorAct = fileMenu->addSeparator();
    for (QAction* recent : recentFileActs)
        fileMenu->addAction(recent);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);
    // Needs both the recent-file actions and separatorAct, so it cannot move above the lines that
    // create them.
    updateRecentFileActions();

    editMenu = menuBar()->addMenu(QString());
    editMenu->addAction(addLineAct);
    editMenu->addAction(delLineAct);

    toolsMenu = menuBar()->addMenu(QString());
    toolsMenu->addAction(playAct);
    toolsMenu->addSeparator();
    toolsMenu->addAction(moveToAct);
    toolsMenu->addAction(moveUpAct);
    toolsMenu->addAction(moveDownAct);
    toolsMenu->addSeparator();
    toolsMenu->addAction(sortAct);
    toolsMenu->addAction(sortRevAct);

    optionsMenu = menuBar()->addMenu(QString());
    charCodeMenu = optionsMenu->addMenu(QString());
    QStringList codecItems;
    for (const QByteArray& name : codecNames)
        codecItems << QString::fromLatin1(name);
    addChoiceEntries(codecItems, charCodeMenu, charCodeGroup, codecActions, this);
    styleMenu = optionsMenu->addMenu(QString());
    // The styles are asked for at run time, so the entries depend on the platform and the
    // installed style plugins.
    addChoiceEntries(QStyleFactory::keys(), styleMenu, styleGroup, styleActions, this);
    languageMenu = optionsMenu->addMenu(QString());
    // Text and data of these entries are the values of languageNames, not its keys; whoever needs
    // the key has to look it up from the name.
    addChoiceEntries(languageNames.values(), languageMenu, languageGroup, languageActions, this);

    helpMenu = menuBar()->addMenu(QString());
    helpMenu->addAction(updateAct);
    helpMenu->addAction(aboutAct);

    setMenuTitles();
}

// All eight menus must exist before this is called, since their pointers are used unchecked.
void OlVe::setMenuTitles()
{
    fileMenu->setTitle(tr("&File"));
    editMenu->setTitle(tr("&Edit"));
    toolsMenu->setTitle(tr("&Tools"));
    optionsMenu->setTitle(tr("&Options"));
    charCodeMenu->setTitle(tr("Character &Encoding"));
    styleMenu->setTitle(tr("&Style"));
    languageMenu->setTitle(tr("&Language"));
    helpMenu->setTitle(tr("&Help"));
}

// The bars show the same action objects as the menus, so enabling or disabling a command changes
// its button, its menu entry and its shortcut together.
void OlVe::createToolBars()
{
    fileToolBar = addToolBar(tr("&File"));
    fileToolBar->addAction(newAct);
    fileToolBar->addAction(openAct);
    fileToolBar->addAction(saveAct);

    editToolBar = addToolBar(tr("&Edit"));
    editToolBar->addAction(playAct);
    editToolBar->addSeparator();
    editToolBar->addAction(moveToAct);
    editToolBar->addAction(moveUpAct);
    editToolBar->addAction(moveDownAct);
    editToolBar->addSeparator();
    editToolBar->addAction(sortAct);
    editToolBar->addAction(sortRevAct);
    editToolBar->addAction(addLineAct);
    editToolBar->addAction(delLineAct);
}

void OlVe::createTrayIcon()
{
    // The window is the parent because the tray icon does not take ownership of its context menu.
    trayMenu = new QMenu(this);
    trayMenu->addAction(minimizeAct);
    trayMenu->addAction(maximizeAct);
    trayMenu->addAction(restoreAct);
    trayMenu->addSeparator();
    trayMenu->addAction(exitAct);

    appIcon = QIcon(QStringLiteral(":/images/myappG.png"));
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setContextMenu(trayMenu);
    // The icon is set before show(), since a tray icon without an image has nothing to display.
    trayIcon->setIcon(appIcon);
    setWindowIcon(appIcon);
    trayIcon->show();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &OlVe::trayIconActivated);
}

// Play is not in this list; dockChanged() switches it by itself. The state of addLineAct also
// decides whether keyPressEvent() lets Return edit the attendance list.
void OlVe::setEditActionsEnabled(bool enabled)
{
    for (QAction* action : {addLineAct, delLineAct, sortAct, sortRevAct, moveUpAct, moveDownAct, moveToAct})
        action->setEnabled(enabled);
}

void OlVe::dockChanged(int index)
{
    // An edit on the tab left behind counts before anything on the new one.
    commitEdits();
    // Changed only after commitEdits(), so the edits are committed while currentDock still names
    // the old tab. writesFinalOrder() later compares this value with the last tab to choose what
    // is saved.
    currentDock = static_cast<quint8>(index);
    // Play is switched on for every tab first, so leaving tab 3 needs no case of its own.
    playAct->setEnabled(true);
    // Other tabs keep the edit commands as they were: going from tab 0 to 1 and then 2 leaves them
    // disabled until tab 0 is shown again, while going straight from 0 to 2 leaves them enabled.
    if (index == 0)
        setEditActionsEnabled(true);
    else if (index == 1)
        setEditActionsEnabled(false);
    else if (index == 3)
        playAct->setEnabled(false);
}
