#include "tournament/spiderbracket.h"

#include <algorithm>

namespace SpiderBracket {

namespace {

// Where a match sends its winner and its loser (-1: nowhere).
struct Destination {
    int winner;
    int loser;
};

const QVector<Destination>& destinations(int players)
{
    static const QVector<Destination> two = {{2, 3}};
    static const QVector<Destination> four = {{4, 6}, {5, 7}, {8, -1}, {9, -1}};
    static const QVector<Destination> eight = {
        {8, 12},  {9, 13},  {10, 14}, {11, 15}, // first round
        {16, -1}, {17, -1},                     // semi-finals
        {18, -1}, {19, -1},                     // matches of first-round losers
        {20, -1},                               // final
        {21, -1},                               // match for fifth place
    };
    static const QVector<Destination> none;
    switch (players) {
    case 2: return two;
    case 4: return four;
    case 8: return eight;
    default: return none;
    }
}

// Name columns are at least as wide as a score edit, so an edit placed on a
// column never covers the connectors beside it; an even width makes the
// lines of neighbouring columns meet exactly.
int columnWidth(int nameWidth)
{
    const int width = std::max(nameWidth, editWidth);
    return width + width % 2;
}

int columnPitch(int nameWidth)
{
    return columnWidth(nameWidth) + 2 * padX;
}

qreal lastPosition(int players)
{
    qreal last = 0;
    for (const QVector<qreal>& column : columnPositions(players))
        if (!column.isEmpty())
            last = std::max(last, column.last());
    return last;
}

} // namespace

Score parseScore(const QString& text)
{
    const QStringList parts = text.simplified().remove(QLatin1Char(' ')).split(QLatin1Char(':'), Qt::KeepEmptyParts);
    Score score;
    score.upper = parts.value(0).toUInt(nullptr, 10);
    score.lower = parts.value(1).toUInt(nullptr, 10);
    return score;
}

bool isDecided(const Score& score)
{
    return score.upper != score.lower;
}

bool isSupportedSize(int players)
{
    return players == 2 || players == 4 || players == 8;
}

int matchCount(int players)
{
    return destinations(players).size();
}

int slotCount(int players)
{
    return isSupportedSize(players) ? 3 * players - 2 : std::max(players, 0);
}

int rowCount(int players)
{
    switch (players) {
    case 2: return 4;
    case 4: return 9;
    case 8: return 19;
    default: return 2 * std::max(players, 0) + 1;
    }
}

int columnCount(int players)
{
    switch (players) {
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 1;
    }
}

bool isFirstRound(int players, int match)
{
    return isSupportedSize(players) && match >= 0 && match < players / 2;
}

int winnerSlot(int players, int match)
{
    const QVector<Destination>& table = destinations(players);
    return match >= 0 && match < table.size() ? table.at(match).winner : -1;
}

int loserSlot(int players, int match)
{
    const QVector<Destination>& table = destinations(players);
    return match >= 0 && match < table.size() ? table.at(match).loser : -1;
}

QMap<int, QVector<qreal>> columnPositions(int players)
{
    // Column c holds players / 2^c entries at 2^c x (2j + 1): every entry sits
    // halfway between the two entries of the previous column that feed it.
    QMap<int, QVector<qreal>> positions;
    const int columns = columnCount(players);
    for (int c = 0; c < columns; ++c) {
        const int step = 1 << c;
        QVector<qreal> column;
        for (int j = 0; j < std::max(players, 0) / step; ++j)
            column.append(step * (2 * j + 1));
        positions.insert(c, column);
    }
    return positions;
}

void playMatch(QStringList& names, int players, int match, const Score& score)
{
    const int winner = winnerSlot(players, match);
    if (winner < 0)
        return;
    while (names.size() < slotCount(players))
        names.append(QString());
    const int loser = loserSlot(players, match);
    const int upper = 2 * match;
    const int lower = upper + 1;

    if (score.upper == score.lower) {
        names[winner].clear();
        if (loser >= 0)
            names[loser].clear();
        return;
    }
    const bool upperWins = score.upper > score.lower;
    names[winner] = names.at(upperWins ? upper : lower);
    if (loser >= 0)
        names[loser] = names.at(upperWins ? lower : upper);
}

QMap<int, QString> placings(const QStringList& names, int players, const QVector<Score>& scores)
{
    QMap<int, QString> order;
    // The players of `from` slots nobody has been placed with yet, in slot order.
    auto unplaced = [&](int from, int count) {
        QStringList rest = names.mid(from, count);
        for (const QString& placed : qAsConst(order))
            rest.removeAll(placed);
        return rest;
    };

    switch (players) {
    case 2:
        if (!scores.isEmpty() && scores.first().upper != scores.first().lower) {
            order.insert(0, names.value(2));
            order.insert(1, names.value(3));
        }
        break;
    case 4: {
        order.insert(2, names.value(9)); // won the match for third place
        order.insert(0, names.value(8)); // won the final
        const QStringList rest = unplaced(4, 6);
        order.insert(1, rest.value(0)); // the other finalist
        order.insert(3, rest.value(1)); // the other player for third place
        break;
    }
    case 8: {
        order.insert(4, names.value(21)); // won the match for fifth place
        order.insert(0, names.value(20)); // won the final
        const QStringList finals = unplaced(16, 4);
        order.insert(1, finals.value(0));
        order.insert(5, finals.value(1));
        // Left of the second round: the semi-final losers (match 4 first) and
        // the losers of the two matches of first-round losers.
        const QStringList early = unplaced(8, 8);
        order.insert(2, early.value(0));
        order.insert(3, early.value(1));
        order.insert(6, early.value(2));
        order.insert(7, early.value(3));
        break;
    }
    default: break;
    }
    return order;
}

QString resultLine(const QMap<int, QString>& placings, int firstPosition)
{
    QStringList parts;
    for (auto it = placings.cbegin(); it != placings.cend(); ++it)
        parts.append(QStringLiteral("%1. %2").arg(QString::number(firstPosition + it.key()), it.value()));
    return parts.join(QStringLiteral(", "));
}

QSize drawingSize(int players, int nameWidth, int minUnit, int resultHeight)
{
    const int width = (2 * columnCount(players) - 1) * columnPitch(nameWidth);
    const int rows = rowCount(players);
    int height = std::max(width / 2, rows * minUnit);
    // The result line goes under the last entry, clear of its line.
    const qreal last = lastPosition(players);
    auto resultFits = [&](int h) {
        const int lastLine = int(margin + (h / rows) * last);
        return lastLine + padY + resultHeight + margin <= h;
    };
    while (!resultFits(height))
        ++height;
    return QSize(width, height);
}

Layout drawingLayout(int players, const QSize& size, int nameWidth)
{
    Layout result;
    const int columns = columnCount(players);
    const int rows = rowCount(players);
    const int halfColumn = columnWidth(nameWidth) / 2;
    const int pitch = columnPitch(nameWidth);
    const int centre = size.width() / 2;
    const QMap<int, QVector<qreal>> positions = columnPositions(players);
    result.unit = size.height() / rows;

    auto lineY = [&](qreal position) { return int(margin + result.unit * position); };

    int slot = 0;
    for (int c = 0; c < columns; ++c) {
        const QVector<qreal>& column = positions.value(c);
        for (int sign : {+1, -1}) {
            // The centre column holds the players and is drawn once.
            const bool drawn = c > 0 || sign > 0;
            for (int k = 0; k < column.size(); ++k) {
                const int x = centre + sign * c * pitch;
                const int y = lineY(column.at(k));
                const bool pairTop = k % 2 == 0 && k + 1 < column.size() && columns > 1;
                if (drawn) {
                    result.entries.append({slot++, QPoint(x, y)});
                    result.lines.append(QLine(x - padX - halfColumn, y, x + halfColumn + padX, y));
                    if (pairTop && c < columns - 1) {
                        const int midpoint = (y + lineY(column.at(k + 1))) / 2;
                        result.editCentres.append(QPoint(x, midpoint - padY));
                    }
                }
                if (pairTop) {
                    const int connector = x + sign * (padX + halfColumn);
                    result.lines.append(QLine(connector, y, connector, lineY(column.at(k + 1))));
                }
            }
        }
    }
    return result;
}

} // namespace SpiderBracket
