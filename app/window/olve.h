#pragma once

// The main window of Olvenar. One class, defined over several files by concern:
//   olve.cpp            construction, window, close, About, tray icon
//   olve_actions.cpp    actions, menus, tool bars, tab-dependent enabling
//   olve_files.cpp      current file, recent files, the modified-data question
//   olve_settings.cpp   languages, styles, encodings, the settings file
//   olve_attendance.cpp attendance list and league statistics
//   olve_documents.cpp  New/Open/Save, loading and saving by suffix, ';'-text
//   olve_stages.cpp     "Play" stage by stage, the group split, resetting the tournament
//   olve_groups.cpp     the Groups tab: group tables, match sheets, scoring
//   olve_spiders.cpp    the Spiders tab: bracket seeding, bracket results, the final order
//   olve_record.cpp     the tournament record file (.mtr)
//   olve_xls.cpp        Excel workbook import and export (.xls)
//   olve_update.cpp     the version check at start and the update prompt

#include <QAction>
#include <QActionGroup>
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <QVector>

#include "files/fileerror.h"
#include "widgets/matchsheetsource.h"

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QScrollArea;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTextStream;
class QToolBar;
class QVBoxLayout;

class MSpiderWidget;
class MDownloader;
struct TournamentRecord;

// The counters beside the attendance list on the Main tab.
struct InfoPanel {
    QLabel* countLabel = nullptr;
    QLabel* countValue = nullptr;
    QLabel* presentLabel = nullptr;
    QLabel* presentValue = nullptr;
    QLabel* groupMaxLabel = nullptr;
    QLabel* leaguesTitle = nullptr;
    QVector<QLabel*> leagueLabels;
    QVector<QLabel*> leagueCounts;
    QSpinBox* groupMaxSpin = nullptr;
};

// Program-wide flags (one each for the whole program).
// True while a document is read into the models or a group table is updated:
// cell changes are then not taken for edits.
extern bool loadingData;
// Set once a record file was loaded or a group result changed; Save As then
// preselects the record-file filter.
extern bool recordFormatPreferred;
// Index of the current tab, as last seen by dockChanged or set by play.
extern quint8 currentDock;

class OlVe : public QMainWindow, public MatchSheetSource
{
    Q_OBJECT

    // The Qt Test classes in app/tests reach the window's internals.
    friend class OlVeTester;

public:
    OlVe();
    ~OlVe() override;

    QString appName() const override;
    // The match sheet behind cell (row, column) of group `group`'s table;
    // null on the diagonal and outside the groups.
    QStandardItemModel* teamMatchModel(int group, int row, int column) const override;
    // A confirmed match sheet: both rows rescored, the group ranked once complete.
    void matchSheetConfirmed(int group, int row, int column) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void newFile();
    void open();
    bool save();
    bool saveAs();
    void openRecentFile();
    void clear();
    void addLine();
    void delLine();
    void moveUp();
    void moveDown();
    void moveTo();
    void play();
    void about();
    void changeModelLanguage(QString lang);
    void changeLanguage(QString lang);
    void changeLanguage(QAction* action);
    void changeStyle(QString style);
    void changeStyle(QAction* action);
    void changeCharCode(QAction* action);
    void itemChange(QStandardItem* item);
    void itemTeamsChange(QStandardItem* item);
    void splitTeamMaxChange(int value);
    void spiderMatchDone(int pos, QMap<int, QString> winsOrder);
    void sort();
    void sort_rev();
    void statusBarMessageChanged(QString message);
    void dockChanged(int index);
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);

    // Update prompt (olve_update.cpp)
    void update();
    void mdownloaderGotVersion(QString ver);

private:
    enum { MaxRecentFiles = 5 };
    // An attendance row's column-0 item holds a player id unique in the
    // process under this role; it moves with the row when rows are moved,
    // sorted or removed, and so tells namesakes apart through the stages.
    static constexpr int playerIdRole = Qt::UserRole;
    // "Lastname Firstname" of an attendance row: the player's key.
    QString attendanceKey(int row) const;

    // Construction and window (olve.cpp)
    void initAppName();
    void initTexts();
    QString rightsNotice() const;

    // Actions, menus, tool bars (olve_actions.cpp)
    void createActions();
    void createMenus();
    void createToolBars();
    void createTrayIcon();
    void setActionTexts();
    void setMenuTitles();
    void setEditActionsEnabled(bool enabled);

    // Current file and recent files (olve_files.cpp)
    bool maybeSave();
    void setCurrentFile(const QString& fileName);
    void updateRecentFileActions();
    QString strippedName(const QString& fullFileName) const;

    // Languages, styles, encodings, settings (olve_settings.cpp)
    void updateTabTexts();
    void updateHeaders();
    void retranslateUi();
    void setInfoPanelTexts();
    QString settingsFilePath() const;
    void readSettings();
    void writeSettings();

    // Attendance list (olve_attendance.cpp)
    void sortDialog(Qt::SortOrder order);
    void sortColumn(quint8 column, Qt::SortOrder order);
    void addAttendanceRow(int row);
    void resizeAttendanceView();
    void updateCounts();
    void updateLeagueCounts();
    void computeLeagues();
    void setLeagueFilter(int league);

    // Documents (olve_documents.cpp)
    bool loadFile(const QString& fileName);
    // Both tell the reason in fileError, when one is known, and reset it.
    void loadingCanceled();
    bool loadCsv(const QString& fileName);
    void readCsv(QTextStream& in, const QString& codecName);
    bool saveFile(const QString& fileName);
    // True while the Final Order tab is shown: the writers then write the
    // final order instead of the attendance list.
    bool writesFinalOrder() const;
    void savingCanceled();
    // The translated reason that follows "Loading canceled: ".
    QString fileErrorText(const FileError& error) const;
    // Commits the cell being edited in any view (the attendance list, a
    // group table, a match sheet, a bracket's score edit), as Return would:
    // what is typed is then in the models before a save, a load, Play, a
    // change of tab or exit reads them.
    void commitEdits();
    bool saveCsv(const QString& fileName);

    // Tournament stages and reset (olve_stages.cpp)
    void splitIntoGroups();
    void clearGroupsTab();
    void clearSpidersTab();

    // Groups tab (olve_groups.cpp)
    void createGroups();
    bool allGroupsRanked() const;
    // Mirrors the sheet of cell (row, column) of `group`, rescores the row
    // and ranks the group once complete; false for a cell of no group.
    bool scoreGroupMatch(int group, int row, int column);
    void giveRecordSuffix();

    // Spiders tab and final order (olve_spiders.cpp)
    void prepareSpiders();
    void createSpiders();
    bool createFinalOrder();

    // Record file (olve_record.cpp) and workbooks (olve_xls.cpp)
    bool loadRecord(const QString& fileName);
    bool saveRecord(const QString& fileName);
    TournamentRecord currentRecord() const;
    void restoreRecord(const TournamentRecord& record);
    void restoreGroups(const TournamentRecord& record);
    void restoreBrackets(const TournamentRecord& record, int storedStage);
    bool loadXls(const QString& fileName);
    bool saveXls(const QString& fileName);

    // Update prompt (olve_update.cpp)
    void createDownloader();

    // Readers of attendance lists (olve_attendance.cpp): appends an unchecked
    // row holding the texts from column 0 on; texts beyond the last column
    // are dropped.
    void appendAttendanceRow(const QStringList& texts);

    QString applicationName;
    QString applicationVersion;
    QString programBaseName;
    int tabPosReached = 0;
    char matchLetterBase = 'a';
    char groupLetterBase = 'A';
    QString nativeSuffix;
    QString nativeDescription;
    QString curFile;
    QString fileEncoding = QStringLiteral("UTF-8");
    QString language;
    int leagueSlots = 4;
    int leagueColumn = 5;
    int splitTeamMax = 8;
    QStringList attendanceHeaders;
    QStringList resultHeaders;
    QStringList finalOrderHeaders;
    QStringList tabNames;
    QStringList recentFiles;
    QStandardItemModel* attendanceModel = nullptr;
    QSortFilterProxyModel* attendanceProxy = nullptr;
    QStandardItemModel* finalOrderModel = nullptr;
    QTabWidget* tabWidget = nullptr;
    QTableView* attendanceView = nullptr;
    QTableView* finalOrderView = nullptr;
    QFrame* groupsFrame = nullptr;
    QScrollArea* groupsScroll = nullptr;
    QFrame* spidersFrame = nullptr;
    QScrollArea* spidersScroll = nullptr;
    QTranslator translator;
    QList<QByteArray> codecNames;
    QMap<QString, QString> languageNames;
    QMap<QString, QAction*> languageActions;
    QMap<QString, QAction*> styleActions;
    QMap<QString, QAction*> codecActions;
    QList<int> leagues;
    QMap<int, int> leaguesNumbers;
    QStringList teamsNames;
    QMap<int, QVector<int>> teamsGroups;
    QMap<int, QStringList> teamsMembers;
    // The player id (playerIdRole) of every entry of teamsMembers.
    QMap<int, QVector<int>> teamsMemberIds;
    // Group member lists: the member key as text, the player id of its
    // attendance row (when known) under playerIdRole.
    QVector<QStandardItemModel*> teamsModelsGroups;
    QMap<int, QMap<int, QMap<int, QStandardItemModel*>>> teamsPlayersModels;
    QVector<QLabel*> groupLabels;
    QVector<QTableView*> groupViews;
    QVector<QStandardItemModel*> teamsModels;
    QVBoxLayout* groupsLayout = nullptr;
    QMap<int, QString> finalPositions;
    QMap<int, QStringList> playersGroups;
    // The player id of every starting slot of a bracket (-1: unknown), and
    // of every player placed without a bracket: the final order takes Born
    // and Club from the very player who earned the place, not from the first
    // row of the same name.
    QMap<int, QVector<int>> playersGroupsIds;
    QMap<int, int> directPositionIds;
    QMap<int, QStringList> playersResults;
    QVector<MSpiderWidget*> spiders;
    QVBoxLayout* spidersLayout = nullptr;
    QMenu* trayMenu = nullptr;
    QIcon appIcon;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* toolsMenu = nullptr;
    QMenu* optionsMenu = nullptr;
    QMenu* charCodeMenu = nullptr;
    QMenu* styleMenu = nullptr;
    QMenu* languageMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QToolBar* fileToolBar = nullptr;
    QToolBar* editToolBar = nullptr;
    QActionGroup* charCodeGroup = nullptr;
    QActionGroup* styleGroup = nullptr;
    QActionGroup* languageGroup = nullptr;
    QAction* newAct = nullptr;
    QAction* openAct = nullptr;
    QAction* saveAct = nullptr;
    QAction* saveAsAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* addLineAct = nullptr;
    QAction* delLineAct = nullptr;
    QAction* sortAct = nullptr;
    QAction* sortRevAct = nullptr;
    QAction* separatorAct = nullptr;
    QAction* playAct = nullptr;
    QAction* moveUpAct = nullptr;
    QAction* moveDownAct = nullptr;
    QAction* moveToAct = nullptr;
    QAction* updateAct = nullptr;
    QAction* aboutAct = nullptr;
    QAction* minimizeAct = nullptr;
    QAction* maximizeAct = nullptr;
    QAction* restoreAct = nullptr;
    QAction* recentFileActs[MaxRecentFiles] = {};
    InfoPanel* infoPanel = nullptr;
    MDownloader* downloader = nullptr;
    bool updateAvailable = false;
    // Why the load or save under way failed, set by the reader or writer.
    FileError fileError;
};
