/*
 * Edits one cell of a group result table in a modal dialog that shows the match sheet behind the
 * cell. createEditor builds the dialog and remembers it, setEditorData puts the sheet into it, and
 * itemChange has the last column recounted as points are typed. Each close request ends in the
 * Close branch of eventFilter, which emits commitData before closeEditor, so the view calls
 * setModelData while the dialog still exists. The remembered dialog, table and sheet are QPointers
 * and turn null when their objects are destroyed.
 */
#include "widgets/mteammatchesdelegate.h"

#include "tournament/matchsheet.h"
#include "widgets/matchsheetsource.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int dialogWidth = 360;
constexpr int buttonMaxWidth = 200;

// A cell of the sheet still being typed in when the dialog closes is
// written to the sheet first.
void commitOpenCellEditor(QTableView* table)
{
    // eventFilter passes the result of findChild, which is null for a dialog without a table.
    if (!table)
        return;
    // The view ignores widgets that are no editor of one of its cells.
    const auto children = table->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // commitData is a protected slot of the view, so it is reached by name through the meta-object
    // system.
    for (QWidget* child : children)
        QMetaObject::invokeMethod(table, "commitData", Q_ARG(QWidget*, child));
}

} // namespace

// A parent that does not implement MatchSheetSource makes the cast yield null, and createEditor
// then opens nothing.
MTeamMatchesDelegate::MTeamMatchesDelegate(QObject* parent, int groupIndex)
    : MTeamMatchesDelegate(parent, dynamic_cast<MatchSheetSource*>(parent), groupIndex)
{ }

MTeamMatchesDelegate::MTeamMatchesDelegate(QObject* parent, MatchSheetSource* sheets, int groupIndex)
    : QItemDelegate(parent), group(groupIndex), source(sheets)
{ }

QSize MTeamMatchesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height is the styled delegate's, only the width is replaced: a hint of 80 by 24 becomes
    // 30 by 24.
    QSize size = plainDelegate.sizeHint(option, index);
    size.setWidth(30);
    return size;
}

QWidget* MTeamMatchesDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A null editor tells the view not to start editing, so a cell without a sheet cannot be
    // opened. The check also covers the use of source for the window title below.
    if (!source || !source->teamMatchModel(group, index.row(), index.column()))
        return nullptr;

    // The dialog has no parent to delete it; the view does that later, after closeEditor has been
    // emitted.
    auto* dialog = new QDialog(nullptr, Qt::WindowFlags());
    auto* table = new QTableView(dialog);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setGeometry(5, 5, 350, 60);

    auto* okButton = new QPushButton(tr("&Ok"), dialog);
    auto* addButton = new QPushButton(tr("&Add match"), dialog);
    okButton->setMaximumWidth(buttonMaxWidth);
    addButton->setMaximumWidth(buttonMaxWidth);
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton, 0, Qt::AlignLeft);
    buttons->addWidget(addButton, 1, Qt::AlignLeft);
    auto* layout = new QVBoxLayout;
    // Narrow margins leave room for the header and both players' rows
    // within the fixed height.
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(4);
    layout->addWidget(table, 0);
    layout->addLayout(buttons);
    dialog->setLayout(layout);

    connect(okButton, &QPushButton::clicked, this, &MTeamMatchesDelegate::okClicked);
    connect(addButton, &QPushButton::clicked, this, &MTeamMatchesDelegate::addClicked);

    dialog->setWindowTitle(source->appName() + QStringLiteral(" - ") + tr("Group Players Match"));
    dialog->resize(dialogWidth, dialogHeight);
    dialog->setMinimumSize(dialogWidth, dialogHeight);
    // With the height fixed and the minimum width set, the resize in fitDialog can only change the
    // width, and never to less than 360.
    dialog->setFixedHeight(dialogHeight);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setModal(true);

    // Must be set before returning: the view calls setEditorData next, and that accepts only the
    // editor remembered here.
    editorDialog = dialog;
    editorTable = table;
    return dialog;
}

void MTeamMatchesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (editor != editorDialog || !source)
        return;
    QStandardItemModel* sheet = source->teamMatchModel(group, index.row(), index.column());
    // The view reloads the editor whenever the edited cell changes, the
    // commit of the dialog included: a sheet already shown stays as it is.
    if (!sheet || (sheet == editorModel && editorTable && editorTable->model() == sheet))
        return;
    // The sheet goes in before the centring, because fitDialog changes the width used below. On a
    // 1920 by 1080 screen starting at 0,0 a dialog of 360 by 125 lands at 780,477.
    showSheet(sheet);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    editorDialog->move(screen.x() + (screen.width() - editorDialog->width()) / 2,
                       screen.y() + (screen.height() - editorDialog->height()) / 2);
}

void MTeamMatchesDelegate::showSheet(QStandardItemModel* sheet) const
{
    // A sheet left behind must no longer report to itemChange, or edits made to it elsewhere would
    // still be handled here.
    if (editorModel && editorModel != sheet)
        disconnect(editorModel, &QStandardItemModel::itemChanged, this, &MTeamMatchesDelegate::itemChange);
    editorModel = sheet;

    const int last = sheet->columnCount() - 1;
    sheet->setHeaderData(last, Qt::Horizontal, tr("Sets"), Qt::EditRole);
    for (int row = 0; row < sheet->rowCount(); ++row) {
        for (int column = 0; column < sheet->columnCount(); ++column)
            sheet->setData(sheet->index(row, column), int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }

    if (editorTable->model() != sheet)
        editorTable->setModel(sheet);
    editorTable->resizeRowsToContents();
    editorTable->resizeColumnsToContents();
    fitDialog();

    // Connected last, because the alignment writes above also emit itemChanged and would each
    // start a recount. UniqueConnection keeps a sheet that is shown again from being connected
    // twice.
    connect(sheet, &QStandardItemModel::itemChanged, this, &MTeamMatchesDelegate::itemChange, Qt::UniqueConnection);
}

void MTeamMatchesDelegate::fitDialog() const
{
    if (!editorTable || !editorDialog)
        return;
    editorTable->resizeColumnsToContents();
    editorTable->resizeRowsToContents();
    // Before the dialog is shown the header has no geometry yet; the width
    // it will take is its size hint.
    int width = qMax(editorTable->verticalHeader()->width(), editorTable->verticalHeader()->sizeHint().width());
    if (editorTable->verticalHeader()->isHidden())
        width = 0;
    for (int column = 0; column < editorTable->model()->columnCount(); ++column)
        width += editorTable->columnWidth(column);
    // The extra pixels leave room for frames and margins. A header of 20 and twelve columns of 30
    // give 380, so the table needs at least 385 and the dialog becomes 406 wide.
    editorTable->setMinimumWidth(width + 5);
    editorDialog->resize(width + 26, dialogHeight);
}

void MTeamMatchesDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* dialog = qobject_cast<QDialog*>(editor);
    auto* table = dialog ? dialog->findChild<QTableView*>() : nullptr;
    if (!table || !table->model())
        return;
    const QAbstractItemModel* sheet = table->model();
    const int last = sheet->columnCount() - 1;
    const QString first = sheet->index(0, last).data(Qt::DisplayRole).toString();
    const QString second = sheet->index(1, last).data(Qt::DisplayRole).toString();
    // Without a count in both rows nothing is written and the cell keeps its old text. A sheet
    // with fewer than two rows ends here too, as an invalid index gives empty text.
    if (first.isEmpty() || second.isEmpty())
        return;
    model->setData(index, first + QLatin1Char(':') + second, Qt::EditRole);
    // Row and column are swapped to reach the mirrored cell: counts 3 and 1 for cell (2,4) put 3:1
    // there and 1:3 into (4,2).
    model->setData(model->index(index.column(), index.row(), index.parent()), second + QLatin1Char(':') + first,
                   Qt::EditRole);
    // The source is told last, when both cells already hold the result.
    if (source)
        source->matchSheetConfirmed(group, index.row(), index.column());
}

void MTeamMatchesDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    if (!editor->isWindow())
        QItemDelegate::updateEditorGeometry(editor, option, index);
}

bool MTeamMatchesDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog || !dialog->isWindow())
        return QItemDelegate::eventFilter(object, event);

    switch (event->type()) {
    case QEvent::Close:
        // The order matters: the typed text reaches the sheet first and itemChange recounts it,
        // then commitData has setModelData read the counts. Disconnecting before this would leave
        // the last point out of the result.
        commitOpenCellEditor(dialog->findChild<QTableView*>());
        emit commitData(dialog);
        if (editorModel)
            disconnect(editorModel, &QStandardItemModel::itemChanged, this, &MTeamMatchesDelegate::itemChange);
        emit closeEditor(dialog, QAbstractItemDelegate::NoHint);
        // Returning false lets the close itself go on.
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape becomes close(), so that it takes the committing path above instead of
            // QDialog's own reject().
            dialog->close();
            return true;
        }
        return false;
    default:
        // Focus changes and hiding inside the dialog are its own business.
        return false;
    }
}

void MTeamMatchesDelegate::commitOpenSheet()
{
    // A closed dialog can exist a little longer until the view deletes it; being hidden, it is not
    // committed a second time.
    if (!editorDialog || !editorDialog->isVisible())
        return;
    commitOpenCellEditor(editorTable);
    emit commitData(editorDialog);
}

void MTeamMatchesDelegate::okClicked()
{
    if (editorDialog)
        editorDialog->close();
}

void MTeamMatchesDelegate::addClicked()
{
    if (!editorModel)
        return;
    addSheetSetColumn(editorModel);
    // The new column makes the table wider, so the dialog is fitted again.
    fitDialog();
}

void MTeamMatchesDelegate::itemChange(QStandardItem* item)
{
    QStandardItemModel* sheet = item->model();
    // The last column holds the counts. Ignoring its changes keeps the recount from calling this
    // slot again through its own writes: with five columns, edits in columns 0 to 3 count and
    // column 4 is skipped.
    if (!sheet || item->column() == sheet->columnCount() - 1)
        return;
    recountSheet(sheet);
    if (editorTable && editorTable->model() == sheet)
        editorTable->resizeColumnsToContents();
}
