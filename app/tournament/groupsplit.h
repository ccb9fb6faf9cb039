#pragma once

// Dealing the present players of one league into round-robin groups.

#include <QString>
#include <QStringList>
#include <QVector>

// Sizes of the groups of a league with `present` players when no group may
// hold more than `limit` players. The fewest groups that respect the limit
// are made as even as possible, the larger ones first:
// 17 players, limit 8 -> 6, 6, 5. No players -> no groups.
QVector<int> groupSizes(int present, int limit);

// Deals `members` round the groups, as cards round a table: member i goes to
// group i mod (number of groups). With the sizes from groupSizes() every
// group ends up exactly as large as its entry in `sizes`.
QVector<QStringList> dealGroups(const QStringList& members, const QVector<int>& sizes);
// The same deal as indexes 0 .. members - 1 into the list of members.
QVector<QVector<int>> dealGroupIndexes(int members, const QVector<int>& sizes);

// The letter text of the group at `index` (0-based) within its league:
// "A" ... "Z", then the following character codes "[" ... "~" (62 groups);
// from the 63rd group on, "#" and the group's 1-based number ("#63").
QString groupLetter(int index);

// The letter of the player at `row` of a group table: 'a', 'b', ...
QString playerLetter(int row);
