// OlVe: construction of the main window, closing, the idle status-bar notice,
// the About box and the tray icon.

#include "window/olve.h"

#include "files/filesizesignal.h"
#include "updater/mdownloader.h"
#include "widgets/leaguefilter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

bool loadingData = false;
bool recordFormatPreferred = false;
quint8 currentDock = 0;

namespace {

// A scroll area around a frame laid out top to bottom: the Groups and Spiders tabs.
QScrollArea* makeStageScroll(QFrame*& frame, QVBoxLayout*& layout)
{
    frame = new QFrame;
    layout = new QVBoxLayout;
    // Qt wants the layout set before setWidget(); a layout added afterwards would leave the frame
    // invisible until it is shown explicitly.
    frame->setLayout(layout);
    auto* scroll = new QScrollArea;
    scroll->setWidget(frame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// The view does not take ownership of the model; the models passed in by the constructor are
// children of the window.
QTableView* makeTableView(QStandardItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setShowGrid(true);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    return view;
}

} // namespace

OlVe::OlVe()
{
    // A save under a file-size limit then fails like one on a full disk
    // instead of ending the program.
    ignoreFileSizeSignal();
    const QStringList arguments = QCoreApplication::arguments();
    programBaseName = QFileInfo(arguments.value(0)).baseName();
    // Keeps the language part of the locale name: "cs_CZ" gives "cs", and a name without an
    // underscore such as "C" stays whole. The split yields at least one part, so first() has
    // something to return.
    language = QLocale::system().name().split(QLatin1Char('_'), Qt::KeepEmptyParts).first();
    QCoreApplication::installTranslator(&translator);
    createDownloader();

    initAppName();
    // Has to run before the widgets are built: it fills the header lists that set the models'
    // column counts, the tabNames indexed below and leagueSlots. Without it both models would have
    // no columns and tabNames[0] would be out of range.
    initTexts();
    splitTeamMax = 8;
    tabPosReached = 0;
    currentDock = 0;

    tabWidget = new QTabWidget(this);

    infoPanel = new InfoPanel;
    infoPanel->countLabel = new QLabel;
    infoPanel->countValue = new QLabel(QStringLiteral("0"));
    infoPanel->presentLabel = new QLabel;
    infoPanel->presentValue = new QLabel(QStringLiteral("0"));
    infoPanel->groupMaxLabel = new QLabel;
    infoPanel->leaguesTitle = new QLabel;
    infoPanel->groupMaxSpin = new QSpinBox;
    infoPanel->groupMaxSpin->setRange(1, 99);
    // Set before valueChanged is connected further down, so the starting value does not call
    // splitTeamMaxChange.
    infoPanel->groupMaxSpin->setValue(splitTeamMax);
    infoPanel->groupMaxSpin->setMaximumWidth(44);
    // Both lists get one entry per league slot, and the same index in each belongs to the same
    // form row.
    for (int i = 0; i < leagueSlots; ++i) {
        infoPanel->leagueLabels << new QLabel;
        infoPanel->leagueCounts << new QLabel(QStringLiteral("0"));
    }
    setInfoPanelTexts();

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->addRow(infoPanel->countLabel, infoPanel->countValue);
    form->addRow(infoPanel->presentLabel, infoPanel->presentValue);
    form->addRow(infoPanel->groupMaxLabel, infoPanel->groupMaxSpin);
    form->addRow(infoPanel->leaguesTitle);
    infoPanel->leaguesTitle->setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < leagueSlots; ++i)
        form->addRow(infoPanel->leagueLabels[i], infoPanel->leagueCounts[i]);

    attendanceModel = new QStandardItemModel(0, attendanceHeaders.size(), this);
    // Created without a parent, so the destructor has to delete it.
    attendanceProxy = new LeagueFilterModel;
    attendanceProxy->setSourceModel(attendanceModel);
    attendanceProxy->setSortLocaleAware(true);
    finalOrderModel = new QStandardItemModel(0, finalOrderHeaders.size(), this);

    // The view starts on the attendance model itself, not on the proxy, so its row numbers are the
    // model's own.
    attendanceView = makeTableView(attendanceModel, this);
    finalOrderView = makeTableView(finalOrderModel, this);
    // Attendance rows are 22 pixels high, below the styles' own minimum.
    attendanceView->verticalHeader()->setMinimumSectionSize(22);
    attendanceView->verticalHeader()->setDefaultSectionSize(22);

    groupsScroll = makeStageScroll(groupsFrame, groupsLayout);
    spidersScroll = makeStageScroll(spidersFrame, spidersLayout);
    // A bracket of eight with long names is wider than the window: it must
    // not be cut off.
    spidersScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* mainFrame = new QFrame;
    auto* mainLayout = new QHBoxLayout(mainFrame);
    mainLayout->addWidget(attendanceView, 0);
    // The labels and the spin box were made without a parent; adding the form to a layout
    // installed on mainFrame makes them children of that frame.
    mainLayout->addLayout(form, 0);

    // The order of these calls fixes the tab indexes, which must match the order of tabNames.
    tabWidget->addTab(mainFrame, tabNames[0]);
    tabWidget->addTab(groupsScroll, tabNames[1]);
    tabWidget->addTab(spidersScroll, tabNames[2]);
    tabWidget->addTab(finalOrderView, tabNames[3]);

    updateTabTexts();
    updateHeaders();
    resizeAttendanceView();

    connect(statusBar(), &QStatusBar::messageChanged, this, &OlVe::statusBarMessageChanged);
    connect(tabWidget, &QTabWidget::currentChanged, this, &OlVe::dockChanged);
    connect(attendanceModel, &QStandardItemModel::itemChanged, this, &OlVe::itemChange);
    connect(finalOrderModel, &QStandardItemModel::itemChanged, finalOrderView, &QTableView::resizeRowsToContents);
    connect(finalOrderModel, &QStandardItemModel::itemChanged, finalOrderView, &QTableView::resizeColumnsToContents);
    connect(infoPanel->groupMaxSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &OlVe::splitTeamMaxChange);

    setCentralWidget(tabWidget);

    createActions();
    createMenus();
    createToolBars();
    // Called by hand with an empty text because no message has changed yet; this puts the notice
    // up at start.
    statusBarMessageChanged(QString());
    createTrayIcon();
    readSettings();

    setMinimumSize(400, 470);
    resize(735, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->virtualGeometry();
        // Uses the size set by resize() just above. On a single 1920 by 1080 screen the window
        // goes to 592,300.
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    }

    // The emptiness test comes first, since first() needs a non-empty list. An empty list or a
    // failed load both lead to a new document.
    if (recentFiles.isEmpty() || !loadFile(recentFiles.first()))
        newFile();
}

OlVe::~OlVe()
{
    // Goes before the base class destructor deletes the window's children, among them the source
    // model this proxy reads.
    delete attendanceProxy;
    // Frees only the struct that holds the pointers; the widgets belong to their parent frame.
    delete infoPanel;
    delete downloader;
}

QString OlVe::appName() const
{
    return applicationName;
}

void OlVe::initAppName()
{
    applicationName = tr("Olvenar");
    // OLVE_VERSION must expand to a string literal, as QStringLiteral accepts nothing else.
    applicationVersion = QStringLiteral(OLVE_VERSION);
}

void OlVe::initTexts()
{
    // The names are appended, so without clearing a second call would list each codec twice.
    codecNames.clear();
    codecNames << "CP1250"
               << "ISO-8859-2"
               << "latin2"
               << "UTF-8"
               << "windows-1250";
    languageNames.clear();
    languageNames.insert(QStringLiteral("cs"), QStringLiteral("Czech"));
    languageNames.insert(QStringLiteral("en"), QStringLiteral("English"));
    attendanceHeaders
        = QStringList{tr("Position"), tr("Lastname"), tr("Firstname"), tr("Born"), tr("Club"), tr("League")};
    resultHeaders = QStringList{tr("Balls"), tr("Sets"), tr("Points"), tr("Order")};
    finalOrderHeaders = QStringList{tr("Lastname"), tr("Firstname"), tr("Born"), tr("Club")};
    tabNames = QStringList{tr("Main"), tr("Groups"), tr("Spiders"), tr("Final Order")};
    leagueSlots = 4;
    // Index of "League" in attendanceHeaders, counted from 0 for "Position". It has to change
    // along with that list if columns are added or moved.
    leagueColumn = 5;
    matchLetterBase = 'a';
    groupLetterBase = 'A';
    nativeSuffix = QStringLiteral("mtr");
    nativeDescription = tr("Morvell Tournament Record");
}

QString OlVe::rightsNotice() const
{
    return tr("Copyright (C) Morvell. All rights reserved.");
}

void OlVe::closeEvent(QCloseEvent* event)
{
    // A false answer keeps the window open, and settings are written only when the close goes
    // ahead.
    if (maybeSave()) {
        writeSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

void OlVe::statusBarMessageChanged(QString message)
{
    // An empty text means the last message was cleared or timed out. Showing the notice emits
    // messageChanged again, but with a non-empty text, so the calls end there.
    if (message.isEmpty())
        statusBar()->showMessage(rightsNotice());
}

void OlVe::about()
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the name is not
    // taken for a placeholder. The notice is plain text and is escaped before it joins the HTML.
    QMessageBox::about(this, tr("About %1").arg(applicationName),
                       tr("<h3>%1 %2</h3>"
                          "<p>%1 runs a club tournament: the attendance list, round-robin "
                          "groups with match sheets, knockout brackets and the final order.</p>"
                          "<p>Made by Morvell.</p>")
                               .arg(applicationName, applicationVersion)
                           + QStringLiteral("<p>") + rightsNotice().toHtmlEscaped() + QStringLiteral("</p>"));
}

void OlVe::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a plain click on the icon counts. showNormal() brings back a minimized window, and
    // activateWindow() then asks for the focus.
    if (reason == QSystemTrayIcon::Trigger) {
        showNormal();
        show();
        activateWindow();
    }
}
