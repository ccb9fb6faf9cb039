/*
 * Shows one group's members and moves names between such lists by drag and drop. startDrag wraps
 * the current index in a MGroupMemberMimeData; dropEvent, possibly in another view, reads the
 * source model and row back from it and has moveGroupMember change both models directly. The
 * resulting rowsRemoved and rowsInserted signals make each affected view fit itself again.
 */
#include "widgets/mgroupmemberview.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QStandardItemModel>

namespace {

constexpr int nameSlack = 6;

} // namespace

bool moveGroupMember(QStandardItemModel* from, int fromRow, QStandardItemModel* to, int toRow)
{
    // A source index that became invalid arrives here as a null model and row -1, so the drop is
    // refused before anything is touched.
    if (!from || !to || fromRow < 0 || fromRow >= from->rowCount())
        return false;
    toRow = qBound(0, toRow, to->rowCount());
    if (from == to) {
        // The gaps just above and just below the dragged row both mean that it stays where it is.
        // This counts as success, so the drop is accepted.
        if (toRow == fromRow || toRow == fromRow + 1)
            return true;
        // Taking the row out shifts the later rows up by one. Moving B before D in A, B, C, D is
        // fromRow 1, toRow 3: without B, D stands at row 2, and inserting there gives A, C, B, D.
        if (toRow > fromRow)
            --toRow;
    }
    // takeRow hands over the items without deleting them and insertRow gives them to `to`, so the
    // same item objects move with all their data.
    const QList<QStandardItem*> items = from->takeRow(fromRow);
    to->insertRow(toRow, items);
    return true;
}

MGroupMemberMimeData::MGroupMemberMimeData(const QModelIndex& dragged) : member(dragged)
{
    if (const QAbstractItemModel* model = member.model()) {
        // The model's mimeData returns a new object that the caller owns. Its formats are copied
        // into this one, because the base view looks at them to decide whether a drag may enter.
        QScopedPointer<QMimeData> data(model->mimeData({member}));
        if (data) {
            for (const QString& format : data->formats())
                setData(format, data->data(format));
        }
    }
}

QStandardItemModel* MGroupMemberMimeData::sourceModel() const
{
    return qobject_cast<QStandardItemModel*>(const_cast<QAbstractItemModel*>(member.model()));
}

int MGroupMemberMimeData::sourceRow() const
{
    // The index is persistent: it follows the member when rows shift during the drag, and turns
    // invalid when its row is removed.
    return member.isValid() ? member.row() : -1;
}

MGroupMemberView::MGroupMemberView(QStandardItemModel* members, QWidget* parent)
    : QTableView(parent), memberModel(members)
{
    setModel(members);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The style's smallest section may be taller than the rows we want.
    verticalHeader()->setMinimumSectionSize(memberRowHeight);
    verticalHeader()->setDefaultSectionSize(memberRowHeight);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);

    connect(members, &QStandardItemModel::itemChanged, this, &QTableView::resizeRowsToContents);
    connect(members, &QStandardItemModel::itemChanged, this, &QTableView::resizeColumnsToContents);
    connect(members, &QAbstractItemModel::rowsInserted, this, &MGroupMemberView::fitToContents);
    connect(members, &QAbstractItemModel::rowsRemoved, this, &MGroupMemberView::fitToContents);
    fitToContents();
}

void MGroupMemberView::fitToContents()
{
    resizeRowsToContents();
    resizeColumnsToContents();
    for (int row = 0; row < memberModel->rowCount(); ++row)
        setRowHeight(row, memberRowHeight);
    // A little room beyond the widest name keeps its last letter off the grid.
    const int width = columnWidth(0) + verticalHeader()->sizeHint().width() + 2 * frameWidth() + nameSlack;
    // One spare row is added to the height: 3 members give (3 + 1) * 22 + 5 = 93 pixels, and an
    // empty list still has room for a drop.
    const int height = (memberModel->rowCount() + 1) * memberRowHeight + 5;
    setMinimumWidth(width);
    setMinimumHeight(height);
    // sizeHint reports this size, so it must be stored before updateGeometry makes the layout ask
    // for it.
    fittedSize = QSize(width + 5, height);
    resize(fittedSize);
    updateGeometry();
}

void MGroupMemberView::showEvent(QShowEvent* event)
{
    // The style's fonts and margins are known only once the view is polished.
    fitToContents();
    QTableView::showEvent(event);
}

QSize MGroupMemberView::sizeHint() const
{
    return fittedSize;
}

int MGroupMemberView::dropRow(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return memberModel->rowCount();
    const QRect rect = visualRect(index);
    return pos.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void MGroupMemberView::startDrag(Qt::DropActions)
{
    const QModelIndex member = currentIndex();
    if (!member.isValid())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(new MGroupMemberMimeData(member));
    const QRect rect = visualRect(member);
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(QPoint(rect.width() / 2, rect.height() / 2));
    // The drop moves the name itself; the source has nothing to remove.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void MGroupMemberView::dropEvent(QDropEvent* event)
{
    // The cast succeeds only for a member dragged within this program; any other data gives null
    // and is ignored.
    const auto* member = qobject_cast<const MGroupMemberMimeData*>(event->mimeData());
    if (member && moveGroupMember(member->sourceModel(), member->sourceRow(), memberModel, dropRow(event->pos()))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    // QTableView::dropEvent is not called, so the view's scrolling and drag state are ended here,
    // whether the drop was accepted or not.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
