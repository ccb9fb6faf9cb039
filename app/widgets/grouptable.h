#pragma once

// The result table of one round-robin group as the window shows it. Its
// layout, match sheets, scoring and ranking are the rules in
// tournament/groupresults.h; here the table gets its headers and looks:
// every cell centred, the diagonal dark grey and not editable.

#include "tournament/groupresults.h"

#include <QStringList>

class QStandardItemModel;
class QObject;

// Builds the table for `members` (player keys, in row order). `resultHeaders`
// are the four header texts of the result columns. Every cell is centred;
// the diagonal has no flags. A group of one player has nobody to play and is
// complete at once: its player gets Order 1.
QStandardItemModel* createGroupTable(const QStringList& members, const QStringList& resultHeaders, QObject* parent);
