#include "widgets/detachedfill.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QItemSelectionModel>

namespace {

// A view makes a new selection model with every model it is given and leaves
// the old one to its caller.
void showModel(QAbstractItemView* view, QAbstractItemModel* model)
{
    QItemSelectionModel* previous = view->selectionModel();
    view->setModel(model);
    delete previous;
}

} // namespace

DetachedFill::DetachedFill(QAbstractItemModel* model, QAbstractProxyModel* proxy, QAbstractItemView* view)
    : model(model), proxy(proxy), view(view)
{
    proxy->setSourceModel(nullptr);
    showModel(view, nullptr);
}

DetachedFill::~DetachedFill()
{
    proxy->setSourceModel(model);
    showModel(view, model);
}
