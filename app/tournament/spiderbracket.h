#pragma once

// The rules of a knockout bracket of 2, 4 or 8 players, without any widget:
// which slots a match plays, where its winner and loser go, how scores read,
// how the placings follow from the filled slots, and where every entry, line
// and score edit of the two-sided drawing lies. MSpiderWidget is built on it.
//
// Slots: the players in seeding order come first, then the result slots.
// Match m always plays slot 2m against slot 2m + 1.
//
//   players  matches  slots   match (plays)       winner  loser
//   2        1        4       0 (0, 1)            2       3
//   4        4        10      0-1 first round     4 + m   6 + m
//                             2 final             8       -
//                             3 third place       9       -
//   8        10       22      0-3 first round     8 + m   12 + m
//                             4-5 semi-finals     16, 17  -
//                             6-7 losers' matches 18, 19  -
//                             8 final             20      -
//                             9 fifth place       21      -

#include <QLine>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace SpiderBracket {

// Horizontal overhang of a name line beyond half the name column on each side.
constexpr int padX = 10;
// Lift of a name's baseline, and of a score edit, above its line.
constexpr int padY = 5;
// Offset of the first vertical unit from the top; left offset of the result line.
constexpr int margin = 5;
// Size of one score edit.
constexpr int editWidth = 50;
constexpr int editHeight = 20;

// A score as typed into a score edit: upper slot's sets, lower slot's sets.
struct Score {
    uint upper = 0;
    uint lower = 0;
};

// "2:1" -> 2, 1. White space is ignored; a missing or non-numeric side reads 0.
Score parseScore(const QString& text);

// A knockout match needs a winner: a tied score (1:1, 0:0) leaves it
// unfinished, and a bracket with such a score has no placings yet.
bool isDecided(const Score& score);

// 2, 4 and 8 players make a bracket; any other count has no matches.
bool isSupportedSize(int players);
int matchCount(int players);  // 1, 4, 10 (0 for other sizes)
int slotCount(int players);   // 4, 10, 22 (the players alone otherwise)
int rowCount(int players);    // vertical units: 4, 9, 19
int columnCount(int players); // drawing columns incl. the centre: 2, 3, 4
bool isFirstRound(int players, int match);
int winnerSlot(int players, int match); // -1 for a match that does not exist
int loserSlot(int players, int match);  // -1: later losers get no slot

// Per drawing column (0 = centre, the players), the vertical unit positions of
// its entries, top to bottom.
QMap<int, QVector<qreal>> columnPositions(int players);

// Applies one score to `names` (size slotCount): the winner moves into the
// match's winner slot and, in the first round, the loser into its loser slot;
// a draw empties both. Later matches keep what they hold.
void playMatch(QStringList& names, int players, int match, const Score& score);

// The bracket's placings once every match has a score: placing offset (0 =
// bracket winner) -> player key. Placings that draws or equal keys leave
// unknown hold "" (the main window ignores placings with an empty name); a
// drawn bracket of two has no placings at all. MSpiderWidget passes the
// players' starting slots as keys, which are never equal.
QMap<int, QString> placings(const QStringList& names, int players, const QVector<Score>& scores);

// "5. P, 6. Q, 7. R, 8. S" for the placings P..S of a bracket whose winner
// takes position 5.
QString resultLine(const QMap<int, QString>& placings, int firstPosition);

// Size of a bracket drawing. `nameWidth` is the widest name in pixels;
// `minUnit` the smallest vertical unit that keeps a score edit clear of the
// names above and below it; `resultHeight` the room the result line needs
// under the last entry. Width: (2 x columns - 1) name columns of
// max(nameWidth, editWidth) + 2 x padX; height: half the width, or more when
// the units or the result line need it.
QSize drawingSize(int players, int nameWidth, int minUnit, int resultHeight);

// One entry of the drawing: the name of `slot` centred on `anchor.x()` with its
// line at `anchor.y()`.
struct Entry {
    int slot = 0;
    QPoint anchor;
};

// Everything MSpiderWidget paints and places, for a widget of `size`.
struct Layout {
    QVector<Entry> entries;      // in slot order
    QVector<QLine> lines;        // name lines and connectors
    QVector<QPoint> editCentres; // one per match, in match order
    int unit = 0;                // height of one vertical unit
};

// The two-sided walk: the centre column once, then every further column on
// the right (winners) and on the left (losers), each consuming the next slots.
Layout drawingLayout(int players, const QSize& size, int nameWidth);

} // namespace SpiderBracket
