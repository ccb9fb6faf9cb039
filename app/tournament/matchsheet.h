#pragma once

// The match sheet of one ordered pair of group players: a model of two rows
// (row 0 the player of the table row, row 1 his opponent), one column per set
// with each player's points, and a last column with each row's sets won.

#include <QString>
#include <QtGlobal>

class QObject;
class QStandardItemModel;

// Columns of a fresh sheet: five sets and the sets-won column.
constexpr int matchSheetColumns = 6;

// A new 2 x 6 sheet owned by `parent`; the row headers name the players.
QStandardItemModel* createMatchSheet(const QString& rowHeader0, const QString& rowHeader1, QObject* parent = nullptr);

// Makes `target` the same match seen from the other side: as many columns as
// `source`, rows exchanged. New columns go in before the last one, so a
// header on the sets-won column stays on it.
void mirrorMatchSheet(const QStandardItemModel& source, QStandardItemModel* target);

// Adds the points of every set column (all but the last) to the totals:
// row 0 to `won`, row 1 to `lost`. A cell that is no number counts 0.
void addSheetBalls(const QStandardItemModel& sheet, unsigned* won, unsigned* lost);

// Sets won by each row. Points are 8-bit unsigned (300 reads as 44); a set
// goes to the row that has at least 2 points more, otherwise to nobody
// (11:10, 5:5 and two empty cells count for neither).
struct SetCounts {
    quint8 first = 0;
    quint8 second = 0;
};
SetCounts countSetsWon(const QStandardItemModel& sheet);

// Recounts the sets-won column of the sheet from its set columns.
void recountSheet(QStandardItemModel* sheet);

// Inserts a set column directly before the sets-won column.
void addSheetSetColumn(QStandardItemModel* sheet);
