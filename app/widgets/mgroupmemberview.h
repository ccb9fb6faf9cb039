#pragma once

// The member list of one group in the group preview: a one-column table of
// player keys whose names can be dragged within the list and to the list of
// another group. A drop always moves the name and inserts it between rows
// (before the row under the upper half of the pointer's row, after it under
// the lower half, at the end below the last row).

#include <QMimeData>
#include <QPersistentModelIndex>
#include <QTableView>

class QStandardItemModel;

// Takes row `fromRow` out of `from` and inserts it into `to` so that it ends
// up before what was row `toRow` of `to` (toRow = row count appends). Within
// one list the row lands where the name was dropped. False when `fromRow`
// does not exist; nothing changes then.
bool moveGroupMember(QStandardItemModel* from, int fromRow, QStandardItemModel* to, int toRow);

// What a dragged member carries: where it comes from, plus the item model's
// own data format so that every member list accepts it.
class MGroupMemberMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit MGroupMemberMimeData(const QModelIndex& member);
    QStandardItemModel* sourceModel() const;
    int sourceRow() const;

private:
    QPersistentModelIndex member;
};

class MGroupMemberView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int memberRowHeight = 22;

    explicit MGroupMemberView(QStandardItemModel* members, QWidget* parent = nullptr);

    QStandardItemModel* members() const { return memberModel; }

    // The row before which a drop at `pos` (viewport coordinates) inserts.
    int dropRow(const QPoint& pos) const;

    // Sizes rows and column to the names and the view to show every row.
    void fitToContents();

    // As wide as the names, as tall as the rows.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStandardItemModel* memberModel;
    QSize fittedSize;
};
