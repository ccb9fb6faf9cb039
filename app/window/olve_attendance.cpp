// OlVe: editing the attendance list, its counters and the league statistics.

#include "window/olve.h"

#include "tournament/playerkey.h"
#include "widgets/leaguefilter.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace {

// The selected attendance row, or -1 unless exactly one row is selected.
int singleSelectedRow(const QTableView* view)
{
    // selectedRows() reports only rows selected across all columns, so a single selected cell
    // gives -1 as well.
    const QModelIndexList rows = view->selectionModel()->selectedRows(0);
    return rows.size() == 1 ? rows.first().row() : -1;
}

// Takes a row out of the model and puts it back at another index.
void moveRow(QStandardItemModel* model, int from, int to)
{
    // takeRow() hands over the items without deleting them, so check state and player id survive
    // the move. The target index counts after the removal: moving B in A B C D E from 1 to 3
    // leaves A C D E, then A C D B E, with B at row 3.
    const QList<QStandardItem*> items = model->takeRow(from);
    model->insertRow(to, items);
}

} // namespace

// The column-0 item of an attendance row: the player's check box, unchecked,
// and a player id of its own.
static QStandardItem* newPresentItem(int idRole)
{
    // Counts on for the whole run and never reuses a number. The first id is 1, so the 0 that
    // toInt() gives for missing data matches no player.
    static int lastId = 0;
    auto* present = new QStandardItem;
    present->setCheckable(true);
    present->setCheckState(Qt::Unchecked);
    present->setData(++lastId, idRole);
    return present;
}

// Only column 0 receives an item; the other cells of an inserted row may have none, which is why
// the readers below test for null.
void OlVe::addAttendanceRow(int row)
{
    attendanceModel->setItem(row, 0, newPresentItem(playerIdRole));
}

void OlVe::appendAttendanceRow(const QStringList& texts)
{
    // The items of the row go in together: one insertion rather than a
    // change per cell.
    QList<QStandardItem*> items{newPresentItem(playerIdRole)};
    if (!texts.isEmpty())
        items.first()->setText(texts.first());
    // Surplus texts are dropped: five texts for four columns give four items. With fewer texts the
    // remaining cells stay without an item, and with none the row holds just its check box.
    const int columns = std::min(int(texts.size()), attendanceModel->columnCount());
    for (int k = 1; k < columns; ++k)
        items << new QStandardItem(texts[k]);
    attendanceModel->appendRow(items);
}

void OlVe::addLine()
{
    // The old row count is the index of the new last row, so the insertion appends.
    const int row = attendanceModel->rowCount();
    attendanceModel->insertRow(row);
    addAttendanceRow(row);
}

void OlVe::delLine()
{
    QList<int> rows;
    // The selection lists cells, not rows: a row selected over four columns turns up four times
    // and must be counted once.
    for (const QModelIndex& index : attendanceView->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());

    if (rows.isEmpty()) {
        QMessageBox::information(this, applicationName, tr("Row must be selected for remove!"));
        return;
    }
    attendanceModel->removeRows(rows.first(), rows.size());
    setWindowModified(true);
    // Removing rows reports no changed item: recount here.
    updateCounts();
    updateLeagueCounts();
}

void OlVe::moveUp()
{
    const int row = singleSelectedRow(attendanceView);
    // Covers both no single selection (-1) and the top row (0), which has nowhere to go.
    if (row <= 0)
        return;
    moveRow(attendanceModel, row, row - 1);
    // The selection follows the moved row, so the command can be repeated to carry the same player
    // further.
    attendanceView->selectRow(row - 1);
    // Taking and inserting a row reports no changed item, so itemChange() does not mark the
    // document. The counts need no update, as the same players remain.
    setWindowModified(true);
}

void OlVe::moveDown()
{
    const int row = singleSelectedRow(attendanceView);
    // With five rows, row 4 is the last and stays where it is.
    if (row < 0 || row >= attendanceModel->rowCount() - 1)
        return;
    moveRow(attendanceModel, row, row + 1);
    attendanceView->selectRow(row + 1);
    setWindowModified(true);
}

void OlVe::moveTo()
{
    const int row = singleSelectedRow(attendanceView);
    if (row < 0) {
        QMessageBox::information(this, applicationName, tr("Row must be selected for move action!"));
        return;
    }

    QStringList positions;
    for (int i = 1; i <= attendanceModel->rowCount(); ++i)
        positions << tr("%1.").arg(i);

    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, tr("%1 - goto").arg(applicationName), tr("Move to position:"),
                                                 positions, 0, false, &ok);
    if (!ok || chosen.isEmpty())
        return;
    // The labels start at 1 but their place in the list starts at 0, so "3." gives target row 2,
    // ready for use as a model index.
    const int target = positions.indexOf(chosen);
    if (target < 0)
        return;
    moveRow(attendanceModel, row, target);
    setWindowModified(true);
}

void OlVe::sort()
{
    sortDialog(Qt::AscendingOrder);
}

void OlVe::sort_rev()
{
    sortDialog(Qt::DescendingOrder);
}

void OlVe::sortDialog(Qt::SortOrder order)
{
    const QStringList columns = attendanceHeaders.mid(0, attendanceModel->columnCount());

    bool ok = false;
    const QString chosen
        = QInputDialog::getItem(this, tr("%1 - Sorting").arg(applicationName), tr("Sort by:"), columns, 0, false, &ok);
    if (ok && !chosen.isEmpty()) {
        // The dialog returns the heading's text, so the column number has to be found again by
        // comparing.
        for (int column = 0; column < columns.size(); ++column) {
            if (columns[column] == chosen)
                sortColumn(static_cast<quint8>(column), order);
        }
    }
    setWindowModified(true);
}

void OlVe::sortColumn(quint8 column, Qt::SortOrder order)
{
    // Sorting the model itself reorders the rows, so saveCsv() writes and numbers them in the new
    // order.
    attendanceModel->sort(column, order);
}

void OlVe::keyPressEvent(QKeyEvent* event)
{
    // Return edits the attendance list like "A&dd Line": only while the edit
    // commands are enabled (not on the Groups tab, nor on a later tab reached
    // from it).
    if (event->key() != Qt::Key_Return || !addLineAct->isEnabled()) {
        QMainWindow::keyPressEvent(event);
        return;
    }

    const QModelIndexList selected = attendanceView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    attendanceView->selectRow(row + 1);

    const int last = attendanceModel->rowCount() - 1;
    const QStandardItem* position = attendanceModel->item(row, 0);
    // A new row is added only from the last row, and only when its first cell has text, so
    // repeated Return does not pile up blank rows.
    if (row == last && position && !position->text().isEmpty()) {
        // With three rows, last is 2: the count becomes 4 and the new row 3 is selected and given
        // its check box.
        attendanceModel->setRowCount(last + 2);
        attendanceView->selectRow(last + 1);
        addAttendanceRow(last + 1);
    }
}

void OlVe::itemChange(QStandardItem* item)
{
    // Loading fills many cells; without this test each could mark the document modified and start
    // a recount. loadFile() updates the counts once when the loading is done.
    if (loadingData)
        return;
    setWindowModified(true);
    resizeAttendanceView();

    // Column 0 carries the check box, so it affects the number present as well as the leagues; a
    // changed league only shifts players between leagues.
    if (item->column() == 0) {
        updateCounts();
        updateLeagueCounts();
    } else if (item->column() == leagueColumn) {
        updateLeagueCounts();
    }
}

void OlVe::splitTeamMaxChange(int value)
{
    splitTeamMax = value;
}

void OlVe::resizeAttendanceView()
{
    if (loadingData)
        return;
    attendanceView->resizeColumnsToContents();
    for (int row = 0; row < attendanceModel->rowCount(); ++row)
        attendanceView->setRowHeight(row, 22);
}

void OlVe::updateCounts()
{
    if (loadingData)
        return;
    int present = 0;
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        const QStandardItem* item = attendanceModel->item(row, 0);
        if (item && item->checkState() != Qt::Unchecked)
            ++present;
    }
    // The final order has one row for each player present; lowering the number drops rows from its
    // end.
    finalOrderModel->setRowCount(present);
    infoPanel->countValue->setNum(attendanceModel->rowCount());
    infoPanel->presentValue->setNum(present);
}

void OlVe::updateLeagueCounts()
{
    if (loadingData)
        return;
    computeLeagues();
    for (auto it = leaguesNumbers.constBegin(); it != leaguesNumbers.constEnd(); ++it) {
        // The panel has labels for leagues 1 to leagueSlots, stored from index 0: league 3 uses
        // label 2. Other leagues are still counted but not shown.
        if (it.key() >= 1 && it.key() <= leagueSlots)
            infoPanel->leagueCounts[it.key() - 1]->setNum(it.value());
    }
}

QString OlVe::attendanceKey(int row) const
{
    const auto text = [this, row](int column) {
        const QStandardItem* cell = attendanceModel->item(row, column);
        return cell ? cell->text() : QString();
    };
    return makePlayerKey(text(1), text(2));
}

void OlVe::computeLeagues()
{
    if (loadingData)
        return;

    // One pass over the list, whatever the number of leagues: each row is
    // counted for the league that the league filter would select it for.
    const auto text = [this](int row, int column) {
        const QStandardItem* cell = attendanceModel->item(row, column);
        return cell ? cell->text() : QString();
    };
    QMap<int, int> present;
    QMap<int, QStringList> members;
    QMap<int, QVector<int>> ids;
    // Known leagues start at zero, so one that has lost its last player is stored as 0 below
    // instead of keeping its old count.
    for (const int league : qAsConst(leagues)) {
        present.insert(league, 0);
        members.insert(league, QStringList());
        ids.insert(league, QVector<int>());
    }
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        const int league = leagueOf(text(row, leagueColumn));
        // The subscript creates a missing entry even before the check box is tested, so a league
        // whose players are all absent is still listed, with 0.
        int& count = present[league];
        QStringList& keys = members[league];
        const QStandardItem* check = attendanceModel->item(row, 0);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        ++count;
        // Key and id are appended together, so the same index in teamsMembers and teamsMemberIds
        // means the same player.
        keys << attendanceKey(row);
        ids[league] << check->data(playerIdRole).toInt();
    }

    // Map keys are unique and ascending, so leagues ends up sorted, with newly found ones added.
    leagues = present.keys();
    for (auto it = present.cbegin(); it != present.cend(); ++it) {
        leaguesNumbers.insert(it.key(), it.value());
        teamsMembers.insert(it.key(), members.value(it.key()));
        // value() gives an empty list for a new league without a checked player, which has no
        // entry in ids.
        teamsMemberIds.insert(it.key(), ids.value(it.key()));
    }
}

void OlVe::setLeagueFilter(int league)
{
    attendanceProxy->setFilterKeyColumn(leagueColumn);
    // The cast gives null for a proxy of another class; then only the filter column is set.
    if (auto* filter = qobject_cast<LeagueFilterModel*>(attendanceProxy))
        filter->setLeague(league);
}
