// OlVe: the Groups tab. One round-robin result table per group with its
// match sheets, the scoring of an entered match, and the record suffix that
// a scored tournament takes.

#include "olve.h"

#include "grouptable.h"
#include "mteammatchesdelegate.h"
#include "recordfilename.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QStringList memberKeys(const QStandardItemModel& members)
{
    QStringList keys;
    for (int row = 0; row < members.rowCount(); ++row)
        keys << members.index(row, 0).data(Qt::DisplayRole).toString();
    return keys;
}

// Room for the header, every row and, when it shows, the horizontal scroll bar.
void fitGroupViewHeight(QTableView* view, int rows)
{
    int height = rows > 0 ? view->rowHeight(0) : view->horizontalHeader()->sizeHint().height();
    if (view->horizontalScrollBar()->isVisible())
        height *= 2;
    else
        height += 5;
    for (int row = 0; row < rows; ++row)
        height += view->rowHeight(row);
    view->setMinimumHeight(height);
}

} // namespace

QStandardItemModel* OlVe::teamMatchModel(int group, int row, int column) const
{
    return teamsPlayersModels.value(group).value(row).value(column, nullptr);
}

void OlVe::createGroups()
{
    clearGroupsTab();

    for (int group = 0; group < teamsModelsGroups.size(); ++group) {
        const QStringList members = memberKeys(*teamsModelsGroups.at(group));

        auto* label = new QLabel(teamsNames.value(group));
        QStandardItemModel* table = createGroupTable(members, resultHeaders, this);
        auto* view = new QTableView(this);
        groupLabels.append(label);
        teamsModels.append(table);
        groupViews.append(view);

        view->setShowGrid(true);
        view->setModel(table);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setAlternatingRowColors(true);

        // The delegates belong to their view, so a rebuilt tab does not
        // leave the old ones behind; the sheets come from this window.
        for (int column = 0; column < members.size(); ++column)
            view->setItemDelegateForColumn(column, new MTeamMatchesDelegate(view, this, group));
        teamsPlayersModels.insert(group, createGroupSheets(members));

        if (group > 0)
            groupsLayout->addSpacing(10);
        groupsLayout->addWidget(label);
        groupsLayout->addWidget(view, 0);

        view->resizeRowsToContents();
        view->resizeColumnsToContents();
        connect(table, &QStandardItemModel::itemChanged, view, &QTableView::resizeRowsToContents);
        connect(table, &QStandardItemModel::itemChanged, view, &QTableView::resizeColumnsToContents);
        fitGroupViewHeight(view, members.size());

        table->setObjectName(QString::number(group));
        connect(table, &QStandardItemModel::itemChanged, this, &OlVe::itemTeamsChange);
    }
    // The tables stand at the top of the tab, however few they are.
    if (!groupViews.isEmpty())
        groupsLayout->addStretch(1);

    tabWidget->setCurrentIndex(tabNames.indexOf(tr("Groups")));
    tabPosReached = currentDock;
}

void OlVe::itemTeamsChange(QStandardItem* item)
{
    if (loadingData)
        return;
    auto* table = qobject_cast<QStandardItemModel*>(item->model());
    if (!table)
        return;

    const int players = groupPlayers(*table);
    if (item->column() < players) {
        loadingData = true;
        bool ok = false;
        const int group = table->objectName().toUInt(&ok, 10);
        if (ok && group < teamsModels.size() && teamsModels.at(group) == table) {
            recordGroupMatch(table, teamsPlayersModels.value(group), item->row(), item->column());
            QTableView* view = groupViews.at(group);
            view->resizeRowsToContents();
            view->resizeColumnsToContents();
        }
        giveRecordSuffix();
    }
    setWindowModified(true);
    loadingData = false;
}

void OlVe::giveRecordSuffix()
{
    if (!curFile.isEmpty() && QFileInfo(curFile).suffix() != nativeSuffix) {
        setCurrentFile(freeRecordName(curFile, nativeSuffix,
                                      [](const QString& name) { return QFile::exists(name); }));
    }
    recordFormatPreferred = true;
}

bool OlVe::allGroupsRanked() const
{
    for (const QStandardItemModel* table : teamsModels) {
        // A player alone in his group is ranked by himself.
        if (table->rowCount() > 1 && !isGroupRanked(*table))
            return false;
    }
    return true;
}
