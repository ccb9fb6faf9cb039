#pragma once

// What the match-sheet editor needs from the window that owns the groups.
// The main window implements it; a test can implement it with a few sheets.

#include <QString>

class QStandardItemModel;

class MatchSheetSource
{
public:
    virtual ~MatchSheetSource() = default;

    // The sheet behind cell (row, column) of the table of `group`, or null.
    virtual QStandardItemModel* teamMatchModel(int group, int row, int column) const = 0;

    // The translated application name (first part of the dialog's title).
    virtual QString appName() const = 0;
};
