// Bracket seeding, bracket results and the final order, without widgets.

#include "tournament/seeding.h"

#include <QtTest>

#include <algorithm>

namespace {

// Groups of the given sizes, lettered A, B, ... in group order; the player of
// Order r in group X is called "Xr". The member lists hold the players in
// reverse Order, as a group table may, so the ranking has work to do.
struct Groups {
    // One list per group, in group order. A group of size zero still has its own empty list, so
    // the index of a group and its letter stay in step.
    QVector<QStringList> members;
    // Runs parallel to members: orders[g][i] is the Order of members[g][i]. Because the rank is
    // kept apart from the name, twinsInTwoLeaguesEndToEnd can rename a player in members and leave
    // the rank as it was.
    QVector<QVector<int>> orders;
};

// Sizes {2, 1} give members {A2, A1} and {B1} with orders {2, 1} and {1}. A size of 0 skips the
// inner loop but still appends two empty lists, so that a later group keeps its letter: in {0, 3}
// the players are B1 to B3.
Groups makeGroups(const QVector<int>& sizes)
{
    Groups groups;
    for (int g = 0; g < sizes.size(); ++g) {
        QStringList keys;
        QVector<int> orders;
        for (int order = sizes.at(g); order >= 1; --order) {
            // The letter is counted on from 'A' by the group index, so names stay letters for up
            // to 26 groups. The order number makes each name unique across the groups, which the
            // lookups by name in the tests rely on.
            keys.append(QString(QChar('A' + g)) + QString::number(order));
            orders.append(order);
        }
        groups.members.append(keys);
        groups.orders.append(orders);
    }
    return groups;
}

// Takes the two steps in the order seedBrackets needs them: each group is first sorted into rank
// order, then the ranked lists are seeded together. The members come from makeGroups last player
// first, so a ranking that did nothing would show up as wrong brackets.
BracketSeeding seedGroups(const QVector<int>& sizes)
{
    const Groups groups = makeGroups(sizes);
    QVector<QStringList> ranked;
    for (int g = 0; g < groups.members.size(); ++g)
        ranked.append(rankedGroupMembers(groups.members.at(g), groups.orders.at(g)));
    return seedBrackets(ranked);
}

// "A1 B2 A2 B1@1|A3 B3@5": each bracket's keys and its first position.
QString bracketsText(const BracketSeeding& seeding)
{
    // One first position is expected per bracket, in the order in which the map yields the
    // brackets. The counter i walks this list alongside the loop over the map's values, so the two
    // must have the same length and order.
    const QVector<int> firsts = bracketFirstPositions(seeding.brackets);
    QStringList parts;
    int i = 0;
    for (const QStringList& keys : seeding.brackets)
        parts.append(keys.join(' ') + '@' + QString::number(firsts.at(i++)));
    return parts.join('|');
}

// "5:A3 6:A4": the direct positions.
QString positionsText(const QMap<int, QString>& positions)
{
    // QMap iterates by ascending key, so the text lists positions from best to last whatever the
    // order of insertion, and can be compared as a plain string.
    QStringList parts;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        parts.append(QString::number(it.key()) + ':' + it.value());
    return parts.join(' ');
}

// "C1 C2 C3" at first, first + 1, ... as positionsText shows them.
QString run(QChar group, int from, int to, int first)
{
    // run('C', 1, 3, 15) gives "15:C1 16:C2 17:C3": first counts up together with order. With from
    // greater than to, the loop does not run and the text is empty.
    QStringList parts;
    for (int order = from; order <= to; ++order)
        parts.append(QString::number(first++) + ':' + group + QString::number(order));
    return parts.join(' ');
}

// Expected brackets for two full groups of eight. In each bracket the slots hold the better A, the
// weaker B, the weaker A and the better B of the next two places on either side. Cases with more
// groups append their own brackets from position 17 on.
const QString pairAB8 = "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B6 A6 B5@9|A7 B8 A8 B7@13";

// "1:A 2:B" -> {1: "A", 2: "B"}; "" -> {}.
QMap<int, QString> positionKeys(const QString& text)
{
    // Entries are split at spaces and then at the colon, so a key used in these texts can contain
    // neither. A position that occurs twice keeps the later key, because insert replaces.
    QMap<int, QString> map;
    for (const QString& entry : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(':');
        map.insert(parts.at(0).toInt(), parts.at(1));
    }
    return map;
}

// {1: 3, 2: 0} -> "1:3 2:0".
QString positionRows(const QMap<int, int>& rows)
{
    // Turns a result map into text in ascending position order, so a position that got no row is
    // simply missing from the text: "1:0" for positions 1 and 2 means that 2 was left out.
    QStringList texts;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        texts.append(QString::number(it.key()) + ':' + QString::number(it.value()));
    return texts.join(' ');
}

} // namespace

// Each slot is run by QtTest as a test of its own. One whose name ends in _data fills the table
// for the slot of the same name without that ending, which then runs once per row. Both must
// therefore be declared as slots and keep matching names.
class TestSeeding : public QObject
{
    Q_OBJECT

private slots:
    void seedsTheWorkedExamples_data();
    void seedsTheWorkedExamples();
    void keepsUnequalPairsApart_data();
    void keepsUnequalPairsApart();
    void everyPlayerGetsOnePosition_data();
    void everyPlayerGetsOnePosition();
    void ranksMembersByOrder_data();
    void ranksMembersByOrder();
    void keepsPlayersWithEqualKeys();
    void twinsInTwoLeaguesEndToEnd();
    void recordsBracketResults();
    void mapsFinalPositionsToAttendanceRows_data();
    void mapsFinalPositionsToAttendanceRows();
    void earnedPositionsTakeTheirPlayersRows_data();
    void earnedPositionsTakeTheirPlayersRows();
};

void TestSeeding::seedsTheWorkedExamples_data()
{
    QTest::addColumn<QVector<int>>("sizes");
    QTest::addColumn<QString>("brackets");
    QTest::addColumn<QString>("direct");

    // A single group has no other group to meet, so there are no brackets and its ranked players
    // take positions 1 to 6 directly.
    QTest::newRow("6") << QVector<int>{6} << "" << run('A', 1, 6, 1);
    // Ten players fill two brackets of four, and the two left over form a bracket of two. That
    // last bracket starts at 9 because eight positions are taken before it.
    QTest::newRow("5,5") << QVector<int>{5, 5} << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B5@9"
                         << "";
    // B has no third player for A3. Only the two complete pairs are put into a bracket, and A3
    // takes position 5 right after its four positions.
    QTest::newRow("3,2") << QVector<int>{3, 2} << "A1 B2 A2 B1@1"
                         << "5:A3";
    QTest::newRow("8,7") << QVector<int>{8, 7} << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B6 A6 B5@9|A7 B7@13"
                         << "15:A8";
    // With an odd number of groups the last one has no partner. A and B fill positions 1 to 14
    // with three brackets of four and one of two, and C follows directly from 15 to 20.
    QTest::newRow("7,7,6") << QVector<int>{7, 7, 6} << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B6 A6 B5@9|A7 B7@13"
                           << run('C', 1, 6, 15);
    QTest::newRow("8,8,8") << QVector<int>{8, 8, 8} << pairAB8 << run('C', 1, 8, 17);
    QTest::newRow("8,8,8,8") << QVector<int>{8, 8, 8, 8}
                             << pairAB8 + "|C1 D2 C2 D1@17|C3 D4 C4 D3@21|C5 D6 C6 D5@25|C7 D8 C8 D7@29"
                             << "";
    QTest::newRow("8,8,7,7") << QVector<int>{8, 8, 7, 7}
                             << pairAB8 + "|C1 D2 C2 D1@17|C3 D4 C4 D3@21|C5 D6 C6 D5@25|C7 D7@29"
                             << "";
    // A league of one present player is a group of one, Order or not.
    QTest::newRow("1,1") << QVector<int>{1, 1} << "A1 B1@1"
                         << "";
    // The first, third and fifth groups line up on one side (A1, C1, E1) and the second, fourth
    // and sixth on the other (B1, D1, F1). The first two of each side make the bracket "A1 D1 C1
    // B1", E1 and F1 make a bracket of two at 5, and G has no partner and goes straight to 7.
    QTest::newRow("limit 1: seven groups of 1") << QVector<int>{1, 1, 1, 1, 1, 1, 1} << "A1 D1 C1 B1@1|E1 F1@5"
                                                << "7:G1";
}

void TestSeeding::seedsTheWorkedExamples()
{
    QFETCH(QVector<int>, sizes);
    QFETCH(QString, brackets);
    QFETCH(QString, direct);

    const BracketSeeding seeding = seedGroups(sizes);
    QCOMPARE(bracketsText(seeding), brackets);
    QCOMPARE(positionsText(seeding.directPositions), direct);
}

// Pairs of unequal sizes followed by further groups: each side's places run
// on over its own groups, and the longer side's surplus takes the positions
// after the brackets.
void TestSeeding::keepsUnequalPairsApart_data()
{
    QTest::addColumn<QVector<int>>("sizes");
    QTest::addColumn<QString>("brackets");
    QTest::addColumn<QString>("direct");

    // One side is A1 to A7 and then C1 to C6, 13 players; the other is B1 to B6 and then D1 to D6,
    // 12 players. Places 7 and 8 are thus A7, C1 against D1, D2, which gives "A7 D2 C1 D1". Twelve
    // pairs use 24 positions, and C6 is left for 25.
    QTest::newRow("25 players, limit 8: 7,6,6,6")
        << QVector<int>{7, 6, 6, 6}
        << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B6 A6 B5@9|A7 D2 C1 D1@13|C2 D4 C3 D3@17|C4 D6 C5 D5@21"
        << "25:C6";
    // The surplus of the pair comes before the unpaired group: A6 takes 11, directly after the
    // brackets, and C starts at 12.
    QTest::newRow("16 players, limit 6: 6,5,5") << QVector<int>{6, 5, 5} << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B5@9"
                                                << "11:A6 " + run('C', 1, 5, 12);
    // A and C bring 16 players, B and D only 14, so 28 play in seven brackets. The fourth bracket
    // spans both leagues on one side, as B7 is followed by D1. C7 and C8 remain for 29 and 30.
    QTest::newRow("two leagues of 15, limit 8: 8,7,8,7")
        << QVector<int>{8, 7, 8, 7}
        << "A1 B2 A2 B1@1|A3 B4 A4 B3@5|A5 B6 A6 B5@9|A7 D1 A8 B7@13|C1 D3 C2 D2@17|C3 D5 C4 D4@21|C5 D7 C6 D6@25"
        << "29:C7 30:C8";
    // More players on the odd side (names moved in the preview, or two leagues).
    QTest::newRow("odd side longer: 2,5") << QVector<int>{2, 5} << "A1 B2 A2 B1@1" << run('B', 3, 5, 5);
    QTest::newRow("leagues of 3 and 5") << QVector<int>{3, 5} << "A1 B2 A2 B1@1|A3 B3@5" << run('B', 4, 5, 7);
    // The empty group leaves B without an opponent, so its three players are placed directly from
    // position 1 and no bracket is made.
    QTest::newRow("first group emptied in the preview") << QVector<int>{0, 3} << "" << run('B', 1, 3, 1);
    // A's players meet D's: the empty B and C add nothing to either side, and no bracket has a gap
    // where they stood.
    QTest::newRow("empty groups between") << QVector<int>{2, 0, 0, 2} << "A1 D2 A2 D1@1"
                                          << "";
}

void TestSeeding::keepsUnequalPairsApart()
{
    // QFETCH reads the table of the test that is running, not of the function it stands in, so
    // this call checks the rows above. It works as long as both tables have columns of the same
    // names and types.
    seedsTheWorkedExamples();
}

// The whole road from groups to final positions: every bracket reports its
// placings, and then every player holds exactly one of the positions 1..n.
void TestSeeding::everyPlayerGetsOnePosition_data()
{
    // The rows hold sizes alone, since the checks are rules that must hold for every input and not
    // expected texts. Among them are an empty group, no groups at all, a group without a partner
    // and sides of different length.
    QTest::addColumn<QVector<int>>("sizes");
    const QVector<QVector<int>> cases = {
        {6},          {5, 5},          {3, 2},       {8, 7},   {7, 7, 6}, {8, 8, 8}, {8, 8, 8, 8}, {8, 8, 7, 7},
        {7, 6, 6, 6}, {6, 5, 5},       {8, 7, 8, 7}, {2, 5},   {3, 5},    {0, 3},    {1},          {1, 1, 1},
        {2, 2, 1},    {5, 4, 5, 4, 5}, {4, 6, 3, 7}, {50, 50}, {0},       {},
    };
    for (const QVector<int>& sizes : cases) {
        QStringList name;
        for (int size : sizes)
            name.append(QString::number(size));
        QTest::newRow(qPrintable("sizes " + name.join(','))) << sizes;
    }
}

void TestSeeding::everyPlayerGetsOnePosition()
{
    QFETCH(QVector<int>, sizes);
    const BracketSeeding seeding = seedGroups(sizes);

    // Collects the keys of all brackets and of the direct positions. None may be empty: an empty
    // key would mean a slot that was filled without a player.
    QStringList seeded;
    int bracketIndex = 0;
    for (auto it = seeding.brackets.cbegin(); it != seeding.brackets.cend(); ++it) {
        QCOMPARE(it.key(), bracketIndex++);
        const int size = it.value().size();
        // A bracket of two is allowed just once, as the last. Anywhere else it would shift the
        // brackets behind it off the step of four.
        QVERIFY2(size == 4 || (size == 2 && it.key() == seeding.brackets.lastKey()),
                 qPrintable(QString("bracket %1 holds %2 players").arg(it.key()).arg(size)));
        seeded.append(it.value());
    }
    seeded.append(seeding.directPositions.values());
    QVERIFY(!seeded.contains(QString()));

    // Every bracket finishes with its players placed in reverse slot order.
    QMap<int, QString> finalPositions = seeding.directPositions;
    // Must be taken from the same brackets that are replayed below, as the first position of a
    // bracket depends on the sizes of those before it.
    const QVector<int> firsts = bracketFirstPositions(seeding.brackets);
    int i = 0;
    for (const QStringList& keys : seeding.brackets) {
        // Keys are offsets within the bracket, starting at 0, and recordBracketResult adds the
        // first position. For "A3 B4 A4 B3" at 5 the reversed order puts B3 on 5 and A3 on 8, so a
        // mix-up of slots and placings cannot go unseen.
        QMap<int, QString> placings;
        for (int offset = 0; offset < keys.size(); ++offset)
            placings.insert(offset, keys.at(keys.size() - 1 - offset));
        QVERIFY(recordBracketResult(finalPositions, firsts.at(i++), placings));
    }

    QStringList everyone;
    for (const QStringList& members : makeGroups(sizes).members)
        everyone.append(members);
    // Both lists are sorted before the comparison, so it tells whether the same players are there
    // and equally often, and leaves the order aside. A lost or doubled player makes the lists
    // differ.
    std::sort(everyone.begin(), everyone.end());
    QStringList placed = finalPositions.values();
    std::sort(placed.begin(), placed.end());
    QCOMPARE(placed, everyone);

    // Equality with 1 to n rules out gaps, overlaps and positions beyond the number of players.
    // With no players both lists are empty.
    QList<int> expectedPositions;
    for (int p = 1; p <= everyone.size(); ++p)
        expectedPositions.append(p);
    QCOMPARE(finalPositions.keys(), expectedPositions);

    // The final order takes every present attendance row once, and no
    // absent one.
    QStringList attendance = everyone;
    // Reversed and with an extra row in the middle, attendance rows differ from bracket order, so
    // a result that merely counted upwards would fail. For no players the absent row is the whole
    // list, and no position may take it.
    std::reverse(attendance.begin(), attendance.end());
    attendance.insert(attendance.size() / 2, "Absent Player");
    QVector<bool> present(attendance.size(), true);
    present[attendance.indexOf("Absent Player")] = false;
    const QMap<int, int> rows = finalOrderRows(attendance, present, finalPositions);
    QCOMPARE(rows.keys(), expectedPositions);
    QList<int> usedRows = rows.values();
    std::sort(usedRows.begin(), usedRows.end());
    // In a sorted list equal rows stand next to each other, so finding no equal neighbours proves
    // that no row was given to two positions.
    QCOMPARE(std::adjacent_find(usedRows.begin(), usedRows.end()), usedRows.end());
    QVERIFY(!usedRows.contains(attendance.indexOf("Absent Player")));
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        QCOMPARE(attendance.at(it.value()), finalPositions.value(it.key()));
}

// Positive orders rank ascending; zero, negative and missing orders go behind them, and ties keep
// the member order.
void TestSeeding::ranksMembersByOrder_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QVector<int>>("orders");
    QTest::addColumn<QStringList>("ranked");

    const QStringList abc = {"a", "b", "c"};
    // c has Order 1, a has 2 and b has 3, hence c, a, b.
    QTest::newRow("permutation") << abc << QVector<int>{2, 3, 1} << QStringList{"c", "a", "b"};
    QTest::newRow("already ranked") << abc << QVector<int>{1, 2, 3} << abc;
    // Order cells edited by hand may repeat a number: both players stay.
    QTest::newRow("equal orders keep member order") << abc << QVector<int>{2, 1, 2} << QStringList{"b", "a", "c"};
    QTest::newRow("members without order go last") << abc << QVector<int>{0, 1, 0} << QStringList{"b", "a", "c"};
    // An order list shorter than the members is accepted: all three count as having no order and
    // stay as they stand.
    QTest::newRow("orders missing") << abc << QVector<int>{} << abc;
    // An ascending sort by the bare number would put a first with its -1. It goes last instead, as
    // a player without an order does.
    QTest::newRow("negative order") << abc << QVector<int>{-1, 2, 1} << QStringList{"c", "b", "a"};
    QTest::newRow("group of one without order") << QStringList{"solo"} << QVector<int>{0} << QStringList{"solo"};
    QTest::newRow("empty group") << QStringList{} << QVector<int>{} << QStringList{};
}

void TestSeeding::ranksMembersByOrder()
{
    QFETCH(QStringList, members);
    QFETCH(QVector<int>, orders);
    QFETCH(QStringList, ranked);
    QCOMPARE(rankedGroupMembers(members, orders), ranked);
}

void TestSeeding::keepsPlayersWithEqualKeys()
{
    // Two players called the same in one group and one more in the other.
    const QString twin = "Novák Jan";
    // The lists are given in rank order already. Slots A1, B2, A2, B1 become twin, Malá, Dvořák,
    // twin, and the third of the first group goes to position 5. The name thus appears three
    // times, and a step that treated names as unique would lose one.
    const BracketSeeding seeding = seedBrackets({{twin, "Dvořák Petr", twin}, {twin, "Malá Eva"}});
    QCOMPARE(seeding.brackets.value(0), (QStringList{twin, "Malá Eva", "Dvořák Petr", twin}));
    QCOMPARE(seeding.directPositions, (QMap<int, QString>{{5, twin}}));
}

// Two leagues of 15 (groups 8, 7 | 8, 7) in which one player of each league
// has the same name: both get their own position and their own row.
void TestSeeding::twinsInTwoLeaguesEndToEnd()
{
    Groups groups = makeGroups({8, 7, 8, 7});
    const QString twin = "Novák Jan";
    // The names are changed before the ranking and in place, so each twin inherits the Order of
    // the player it replaces: third in the first group and fifth in the third.
    groups.members[0].replace(groups.members[0].indexOf("A3"), twin);
    groups.members[2].replace(groups.members[2].indexOf("C5"), twin);
    QVector<QStringList> ranked;
    QStringList attendance;
    for (int g = 0; g < groups.members.size(); ++g) {
        ranked.append(rankedGroupMembers(groups.members.at(g), groups.orders.at(g)));
        // Attendance lists the groups one after another in their reversed member order. The first
        // twin is in row 5 (after A8 to A4) and the other in row 18, after fifteen rows of the
        // first league and C8, C7, C6.
        attendance.append(groups.members.at(g));
    }
    const BracketSeeding seeding = seedBrackets(ranked);
    QMap<int, QString> finalPositions = seeding.directPositions;
    const QVector<int> firsts = bracketFirstPositions(seeding.brackets);
    for (int i = 0; i < firsts.size(); ++i) {
        QMap<int, QString> placings;
        const QStringList keys = seeding.brackets.value(i);
        for (int offset = 0; offset < keys.size(); ++offset)
            placings.insert(offset, keys.at(offset));
        QVERIFY(recordBracketResult(finalPositions, firsts.at(i), placings));
    }
    QCOMPARE(finalPositions.size(), 30);
    QCOMPARE(finalPositions.lastKey(), 30);
    QCOMPARE(finalPositions.values().count(twin), 2);

    const QMap<int, int> rows = finalOrderRows(attendance, QVector<bool>(30, true), finalPositions);
    QCOMPARE(rows.size(), 30);
    // QMap::keys with a value lists the matching keys in ascending order, so index 0 is the better
    // placed twin.
    const QList<int> twinPositions = finalPositions.keys(twin);
    QCOMPARE(twinPositions.size(), 2);
    // Paired by key alone (the window's rule for a record of an older
    // program, which names no players' rows), the better placed twin takes
    // the first attendance row of that name.
    QCOMPARE(rows.value(twinPositions.at(0)), attendance.indexOf(twin));
    QCOMPARE(rows.value(twinPositions.at(1)), attendance.lastIndexOf(twin));
}

void TestSeeding::recordsBracketResults()
{
    // Position 9 belongs to a player who got it without a bracket. It must come through each of
    // the calls below untouched.
    QMap<int, QString> finalPositions{{9, "direct"}};
    // Offsets 0 to 3 are added to the first position 5, so the four names land on 5 to 8.
    QVERIFY(recordBracketResult(finalPositions, 5, {{0, "P"}, {1, "Q"}, {2, "R"}, {3, "S"}}));
    QCOMPARE(finalPositions, (QMap<int, QString>{{5, "P"}, {6, "Q"}, {7, "R"}, {8, "S"}, {9, "direct"}}));

    // A corrected bracket replaces its positions.
    QVERIFY(recordBracketResult(finalPositions, 5, {{0, "Q"}, {1, "P"}, {2, "R"}, {3, "S"}}));
    QCOMPARE(finalPositions.value(5), QString("Q"));
    QCOMPARE(finalPositions.value(6), QString("P"));

    // A draw leaves an empty name: the whole result is ignored.
    const QMap<int, QString> before = finalPositions;
    // The call returns false and must leave the map exactly as it was, since entering the empty
    // name would push Q off position 5.
    QVERIFY(!recordBracketResult(finalPositions, 5, {{0, ""}, {1, "P"}, {2, "R"}, {3, "S"}}));
    QCOMPARE(finalPositions, before);

    // A drawn bracket of two reports no placings at all: nothing to enter.
    QVERIFY(recordBracketResult(finalPositions, 1, {}));
    QCOMPARE(finalPositions, before);
}

// Positions are served in ascending order. For each key the present rows are used first, from the
// top, then the absent ones; a position whose key has no row left is dropped from the result.
void TestSeeding::mapsFinalPositionsToAttendanceRows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVector<bool>>("present");
    QTest::addColumn<QString>("positions"); // "1:key 2:key"
    QTest::addColumn<QString>("rows");      // "position:row ..."

    QTest::newRow("distinct keys") << QStringList{"A", "B", "C"} << QVector<bool>{true, true, true} << "1:C 2:A 3:B"
                                   << "1:2 2:0 3:1";
    QTest::newRow("equal keys take two positions in attendance order")
        << QStringList{"X", "Twin", "Y", "Twin"} << QVector<bool>{true, true, true, true} << "1:Twin 2:X 3:Y 4:Twin"
        << "1:1 2:0 3:2 4:3";
    QTest::newRow("absent row of the same name does not take the place")
        << QStringList{"Twin", "Twin"} << QVector<bool>{false, true} << "1:Twin"
        << "1:1";
    QTest::newRow("absent rows fill in when present ones run out")
        << QStringList{"Twin", "Twin"} << QVector<bool>{false, true} << "1:Twin 2:Twin"
        << "1:1 2:0";
    // No row is called B any more, so position 2 gets none. It is not given the renamed row by
    // guesswork.
    QTest::newRow("player renamed after seeding")
        << QStringList{"A", "B renamed"} << QVector<bool>{true, true} << "1:A 2:B"
        << "1:0";
    QTest::newRow("more positions than rows of the key") << QStringList{"A"} << QVector<bool>{true} << "1:A 2:A"
                                                         << "1:0";
    // Row 0 is flagged absent and row 1 has no flag. If a missing flag meant present, row 1 would
    // win; as both count as absent, the upper one is taken.
    QTest::newRow("missing flags count as absent") << QStringList{"A", "A"} << QVector<bool>{false} << "1:A"
                                                   << "1:0";
}

void TestSeeding::mapsFinalPositionsToAttendanceRows()
{
    QFETCH(QStringList, keys);
    QFETCH(QVector<bool>, present);
    QFETCH(QString, positions);
    QFETCH(QString, rows);

    QCOMPARE(positionRows(finalOrderRows(keys, present, positionKeys(positions))), rows);
}

// An earned row is honoured if it exists, still carries the key of its position and is not taken
// yet. Positions without such a row are paired by key with what is left.
void TestSeeding::earnedPositionsTakeTheirPlayersRows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVector<bool>>("present");
    QTest::addColumn<QString>("positions"); // "1:key 2:key"
    QTest::addColumn<QString>("earned");    // "position:row ..." ("" none)
    QTest::addColumn<QString>("rows");      // "position:row ..."

    const QStringList twins{"X", "Twin", "Y", "Twin"};
    const QVector<bool> all(4, true);
    QTest::newRow("the second twin placed first keeps its row") << twins << all << "1:Twin 2:X 3:Y 4:Twin"
                                                                << "1:3 2:0 3:2 4:1"
                                                                << "1:3 2:0 3:2 4:1";
    QTest::newRow("nothing known: rows of the key in order") << twins << all << "1:Twin 2:X 3:Y 4:Twin"
                                                             << ""
                                                             << "1:1 2:0 3:2 4:3";
    QTest::newRow("one twin known, the other takes the row left") << twins << all << "1:Twin 4:Twin"
                                                                  << "1:3"
                                                                  << "1:3 4:1";
    // Row 1 no longer carries the name, so position 1 loses its claim. Position 2 still has a
    // valid claim on row 0, which must be reserved before any pairing by key; otherwise position 1
    // would grab row 0 first. Row 2 is left for position 1.
    QTest::newRow("a row renamed since is paired by key")
        << QStringList{"Twin", "Renamed", "Twin"} << QVector<bool>(3, true) << "1:Twin 2:Twin"
        << "1:1 2:0"
        << "1:2 2:0";
    // Both positions claim row 3. The better position gets it, and the other falls back to row 1,
    // the remaining row of that name.
    QTest::newRow("a row named twice fills one position") << twins << all << "1:Twin 2:Twin"
                                                          << "1:3 2:3"
                                                          << "1:3 2:1";
    QTest::newRow("a row beyond the list is unknown") << QStringList{"A"} << QVector<bool>{true} << "1:A"
                                                      << "1:7"
                                                      << "1:0";
}

void TestSeeding::earnedPositionsTakeTheirPlayersRows()
{
    QFETCH(QStringList, keys);
    QFETCH(QVector<bool>, present);
    QFETCH(QString, positions);
    QFETCH(QString, earned);
    QFETCH(QString, rows);

    // The earned column has the same "position:value" form as the others, so positionKeys parses
    // it and the values are then turned into row numbers. An empty text gives an empty map,
    // meaning that nothing is known.
    QMap<int, int> earnedRows;
    const QMap<int, QString> earnedTexts = positionKeys(earned);
    for (auto it = earnedTexts.cbegin(); it != earnedTexts.cend(); ++it)
        earnedRows.insert(it.key(), it.value().toInt());
    QCOMPARE(positionRows(earnedFinalOrderRows(keys, present, positionKeys(positions), earnedRows)), rows);
}

// Needs no widgets, so this main creates a core application and the tests run without a display.
// The moc include below is required because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestSeeding)
#include "tst_seeding.moc"
