/*
 * Keeps a group's result columns in step with the scores entered in its match cells.
 * recordGroupMatch() drives an update: it copies the sheet to the opponent's side, rescores the
 * row and, once no match cell is empty, ranks the group. Ranking reads back the texts that scoring
 * wrote, so every row must be scored first. The group size is not stored anywhere but derived from
 * the table's column count, on which all column positions depend.
 */
#include "tournament/groupresults.h"

#include "tournament/groupscoring.h"
#include "tournament/groupsplit.h"
#include "tournament/matchsheet.h"

#include <QStandardItemModel>

namespace {

QStandardItemModel* sheetAt(const GroupSheets& sheets, int row, int column)
{
    // A missing row gives an empty map and a missing column a null pointer, so the diagonal needs
    // no special case here.
    return sheets.value(row).value(column, nullptr);
}

QString cellText(const QStandardItemModel& table, int row, int column)
{
    return table.index(row, column).data(Qt::DisplayRole).toString();
}

void writeCell(QStandardItemModel* table, int row, int column, const QVariant& value)
{
    table->setData(table->index(row, column), value, Qt::EditRole);
}

} // namespace

int resultColumn(int players, ResultColumn which)
{
    // With 3 players Balls is column 3 and Order is column 6.
    return players + int(which);
}

int groupPlayers(const QStandardItemModel& table)
{
    return table.columnCount() - ResultColumnCount;
}

QString groupRowHeader(int row, const QString& key)
{
    return playerLetter(row) + QLatin1Char(' ') + key;
}

GroupSheets createGroupSheets(const QStringList& members, QObject* owner)
{
    GroupSheets sheets;
    for (int t = 0; t < members.size(); ++t) {
        for (int o = 0; o < members.size(); ++o) {
            if (o != t)
                sheets[t][o]
                    = createMatchSheet(groupRowHeader(t, members.at(t)), groupRowHeader(o, members.at(o)), owner);
        }
    }
    return sheets;
}

void deleteGroupSheets(GroupSheets* sheets)
{
    // The sheets are still children of their owner; deleting a QObject detaches it from its
    // parent, so the owner does not delete it again.
    for (const auto& row : qAsConst(*sheets))
        qDeleteAll(row);
    sheets->clear();
}

bool isGroupComplete(const QStandardItemModel& table)
{
    const int players = groupPlayers(table);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < players; ++column) {
            if (row != column && cellText(table, row, column).isEmpty())
                return false;
        }
    }
    return true;
}

bool isGroupRanked(const QStandardItemModel& table)
{
    const int order = resultColumn(groupPlayers(table), OrderColumn);
    for (int row = 0; row < table.rowCount(); ++row) {
        if (cellText(table, row, order).isEmpty())
            return false;
    }
    return true;
}

void scoreGroupRow(QStandardItemModel* table, int row, const GroupSheets& sheets)
{
    const int players = groupPlayers(*table);
    unsigned ballsWon = 0, ballsLost = 0, setsWon = 0, setsLost = 0;
    int wins = 0;
    for (int column = 0; column < players; ++column) {
        MatchScore score;
        // Cells that hold no score, such as the diagonal, fail to parse and add nothing. A row
        // with 2:1 and 2:0 has sets 4:1, shown as 4.00, and 2 points.
        if (parseMatchScore(cellText(*table, row, column), &score)) {
            setsWon += score.won;
            setsLost += score.lost;
            if (score.won > score.lost)
                ++wins;
        }
        if (column != row) {
            if (const QStandardItemModel* sheet = sheetAt(sheets, row, column))
                addSheetBalls(*sheet, &ballsWon, &ballsLost);
        }
    }
    writeCell(table, row, resultColumn(players, BallsColumn), ratioText(scoreRatio(ballsWon, ballsLost)));
    writeCell(table, row, resultColumn(players, SetsColumn), ratioText(scoreRatio(setsWon, setsLost)));
    writeCell(table, row, resultColumn(players, PointsColumn), wins);
}

// Works from the displayed texts, so ratios that look the same in the table count as equal.
void rankGroup(QStandardItemModel* table)
{
    const int players = groupPlayers(*table);
    QVector<RowStanding> standings;
    for (int row = 0; row < table->rowCount(); ++row) {
        RowStanding standing;
        standing.balls = cellText(*table, row, resultColumn(players, BallsColumn)).toDouble();
        standing.sets = cellText(*table, row, resultColumn(players, SetsColumn)).toDouble();
        standing.points = cellText(*table, row, resultColumn(players, PointsColumn)).toInt();
        standings.append(standing);
    }
    const QVector<int> order = rankStandings(standings);
    // The list holds the place of each row, not the row at each place.
    for (int row = 0; row < order.size(); ++row)
        writeCell(table, row, resultColumn(players, OrderColumn), order.at(row));
}

void recordGroupMatch(QStandardItemModel* table, const GroupSheets& sheets, int row, int column)
{
    const QStandardItemModel* sheet = sheetAt(sheets, row, column);
    QStandardItemModel* mirror = sheetAt(sheets, column, row);
    if (sheet && mirror)
        mirrorMatchSheet(*sheet, mirror);
    // Only this row is rescored. When a score in a complete group changes, the first ranking still
    // uses the opponent's old row; the call for the mirror cell then ranks again with both rows up
    // to date.
    scoreGroupRow(table, row, sheets);
    if (isGroupComplete(*table))
        rankGroup(table);
}
