#pragma once

// Filling a big model without its listeners.
//
// A proxy model and a view each answer every appended row and every set cell
// of their source, and for a filter proxy that answer grows with the rows
// already there: filling a list of n rows while they listen costs n² time.
// While a DetachedFill lives, the proxy and the view are detached from the
// model; when it goes, both are attached again and take the filled model in
// one pass.

class QAbstractItemModel;
class QAbstractItemView;
class QAbstractProxyModel;

class DetachedFill
{
public:
    DetachedFill(QAbstractItemModel* model, QAbstractProxyModel* proxy, QAbstractItemView* view);
    ~DetachedFill();
    DetachedFill(const DetachedFill&) = delete;
    DetachedFill& operator=(const DetachedFill&) = delete;

private:
    QAbstractItemModel* model;
    QAbstractProxyModel* proxy;
    QAbstractItemView* view;
};
