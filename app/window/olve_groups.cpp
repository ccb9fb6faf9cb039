// OlVe: the Groups tab. One round-robin result table per group with its
// match sheets, the scoring of an entered match, and the record suffix that
// a scored tournament takes.

#include "window/olve.h"

#include "files/documentkind.h"
#include "files/recordfilename.h"
#include "widgets/grouptable.h"
#include "widgets/mteammatchesdelegate.h"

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

// A group table takes the room of its cells and no more: a small group does
// not stretch over the whole tab nor show empty rows, and a group wider than
// the tab scrolls sideways inside its own view, whose height then also holds
// the scroll bar.
void fitGroupView(QTableView* view)
{
    int height = 2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < view->model()->rowCount(); ++row)
        height += view->rowHeight(row);
    if (view->horizontalScrollBar()->maximum() > 0)
        height += view->horizontalScrollBar()->sizeHint().height();
    view->setFixedHeight(height);
}

void shapeGroupView(QTableView* view, QStandardItemModel* table)
{
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitGroupView(view);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, view, [view]() { fitGroupView(view); });
    // After the view has resized its rows to the changed cell.
    QObject::connect(table, &QStandardItemModel::itemChanged, view, [view]() { fitGroupView(view); });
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
        teamsPlayersModels.insert(group, createGroupSheets(members, table));

        if (group > 0)
            groupsLayout->addSpacing(10);
        groupsLayout->addWidget(label);
        groupsLayout->addWidget(view, 0, Qt::AlignLeft);

        view->resizeRowsToContents();
        view->resizeColumnsToContents();
        connect(table, &QStandardItemModel::itemChanged, view, &QTableView::resizeRowsToContents);
        connect(table, &QStandardItemModel::itemChanged, view, &QTableView::resizeColumnsToContents);
        shapeGroupView(view, table);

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

    if (item->column() < groupPlayers(*table)) {
        bool ok = false;
        const int group = table->objectName().toUInt(&ok, 10);
        if (ok && group < teamsModels.size() && teamsModels.at(group) == table)
            scoreGroupMatch(group, item->row(), item->column());
        giveRecordSuffix();
    }
    setWindowModified(true);
}

void OlVe::matchSheetConfirmed(int group, int row, int column)
{
    if (loadingData)
        return;
    // Both players' rows, whether or not the cells' texts changed.
    if (!scoreGroupMatch(group, row, column) || !scoreGroupMatch(group, column, row))
        return;
    giveRecordSuffix();
    setWindowModified(true);
}

bool OlVe::scoreGroupMatch(int group, int row, int column)
{
    QStandardItemModel* table = teamsModels.value(group);
    const int players = table ? groupPlayers(*table) : 0;
    if (row < 0 || column < 0 || row >= players || column >= players)
        return false;
    // The results written here are no edits of their own.
    const bool wasLoading = loadingData;
    loadingData = true;
    recordGroupMatch(table, teamsPlayersModels.value(group), row, column);
    QTableView* view = groupViews.at(group);
    view->resizeRowsToContents();
    view->resizeColumnsToContents();
    loadingData = wasLoading;
    return true;
}

// A list that became a tournament (groups accepted, a match scored) is
// saved as a record from now on: a current file of another kind takes the
// record suffix, under a name that no existing file has.
void OlVe::giveRecordSuffix()
{
    if (!curFile.isEmpty() && documentKind(curFile, nativeSuffix) != DocumentKind::Record) {
        setCurrentFile(freeRecordName(curFile, nativeSuffix, [](const QString& name) { return QFile::exists(name); }));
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
