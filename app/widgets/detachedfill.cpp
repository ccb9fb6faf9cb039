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

DetachedFill::DetachedFill(QAbstractItemModel* filled, QAbstractProxyModel* shownThrough, QAbstractItemView* shownIn)
    : model(filled), proxy(shownThrough), view(shownIn)
{
    proxy->setSourceModel(nullptr);
    showModel(view, nullptr);
}

DetachedFill::~DetachedFill()
{
    proxy->setSourceModel(model);
    showModel(view, model);
}
