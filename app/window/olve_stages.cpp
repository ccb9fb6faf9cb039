// OlVe: "Play" stage by stage, the group split with its preview, and
// resetting the tournament to an empty attendance list on stage 0.

#include "window/olve.h"

#include "tournament/groupsplit.h"
#include "widgets/grouptable.h"
#include "widgets/mgrouppreviewdialog.h"
#include "widgets/mspiderwidget.h"

#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

void OlVe::play()
{
    commitEdits();
    // A later tab that is already built is only shown.
    if (currentDock < tabPosReached) {
        tabWidget->setCurrentIndex(currentDock + 1);
        return;
    }

    // Otherwise the next stage is built from the furthest one reached, even
    // when a later, still empty tab is shown: the stages are never skipped.
    const int stage = tabPosReached;
    if (stage == tabNames.indexOf(tr("Spiders"))) {
        if (!createFinalOrder())
            QMessageBox::information(this, applicationName, tr("All spiders results must be filled!"));
    } else if (stage == tabNames.indexOf(tr("Groups"))) {
        if (!allGroupsRanked()) {
            QMessageBox::information(this, applicationName, tr("All groups results must be filled!"));
            return;
        }
        prepareSpiders();
        createSpiders();
    } else if (stage == tabNames.indexOf(tr("Main"))) {
        splitIntoGroups();
    }
}

void OlVe::splitIntoGroups()
{
    computeLeagues();

    teamsGroups.clear();
    for (auto league = leaguesNumbers.cbegin(); league != leaguesNumbers.cend(); ++league) {
        if (league.value() > 0)
            teamsGroups.insert(league.key(), groupSizes(league.value(), splitTeamMax));
    }

    qDeleteAll(teamsModelsGroups);
    teamsModelsGroups.clear();
    teamsNames.clear();

    MGroupPreviewDialog preview;
    for (auto league = teamsGroups.cbegin(); league != teamsGroups.cend(); ++league) {
        const QStringList keys = teamsMembers.value(league.key());
        const QVector<int> ids = teamsMemberIds.value(league.key());
        const QVector<QVector<int>> groups = dealGroupIndexes(keys.size(), league.value());
        QStringList titles;
        QVector<QStandardItemModel*> lists;
        for (int letter = 0; letter < groups.size(); ++letter) {
            titles << tr("Group: ") + QString::number(league.key()) + groupLetter(letter);
            auto* members = new QStandardItemModel(0, 1, this);
            for (const int member : groups.at(letter)) {
                auto* item = new QStandardItem(keys.at(member));
                item->setData(ids.value(member, -1), playerIdRole);
                item->setDropEnabled(false);
                members->appendRow(item);
            }
            lists << members;
        }
        teamsNames << titles;
        teamsModelsGroups << lists;
        preview.addLeague(titles, lists);
    }

    if (preview.exec() == QDialog::Accepted) {
        createGroups();
        // From here on the document is a tournament, which only a record
        // file holds, and the dealt groups are in no file yet.
        giveRecordSuffix();
        setWindowModified(true);
    }
}

void OlVe::clear()
{
    tabPosReached = 0;
    attendanceModel->setRowCount(0);
    qDeleteAll(teamsModelsGroups);
    for (QLabel* count : qAsConst(infoPanel->leagueCounts))
        count->setNum(0);
    updateCounts();
    updateLeagueCounts();
    leagues.clear();
    leaguesNumbers.clear();
    teamsGroups.clear();
    teamsMembers.clear();
    teamsMemberIds.clear();
    teamsModelsGroups.clear();
    clearGroupsTab();
    clearSpidersTab();
}

// Removes what is left of a stage layout once its widgets are gone (the
// spacings and the closing stretch) and resets its margins.
static void resetStageLayout(QVBoxLayout* layout)
{
    while (layout->count() > 0)
        delete layout->takeAt(0);
    layout->setContentsMargins(9, 0, 9, 9);
}

void OlVe::clearGroupsTab()
{
    for (int i = 0; i < groupViews.size(); ++i) {
        QTableView* view = groupViews[i];
        QLabel* label = groupLabels.value(i);
        groupsLayout->removeWidget(view);
        if (label)
            groupsLayout->removeWidget(label);
        view->setModel(nullptr);
        view->close();
        if (label)
            label->close();
        GroupSheets sheets = teamsPlayersModels.value(i);
        deleteGroupSheets(&sheets);
        delete teamsModels.value(i); // with it any sheet no longer listed
        delete view;
        delete label;
    }
    if (!groupViews.isEmpty())
        resetStageLayout(groupsLayout);

    groupLabels.clear();
    teamsModels.clear();
    groupViews.clear();
    teamsPlayersModels.clear();
}

void OlVe::clearSpidersTab()
{
    for (MSpiderWidget* spider : qAsConst(spiders)) {
        spidersLayout->removeWidget(spider);
        spider->close();
        delete spider;
    }
    if (!spiders.isEmpty())
        resetStageLayout(spidersLayout);
    spiders.clear();
    playersGroups.clear();
    playersGroupsIds.clear();
    directPositionIds.clear();
    playersResults.clear();
}
