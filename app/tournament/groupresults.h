#pragma once

// The rules of a round-robin group's result table: where its results stand,
// the match sheets behind its cells, and how its rows are scored and ranked.
//
// A group of n players has an n x (n + 4) table: match columns 0 ... n-1
// (cell (t, c) holds the score of t against c as "won:lost"; the diagonal
// stays empty) and the result columns Balls, Sets, Points, Order. Behind
// every off-diagonal cell (t, o) lies the match sheet of that pair.

#include <QMap>
#include <QString>
#include <QStringList>

class QStandardItemModel;
class QObject;

// Group row -> opponent column -> match sheet (no sheet on the diagonal).
using GroupSheets = QMap<int, QMap<int, QStandardItemModel*>>;

// The result columns, in table order after the match columns.
enum ResultColumn { BallsColumn, SetsColumn, PointsColumn, OrderColumn, ResultColumnCount };

// Column of a result in a table with `players` match columns.
int resultColumn(int players, ResultColumn which);

// Number of players (match columns) of a table.
int groupPlayers(const QStandardItemModel& table);

// The row header of a member: its letter, a blank and its key ("a Novak Jan").
QString groupRowHeader(int row, const QString& key);

// One fresh match sheet for every ordered pair of different members, all
// owned by `owner` (the group's table), so they go with it.
// deleteGroupSheets() frees them earlier.
GroupSheets createGroupSheets(const QStringList& members, QObject* owner);
void deleteGroupSheets(GroupSheets* sheets);

// Every match cell off the diagonal holds a score.
bool isGroupComplete(const QStandardItemModel& table);

// Every row has an Order: the group has been ranked (a group of one player
// is ranked from the start, an empty group has nothing to rank).
bool isGroupRanked(const QStandardItemModel& table);

// Recomputes Balls, Sets and Points of `row` from its score cells and the
// set points of its match sheets.
void scoreGroupRow(QStandardItemModel* table, int row, const GroupSheets& sheets);

// Writes the Order of every row from the Points, Sets and Balls it shows.
void rankGroup(QStandardItemModel* table);

// The reaction to a newly entered score in cell (row, column): the opponent's
// sheet becomes the mirror of this one, the row is rescored, and a complete
// group is ranked. The cell's mirror (column, row) is written by the editor
// separately and comes through here on its own.
void recordGroupMatch(QStandardItemModel* table, const GroupSheets& sheets, int row, int column);
