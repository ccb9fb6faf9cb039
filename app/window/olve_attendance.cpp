// OlVe: editing the attendance list, its counters and the league statistics.

#include "window/olve.h"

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
    const QModelIndexList rows = view->selectionModel()->selectedRows(0);
    return rows.size() == 1 ? rows.first().row() : -1;
}

// Takes a row out of the model and puts it back at another index.
void moveRow(QStandardItemModel* model, int from, int to)
{
    const QList<QStandardItem*> items = model->takeRow(from);
    model->insertRow(to, items);
}

} // namespace

void OlVe::addAttendanceRow(int row)
{
    auto* present = new QStandardItem;
    present->setCheckable(true);
    present->setCheckState(Qt::Unchecked);
    attendanceModel->setItem(row, 0, present);
}

void OlVe::appendAttendanceRow(const QStringList& texts)
{
    const int row = attendanceModel->rowCount();
    attendanceModel->setRowCount(row + 1);
    addAttendanceRow(row);
    for (int k = 0; k < texts.size(); ++k)
        attendanceModel->setData(attendanceModel->index(row, k), texts[k], Qt::EditRole);
}

void OlVe::addLine()
{
    const int row = attendanceModel->rowCount();
    attendanceModel->insertRow(row);
    addAttendanceRow(row);
}

void OlVe::delLine()
{
    QList<int> rows;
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
    if (row <= 0)
        return;
    moveRow(attendanceModel, row, row - 1);
    attendanceView->selectRow(row - 1);
    setWindowModified(true);
}

void OlVe::moveDown()
{
    const int row = singleSelectedRow(attendanceView);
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
    const QString chosen = QInputDialog::getItem(this, tr("%1 - goto").arg(applicationName),
                                                 tr("Move to position:"), positions, 0, false, &ok);
    if (!ok || chosen.isEmpty())
        return;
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
    const QString chosen = QInputDialog::getItem(this, tr("%1 - Sorting").arg(applicationName),
                                                 tr("Sort by:"), columns, 0, false, &ok);
    if (ok && !chosen.isEmpty()) {
        for (int column = 0; column < columns.size(); ++column) {
            if (columns[column] == chosen)
                sortColumn(static_cast<quint8>(column), order);
        }
    }
    setWindowModified(true);
}

void OlVe::sortColumn(quint8 column, Qt::SortOrder order)
{
    attendanceModel->sort(column, order);
}

void OlVe::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return) {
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
    if (row == last && position && !position->text().isEmpty()) {
        attendanceModel->setRowCount(last + 2);
        attendanceView->selectRow(last + 1);
        addAttendanceRow(last + 1);
    }
}

void OlVe::itemChange(QStandardItem* item)
{
    if (loadingData)
        return;
    setWindowModified(true);
    resizeAttendanceView();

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
        if (it.key() >= 1 && it.key() <= leagueSlots)
            infoPanel->leagueCounts[it.key() - 1]->setNum(it.value());
    }
}

void OlVe::computeLeagues()
{
    if (loadingData)
        return;

    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        const QStandardItem* cell = attendanceModel->item(row, leagueColumn);
        const int league = leagueOf(cell ? cell->text() : QString());
        if (!leagues.contains(league))
            leagues << league;
    }
    std::sort(leagues.begin(), leagues.end());

    for (const int league : qAsConst(leagues)) {
        setLeagueFilter(league);
        int& present = leaguesNumbers[league];
        QStringList& members = teamsMembers[league];
        present = 0;
        members.clear();
        for (int proxyRow = 0; proxyRow < attendanceProxy->rowCount(); ++proxyRow) {
            const int row = attendanceProxy->mapToSource(attendanceProxy->index(proxyRow, 0)).row();
            const QStandardItem* check = attendanceModel->item(row, 0);
            if (!check || check->checkState() != Qt::Checked)
                continue;
            ++present;
            const QStandardItem* lastName = attendanceModel->item(row, 1);
            const QStandardItem* firstName = attendanceModel->item(row, 2);
            members << (lastName ? lastName->text() : QString()) + QLatin1Char(' ')
                    + (firstName ? firstName->text() : QString());
        }
    }
}

void OlVe::setLeagueFilter(int league)
{
    attendanceProxy->setFilterKeyColumn(leagueColumn);
    if (auto* filter = qobject_cast<LeagueFilterModel*>(attendanceProxy))
        filter->setLeague(league);
}
