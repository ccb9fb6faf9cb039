/*
 * Carries players from group ranking to final order. Ranked groups are seeded into brackets, each
 * bracket's placings are entered from its first position on, and the filled positions are then
 * matched to attendance rows. The functions keep no state; maps keyed by position link the steps,
 * and their ascending iteration decides which of several equal keys is served first.
 */
#include "tournament/seeding.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>

QStringList rankedGroupMembers(const QStringList& memberKeys, const QVector<int>& orders)
{
    QVector<int> rows(memberKeys.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Members without an Order rank behind every member with one.
    auto rankOf = [&](int row) {
        const int order = orders.value(row, 0);
        return order > 0 ? order : std::numeric_limits<int>::max();
    };
    // Stability keeps equal Orders, and all members without one, in member-list order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return rankOf(a) < rankOf(b); });

    QStringList ranked;
    for (int row : qAsConst(rows))
        ranked.append(memberKeys.at(row));
    return ranked;
}

BracketSeeding seedBrackets(const QVector<QStringList>& rankedGroups)
{
    // Each side runs on over its own groups, so its places have no overlap
    // and no gap whatever the group sizes.
    QStringList even;
    QStringList odd;
    for (int group = 0; group < rankedGroups.size(); ++group)
        (group % 2 == 0 ? even : odd).append(rankedGroups.at(group));

    BracketSeeding seeding;
    // With 7 players on each side, k = 0, 2 and 4 make brackets of four and k = 6 is left for a
    // bracket of two.
    const int paired = std::min(even.size(), odd.size());
    int bracket = 0;
    int k = 0;
    for (; k + 1 < paired; k += 2)
        seeding.brackets.insert(bracket++, {even.at(k), odd.at(k + 1), even.at(k + 1), odd.at(k)});
    if (k < paired)
        seeding.brackets.insert(bracket, {even.at(k), odd.at(k)});

    // The longer side's surplus follows the brackets in its own order.
    const QStringList& longer = even.size() >= odd.size() ? even : odd;
    // The brackets use up 2 x paired positions, so the surplus starts right after them: with sides
    // of 13 and 7, place 7 gets position 15.
    for (int place = paired; place < longer.size(); ++place)
        seeding.directPositions.insert(paired + place + 1, longer.at(place));
    return seeding;
}

QVector<int> bracketFirstPositions(const QMap<int, QStringList>& brackets)
{
    QVector<int> firsts;
    // Bracket sizes 4, 4, 2 give first positions 1, 5, 9.
    int first = 1;
    for (const QStringList& keys : brackets) {
        firsts.append(first);
        first += keys.size();
    }
    return firsts;
}

bool recordBracketResult(QMap<int, QString>& finalPositions, int firstPosition, const QMap<int, QString>& placings)
{
    // Checked completely before anything is written, so a rejected result leaves no partial
    // entries.
    for (const QString& key : placings)
        if (key.isEmpty())
            return false;
    // Entering the same bracket again overwrites its earlier positions.
    for (auto it = placings.cbegin(); it != placings.cend(); ++it)
        finalPositions.insert(firstPosition + it.key(), it.value());
    return true;
}

QMap<int, int> finalOrderRows(const QStringList& attendanceKeys, const QVector<bool>& present,
                              const QMap<int, QString>& finalPositions)
{
    // Per key, the rows that can fill its positions, present rows first.
    QHash<QString, QVector<int>> candidates;
    for (bool presentPass : {true, false})
        for (int row = 0; row < attendanceKeys.size(); ++row)
            if (present.value(row, false) == presentPass)
                candidates[attendanceKeys.at(row)].append(row);

    QMap<int, int> rows;
    QHash<QString, int> used;
    for (auto it = finalPositions.cbegin(); it != finalPositions.cend(); ++it) {
        const QVector<int> rowsOfKey = candidates.value(it.value());
        // A reference to the key's counter, which starts at 0; advancing it hands each row out
        // once.
        int& next = used[it.value()];
        if (next < rowsOfKey.size())
            rows.insert(it.key(), rowsOfKey.at(next++));
    }
    return rows;
}

QMap<int, int> earnedFinalOrderRows(const QStringList& attendanceKeys, const QVector<bool>& present,
                                    const QMap<int, QString>& finalPositions, const QMap<int, int>& earnedRows)
{
    // Known rows are claimed first, so that pairing by key cannot give them to a namesake at an
    // earlier position.
    QMap<int, int> rows;
    QMap<int, QString> unresolved;
    QStringList freeKeys = attendanceKeys;
    for (auto it = finalPositions.cbegin(); it != finalPositions.cend(); ++it) {
        const int row = earnedRows.value(it.key(), -1);
        // A row fills one position only; a null key matches no position.
        if (row >= 0 && row < freeKeys.size() && !freeKeys.at(row).isNull() && freeKeys.at(row) == it.value()) {
            rows.insert(it.key(), row);
            // Blanked rather than removed, because the indexes must go on matching the attendance
            // rows.
            freeKeys[row] = QString();
        } else {
            unresolved.insert(it.key(), it.value());
        }
    }
    const QMap<int, int> paired = finalOrderRows(freeKeys, present, unresolved);
    // These positions were all unresolved, so no earned entry is overwritten.
    for (auto it = paired.cbegin(); it != paired.cend(); ++it)
        rows.insert(it.key(), it.value());
    return rows;
}
