#pragma once

// What the match-sheet editor needs from the window that owns the groups.
// The main window implements it; a test can implement it with a few sheets.

#include <QString>

#include <QtGlobal>

class QStandardItemModel;

class MatchSheetSource
{
public:
    virtual ~MatchSheetSource() = default;

    // The sheet behind cell (row, column) of the table of `group`, or null.
    virtual QStandardItemModel* teamMatchModel(int group, int row, int column) const = 0;

    // The translated application name (first part of the dialog's title).
    virtual QString appName() const = 0;

    // Called once the dialog of cell (row, column) was confirmed and both
    // cells hold its sets won. Setting a cell to the text it already holds
    // signals nothing, so a corrected sheet whose sets stay the same (11:5
    // 11:5 made 11:9 11:9) is announced here, always.
    virtual void matchSheetConfirmed(int group, int row, int column)
    {
        Q_UNUSED(group)
        Q_UNUSED(row)
        Q_UNUSED(column)
    }
};
