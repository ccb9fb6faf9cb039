/*
 * Reads match scores, forms ratios and ranks table rows, with no state shared between the
 * functions. The ranking sorts row indexes, so the rows themselves stay where they are.
 */
#include "tournament/groupscoring.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

bool parseMatchScore(const QString& text, MatchScore* score)
{
    // Without a ':' the caller's score keeps its old values.
    if (!text.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = text.split(QLatin1Char(':'));
    score->won = parts.value(0).toUInt();
    score->lost = parts.value(1).toUInt();
    return true;
}

double scoreRatio(unsigned won, unsigned lost)
{
    // Avoids dividing by zero; 0:0 gives 0.
    if (lost == 0)
        return won;
    return double(won) / double(lost);
}

QString ratioText(double value)
{
    return QString::number(value, 'f', 2);
}

QVector<int> rankStandings(const QVector<RowStanding>& rows)
{
    QVector<int> ranking(rows.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    std::stable_sort(ranking.begin(), ranking.end(), [&rows](int l, int r) {
        const RowStanding& a = rows.at(l);
        const RowStanding& b = rows.at(r);
        if (a.points != b.points)
            return a.points > b.points;
        if (a.sets != b.sets)
            return a.sets > b.sets;
        return a.balls > b.balls;
    });

    // Inverts the ranking, which lists rows by place, into places by row: ranking 2, 0, 1 becomes
    // order 2, 3, 1.
    QVector<int> order(rows.size());
    for (int place = 0; place < ranking.size(); ++place)
        order[ranking.at(place)] = place + 1;
    return order;
}
