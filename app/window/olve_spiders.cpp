// OlVe: the Spiders tab. The group orders seed the knockout brackets, every
// finished bracket reports its placings, and the final order is filled from
// the attendance list once every bracket is complete.

#include "window/olve.h"

#include "tournament/seeding.h"
#include "widgets/grouptable.h"
#include "widgets/mspiderwidget.h"

#include <QHash>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Turns the ranked groups into knockout brackets and the finished brackets into the final order.
// prepareSpiders fills playersGroups and the id maps, and createSpiders must follow it, since it
// builds one widget per entry in key order. That order is the only link between a widget and its
// bracket, so no key may be added or removed while the widgets exist. Names and player ids travel
// side by side: the names are shown, the ids tell players of the same name apart. Bracket results
// arrive through spiderMatchDone, which tries createFinalOrder; Play calls it too.
QString displayText(const QStandardItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

} // namespace

void OlVe::prepareSpiders()
{
    clearSpidersTab();
    // clearSpidersTab does not empty this map, so without this line placings from earlier brackets
    // would reach the new final order.
    finalPositions.clear();

    // The seeding runs on tokens that name one group member each ("group
    // row"), so that players of the same name stay apart; the brackets then
    // show the members' keys and remember their player ids.
    QVector<QStringList> rankedGroups;
    QHash<QString, QPair<QString, int>> members; // token -> key, player id
    for (int group = 0; group < teamsModelsGroups.size(); ++group) {
        const QStandardItemModel& list = *teamsModelsGroups.at(group);
        const QStandardItemModel* table = teamsModels.value(group);
        QStringList tokens;
        QVector<int> orders;
        for (int row = 0; row < list.rowCount(); ++row) {
            // Row 2 of group 1 becomes "1 2". The space keeps group 1, row 12 apart from group 11,
            // row 2.
            const QString token = QString::number(group) + QLatin1Char(' ') + QString::number(row);
            const QVariant id = list.index(row, 0).data(playerIdRole);
            members.insert(token, {displayText(list, row, 0), id.isValid() ? id.toInt() : -1});
            tokens << token;
            int order = 0;
            // An empty or non-numeric order cell reads as 0, the same value as a missing table or
            // row. Play gets here only with all groups ranked, but loading a record can bring
            // unranked ones.
            if (table && row < table->rowCount())
                order = int(displayText(*table, row, resultColumn(groupPlayers(*table), OrderColumn)).toUInt());
            orders << order;
        }
        rankedGroups << rankedGroupMembers(tokens, orders);
    }

    const BracketSeeding seeding = seedBrackets(rankedGroups);
    for (auto bracket = seeding.brackets.cbegin(); bracket != seeding.brackets.cend(); ++bracket) {
        QStringList keys;
        QVector<int> ids;
        // Keys and ids are filled in step, because createFinalOrder later uses a slot number of
        // the bracket as an index into the ids.
        for (const QString& token : bracket.value()) {
            keys << members.value(token).first;
            ids << members.value(token).second;
        }
        playersGroups.insert(bracket.key(), keys);
        playersGroupsIds.insert(bracket.key(), ids);
    }
    // These positions are settled without a bracket, so their names and ids are entered at once.
    for (auto direct = seeding.directPositions.cbegin(); direct != seeding.directPositions.cend(); ++direct) {
        finalPositions.insert(direct.key(), members.value(direct.value()).first);
        directPositionIds.insert(direct.key(), members.value(direct.value()).second);
    }
}

void OlVe::createSpiders()
{
    // One first position per bracket, in the key order of playersGroups, which the loop below
    // follows. With no brackets the loop does nothing, yet the tab is still shown and the stage
    // reached.
    const QVector<int> firstPositions = bracketFirstPositions(playersGroups);
    int bracket = 0;
    for (const QStringList& keys : qAsConst(playersGroups)) {
        auto* spider = new MSpiderWidget(keys, nullptr);
        spiders.append(spider);
        spider->setFirstPosition(firstPositions.at(bracket++));
        spidersLayout->addWidget(spider, 0);
        spidersLayout->addSpacing(10);
        // Connected before restoreBrackets puts stored results in, so signals sent during a load
        // reach the window as well.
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
    // createFinalOrder checks every bracket itself, so calling it while another one is still open
    // changes nothing.
    if (recordBracketResult(finalPositions, pos, winsOrder))
        createFinalOrder();
}

bool OlVe::createFinalOrder()
{
    // With no brackets at all the check passes, and the order comes from the direct positions
    // alone.
    for (const MSpiderWidget* spider : qAsConst(spiders)) {
        if (!spider->isDone())
            return false;
    }

    QStringList keys;
    QVector<bool> present;
    QHash<int, int> rowOfId;
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        // Every row adds one entry to both lists, even without an item, so an index into keys or
        // present is also the attendance row.
        keys << attendanceKey(row);
        const QStandardItem* check = attendanceModel->item(row, 0);
        present << (check && check->checkState() == Qt::Checked);
        if (check && check->data(playerIdRole).isValid())
            rowOfId.insert(check->data(playerIdRole).toInt(), row);
    }

    // Which player earned every position, by id.
    QMap<int, int> earnedIds = directPositionIds;
    // Widget i belongs to the i-th bracket of playersGroups.
    int widget = 0;
    for (auto bracket = playersGroups.cbegin(); bracket != playersGroups.cend() && widget < spiders.size();
         ++bracket, ++widget) {
        const MSpiderWidget* spider = spiders.at(widget);
        // Empty when restoreBrackets dropped the ids because the stored players differ from the
        // seeded ones; each placing below then gets -1.
        const QVector<int> ids = playersGroupsIds.value(bracket.key());
        const QMap<int, int> starts = spider->placingSlots();
        // With first position 5, a placing of key 2 and slot 3 gives position 7 to the player
        // whose id is at index 3.
        for (auto placed = starts.cbegin(); placed != starts.cend(); ++placed)
            earnedIds.insert(spider->firstPosition() + placed.key(), ids.value(placed.value(), -1));
    }

    QMap<int, int> earnedRows;
    for (auto it = earnedIds.cbegin(); it != earnedIds.cend(); ++it) {
        // An id of -1, or one whose attendance row is gone, is left out; that position then has
        // only its name in finalPositions.
        if (rowOfId.contains(it.value()))
            earnedRows.insert(it.key(), rowOfId.value(it.value()));
    }
    const QMap<int, int> rows = earnedFinalOrderRows(keys, present, finalPositions, earnedRows);

    // The first and last attendance columns are not copied: with 6 headers, columns 1 to 4 go to
    // columns 0 to 3 of the final order.
    const int columns = qMin(finalOrderModel->columnCount(), attendanceHeaders.size() - 2);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        // Positions count from 1 and model rows from 0. A position outside the table is skipped,
        // and rows that get no player keep their content.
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
    // Read after the tab switch, so that the stage reached is the tab now shown.
    tabPosReached = currentDock;
    return true;
}
