// MSpiderWidget: score edits, signals, placings, result line and drawing.

#include "tournament/spiderbracket.h"
#include "widgets/mspiderwidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using PlacingMap = QMap<int, QString>;
using StartMap = QMap<int, int>; // placing offset -> starting slot

namespace {

// The bracket names each score edit after its match number. Counting up from 0 until a name is
// missing gives a list whose index is the match number, and an empty list for a bracket without
// matches. Only direct children are searched.
QList<QLineEdit*> scoreEdits(MSpiderWidget& bracket)
{
    QList<QLineEdit*> edits;
    for (int match = 0;; ++match) {
        auto* edit = bracket.findChild<QLineEdit*>(QString::number(match), Qt::FindDirectChildrenOnly);
        if (!edit)
            return edits;
        edits.append(edit);
    }
}

// Types the digits into the score edit of `match` and confirms with Return.
void enterScore(MSpiderWidget& bracket, int match, const QString& digits, bool confirm = true)
{
    // value() gives null for a match that doesn't exist. The check then records a failure and
    // leaves this helper, not the calling test.
    QLineEdit* edit = scoreEdits(bracket).value(match);
    QVERIFY(edit);
    edit->setFocus();
    // The digits must replace an earlier score. The mask 9:9 supplies the colon, so typing 21
    // gives 2:1.
    edit->selectAll();
    QTest::keyClicks(edit, digits);
    // Without Return the score stays typed but unconfirmed and the edit keeps the focus.
    if (confirm)
        QTest::keyClick(edit, Qt::Key_Return);
}

// Tests that type need this first: setFocus() has its full effect only in a visible, active
// window, and confirming on leaving an edit depends on real focus changes.
void showBracket(MSpiderWidget& bracket)
{
    bracket.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bracket));
    bracket.activateWindow();
}

// matchDone carries the first position as argument 0 and the placings as argument 1, keyed by
// offset from that position.
PlacingMap placingsOf(const QSignalSpy& spy, int emission)
{
    return spy.at(emission).at(1).value<PlacingMap>();
}

QStringList repeated(int count, const QString& text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(text);
    return texts;
}

// The widest name as the bracket measures it.
int nameWidthOf(MSpiderWidget& bracket, const QStringList& keys)
{
    // The result label supplies the font. The width has to equal the one the bracket works with,
    // as drawingLayout would otherwise return other positions than those painted.
    const QFontMetrics metrics(bracket.findChild<QLabel*>()->font());
    int widest = 0;
    for (const QString& key : keys)
        widest = qMax(widest, metrics.horizontalAdvance(key));
    return widest;
}

QStringList players(int n, const QString& stem)
{
    QStringList keys;
    for (int i = 0; i < n; ++i)
        keys.append(QString("%1 %2").arg(stem).arg(i));
    return keys;
}

} // namespace

// A receiver connected the way the main window may connect: by signature.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int first = 0;
    PlacingMap order;
public slots:
    // The type is spelled out because connecting with SIGNAL and SLOT compares signatures as text.
    // The alias PlacingMap would be another text, and the connection would fail at run time.
    void spiderMatchDone(int pos, QMap<int, QString> winsOrder)
    {
        first = pos;
        order = winsOrder;
    }
};

// Each test builds its own bracket, so the tests share no state and their order doesn't matter.
// Slots are numbered with the starting players first; with four players, 4 and 5 hold the
// first-round winners, 6 and 7 the losers, 8 the winner of the final and 9 that of the match for
// third place.
class TestMSpiderWidget : public QObject
{
    Q_OBJECT

private slots:
    void constructs_data();
    void constructs();
    void scoresABracketOfTwo_data();
    void scoresABracketOfTwo();
    void showsTheResultLine();
    void namesakesKeepTheirPlacings_data();
    void namesakesKeepTheirPlacings();
    void tiedScoreWithdrawsThePlacings();
    void playsABracketOfEight();
    void oneDigitIsNoScore();
    void correctionKeepsLaterMatches();
    void recalculatesStoredResults_data();
    void recalculatesStoredResults();
    void setResultsWithFewerTexts();
    void connectsBySignature();
    void deletesWhileAScoreIsTyped();
    void sizeOutsideTheContract();
    void keepsEditsClearOfNames_data();
    void keepsEditsClearOfNames();
    void paintsTheBracket();
};

void TestMSpiderWidget::constructs_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("matches");
    // The first round has n / 2 matches; its winners and its losers then play a knockout each, of
    // n / 2 - 1 matches. For eight that is 4 + 3 + 3 = 10, for four 2 + 1 + 1 = 4.
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("8") << 8 << 10;
}

void TestMSpiderWidget::constructs()
{
    QFETCH(int, n);
    QFETCH(int, matches);
    const QStringList keys = players(n, "Player");
    MSpiderWidget bracket(keys);

    QCOMPARE(bracket.playerCount(), n);
    QCOMPARE(bracket.firstPosition(), 1);
    QVERIFY(!bracket.isDone());
    // The n starting slots, and one slot each for the winner and the loser's side of the bracket
    // as it fills: n + (2n - 2), so 10 for four players. The added slots are empty until matches
    // are decided.
    QCOMPARE(bracket.slotNames().size(), 3 * n - 2);
    QCOMPARE(bracket.slotNames().mid(0, n), keys);
    QCOMPARE(bracket.slotNames().mid(n), repeated(2 * n - 2, QString()));
    // A lone colon is what an empty edit with the mask 9:9 returns as text.
    QCOMPARE(bracket.results(), repeated(matches, ":"));
    QCOMPARE(bracket.resultLine(), QString());

    const QList<QLineEdit*> edits = scoreEdits(bracket);
    QCOMPARE(edits.size(), matches);
    for (QLineEdit* edit : edits) {
        QCOMPARE(edit->inputMask(), QString("9:9"));
        QCOMPARE(edit->size(), QSize(50, 20));
        QCOMPARE(edit->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    QVERIFY(bracket.findChild<QLabel*>());
    // The initial size is also the smallest, and the height can't grow. Extra width is allowed and
    // is tried out in keepsEditsClearOfNames.
    QCOMPARE(bracket.minimumSize(), bracket.size());
    QCOMPARE(bracket.maximumHeight(), bracket.height());

    bracket.setFirstPosition(9);
    QCOMPARE(bracket.firstPosition(), 9);
    bracket.setDone(true);
    QVERIFY(bracket.isDone());
}

void TestMSpiderWidget::scoresABracketOfTwo_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<PlacingMap>("placings");
    QTest::addColumn<QString>("line");
    QTest::newRow("2:1") << "21" << PlacingMap{{0, "Novák Jan"}, {1, "Malá Eva"}} << "1. Novák Jan, 2. Malá Eva";
    QTest::newRow("1:2") << "12" << PlacingMap{{0, "Malá Eva"}, {1, "Novák Jan"}} << "1. Malá Eva, 2. Novák Jan";
    // A knockout match without a winner is not finished.
    QTest::newRow("1:1 draw") << "11" << PlacingMap{} << "";
    QTest::newRow("0:0 draw") << "00" << PlacingMap{} << "";
}

void TestMSpiderWidget::scoresABracketOfTwo()
{
    QFETCH(QString, digits);
    QFETCH(PlacingMap, placings);
    QFETCH(QString, line);

    MSpiderWidget bracket({"Novák Jan", "Malá Eva"});
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    QSignalSpy modified(&bracket, &MSpiderWidget::windowModified);

    enterScore(bracket, 0, digits);
    // An empty placing map in the table stands for a draw, where no matchDone may be emitted.
    const bool decided = !placings.isEmpty();
    QCOMPARE(done.count(), decided ? 1 : 0);
    if (decided) {
        QCOMPARE(done.at(0).at(0).toInt(), 1);
        QCOMPARE(placingsOf(done, 0), placings);
    }
    QCOMPARE(bracket.placings(), placings);
    QCOMPARE(bracket.resultLine(), line);
    QCOMPARE(bracket.findChild<QLabel*>()->text(), line);
    QCOMPARE(bracket.isDone(), decided);
    // A draw decides nothing, yet it is a changed score, so the document counts as modified in
    // every row.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.at(0).at(0).toBool(), true);
    // Builds the expected text from the typed digits: 21 becomes 2:1.
    QCOMPARE(bracket.results(), QStringList{QString(digits).insert(1, ':')});
}

// Players of one name are placed by where they started: a final between two
// "N" and a third place won by "A" still place all four.
void TestMSpiderWidget::namesakesKeepTheirPlacings_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<PlacingMap>("placings");
    QTest::addColumn<StartMap>("starts");

    // Slot 0 beats 1 and slot 2 beats 3. Slot 0 then wins the final 2:1 against its namesake in 2,
    // and A from slot 1 takes third place.
    QTest::newRow("final of namesakes, upper wins")
        << QStringList{"N", "A", "N", "B"} << QStringList{"20", "20", "21", "20"}
        << PlacingMap{{0, "N"}, {1, "N"}, {2, "A"}, {3, "B"}} << StartMap{{0, 0}, {1, 2}, {2, 1}, {3, 3}};
    // The same finalists, but 1:2 gives the title to the N from slot 2, and 0:2 gives third place
    // to B from slot 3. The first two names read the same as in the row above; only the starting
    // slots differ.
    QTest::newRow("final of namesakes, lower wins")
        << QStringList{"N", "A", "N", "B"} << QStringList{"20", "20", "12", "02"}
        << PlacingMap{{0, "N"}, {1, "N"}, {2, "B"}, {3, "A"}} << StartMap{{0, 2}, {1, 0}, {2, 3}, {3, 1}};
    // Slots 1 and 2 win the first round and 1 wins the final. Of the losers 0 and 3, the lower one
    // wins, so the slots in order of placing are 1, 2, 3, 0.
    QTest::newRow("all four of one name")
        << QStringList{"N", "N", "N", "N"} << QStringList{"02", "20", "20", "02"}
        << PlacingMap{{0, "N"}, {1, "N"}, {2, "N"}, {3, "N"}} << StartMap{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
}

void TestMSpiderWidget::namesakesKeepTheirPlacings()
{
    QFETCH(QStringList, players);
    QFETCH(QStringList, scores);
    QFETCH(PlacingMap, placings);
    QFETCH(StartMap, starts);

    MSpiderWidget bracket(players);
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    for (int match = 0; match < scores.size(); ++match)
        enterScore(bracket, match, scores[match]);
    QCOMPARE(done.count(), 1);
    QCOMPARE(placingsOf(done, 0), placings);
    // The names alone can't show a mix-up between namesakes; the starting slot behind each placing
    // can.
    QCOMPARE(bracket.placingSlots(), starts);
    QVERIFY(bracket.isDone());
}

void TestMSpiderWidget::showsTheResultLine()
{
    // Upper players win everything: the final P - Q, third place R - S.
    MSpiderWidget bracket({"P", "R", "Q", "S"});
    bracket.setFirstPosition(5);
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    QSignalSpy modified(&bracket, &MSpiderWidget::windowModified);

    for (int match = 0; match < 3; ++match)
        enterScore(bracket, match, "20");
    QCOMPARE(done.count(), 0);
    QVERIFY(!bracket.isDone());
    QCOMPARE(bracket.resultLine(), QString());
    // From slot 4 on: the winners P and Q, the losers R and S, the winner of the final, and an
    // empty slot while the match for third place is open.
    QCOMPARE(bracket.slotNames().mid(4), (QStringList{"P", "Q", "R", "S", "P", ""}));

    enterScore(bracket, 3, "31");
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), 5);
    QCOMPARE(placingsOf(done, 0), (PlacingMap{{0, "P"}, {1, "Q"}, {2, "R"}, {3, "S"}}));
    QCOMPARE(bracket.resultLine(), QString("5. P, 6. Q, 7. R, 8. S"));
    QCOMPARE(bracket.findChild<QLabel*>()->text(), QString("5. P, 6. Q, 7. R, 8. S"));
    QVERIFY(bracket.isDone());
    QCOMPARE(modified.count(), 4);
    for (const QList<QVariant>& emission : qAsConst(modified))
        QCOMPARE(emission.at(0).toBool(), true);

    // Passing through complete edits confirms nothing and modifies nothing.
    for (QLineEdit* edit : scoreEdits(bracket))
        edit->setFocus();
    // The loop ends with the focus in the last edit. Moving it away once more makes that edit be
    // left too.
    scoreEdits(bracket).at(0)->setFocus();
    QCOMPARE(done.count(), 1);
    QCOMPARE(modified.count(), 4);

    // A score typed and left without Return is confirmed on leaving: R and S
    // swap third and fourth place.
    enterScore(bracket, 3, "13", false);
    // Moving the focus is what confirms the score here. One changed score in a finished bracket
    // gives one more matchDone and one more windowModified.
    scoreEdits(bracket).at(0)->setFocus();
    QCOMPARE(done.count(), 2);
    QCOMPARE(modified.count(), 5);
    QCOMPARE(bracket.resultLine(), QString("5. P, 6. Q, 7. S, 8. R"));
}

void TestMSpiderWidget::tiedScoreWithdrawsThePlacings()
{
    MSpiderWidget bracket({"P", "R", "Q", "S"});
    bracket.setFirstPosition(5);
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    for (int match = 0; match < 3; ++match)
        enterScore(bracket, match, "20");

    // Every edit filled, but the match for third place is tied: the
    // bracket is not finished and reports nothing, rather than "7. , 8. ".
    enterScore(bracket, 3, "11");
    QCOMPARE(done.count(), 0);
    QVERIFY(!bracket.isDone());
    QCOMPARE(bracket.resultLine(), QString());

    enterScore(bracket, 3, "31");
    QCOMPARE(done.count(), 1);
    QVERIFY(bracket.isDone());

    // A finished bracket whose final becomes tied is unfinished again.
    enterScore(bracket, 2, "22");
    // The tie withdraws the placings silently: no matchDone tells receivers about it, so the count
    // stays at 1 while isDone() and the result line are reset.
    QCOMPARE(done.count(), 1);
    QVERIFY(!bracket.isDone());
    QCOMPARE(bracket.resultLine(), QString());
    QCOMPARE(bracket.findChild<QLabel*>()->text(), QString());
    QVERIFY(bracket.placings().isEmpty());

    // Q now wins the final. The match for third place is untouched, so R and S keep their places,
    // and a second matchDone reports the new order.
    enterScore(bracket, 2, "02");
    QCOMPARE(done.count(), 2);
    QCOMPARE(placingsOf(done, 1), (PlacingMap{{0, "Q"}, {1, "P"}, {2, "R"}, {3, "S"}}));
    QCOMPARE(bracket.resultLine(), QString("5. Q, 6. P, 7. R, 8. S"));

    // Stored scores with a tie come back unfinished as well.
    MSpiderWidget stored({"P", "R", "Q", "S"});
    QSignalSpy storedDone(&stored, &MSpiderWidget::matchDone);
    // The third score belongs to the final, so all edits are filled but first and second place are
    // open.
    stored.setResults({"2:0", "2:0", "1:1", "3:1"});
    stored.recalculate();
    QCOMPARE(storedDone.count(), 0);
    QVERIFY(!stored.isDone());
}

void TestMSpiderWidget::playsABracketOfEight()
{
    const QStringList keys = players(8, "P");
    MSpiderWidget bracket(keys);
    bracket.setFirstPosition(9);
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);

    // Lower players win every match.
    for (int match = 0; match < 10; ++match)
        enterScore(bracket, match, "02");
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), 9);
    // The first round leaves P 1, P 3, P 5 and P 7. P 3 and P 7 win the semi-finals and P 7 the
    // final, so P 1 and P 5 follow as third and fourth without a match between them. The losers P
    // 0, P 2, P 4 and P 6 play on in the same way for the lower half.
    const QStringList order{"P 7", "P 3", "P 1", "P 5", "P 6", "P 2", "P 0", "P 4"};
    // values() returns the names in ascending order of key, that is from first to last place.
    QCOMPARE(placingsOf(done, 0).values(), order);
    QCOMPARE(bracket.resultLine(), QString("9. P 7, 10. P 3, 11. P 1, 12. P 5, 13. P 6, 14. P 2, 15. P 0, 16. P 4"));

    // P 1 wins the first semi-final after all: the semi-final losers keep
    // placings 3 and 4 in the order of their semi-finals.
    enterScore(bracket, 4, "90");
    // The last emission is read because it holds the current state. The final isn't confirmed
    // again, so its winner stays, and P 1 takes over the second place from P 3.
    const PlacingMap corrected = placingsOf(done, done.count() - 1);
    QCOMPARE(corrected.value(1), QString("P 1"));
    QCOMPARE(corrected.value(2), QString("P 3"));
    QCOMPARE(corrected.value(3), QString("P 5"));
}

void TestMSpiderWidget::oneDigitIsNoScore()
{
    MSpiderWidget bracket({"A", "B", "C", "D"});
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    QSignalSpy modified(&bracket, &MSpiderWidget::windowModified);

    // One digit, Return, then leaving the edit: nothing happens.
    enterScore(bracket, 0, "3");
    scoreEdits(bracket).at(1)->setFocus();
    QCOMPARE(done.count(), 0);
    QCOMPARE(modified.count(), 0);
    // Slot 4 is where the winner of match 0 would go.
    QCOMPARE(bracket.slotNames().at(4), QString());
    QCOMPARE(bracket.results().at(0), QString("3:"));

    // It still counts as filled: the other three complete the bracket, and
    // recalculate reads its empty side as 0 (A beats B).
    enterScore(bracket, 1, "21");
    enterScore(bracket, 2, "21");
    enterScore(bracket, 3, "21");
    // Completeness goes by filled edits, so the single digit is enough for matchDone, while slot 4
    // stays empty because match 0 itself was never confirmed.
    QCOMPARE(done.count(), 1);
    QCOMPARE(bracket.slotNames().at(4), QString());
    // Unlike typing, recalculate plays every stored score: 3: is read as 3:0, which sends A to
    // slot 4 and B to slot 6.
    bracket.recalculate();
    QCOMPARE(bracket.slotNames().at(4), QString("A"));
    QCOMPARE(bracket.slotNames().at(6), QString("B"));
}

void TestMSpiderWidget::correctionKeepsLaterMatches()
{
    MSpiderWidget bracket({"A", "B", "C", "D"});
    showBracket(bracket);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    for (int match = 0; match < 4; ++match)
        enterScore(bracket, match, "21");
    QCOMPARE(bracket.placings().values(), (QStringList{"A", "C", "B", "D"}));

    // B wins the first match after all: B reaches the final, but the final's
    // winner stays A until the final is confirmed again.
    enterScore(bracket, 0, "12");
    // Confirming match 0 moves B to the winner's slot and A to the loser's, but goes no further.
    // Slot 8 still names A, although A is no longer in the final.
    QCOMPARE(bracket.slotNames().at(4), QString("B"));
    QCOMPARE(bracket.slotNames().at(6), QString("A"));
    QCOMPARE(bracket.slotNames().at(8), QString("A"));

    // Return on the unchanged final sends the new finalist on.
    QLineEdit* final = scoreEdits(bracket).at(2);
    final->setFocus();
    // Return confirms even when the text hasn't changed, whereas merely passing through an edit
    // doesn't. This is how a correction is carried on to the next match.
    QTest::keyClick(final, Qt::Key_Return);
    QCOMPARE(bracket.slotNames().at(8), QString("B"));
    enterScore(bracket, 3, "21");
    // Slot 6 now holds A, so confirming the match for third place again puts A third in front of
    // D.
    QCOMPARE(placingsOf(done, done.count() - 1), (PlacingMap{{0, "B"}, {1, "C"}, {2, "A"}, {3, "D"}}));
}

void TestMSpiderWidget::recalculatesStoredResults_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<PlacingMap>("placings");
    QTest::newRow("2") << QStringList{"A", "B"} << QStringList{"0:3"} << PlacingMap{{0, "B"}, {1, "A"}};
    // A and D win the first round, A beats D in the final, and C beats B 2:1 from the lower side
    // for third place.
    QTest::newRow("4") << QStringList{"A", "B", "C", "D"} << QStringList{"2:0", "0:2", "2:1", "1:2"}
                       << PlacingMap{{0, "A"}, {1, "D"}, {2, "C"}, {3, "B"}};
    // Upper players win throughout: P 0 beats P 4 in the final, and the beaten semi-finalists P 2
    // and P 6 follow in order. The first-round losers P 1, P 5, P 3 and P 7 are ordered in the
    // same way.
    QTest::newRow("8") << players(8, "P") << repeated(10, "2:0")
                       << PlacingMap{{0, "P 0"}, {1, "P 4"}, {2, "P 2"}, {3, "P 6"},
                                     {4, "P 1"}, {5, "P 5"}, {6, "P 3"}, {7, "P 7"}};
}

void TestMSpiderWidget::recalculatesStoredResults()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QFETCH(PlacingMap, placings);

    MSpiderWidget bracket(keys);
    bracket.setFirstPosition(3);
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    QSignalSpy modified(&bracket, &MSpiderWidget::windowModified);

    // Storing results only fills the edits. No winner is worked out and no signal sent until
    // recalculate() is called, so the two calls belong together in this order.
    bracket.setResults(texts);
    QCOMPARE(bracket.results(), texts);
    QCOMPARE(done.count(), 0);

    bracket.recalculate();
    // All edits are already filled while the matches are replayed one by one, so each match emits
    // matchDone. The last emission holds the final placings; a receiver has to let later ones
    // replace earlier ones.
    QCOMPARE(done.count(), texts.size());
    QCOMPARE(done.last().at(0).toInt(), 3);
    QCOMPARE(placingsOf(done, done.count() - 1), placings);
    // Loading and replaying stored scores isn't an edit by the user, so the document must not
    // become modified.
    QCOMPARE(modified.count(), 0);
    QVERIFY(bracket.isDone());
}

void TestMSpiderWidget::setResultsWithFewerTexts()
{
    MSpiderWidget bracket({"A", "B", "C", "D"});
    bracket.setResults({"2:1", "2:1", "2:1", "2:1"});
    // A shorter list clears the remaining edits, so scores of an earlier document don't stay
    // behind.
    bracket.setResults({"0:2"});
    QCOMPARE(bracket.results(), (QStringList{"0:2", ":", ":", ":"}));

    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    bracket.recalculate();
    QCOMPARE(done.count(), 0);
    QVERIFY(!bracket.isDone());
    // Match 0 alone has a score, and its winner is still sent on although the bracket is
    // incomplete.
    QCOMPARE(bracket.slotNames().at(4), QString("B"));

    // Texts beyond the matches are ignored.
    bracket.setResults({"1:0", "1:0", "1:0", "1:0", "1:0"});
    QCOMPARE(bracket.results().size(), 4);
}

void TestMSpiderWidget::connectsBySignature()
{
    MSpiderWidget bracket({"A", "B"});
    bracket.setFirstPosition(7);
    Receiver receiver;
    // A signature that doesn't match shows up only at run time, as a false return value, so the
    // connection itself is checked.
    QVERIFY(QObject::connect(&bracket, SIGNAL(matchDone(int, QMap<int, QString>)), &receiver,
                             SLOT(spiderMatchDone(int, QMap<int, QString>))));
    bracket.setResults({"1:0"});
    bracket.recalculate();
    QCOMPARE(receiver.first, 7);
    QCOMPARE(receiver.order, (PlacingMap{{0, "A"}, {1, "B"}}));
}

// Deleting the bracket (the Spiders tab is rebuilt) while a typed score
// still has the focus: leaving the edit must not reach the dying widget.
void TestMSpiderWidget::deletesWhileAScoreIsTyped()
{
    // Made with new so that it can be deleted while its edit has the focus, with both spies still
    // there to count afterwards.
    auto* bracket = new MSpiderWidget({"A", "B"});
    showBracket(*bracket);
    QSignalSpy done(bracket, &MSpiderWidget::matchDone);
    QSignalSpy modified(bracket, &MSpiderWidget::windowModified);
    enterScore(*bracket, 0, "21", false);
    // The precondition of the test: without the focus, deleting the bracket would leave no edit
    // and prove nothing.
    QVERIFY(scoreEdits(*bracket).at(0)->hasFocus());
    delete bracket;
    QCOMPARE(done.count(), 0);
    QCOMPARE(modified.count(), 0);
}

// Three players form no bracket. The widget then has no edits and no results, recalculating does
// nothing, and the names stay readable through slotNames() without any added slots.
void TestMSpiderWidget::sizeOutsideTheContract()
{
    MSpiderWidget bracket({"A", "B", "C"});
    QSignalSpy done(&bracket, &MSpiderWidget::matchDone);
    QVERIFY(scoreEdits(bracket).isEmpty());
    QVERIFY(bracket.results().isEmpty());
    bracket.recalculate();
    QCOMPARE(done.count(), 0);
    QVERIFY(!bracket.isDone());
    QCOMPARE(bracket.slotNames(), (QStringList{"A", "B", "C"}));
    // Painting has to cope with the missing layout as well.
    QVERIFY(!bracket.grab().isNull());
}

void TestMSpiderWidget::keepsEditsClearOfNames_data()
{
    QTest::addColumn<QStringList>("keys");
    // Every bracket size is tried with names that take little room, names much wider than an edit,
    // and no names at all.
    for (int n : {2, 4, 8}) {
        QTest::addRow("%d short", n) << players(n, "A").mid(0, n).replaceInStrings(" ", "");
        QTest::addRow("%d long", n) << players(n, "Šťastný-Dvořáková Přemyslava Kristýna");
        QTest::addRow("%d empty", n) << repeated(n, QString());
    }
}

// With short, long and no names, the score edits lie inside the widget,
// apart from each other and clear of every name; the result line lies
// under the bracket.
void TestMSpiderWidget::keepsEditsClearOfNames()
{
    QFETCH(QStringList, keys);
    MSpiderWidget bracket(keys);
    showBracket(bracket);
    // Every match gets a winner, so the later slots hold names too and their places are checked
    // along with the starting ones.
    bracket.setResults(repeated(SpiderBracket::matchCount(keys.size()), "2:0"));
    bracket.recalculate();

    // Checks the narrowest width, where space is tightest, and a wider one, where the edits have
    // to move along with the drawing.
    for (int extraWidth : {0, 240}) {
        bracket.resize(bracket.minimumWidth() + extraWidth, bracket.height());
        const QRect inside = bracket.rect();
        const QFontMetrics metrics(bracket.findChild<QLabel*>()->font());
        // Computed from the same player count, size and name width that the widget has, so the
        // entries are the places where it draws.
        const SpiderBracket::Layout drawing
            = SpiderBracket::drawingLayout(keys.size(), bracket.size(), nameWidthOf(bracket, keys));

        QVector<QRect> names;
        int lowestLine = 0;
        const QStringList filled = bracket.slotNames();
        for (const SpiderBracket::Entry& entry : drawing.entries) {
            const int width = metrics.horizontalAdvance(filled.at(entry.slot));
            // The anchor lies on the name line. The text is centred on it and its baseline runs
            // padY above it; ascent and descent then give the box that the text can fill.
            const int baseline = entry.anchor.y() - SpiderBracket::padY;
            names.append(QRect(entry.anchor.x() - width / 2, baseline - metrics.ascent(), width,
                               metrics.ascent() + metrics.descent()));
            // y grows downwards, so the largest value is the lowest line.
            lowestLine = qMax(lowestLine, entry.anchor.y());
        }
        const QList<QLineEdit*> edits = scoreEdits(bracket);
        for (int i = 0; i < edits.size(); ++i) {
            const QRect edit = edits.at(i)->geometry();
            QVERIFY2(inside.contains(edit), qPrintable(QString("edit %1 outside").arg(i)));
            // Starting at i + 1 compares each pair once and no edit with itself.
            for (int j = i + 1; j < edits.size(); ++j)
                QVERIFY(!edit.intersects(edits.at(j)->geometry()));
            for (const QRect& name : qAsConst(names))
                QVERIFY2(!edit.intersects(name), qPrintable(QString("edit %1 covers a name").arg(i)));
        }
        const QRect label = bracket.findChild<QLabel*>()->geometry();
        QVERIFY(inside.contains(label));
        QVERIFY(label.top() > lowestLine);
        QVERIFY(label.height() >= metrics.height());
    }
}

void TestMSpiderWidget::paintsTheBracket()
{
    const QStringList keys{"Novák Jan", "Malá Eva", "Král Petr", "Veselá Ida"};
    MSpiderWidget bracket(keys);
    // grab() renders the widget without showing it, so this test needs no visible window.
    const QImage image = bracket.grab().toImage();
    // The corner pixel lies clear of the drawing and stands for the background in all comparisons
    // below.
    const QColor background = image.pixelColor(1, 1);
    const SpiderBracket::Layout drawing = SpiderBracket::drawingLayout(4, bracket.size(), nameWidthOf(bracket, keys));

    // The name line of every slot is drawn where the layout puts it.
    for (const SpiderBracket::Entry& entry : drawing.entries)
        QVERIFY(image.pixelColor(entry.anchor.x() + 15, entry.anchor.y()) != background);
    // And so is the separator along the bottom edge.
    QVERIFY(image.pixelColor(bracket.width() / 3, bracket.height() - 1) != background);
    // The first player's name is drawn above its line.
    const QPoint first = drawing.entries.first().anchor;
    bool inked = false;
    // Searches a box 40 pixels wide around the middle of the name, from 14 pixels above the line
    // down to just over the baseline. Leaving out the rows from there to the line keeps the line
    // itself from counting as text, and the search stops at the first pixel that differs.
    for (int x = first.x() - 20; x < first.x() + 20 && !inked; ++x)
        for (int y = first.y() - 14; y < first.y() - SpiderBracket::padY && !inked; ++y)
            inked = image.pixelColor(x, y) != background;
    QVERIFY(inked);
}

// Widgets, focus and painting need a full QApplication, which this main function creates.
QTEST_MAIN(TestMSpiderWidget)
#include "tst_mspiderwidget.moc"
