// The bracket rules behind MSpiderWidget: slots, scores, placings, drawing.

#include "tournament/spiderbracket.h"

#include <QtTest>

using namespace SpiderBracket;

namespace {

QStringList players(int n)
{
    QStringList keys;
    for (int i = 0; i < n; ++i)
        keys.append(QString("P%1").arg(i));
    return keys;
}

// Plays every match in index order with the given winners (true: the upper
// slot wins) and returns the filled slots.
QStringList playAll(int n, const QVector<bool>& upperWins)
{
    QStringList names = players(n);
    for (int match = 0; match < matchCount(n); ++match) {
        const bool upper = upperWins.value(match, true);
        playMatch(names, n, match, upper ? Score{2, 1} : Score{0, 2});
    }
    return names;
}

QVector<Score> decidedScores(int n)
{
    return QVector<Score>(matchCount(n), Score{2, 0});
}

} // namespace

class TestSpiderBracket : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void slotTable_data();
    void slotTable();
    void parsesScores_data();
    void parsesScores();
    void movesWinnersAndLosers();
    void drawEmptiesTheTargetSlots();
    void placesAFullBracket_data();
    void placesAFullBracket();
    void leavesUnknownPlacingsEmpty();
    void writesTheResultLine();
    void sizesTheDrawing();
    void drawsTwoSided_data();
    void drawsTwoSided();
    void joinsTheLines_data();
    void joinsTheLines();
};

void TestSpiderBracket::sizes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("slotTotal");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("2") << 2 << 1 << 4 << 4 << 2;
    QTest::newRow("4") << 4 << 4 << 10 << 9 << 3;
    QTest::newRow("8") << 8 << 10 << 22 << 19 << 4;
    // Outside the contract: the players alone in one column, no match.
    QTest::newRow("3") << 3 << 0 << 3 << 7 << 1;
    QTest::newRow("0") << 0 << 0 << 0 << 1 << 1;
}

void TestSpiderBracket::sizes()
{
    QFETCH(int, n);
    QFETCH(int, matches);
    QFETCH(int, slotTotal);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QCOMPARE(matchCount(n), matches);
    QCOMPARE(slotCount(n), slotTotal);
    QCOMPARE(rowCount(n), rows);
    QCOMPARE(columnCount(n), columns);
    QCOMPARE(isSupportedSize(n), matches > 0);
}

void TestSpiderBracket::slotTable_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("match");
    QTest::addColumn<int>("winner");
    QTest::addColumn<int>("loser");
    QTest::addColumn<bool>("firstRound");

    QTest::newRow("2: the only match") << 2 << 0 << 2 << 3 << true;
    QTest::newRow("4: first round 0") << 4 << 0 << 4 << 6 << true;
    QTest::newRow("4: first round 1") << 4 << 1 << 5 << 7 << true;
    QTest::newRow("4: final") << 4 << 2 << 8 << -1 << false;
    QTest::newRow("4: third place") << 4 << 3 << 9 << -1 << false;
    for (int m = 0; m < 4; ++m)
        QTest::addRow("8: first round %d", m) << 8 << m << 8 + m << 12 + m << true;
    QTest::newRow("8: semi-final 4") << 8 << 4 << 16 << -1 << false;
    QTest::newRow("8: semi-final 5") << 8 << 5 << 17 << -1 << false;
    QTest::newRow("8: losers 6") << 8 << 6 << 18 << -1 << false;
    QTest::newRow("8: losers 7") << 8 << 7 << 19 << -1 << false;
    QTest::newRow("8: final") << 8 << 8 << 20 << -1 << false;
    QTest::newRow("8: fifth place") << 8 << 9 << 21 << -1 << false;
    QTest::newRow("no such match") << 4 << 4 << -1 << -1 << false;
    QTest::newRow("negative match") << 8 << -1 << -1 << -1 << false;
    QTest::newRow("unsupported size") << 3 << 0 << -1 << -1 << false;
}

void TestSpiderBracket::slotTable()
{
    QFETCH(int, n);
    QFETCH(int, match);
    QFETCH(int, winner);
    QFETCH(int, loser);
    QFETCH(bool, firstRound);
    QCOMPARE(winnerSlot(n, match), winner);
    QCOMPARE(loserSlot(n, match), loser);
    QCOMPARE(isFirstRound(n, match), firstRound);
}

void TestSpiderBracket::parsesScores_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("upper");
    QTest::addColumn<uint>("lower");
    QTest::newRow("plain") << "2:1" << 2u << 1u;
    QTest::newRow("blanks") << " 3 : 4 " << 3u << 4u;
    QTest::newRow("empty edit") << ":" << 0u << 0u;
    QTest::newRow("upper only") << "3:" << 3u << 0u;
    QTest::newRow("lower only") << ":5" << 0u << 5u;
    QTest::newRow("not a number") << "x:2" << 0u << 2u;
    QTest::newRow("no colon") << "7" << 7u << 0u;
    QTest::newRow("empty") << "" << 0u << 0u;
    QTest::newRow("two digits") << "12:10" << 12u << 10u;
    QTest::newRow("extra part") << "1:2:3" << 1u << 2u;
    QTest::newRow("negative") << "-1:2" << 0u << 2u;
}

void TestSpiderBracket::parsesScores()
{
    QFETCH(QString, text);
    QFETCH(uint, upper);
    QFETCH(uint, lower);
    const Score score = parseScore(text);
    QCOMPARE(score.upper, upper);
    QCOMPARE(score.lower, lower);
}

void TestSpiderBracket::movesWinnersAndLosers()
{
    QStringList names = players(4);
    names.append(QVector<QString>(6).toList());

    playMatch(names, 4, 1, Score{0, 3}); // P3 beats P2
    QCOMPARE(names.at(5), QString("P3"));
    QCOMPARE(names.at(7), QString("P2"));
    QCOMPARE(names.at(4), QString());

    playMatch(names, 4, 0, Score{2, 1}); // P0 beats P1
    playMatch(names, 4, 2, Score{1, 2}); // final: P3 beats P0, no loser slot
    QCOMPARE(names, (QStringList{"P0", "P1", "P2", "P3", "P0", "P3", "P1", "P2", "P3", ""}));

    // A first-round correction moves the new winner on; the final keeps its
    // winner until its own score is entered again.
    playMatch(names, 4, 0, Score{0, 2});
    QCOMPARE(names.at(4), QString("P1"));
    QCOMPARE(names.at(6), QString("P0"));
    QCOMPARE(names.at(8), QString("P3"));

    // Short slot lists grow to the bracket's slots; unknown matches do nothing.
    QStringList shortList = players(2);
    playMatch(shortList, 2, 0, Score{1, 0});
    QCOMPARE(shortList, (QStringList{"P0", "P1", "P0", "P1"}));
    playMatch(shortList, 2, 1, Score{1, 0});
    QCOMPARE(shortList, (QStringList{"P0", "P1", "P0", "P1"}));
}

void TestSpiderBracket::drawEmptiesTheTargetSlots()
{
    QStringList names = playAll(4, {true, true, true, true});
    QCOMPARE(names.mid(4), (QStringList{"P0", "P2", "P1", "P3", "P0", "P1"}));
    playMatch(names, 4, 0, Score{1, 1});
    QCOMPARE(names.at(4), QString());
    QCOMPARE(names.at(6), QString());
    playMatch(names, 4, 3, Score{0, 0});
    QCOMPARE(names.at(9), QString());
    QCOMPARE(names.at(8), QString("P0"));
}

void TestSpiderBracket::placesAFullBracket_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QVector<bool>>("upperWins");
    QTest::addColumn<QStringList>("placings");

    QTest::newRow("2: upper wins") << 2 << QVector<bool>{true} << QStringList{"P0", "P1"};
    QTest::newRow("2: lower wins") << 2 << QVector<bool>{false} << QStringList{"P1", "P0"};
    // P0 and P2 win round one; the final P0 - P2, third place P1 - P3.
    QTest::newRow("4: upper always wins")
        << 4 << QVector<bool>{true, true, true, true} << QStringList{"P0", "P2", "P1", "P3"};
    QTest::newRow("4: lower always wins")
        << 4 << QVector<bool>{false, false, false, false} << QStringList{"P3", "P1", "P2", "P0"};
    QTest::newRow("4: mixed") << 4 << QVector<bool>{false, true, true, false} << QStringList{"P1", "P2", "P3", "P0"};
    // Round one: P0 P2 P4 P6 win; semi-finals P0 - P2, P4 - P6; losers'
    // matches P1 - P3, P5 - P7; final P0 - P4; fifth place P1 - P5.
    QTest::newRow("8: upper always wins")
        << 8 << QVector<bool>(10, true) << QStringList{"P0", "P4", "P2", "P6", "P1", "P5", "P3", "P7"};
    // Semi-final losers take 3 and 4 in the order of their semi-finals,
    // whoever won more sets; so do the losers of the losers' matches.
    QTest::newRow("8: lower always wins")
        << 8 << QVector<bool>(10, false) << QStringList{"P7", "P3", "P1", "P5", "P6", "P2", "P0", "P4"};
    QTest::newRow("8: mixed") << 8 << QVector<bool>{true, false, false, true, false, true, true, false, true, false}
                              << QStringList{"P3", "P5", "P0", "P6", "P7", "P1", "P2", "P4"};
}

void TestSpiderBracket::placesAFullBracket()
{
    QFETCH(int, n);
    QFETCH(QVector<bool>, upperWins);
    QFETCH(QStringList, placings);

    const QStringList names = playAll(n, upperWins);
    QVector<Score> scores;
    for (bool upper : upperWins)
        scores.append(upper ? Score{2, 1} : Score{0, 2});
    const QMap<int, QString> order = SpiderBracket::placings(names, n, scores);
    QCOMPARE(order.keys().size(), n);
    QCOMPARE(order.values(), placings);
}

void TestSpiderBracket::leavesUnknownPlacingsEmpty()
{
    // A drawn bracket of two has no placings.
    QStringList two = players(2);
    playMatch(two, 2, 0, Score{1, 1});
    QVERIFY(placings(two, 2, {Score{1, 1}}).isEmpty());

    // A drawn final leaves its winner open; every placing is still there.
    QStringList four = playAll(4, {true, true, true, true});
    playMatch(four, 4, 2, Score{1, 1});
    const QMap<int, QString> order = placings(four, 4, decidedScores(4));
    QCOMPARE(order.keys(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(order.value(0), QString());
    QCOMPARE(order.value(2), QString("P1"));

    // Equal keys leave fewer players than placings: the rest stays empty.
    QStringList twins{"X", "X", "X", "X"};
    for (int match = 0; match < 4; ++match)
        playMatch(twins, 4, match, Score{2, 0});
    const QMap<int, QString> twinOrder = placings(twins, 4, decidedScores(4));
    QCOMPARE(twinOrder.values(), (QStringList{"X", "", "X", ""}));

    QStringList eight = playAll(8, QVector<bool>(10, true));
    for (int match = 4; match < 10; ++match)
        playMatch(eight, 8, match, Score{0, 0});
    const QMap<int, QString> eightOrder = placings(eight, 8, decidedScores(8));
    QCOMPARE(eightOrder.keys().size(), 8);
    QCOMPARE(eightOrder.value(0), QString());
    QCOMPARE(eightOrder.value(2), QString("P0"));
}

void TestSpiderBracket::writesTheResultLine()
{
    const QMap<int, QString> order{{0, "P"}, {1, "Q"}, {2, "R"}, {3, "S"}};
    QCOMPARE(resultLine(order, 5), QString("5. P, 6. Q, 7. R, 8. S"));
    QCOMPARE(resultLine({{0, "%1 Novák"}, {1, "Šťastný %2"}}, 1), QString("1. %1 Novák, 2. Šťastný %2"));
    QCOMPARE(resultLine({}, 1), QString());
}

void TestSpiderBracket::sizesTheDrawing()
{
    // Names wide enough for the rule alone: a bracket of 4 with a widest
    // name of 80 pixels is 5 x 100 wide and half as high.
    QCOMPARE(drawingSize(4, 80, 20, 15), QSize(500, 250));
    QCOMPARE(drawingSize(2, 80, 20, 15), QSize(300, 150));
    // Eight players need 19 units of at least 20 pixels.
    QCOMPARE(drawingSize(8, 80, 20, 15), QSize(700, 380));
    // Short names: the columns keep room for a score edit.
    QCOMPARE(drawingSize(2, 10, 20, 15).width(), 3 * (editWidth + 2 * padX));
    QCOMPARE(drawingSize(2, 0, 20, 15), drawingSize(2, editWidth, 20, 15));

    // Whatever the sizes, the result line fits under the last entry.
    for (int n : {2, 4, 8}) {
        for (int nameWidth : {0, 30, 80, 250}) {
            const QSize size = drawingSize(n, nameWidth, 24, 17);
            const Layout drawing = drawingLayout(n, size, nameWidth);
            int lowest = 0;
            for (const Entry& entry : drawing.entries)
                lowest = qMax(lowest, entry.anchor.y());
            QVERIFY(lowest + padY + 17 + margin <= size.height());
            QVERIFY(drawing.unit >= 24);
            QVERIFY(size.height() >= size.width() / 2);
        }
    }
}

void TestSpiderBracket::drawsTwoSided_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("right"); // slots drawn right of the centre
    QTest::addColumn<QString>("left");  // slots drawn left of it
    QTest::newRow("2") << 2 << "2"
                       << "3";
    QTest::newRow("4") << 4 << "4 5 8"
                       << "6 7 9";
    QTest::newRow("8") << 8 << "8 9 10 11 16 17 20"
                       << "12 13 14 15 18 19 21";
}

void TestSpiderBracket::drawsTwoSided()
{
    QFETCH(int, n);
    QFETCH(QString, right);
    QFETCH(QString, left);

    const QSize size = drawingSize(n, 60, 24, 17);
    const Layout drawing = drawingLayout(n, size, 60);
    QCOMPARE(drawing.entries.size(), slotCount(n));
    QCOMPARE(drawing.editCentres.size(), matchCount(n));

    QStringList rightSlots;
    QStringList leftSlots;
    for (int i = 0; i < drawing.entries.size(); ++i) {
        const Entry& entry = drawing.entries.at(i);
        QCOMPARE(entry.slot, i);
        const int x = entry.anchor.x();
        if (entry.slot < n)
            QCOMPARE(x, size.width() / 2);
        else
            (x > size.width() / 2 ? rightSlots : leftSlots).append(QString::number(entry.slot));
    }
    QCOMPARE(rightSlots.join(' '), right);
    QCOMPARE(leftSlots.join(' '), left);

    // Every score edit sits between the two entries of its match.
    for (int match = 0; match < matchCount(n); ++match) {
        const QPoint upper = drawing.entries.at(2 * match).anchor;
        const QPoint lower = drawing.entries.at(2 * match + 1).anchor;
        const QPoint edit = drawing.editCentres.at(match);
        QCOMPARE(upper.x(), lower.x());
        QCOMPARE(edit.x(), upper.x());
        QVERIFY(upper.y() < edit.y() && edit.y() < lower.y());
    }
}

void TestSpiderBracket::joinsTheLines_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("nameWidth");
    for (int n : {2, 4, 8})
        for (int nameWidth : {0, 51, 80, 201})
            QTest::addRow("%d players, names %d px", n, nameWidth) << n << nameWidth;
}

void TestSpiderBracket::joinsTheLines()
{
    QFETCH(int, n);
    QFETCH(int, nameWidth);
    // Laid out wider than needed, as a layout may do: still one joined bracket.
    const QSize size = drawingSize(n, nameWidth, 24, 17) + QSize(101, 0);
    const Layout drawing = drawingLayout(n, size, nameWidth);

    QVector<QLine> connectors;
    QVector<QLine> nameLines;
    for (const QLine& line : drawing.lines) {
        QVERIFY(QRect(QPoint(0, 0), size).contains(line.p1()));
        QVERIFY(QRect(QPoint(0, 0), size).contains(line.p2()));
        (line.dx() == 0 ? connectors : nameLines).append(line);
    }
    QCOMPARE(nameLines.size(), slotCount(n));
    // Every pair in a column but the last is joined: n - 1 connectors on each side.
    QCOMPARE(connectors.size(), 2 * (n - 1));

    // Every name line outside the centre starts on the connector of the pair
    // that feeds it, and every connector ends on a name line at both ends.
    const int centre = size.width() / 2;
    auto touches = [](const QLine& connector, QPoint point) {
        return connector.x1() == point.x() && qMin(connector.y1(), connector.y2()) <= point.y()
            && point.y() <= qMax(connector.y1(), connector.y2());
    };
    for (int i = n; i < nameLines.size(); ++i) {
        const QLine line = nameLines.at(i);
        const QPoint inner = qAbs(line.x1() - centre) < qAbs(line.x2() - centre) ? line.p1() : line.p2();
        bool joined = false;
        for (const QLine& connector : qAsConst(connectors))
            joined = joined || touches(connector, inner);
        QVERIFY2(joined, qPrintable(QString("slot %1 hangs loose").arg(i)));
    }
    for (const QLine& connector : qAsConst(connectors)) {
        int ends = 0;
        for (const QLine& line : qAsConst(nameLines))
            ends += (line.y1() == connector.y1() || line.y1() == connector.y2())
                && (line.x1() == connector.x1() || line.x2() == connector.x1());
        QCOMPARE(ends, 2);
    }
}

QTEST_GUILESS_MAIN(TestSpiderBracket)
#include "tst_spiderbracket.moc"
