#pragma once

// Committing the cell editors that item views hold open. A shortcut such as
// Ctrl+S fires while an editor still has the typed text: the model learns of
// it only on Return or when the editor loses focus.

#include <QList>

class QWidget;

// Commits the open editor of every item view inside these widgets (and the
// widgets themselves, when they are views), as Return would; the editors
// stay open.
void commitOpenItemEditors(const QList<QWidget*>& roots);
