#include "widgets/mspiderwidget.h"

#include "tournament/spiderbracket.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace SpiderBracket;

namespace {

const QString emptyScore = QStringLiteral(":");

// The smallest vertical unit with which a score edit, placed between the two
// entries of a first-round pair, clears both names (a small gap included).
int minimumUnit(const QFontMetrics& metrics)
{
    return editHeight / 2 + 2 * padY + metrics.ascent() + 2;
}

} // namespace

MSpiderWidget::MSpiderWidget(const QStringList& players, QWidget* parent) : QWidget(parent), names(players)
{
    qRegisterMetaType<QMap<int, QString>>("QMap<int,QString>");

    count = players.size();
    rows = rowCount(count);
    slotAdjust = slotCount(count) - rows - 1;
    positions = columnPositions(count);

    label = new QLabel(resultText, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    font = label->font();

    const QFontMetrics metrics(font);
    for (const QString& player : players)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(player));

    while (names.size() < slotCount(count))
        names.append(QString());
    // Each player's starting slot travels with the name, so that players of
    // the same name stay told apart in the placings.
    for (int slot = 0; slot < slotCount(count); ++slot)
        origins.append(slot < count ? QString::number(slot) : QString());

    for (int match = 0; match < matchCount(count); ++match) {
        auto* edit = new QLineEdit(this);
        edits.append(edit);
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        edit->resize(editWidth, editHeight);
        edit->setObjectName(QString::number(match));
        edit->setInputMask(QStringLiteral("9:9"));
        connect(edit, &QLineEdit::editingFinished, this, &MSpiderWidget::editingFinished);
    }

    // The bracket keeps its height; it may be laid out wider and then stays
    // centred.
    // Room for one line of the result under the bracket.
    const QSize size = drawingSize(count, nameWidth, minimumUnit(metrics), label->fontMetrics().height());
    resize(size);
    setMinimumSize(size);
    setMaximumHeight(size.height());
    placeChildren();
}

MSpiderWidget::~MSpiderWidget()
{
    // Closing the widget takes the focus from a score edit, which confirms a
    // complete score: that must not reach this half-destroyed widget.
    for (QLineEdit* edit : qAsConst(edits))
        disconnect(edit, nullptr, this, nullptr);
}

bool MSpiderWidget::isDone() const
{
    return done;
}

void MSpiderWidget::setDone(bool value)
{
    done = value;
}

void MSpiderWidget::setFirstPosition(int position)
{
    firstPos = position;
}

int MSpiderWidget::firstPosition() const
{
    return firstPos;
}

QStringList MSpiderWidget::results() const
{
    QStringList texts;
    for (const QLineEdit* edit : edits)
        texts.append(edit->text());
    return texts;
}

void MSpiderWidget::setResults(const QStringList& texts)
{
    for (int match = 0; match < edits.size(); ++match)
        edits.at(match)->setText(texts.value(match));
}

void MSpiderWidget::recalculate()
{
    for (int match = 0; match < edits.size(); ++match)
        matchChanged(match);
    repaint();
}

void MSpiderWidget::matchChanged(int match)
{
    if (match < 0 || match >= edits.size())
        return;
    playMatch(names, count, match, parseScore(edits.at(match)->text()));
    playMatch(origins, count, match, parseScore(edits.at(match)->text()));

    QVector<Score> scores;
    bool tied = false;
    for (const QLineEdit* edit : qAsConst(edits)) {
        if (edit->text() == emptyScore)
            return;
        scores.append(parseScore(edit->text()));
        tied = tied || !SpiderBracket::isDecided(scores.last());
    }
    // A tied match has no winner: the bracket is not finished, and placings
    // shown before the tie was entered no longer hold.
    if (tied) {
        done = false;
        winsOrder.clear();
        winsSlots.clear();
        resultText.clear();
        label->setText(resultText);
        return;
    }

    // The placings follow the starting slots; the names are looked up after.
    winsSlots.clear();
    winsOrder.clear();
    const QMap<int, QString> placed = SpiderBracket::placings(origins, count, scores);
    for (auto it = placed.cbegin(); it != placed.cend(); ++it) {
        bool known = false;
        const int slot = it.value().toInt(&known);
        winsSlots.insert(it.key(), known ? slot : -1);
        winsOrder.insert(it.key(), known ? names.value(slot) : QString());
    }
    resultText = SpiderBracket::resultLine(winsOrder, firstPos);
    label->setText(resultText);
    placeChildren();
    done = true;
    emit matchDone(firstPos, winsOrder);
}

void MSpiderWidget::editingFinished()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // Qt reports Return and also every loss of focus of a complete edit, even
    // when the organiser only passed through it or switched windows. Return
    // always confirms (it re-sends an unchanged score onward); leaving the
    // edit confirms only what was typed since the last confirmation.
    if (!edit->hasFocus() && !edit->isModified())
        return;
    confirmEdit(edit);
}

void MSpiderWidget::commitEdits()
{
    for (QLineEdit* edit : qAsConst(edits)) {
        if (edit->isModified() && edit->hasAcceptableInput())
            confirmEdit(edit);
    }
}

void MSpiderWidget::confirmEdit(QLineEdit* edit)
{
    edit->setModified(false);
    bool ok = false;
    const int match = edit->objectName().toInt(&ok, 10);
    if (!ok)
        return;
    matchChanged(match);
    repaint();
    emit windowModified(true);
}

void MSpiderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void MSpiderWidget::placeChildren()
{
    const Layout drawing = drawingLayout(count, size(), nameWidth);
    for (int match = 0; match < edits.size() && match < drawing.editCentres.size(); ++match) {
        const QPoint centre = drawing.editCentres.at(match);
        edits.at(match)->move(centre.x() - editWidth / 2, centre.y() - editHeight / 2);
    }

    // The result line sits at the bottom, clear of the last entry's line.
    int lowestLine = 0;
    for (const Entry& entry : drawing.entries)
        lowestLine = std::max(lowestLine, entry.anchor.y());
    const int labelWidth = width() - 2 * margin;
    const int room = height() - margin - (lowestLine + padY);
    const int labelHeight = std::max(0, std::min(room, label->heightForWidth(labelWidth)));
    label->setGeometry(margin, height() - margin - labelHeight, labelWidth, labelHeight);
}

void MSpiderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const Layout drawing = drawingLayout(count, size(), nameWidth);

    QPainterPath path;
    for (const Entry& entry : drawing.entries) {
        const QString name = names.value(entry.slot);
        const int x = entry.anchor.x() - metrics.horizontalAdvance(name) / 2;
        painter.drawText(x, entry.anchor.y() - padY, name);
    }
    for (const QLine& line : drawing.lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    // A separator along the bottom edge between brackets.
    path.moveTo(0, height() - 1);
    path.lineTo(width(), height() - 1);
    painter.drawPath(path);
}
