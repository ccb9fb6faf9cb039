/*
 * Creates, mirrors, extends and evaluates two-row match sheets. The functions rely on the last
 * column holding the sets won: sums and counts stop before it, and new set columns go in ahead of
 * it. The sheet itself is the only state, so after a change to the points the totals are current
 * once recountSheet() has run.
 */
#include "tournament/matchsheet.h"

#include <QStandardItemModel>

namespace {

// A cell outside the sheet or without data gives an invalid QVariant, which reads as 0.
QVariant cellValue(const QStandardItemModel& sheet, int row, int column)
{
    return sheet.index(row, column).data(Qt::DisplayRole);
}

} // namespace

QStandardItemModel* createMatchSheet(const QString& rowHeader0, const QString& rowHeader1, QObject* parent)
{
    auto* sheet = new QStandardItemModel(2, matchSheetColumns, parent);
    sheet->setHeaderData(0, Qt::Vertical, rowHeader0, Qt::EditRole);
    sheet->setHeaderData(1, Qt::Vertical, rowHeader1, Qt::EditRole);
    return sheet;
}

void mirrorMatchSheet(const QStandardItemModel& source, QStandardItemModel* target)
{
    const int columns = source.columnCount();
    const int missing = columns - target->columnCount();
    // With 6 target columns and 8 in the source, two go in at index 5 and the old last column
    // moves to 7.
    if (missing > 0 && target->columnCount() > 0)
        target->insertColumns(target->columnCount() - 1, missing);
    else
        target->setColumnCount(columns);

    // The sets-won column is exchanged like the others, so the mirrored sheet needs no recount.
    for (int column = 0; column < columns; ++column) {
        target->setData(target->index(0, column), cellValue(source, 1, column), Qt::EditRole);
        target->setData(target->index(1, column), cellValue(source, 0, column), Qt::EditRole);
    }
}

void addSheetBalls(const QStandardItemModel& sheet, unsigned* won, unsigned* lost)
{
    for (int column = 0; column + 1 < sheet.columnCount(); ++column) {
        *won += cellValue(sheet, 0, column).toUInt();
        *lost += cellValue(sheet, 1, column).toUInt();
    }
}

SetCounts countSetsWon(const QStandardItemModel& sheet)
{
    SetCounts counts;
    for (int column = 0; column + 1 < sheet.columnCount(); ++column) {
        // Held as int so that the differences below can turn negative instead of wrapping.
        const int first = quint8(cellValue(sheet, 0, column).toUInt());
        const int second = quint8(cellValue(sheet, 1, column).toUInt());
        if (first - second >= 2)
            ++counts.first;
        else if (second - first >= 2)
            ++counts.second;
    }
    return counts;
}

void recountSheet(QStandardItemModel* sheet)
{
    const int last = sheet->columnCount() - 1;
    if (last < 0)
        return;
    const SetCounts counts = countSetsWon(*sheet);
    sheet->setData(sheet->index(0, last), int(counts.first), Qt::EditRole);
    sheet->setData(sheet->index(1, last), int(counts.second), Qt::EditRole);
}

void addSheetSetColumn(QStandardItemModel* sheet)
{
    // The new column is empty and counts for neither row, so the sets won stay valid.
    sheet->insertColumn(qMax(0, sheet->columnCount() - 1));
}
