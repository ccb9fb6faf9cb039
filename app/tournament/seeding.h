#pragma once

// Bracket seeding and the final order, without any widget.
//
// After the groups have been played, the players of neighbouring places of
// two groups meet crosswise in brackets of four (at the end possibly two).
// The groups are taken in pairs in group order (0, 1), (2, 3), ...: the even
// groups form side E, the odd groups side O. Each side is its groups' ranked
// members one after the other (E = group 0 by Order, then group 2 by Order,
// ...). Walking both sides together, places k and k + 1 make the bracket
//     E[k], O[k + 1], E[k + 1], O[k]
// (E[k] meets O[k + 1] and E[k + 1] meets O[k] in the first round); a last
// single place makes the bracket E[k], O[k]. Players for whom the other side
// has no partner get their final positions directly, after all brackets, in
// side order. Bracket i decides the positions from 1 + (players of brackets
// 0 .. i - 1) on, so every player gets exactly one of the positions 1 .. n.
//
// Example: groups of 7, 7 and 6 players give four brackets for the two
// groups of 7 (positions 1-14, the last one a bracket of two) and the third
// group's players the positions 15-20 in their group order.
//
// How the main window uses it:
//   prepareSpiders:   ranked[g] = rankedGroupMembers(one token per member of g, Orders of g)
//                     BracketSeeding s = seedBrackets(ranked);
//                     playersGroups, finalPositions = the members' keys of s.brackets,
//                     s.directPositions (the tokens keep namesakes apart, and
//                     tell which player, by id, holds each slot)
//   spiderMatchDone:  if (recordBracketResult(finalPositions, pos, winsOrder)) createFinalOrder();
//   createFinalOrder: earnedFinalOrderRows(attendance keys, present flags,
//                     finalPositions, the rows of the players who earned
//                     them) gives for every final position the attendance
//                     row to copy; what a record of an older program does not
//                     tell is paired by key.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

struct BracketSeeding {
    // Bracket index (0, 1, ... without gaps) -> its player keys in slot order,
    // two or four of them. Becomes OlVe::playersGroups.
    QMap<int, QStringList> brackets;
    // Final position (from 1) -> player key, for the players seeded into no
    // bracket. The first entries of OlVe::finalPositions.
    QMap<int, QString> directPositions;
};

// A group's member keys (member-list order) ranked by their Order (1 = best):
// ascending Order, equal Orders in member-list order, members without an
// Order (0 or less, or missing from `orders`) last in member-list order.
// A group of one player comes out as that player, Order or not.
QStringList rankedGroupMembers(const QStringList& memberKeys, const QVector<int>& orders);

// Seeds the brackets from the ranked members of every group, in group order
// (all leagues: the pairing follows the group sequence, not the leagues).
// Every key given appears exactly once in the result, in a bracket or at a
// direct position; equal keys are kept apart as separate players.
BracketSeeding seedBrackets(const QVector<QStringList>& rankedGroups);

// The first final position of every bracket: 1, then growing by each
// bracket's size. Index i belongs to the i-th bracket in ascending index order.
QVector<int> bracketFirstPositions(const QMap<int, QStringList>& brackets);

// Enters one bracket's placings (offset 0 = winner) at the positions from
// `firstPosition` on. A result holding an empty name (a drawn match) is
// ignored as a whole: returns false and leaves `finalPositions` unchanged.
bool recordBracketResult(QMap<int, QString>& finalPositions, int firstPosition, const QMap<int, QString>& placings);

// Which attendance row fills each final position: position -> row index into
// `attendanceKeys` (every attendance row's key, present or not; `present`
// marks the present rows, a missing flag counts as absent).
// Rows with equal keys take the positions carrying that key one each, in
// ascending position: first the present rows in attendance order, then the
// absent ones. A position whose key no row carries is left out, and so is a
// position for which the rows with its key have run out.
QMap<int, int> finalOrderRows(const QStringList& attendanceKeys, const QVector<bool>& present,
                              const QMap<int, QString>& finalPositions);

// The same when it is known who earned a position: `earnedRows` maps a
// position to the attendance row of its player. That row fills the position
// while it still carries the position's key (a row renamed since, or a
// position without an entry, is not known); the other positions are paired
// by key with the rows left over, as finalOrderRows does. Namesakes thereby
// keep their own Born and Club.
QMap<int, int> earnedFinalOrderRows(const QStringList& attendanceKeys, const QVector<bool>& present,
                                    const QMap<int, QString>& finalPositions, const QMap<int, int>& earnedRows);
