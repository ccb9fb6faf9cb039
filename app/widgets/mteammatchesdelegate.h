#pragma once

// Editor of one match cell of a group result table. Instead of an in-place
// editor it opens the modal dialog "Group Players Match" on the match sheet
// of the cell's two players: one column per set and a last column "Sets"
// that is recounted while the points are typed. Closing the dialog ("&Ok",
// the window's close control or Escape) writes the sets won a:b into the
// edited cell and b:a into the mirrored one.
//
// The sheets and the application name come from a MatchSheetSource: the
// window that owns the groups (the main window implements the interface,
// so `parent` is enough), or an explicit source.

#include <QItemDelegate>
#include <QPointer>
#include <QStyledItemDelegate>

class MatchSheetSource;
class QDialog;
class QStandardItem;
class QStandardItemModel;
class QTableView;

class MTeamMatchesDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // `parent` owns the delegate and, when it implements MatchSheetSource,
    // supplies the sheets of group number `group`.
    MTeamMatchesDelegate(QObject* parent, int group);
    MTeamMatchesDelegate(QObject* parent, MatchSheetSource* source, int group);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The dialog is a window of its own: it is centred on the screen and
    // never moved onto the cell.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    int groupNumber() const { return group; }

    // While the dialog is open: its cell being typed in goes into the sheet
    // and the sheet into the table, as closing the dialog would; the dialog
    // stays open.
    void commitOpenSheet();

    // Height of the dialog, fixed.
    static constexpr int dialogHeight = 125;

protected:
    // Every way of closing the dialog commits the sheet to the table.
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void okClicked();
    void addClicked();
    void itemChange(QStandardItem* item);

private:
    void fitDialog() const;
    void showSheet(QStandardItemModel* sheet) const;

    int group;
    MatchSheetSource* source;
    QStyledItemDelegate plainDelegate;

    // The dialog of the cell being edited (one at a time: it is modal).
    mutable QPointer<QDialog> editorDialog;
    mutable QPointer<QTableView> editorTable;
    mutable QPointer<QStandardItemModel> editorModel;
};
