// OlVe: the Spiders tab. The group orders seed the knockout brackets, every
// finished bracket reports its placings, and the final order is filled from
// the attendance list once every bracket is complete.

#include "window/olve.h"

#include "widgets/grouptable.h"
#include "widgets/mspiderwidget.h"
#include "tournament/seeding.h"

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString displayText(const QStandardItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

} // namespace

void OlVe::prepareSpiders()
{
    clearSpidersTab();
    finalPositions.clear();

    QVector<QStringList> rankedGroups;
    for (int group = 0; group < teamsModelsGroups.size(); ++group) {
        const QStandardItemModel& members = *teamsModelsGroups.at(group);
        const QStandardItemModel* table = teamsModels.value(group);
        QStringList keys;
        QVector<int> orders;
        for (int row = 0; row < members.rowCount(); ++row) {
            keys << displayText(members, row, 0);
            int order = 0;
            if (table && row < table->rowCount())
                order = int(displayText(*table, row, resultColumn(groupPlayers(*table), OrderColumn)).toUInt());
            orders << order;
        }
        rankedGroups << rankedGroupMembers(keys, orders);
    }

    const BracketSeeding seeding = seedBrackets(rankedGroups);
    playersGroups = seeding.brackets;
    finalPositions = seeding.directPositions;
}

void OlVe::createSpiders()
{
    const QVector<int> firstPositions = bracketFirstPositions(playersGroups);
    int bracket = 0;
    for (const QStringList& keys : qAsConst(playersGroups)) {
        auto* spider = new MSpiderWidget(keys, nullptr);
        spiders.append(spider);
        spider->setFirstPosition(firstPositions.at(bracket++));
        spidersLayout->addWidget(spider, 0);
        spidersLayout->addSpacing(10);
        connect(spider, &MSpiderWidget::matchDone, this, &OlVe::spiderMatchDone);
        connect(spider, &MSpiderWidget::windowModified, this, &OlVe::setWindowModified);
    }
    // The brackets stand at the top of the tab, however few they are.
    if (!spiders.isEmpty())
        spidersLayout->addStretch(1);

    tabWidget->setCurrentIndex(tabNames.indexOf(tr("Spiders")));
    tabPosReached = currentDock;
}

void OlVe::spiderMatchDone(int pos, QMap<int, QString> winsOrder)
{
    if (recordBracketResult(finalPositions, pos, winsOrder))
        createFinalOrder();
}

bool OlVe::createFinalOrder()
{
    for (const MSpiderWidget* spider : qAsConst(spiders)) {
        if (!spider->isDone())
            return false;
    }

    QStringList keys;
    QVector<bool> present;
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        keys << displayText(*attendanceModel, row, 1) + QLatin1Char(' ') + displayText(*attendanceModel, row, 2);
        const QStandardItem* check = attendanceModel->item(row, 0);
        present << (check && check->checkState() == Qt::Checked);
    }

    const QMap<int, int> rows = finalOrderRows(keys, present, finalPositions);
    const int columns = qMin(finalOrderModel->columnCount(), attendanceHeaders.size() - 2);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const int target = it.key() - 1;
        if (target < 0 || target >= finalOrderModel->rowCount())
            continue;
        for (int column = 0; column < columns; ++column)
            finalOrderModel->setData(finalOrderModel->index(target, column),
                                     displayText(*attendanceModel, it.value(), column + 1), Qt::EditRole);
    }
    finalOrderView->resizeRowsToContents();
    finalOrderView->resizeColumnsToContents();

    tabWidget->setCurrentIndex(tabNames.indexOf(tr("Final Order")));
    tabPosReached = currentDock;
    return true;
}
