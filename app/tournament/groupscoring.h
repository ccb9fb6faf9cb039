#pragma once

// Pure arithmetic of a round-robin group: match scores, ratios and ranking.

#include <QString>
#include <QVector>

// A match cell "a:b" read from the side of its row: sets won, sets lost.
struct MatchScore {
    unsigned won = 0;
    unsigned lost = 0;
};

// Reads a score cell. Only a text with ':' is a score; each side is read as
// an unsigned decimal number, anything else counts 0 ("2:" is 2:0).
bool parseMatchScore(const QString& text, MatchScore* score);

// won / lost, or won itself when nothing was lost (44 balls to none: 44).
double scoreRatio(unsigned won, unsigned lost);

// The two-decimal text of a ratio: point separator, no grouping ("1.66").
QString ratioText(double value);

// What a row of a group table shows in its result columns.
struct RowStanding {
    double balls = 0;
    double sets = 0;
    int points = 0;
};

// Order (1-based) of every row: Points descending, then Sets, then Balls;
// rows equal in all three keep their table order. Entry i is the Order of
// row i, so two rows never share a place, whatever their players' names.
QVector<int> rankStandings(const QVector<RowStanding>& rows);
