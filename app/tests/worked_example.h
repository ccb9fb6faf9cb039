#pragma once

// The group of three players a, b, c whose scores and set points are known
// by heart: what the whole table must show once all three matches are in.

#include <QStandardItemModel>
#include <QStringList>
#include <QVector>
#include <QtTest>

// Match cells, Balls, Sets, Points, Order of rows a, b, c.
inline const QVector<QStringList>& workedExampleTable()
{
    static const QVector<QStringList> table{
        {"", "2:1", "2:0", "1.66", "4.00", "2", "1"},
        {"1:2", "", "2:1", "0.95", "1.00", "1", "2"},
        {"0:2", "1:2", "", "0.65", "0.25", "0", "3"},
    };
    return table;
}

// Compares every cell of `table` with the worked example (fails the test).
inline void compareWithWorkedExample(const QStandardItemModel& table)
{
    const QVector<QStringList>& expected = workedExampleTable();
    QCOMPARE(table.rowCount(), expected.size());
    QCOMPARE(table.columnCount(), expected.first().size());
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < expected[row].size(); ++column)
            QCOMPARE(table.index(row, column).data().toString(), expected[row][column]);
    }
}
