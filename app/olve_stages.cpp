// OlVe: resetting the tournament to an empty attendance list on stage 0.

#include "olve.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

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
    teamsModelsGroups.clear();
    clearGroupsTab();
    clearSpidersTab();
}

// Removes every remaining item of a stage layout but the first and resets its margins.
static void resetStageLayout(QVBoxLayout* layout)
{
    while (layout->count() > 1)
        delete layout->takeAt(1);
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
        delete teamsModels.value(i);
        const auto groupSheets = teamsPlayersModels.value(i);
        for (const auto& sheets : groupSheets)
            qDeleteAll(sheets);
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
    // The bracket widgets themselves belong to the bracket stage, which
    // creates them and removes them from spidersLayout.
    if (!spiders.isEmpty())
        resetStageLayout(spidersLayout);
    spiders.clear();
    playersGroups.clear();
    playersResults.clear();
}
