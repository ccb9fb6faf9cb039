// OlVe: languages, widget styles, text encodings and the settings file
// (program base name + ".ini" beside the executable).

#include "window/olve.h"

#include "window/appstyle.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTranslator>

namespace {

// Applies the interface language, widget style and text encoding, and keeps these choices with the
// recent files in an INI file. A language change loads both translators first, then renews the
// stored texts and copies them into the existing menus, tabs, headers and labels, so the
// tournament's own data stays in place. changeModelLanguage is the shorter path that saving and
// loading a record use to put English headers into the models for a moment. At start, readSettings
// marks the menu entries and applies the stored values; writeSettings later reads the choices back
// mainly from the checked entries.
const char recentFilesKey[] = "RecentFiles";
const char fileEncodingKey[] = "FileEncoding";
const char languageKey[] = "Language";
const char styleKey[] = "Style";

// Qt's own texts (dialog buttons, the file dialog) in the chosen language,
// where the system has Qt's translations installed; English otherwise.
QTranslator& qtTranslator()
{
    // Created and installed on the first call, so the application object must exist by then. Later
    // calls only load other texts into the same installed translator.
    static QTranslator* translator = [] {
        auto* created = new QTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(created);
        return created;
    }();
    return *translator;
}

} // namespace

void OlVe::updateTabTexts()
{
    for (int i = 0; i < tabWidget->count() && i < tabNames.size(); ++i)
        tabWidget->setTabText(i, tabNames[i]);
}

void OlVe::updateHeaders()
{
    for (int i = 0; i < attendanceModel->columnCount() && i < attendanceHeaders.size(); ++i)
        attendanceModel->setHeaderData(i, Qt::Horizontal, attendanceHeaders[i], Qt::EditRole);

    // The result columns are the last ones of a group table, after one column per opponent, so
    // they are counted from the right: with 7 columns and 3 result headers they start at column 4.
    for (QStandardItemModel* table : qAsConst(teamsModels)) {
        const int first = table->columnCount() - resultHeaders.size();
        for (int l = 0; l < resultHeaders.size(); ++l) {
            // A table narrower than the header list gives a negative start; the headers that would
            // fall left of column 0 are skipped.
            if (first + l >= 0)
                table->setHeaderData(first + l, Qt::Horizontal, resultHeaders[l], Qt::EditRole);
        }
    }

    for (int k = 0; k < finalOrderModel->columnCount() && k < finalOrderHeaders.size(); ++k)
        finalOrderModel->setHeaderData(k, Qt::Horizontal, finalOrderHeaders[k], Qt::EditRole);
}

void OlVe::setInfoPanelTexts()
{
    infoPanel->countLabel->setText(tr("Count: "));
    infoPanel->presentLabel->setText(tr("Present: "));
    infoPanel->groupMaxLabel->setText(tr("Group max: "));
    infoPanel->leaguesTitle->setText(tr("--- Leagues ---"));
    for (int i = 0; i < infoPanel->leagueLabels.size(); ++i)
        infoPanel->leagueLabels[i]->setText(tr("%1. league: ").arg(i + 1));
}

void OlVe::retranslateUi()
{
    // The translators must already hold the new language here, and initTexts has to run before the
    // tab and header updates, which only copy from the lists.
    setActionTexts();
    setMenuTitles();
    setInfoPanelTexts();
    initAppName();
    initTexts();
    updateTabTexts();
    updateHeaders();
    resizeAttendanceView();

    // The modified flag is carried across setCurrentFile, so changing the language does not alter
    // whether the document counts as unsaved.
    const bool modified = isWindowModified();
    setCurrentFile(curFile);
    setWindowModified(modified);
}

// Leaves the language member, the menus and the tab titles alone. A caller that switches for a
// moment must call it again with language to return to the user's choice.
void OlVe::changeModelLanguage(QString lang)
{
    changeLanguage(lang);
    initAppName();
    initTexts();
    updateHeaders();
}

void OlVe::changeLanguage(QString lang)
{
    // A failed load leaves the translator empty: the English source texts show.
    translator.load(QStringLiteral(":/olve_%1.qm").arg(lang));
    qtTranslator().load(QStringLiteral("qtbase_") + lang, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

void OlVe::changeLanguage(QAction* action)
{
    // The idle notice is put up by the status bar once; show it in the new language.
    const bool noticeShown = statusBar()->currentMessage() == rightsNotice();
    // The action carries the language's name, while the member and the settings file hold its
    // code, hence the reverse lookup. A name missing from languageNames gives an empty code.
    language = languageNames.key(action->data().toString());
    changeLanguage(language);
    retranslateUi();
    if (noticeShown)
        statusBarMessageChanged(QString());
}

void OlVe::changeCharCode(QAction* action)
{
    // Keeps the name for the running program only; writeSettings takes the encoding from the
    // checked menu entry, not from this member.
    fileEncoding = action->data().toString();
}

void OlVe::changeStyle(QString style)
{
    // The factory returns null for an unknown style name, and the current style then stays. The
    // application takes ownership of the new style.
    if (QStyle* created = QStyleFactory::create(style))
        QApplication::setStyle(created);
}

void OlVe::changeStyle(QAction* action)
{
    changeStyle(action->data().toString());
}

QString OlVe::settingsFilePath() const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + programBaseName + QStringLiteral(".ini");
}

// The menu actions must exist before this runs, because the stored choices are looked up in
// codecActions, languageActions and styleActions.
void OlVe::readSettings()
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);

    if (settings.contains(recentFilesKey)) {
        recentFiles = settings.value(recentFilesKey).toStringList();
        updateRecentFileActions();
    }

    fileEncoding = settings.value(fileEncodingKey, QStringLiteral("UTF-8")).toString();
    if (QAction* entry = codecActions.value(fileEncoding))
        entry->setChecked(true);

    language = settings.value(languageKey, language).toString();
    if (languageNames.contains(language)) {
        if (QAction* entry = languageActions.value(languageNames.value(language))) {
            entry->setChecked(true);
            // setChecked only moves the mark and does not emit triggered; trigger does, as a click
            // on the entry would.
            entry->trigger();
        }
    }

    const QString style = settings.value(styleKey, QApplication::style()->objectName()).toString();
    // Qt matches style keys without regard to case; so does the menu lookup.
    if (QAction* entry = styleActions.value(findStyleKey(styleActions.keys(), style)))
        entry->setChecked(true);
    // Applied by name even when no menu entry matched, so the style does not depend on the menu.
    changeStyle(style);
}

void OlVe::writeSettings()
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);

    if (recentFiles.isEmpty())
        settings.setValue(recentFilesKey, QString());
    else
        settings.setValue(recentFilesKey, recentFiles);

    // With no language checked, the key is not written and the file keeps its earlier value.
    if (const QAction* entry = languageGroup->checkedAction())
        settings.setValue(languageKey, languageNames.key(entry->data().toString()));

    QString style;
    if (const QAction* entry = styleGroup->checkedAction())
        style = findStyleKey(QStyleFactory::keys(), entry->data().toString());
    // Reached when no style is checked or its name matches none of the factory's keys; the style
    // in use is stored instead.
    if (style.isEmpty())
        style = QApplication::style()->objectName();
    settings.setValue(styleKey, style);

    QString encoding = QStringLiteral("UTF-8");
    if (const QAction* entry = charCodeGroup->checkedAction()) {
        const QByteArray name = entry->data().toString().toLatin1();
        // Only a name listed in codecNames is stored; anything else leaves UTF-8.
        if (codecNames.contains(name))
            encoding = QString::fromLatin1(name);
    }
    settings.setValue(fileEncodingKey, encoding);
}
