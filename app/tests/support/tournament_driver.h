#pragma once

// Plays parts of a tournament in the main window OlVe the way a user does:
// "&Play" through the group preview, a match entered in its match sheet, the
// scores of a bracket typed into its edits. OlVe's internals are open only to
// its testers, so the callers hand in the group's view, table and sheet.

#include "modal_driver.h"
#include "tournament/matchsheet.h"
#include "widgets/mgrouppreviewdialog.h"
#include "widgets/mspiderwidget.h"
#include "window/olve.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPair>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QVector>
#include <QtTest>

#include <functional>

using SetScores = QVector<QPair<int, int>>;

// "&Play" on the Main tab with the group preview accepted (or cancelled).
inline void playThroughPreview(OlVe& window, bool accept = true)
{
    ModalDriver driver;
    driver.expect<MGroupPreviewDialog>([accept](MGroupPreviewDialog* preview) {
        if (accept)
            preview->accept();
        else
            preview->reject();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "play", Qt::DirectConnection));
    QVERIFY(driver.handled());
}

// Opens the match sheet of cell (row, column) of a group's table from its
// view, as a double click does, checks it edits `expectedSheet`, enters the
// sets, lets `whileOpen` look at the editor and closes it.
inline void enterMatchThroughEditor(QTableView* view, QStandardItemModel* expectedSheet, int row, int column,
                                    const SetScores& sets, const std::function<void(QDialog*)>& whileOpen = nullptr)
{
    QVERIFY(view);
    auto* table = qobject_cast<QStandardItemModel*>(view->model());
    QVERIFY(table);
    view->edit(table->index(row, column));
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* sheet = qobject_cast<QStandardItemModel*>(dialog->findChild<QTableView*>()->model());
    QCOMPARE(sheet, expectedSheet);
    for (int set = 0; set < sets.size(); ++set) {
        sheet->setData(sheet->index(0, set), sets[set].first);
        sheet->setData(sheet->index(1, set), sets[set].second);
    }
    if (whileOpen)
        whileOpen(dialog);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// What the match sheet editor leaves behind once `sheet` holds the sets: the
// sheet recounted and the sets won written into both cells of the table.
inline void enterMatchIntoSheet(QStandardItemModel* sheet, QStandardItemModel* table, int row, int column,
                                const SetScores& sets)
{
    QVERIFY(sheet && table);
    while (sheet->columnCount() - 1 < sets.size())
        addSheetSetColumn(sheet);
    for (int set = 0; set < sets.size(); ++set) {
        sheet->setData(sheet->index(0, set), sets[set].first);
        sheet->setData(sheet->index(1, set), sets[set].second);
    }
    recountSheet(sheet);
    const int last = sheet->columnCount() - 1;
    const QString won = sheet->index(0, last).data(Qt::DisplayRole).toString();
    const QString lost = sheet->index(1, last).data(Qt::DisplayRole).toString();
    table->setData(table->index(row, column), won + ':' + lost);
    table->setData(table->index(column, row), lost + ':' + won);
}

// The score edits of a bracket, match 0 first (each is named by its match).
inline QVector<QLineEdit*> scoreEdits(MSpiderWidget* bracket)
{
    QVector<QLineEdit*> edits;
    for (int match = 0;; ++match) {
        auto* edit = bracket->findChild<QLineEdit*>(QString::number(match));
        if (!edit)
            return edits;
        edits << edit;
    }
}

// Types `even` into the score edit of every even match and `odd` into every
// odd one, each confirmed with Return: the first `matches` edits, which must
// exist, or all of them when `matches` is negative.
inline void typeScores(MSpiderWidget* bracket, const QString& even, const QString& odd, int matches = -1)
{
    const QVector<QLineEdit*> edits = scoreEdits(bracket);
    if (matches < 0)
        matches = edits.size();
    QVERIFY(edits.size() >= matches);
    for (int match = 0; match < matches; ++match) {
        QLineEdit* edit = edits[match];
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, match % 2 ? odd : even);
        QTest::keyClick(edit, Qt::Key_Return);
    }
}
