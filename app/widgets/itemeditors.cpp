#include "widgets/itemeditors.h"

#include <QAbstractItemView>
#include <QMetaObject>
#include <QWidget>

namespace {

void commitEditorsOf(QAbstractItemView* view)
{
    // An editor is a direct child of the view's viewport; the view's
    // commitData ignores any widget that edits none of its cells.
    const auto children = view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, child));
}

} // namespace

void commitOpenItemEditors(const QList<QWidget*>& roots)
{
    for (QWidget* root : roots) {
        if (!root)
            continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(root))
            commitEditorsOf(view);
        const auto views = root->findChildren<QAbstractItemView*>();
        for (QAbstractItemView* view : views)
            commitEditorsOf(view);
    }
}
