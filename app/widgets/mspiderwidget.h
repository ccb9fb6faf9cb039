#pragma once

// MSpiderWidget: one knockout bracket ("spider") of 2, 4 or 8 players.
//
// The players stand in the centre column; winners advance to the right,
// first-round losers and the winners of their consolation matches to the
// left. Every match has a small score edit ("9:9": the upper player's sets, a
// colon, the lower player's sets) between its two entries. Confirming a score
// (Return, or leaving a complete edit after typing into it) moves the winner,
// and in the first round the loser, into the next round. Once every edit
// holds a score with a winner, the widget computes the placings, shows them
// in the result line under the bracket ("5. P, 6. Q, ...") and emits
// matchDone. A tied score (1:1) leaves its match, and so the bracket,
// unfinished: no placings, no result line, not done.
//
// The slot and placing rules live in spiderbracket.h.
//
// Typical use by the main window:
//   auto *bracket = new MSpiderWidget(keys, nullptr);
//   bracket->setFirstPosition(first);
//   connect(bracket, &MSpiderWidget::matchDone, this, &OlVe::spiderMatchDone);
//   connect(bracket, &MSpiderWidget::windowModified, this, &OlVe::setWindowModified);
// and, when a record file is read: setResults(texts); recalculate();

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;

class MSpiderWidget : public QWidget
{
    Q_OBJECT

public:
    // `players`: 2, 4 or 8 player keys in seeding order (slot 0 meets slot 1
    // and slot 2 meets slot 3 in the first round). Other counts show the
    // names in one column and have no matches; such a bracket is never done.
    MSpiderWidget(const QStringList& players, QWidget* parent = nullptr);
    ~MSpiderWidget() override;

    // True once the placings have been computed (every match had a score).
    bool isDone() const;
    void setDone(bool done);

    // Placing number of the bracket's winner; 1 after construction.
    void setFirstPosition(int position);
    int firstPosition() const;

    // The text of every score edit in match order; an empty edit gives ":".
    QStringList results() const;
    // Puts text i into score edit i (texts as `results` gives them). Edits
    // beyond the list are emptied; texts beyond the edits are ignored.
    // Nothing is evaluated: call recalculate afterwards.
    void setResults(const QStringList& texts);
    // Evaluates every match in index order with matchChanged, then repaints.
    // Emits matchDone once per match when every edit holds a score and none
    // is tied; never emits windowModified.
    void recalculate();
    // Evaluates one match: moves its winner (and first-round loser) on and,
    // when no score edit is empty, recomputes the placings and emits
    // matchDone; while any score is tied it clears them and the bracket is
    // not done.
    void matchChanged(int match);

    // Confirms every score edit typed into since its last confirmation, as
    // leaving it would (a shortcut such as Ctrl+S leaves the focus where it is).
    void commitEdits();

    // What the bracket currently shows, for callers and tests.
    QStringList slotNames() const { return names; }
    QMap<int, QString> placings() const { return winsOrder; }
    // The same placings as starting slots (index into the players given to
    // the constructor); players of one name keep their own slots.
    QMap<int, int> placingSlots() const { return winsSlots; }
    QString resultLine() const { return resultText; }
    int playerCount() const { return count; }

signals:
    // Emitted each time the placings are computed. `playersOrderFinal` maps
    // the placing offset (0 = bracket winner) to the player key (players of
    // one name included). Never emitted while a score is tied.
    void matchDone(int firstPosition, QMap<int, QString> playersOrderFinal);
    // Emitted with true after every confirmed score edit (not by recalculate).
    void windowModified(bool modified);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void editingFinished();

private:
    // Evaluates the match of a confirmed edit and reports the change.
    void confirmEdit(QLineEdit* edit);
    // Moves the score edits and the result line to where the drawing wants them.
    void placeChildren();

    QLabel* label = nullptr;
    QVector<QLineEdit*> edits;
    QFont font;
    int rows = 0;
    int nameWidth = 0;
    int firstPos = 1;
    int slotAdjust = 0;
    int count = 0;
    bool done = false;
    QString resultText;
    QStringList names;
    QMap<int, QString> winsOrder;
    QMap<int, int> winsSlots;
    // Per slot, the starting slot of the player who holds it (as text).
    QStringList origins;
    QMap<int, QVector<qreal>> positions;
};
