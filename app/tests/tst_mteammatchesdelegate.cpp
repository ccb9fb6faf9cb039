// The match-sheet editor: its dialog, the recount of the "Sets" column,
// "&Add match", and the commit of the score into the group table.

#include "resources/resources_init.h"
#include "widgets/grouptable.h"
#include "widgets/matchsheetsource.h"
#include "widgets/mteammatchesdelegate.h"
#include "worked_example.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

namespace {

// Stands in for the main window: owns one group and its sheets.
class GroupWindow : public QObject, public MatchSheetSource
{
public:
    // The members are initialised in the order they are declared, not in the order of this list:
    // `table` has to stand before `sheets` below, because createGroupSheets() is handed the
    // finished table.
    explicit GroupWindow(const QStringList& members, int groupNumber = 4)
        : group(groupNumber), table(createGroupTable(members, {"Balls", "Sets", "Points", "Order"}, this)),
          sheets(createGroupSheets(members, table))
    {
        view.setModel(table);
        // Only the columns of the members get the match delegate. The result columns after them
        // keep the view's default one. The group number given here comes back as the first
        // argument of teamMatchModel().
        for (int column = 0; column < members.size(); ++column)
            view.setItemDelegateForColumn(column, new MTeamMatchesDelegate(this, group));
        view.resize(500, 200);
        view.show();
    }
    ~GroupWindow() override
    {
        // The view lets go of the table before the sheets are freed, so it can't lead a delegate
        // to a deleted sheet. The sheets belong to this object, not to the dialogs that show them.
        view.setModel(nullptr);
        deleteGroupSheets(&sheets);
    }

    QStandardItemModel* teamMatchModel(int g, int row, int column) const override
    {
        // `requests` is mutable because this override is const. Each call is noted as group, row,
        // column, and the group number is not checked, as there is just one group. A row or column
        // out of range gives a null sheet.
        requests.append({g, row, column});
        return sheets.value(row).value(column, nullptr);
    }
    QString appName() const override { return QStringLiteral("Olvenar"); }

    // Scores like the main window: each committed cell is recorded.
    void scoreLikeTheWindow()
    {
        // recordGroupMatch() writes into the same table, and each write that changes an item emits
        // itemChanged again. `busy` stops that from starting another scoring. Changes in the
        // result columns are skipped too, since a match is only entered in the first
        // groupPlayers() columns.
        connect(table, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
            if (busy || item->column() >= groupPlayers(*table))
                return;
            busy = true;
            recordGroupMatch(table, sheets, item->row(), item->column());
            busy = false;
        });
    }

    QDialog* open(int row, int column)
    {
        // The view gets its editor from the delegate, and that editor is the dialog. It is modal
        // but doesn't block, so edit() returns while it is open and the test can go on working
        // with it. The result is null if no dialog came up.
        view.edit(table->index(row, column));
        return qobject_cast<QDialog*>(QApplication::activeModalWidget());
    }

    QString cell(int row, int column) const { return table->index(row, column).data().toString(); }

    int group;
    QStandardItemModel* table;
    GroupSheets sheets;
    QTableView view;
    bool busy = false;
    mutable QVector<QVector<int>> requests;
};

QTableView* sheetTable(QDialog* dialog)
{
    // shownSheet() uses the result unchecked, so both helpers need an open dialog that has a table
    // in it.
    return dialog->findChild<QTableView*>();
}

QStandardItemModel* shownSheet(QDialog* dialog)
{
    // The cast works because the dialog shows the sheet itself, with no proxy model between. A
    // test may therefore write to the sheet through this pointer and see the dialog react.
    return qobject_cast<QStandardItemModel*>(sheetTable(dialog)->model());
}

QPushButton* button(QDialog* dialog, const QString& text)
{
    // The text has to match in full, with the "&" of the shortcut, and in the language in use:
    // "&Add match" is not found while the Czech translator is installed.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void typeSets(QStandardItemModel* sheet, const QVector<QPair<QString, QString>>& sets)
{
    // Each pair is one set: the first number goes to row 0, the second to row 1, and the place in
    // the list is the column. A fresh sheet has "Sets" in column 5, so at most five pairs fit. The
    // writes go through the model, so the open dialog recounts as it does after typing.
    for (int i = 0; i < sets.size(); ++i) {
        sheet->setData(sheet->index(0, i), sets[i].first);
        sheet->setData(sheet->index(1, i), sets[i].second);
    }
}

// The dialog goes away once the view has discarded it.
bool closedAndDiscarded(QPointer<QDialog> dialog)
{
    // The view discards an editor with deleteLater(), and no event loop runs here to carry that
    // out. The deferred deletes are sent by hand, and the QPointer turns null if the dialog was
    // among them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

} // namespace

// Each test that opens a dialog builds its own GroupWindow, so no score, added set or recount
// carries over to the next one. Except for the worked example, the window doesn't score, and what
// appears in the group table comes from the commit alone.
class TestMTeamMatchesDelegate : public QObject
{
    Q_OBJECT

private slots:
    void dialogShowsTheCellsSheet()
    {
        GroupWindow window({"Novak Jan", "Svoboda Petr", "Dvorak Karel"});
        QPointer<QDialog> dialog = window.open(2, 0);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Olvenar - Group Players Match"));
        QCOMPARE(dialog->height(), MTeamMatchesDelegate::dialogHeight);
        // Equal lower and upper limits are what keep the user from changing the height. The width
        // stays free, as it has to grow with added sets.
        QCOMPARE(dialog->minimumHeight(), MTeamMatchesDelegate::dialogHeight);
        QCOMPARE(dialog->maximumHeight(), MTeamMatchesDelegate::dialogHeight);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->isWindow());
        // How often the delegate asks for the sheet is left open. It matters only that group 4,
        // row 2, column 0 was asked for at least once.
        QVERIFY(window.requests.contains(QVector<int>{4, 2, 0}));

        QStandardItemModel* sheet = shownSheet(dialog);
        QCOMPARE(sheet, window.sheets[2][0]);
        QCOMPARE(sheet->headerData(5, Qt::Horizontal).toString(), QString("Sets"));
        // The player of the clicked row stands on top, the one of the column below. The letter
        // comes from the place in the group: row 2 gives "c", column 0 gives "a".
        QCOMPARE(sheet->headerData(0, Qt::Vertical).toString(), QString("c Dvorak Karel"));
        QCOMPARE(sheet->headerData(1, Qt::Vertical).toString(), QString("a Novak Jan"));
        QCOMPARE(sheet->index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QVERIFY(button(dialog, "&Ok"));
        QVERIFY(button(dialog, "&Add match"));
        // Wide enough for the whole sheet.
        QVERIFY(sheetTable(dialog)->minimumWidth() + 21 <= dialog->width());
        button(dialog, "&Ok")->click();
        QVERIFY(closedAndDiscarded(dialog));
    }

    void diagonalHasNoEditor()
    {
        GroupWindow window({"A", "B"});
        // No flags on the diagonal: the view never asks; and if asked, no sheet.
        auto* delegate = qobject_cast<MTeamMatchesDelegate*>(window.view.itemDelegateForColumn(0));
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        QCOMPARE(delegate->createEditor(window.view.viewport(), option, window.table->index(0, 0)),
                 static_cast<QWidget*>(nullptr));
        window.view.edit(window.table->index(0, 0));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The edge case of the sheet editor: 11:9, 9:11, 11:10 and an empty set.
    void okCommitsCountedSets()
    {
        GroupWindow window({"A", "B", "C"});
        QPointer<QDialog> dialog = window.open(0, 2);
        QVERIFY(dialog);
        QStandardItemModel* sheet = shownSheet(dialog);
        typeSets(sheet, {{"11", "9"}, {"9", "11"}, {"11", "10"}, {"", ""}});
        // 11:9 goes to the upper player and 9:11 to the lower one. 11:10 counts for nobody, as the
        // lead is only one point, and neither does the empty set. That leaves 1:1.
        QCOMPARE(sheet->index(0, 5).data().toInt(), 1);
        QCOMPARE(sheet->index(1, 5).data().toInt(), 1);
        button(dialog, "&Ok")->click();
        QCOMPARE(window.cell(0, 2), QString("1:1"));
        // The opposite cell is filled although scoreLikeTheWindow() was not called. A draw reads
        // the same from both sides, so the swapped order is checked in the next test instead.
        QCOMPARE(window.cell(2, 0), QString("1:1"));
        QVERIFY(closedAndDiscarded(dialog));
    }

    void closeControlAndEscapeCommitLikeOk_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close control") << false;
        QTest::newRow("escape") << true;
    }

    void closeControlAndEscapeCommitLikeOk()
    {
        QFETCH(bool, escape);
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(1, 0);
        QVERIFY(dialog);
        typeSets(shownSheet(dialog), {{"11", "3"}, {"11", "4"}, {"2", "11"}});
        // The key goes to the table inside the dialog, where the focus normally is, so Escape has
        // to find its way from there to the dialog.
        if (escape)
            QTest::keyClick(sheetTable(dialog), Qt::Key_Escape);
        else
            dialog->close();
        // Row 1 wins 11:3 and 11:4 and loses 2:11, which is 2:1 from its side and 1:2 in the cell
        // of the opponent.
        QCOMPARE(window.cell(1, 0), QString("2:1"));
        QCOMPARE(window.cell(0, 1), QString("1:2"));
        QVERIFY(closedAndDiscarded(dialog));
    }

    void uncountedSheetLeavesTheCell()
    {
        GroupWindow window({"A", "B"});
        // Set by hand in one cell only. The sheet has no points, so Ok must write neither cell: a
        // "0:0" over the old score, or a mirrored "0:3" in the other cell, would fail below.
        window.table->setData(window.table->index(0, 1), "3:0");
        QPointer<QDialog> dialog = window.open(0, 1);
        QVERIFY(dialog);
        button(dialog, "&Ok")->click();
        QCOMPARE(window.cell(0, 1), QString("3:0"));
        QCOMPARE(window.cell(1, 0), QString());
    }

    void typingIntoSetsDoesNotRecount()
    {
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(0, 1);
        QStandardItemModel* sheet = shownSheet(dialog);
        typeSets(sheet, {{"11", "5"}});
        QCOMPARE(sheet->index(0, 5).data().toInt(), 1);
        // A recount follows changes in the set columns only. If this write set one off, the 3
        // would turn back into the 1 that 11:5 gives. The commit then takes the typed number as it
        // stands: 3:0.
        sheet->setData(sheet->index(0, 5), "3");
        QCOMPARE(sheet->index(0, 5).data().toString(), QString("3"));
        QCOMPARE(sheet->index(1, 5).data().toInt(), 0);
        button(dialog, "&Ok")->click();
        QCOMPARE(window.cell(0, 1), QString("3:0"));
    }

    void eightBitPoints()
    {
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(0, 1);
        // Points are kept in eight bits, so 300 counts as 300 - 256 = 44. 44:46 goes to the lower
        // player by two points, and 44:43 is a lead of one and counts for nobody. Without the wrap
        // both sets would go to the upper player.
        typeSets(shownSheet(dialog), {{"300", "46"}, {"300", "43"}});
        button(dialog, "&Ok")->click();
        QCOMPARE(window.cell(0, 1), QString("0:1"));
    }

    void addMatchInsertsBeforeSets()
    {
        GroupWindow window({"Novak Jan", "Svoboda Petr"});
        QPointer<QDialog> dialog = window.open(0, 1);
        QStandardItemModel* sheet = shownSheet(dialog);
        // Five sets fill all the columns before "Sets", so the next one needs a new column.
        typeSets(sheet, {{"11", "1"}, {"11", "2"}, {"11", "3"}, {"11", "4"}, {"11", "5"}});
        QCOMPARE(sheet->index(0, 5).data().toInt(), 5);
        const int widthBefore = dialog->width();

        button(dialog, "&Add match")->click();
        QCOMPARE(sheet->columnCount(), 7);
        QCOMPARE(sheet->headerData(6, Qt::Horizontal).toString(), QString("Sets"));
        QCOMPARE(sheet->headerData(5, Qt::Horizontal).toString(), QString("6"));
        // The count moves along from column 5 to column 6, and the new column 5 starts empty. Code
        // that works on the sheet must therefore look for "Sets" in the last column and not at a
        // fixed place.
        QCOMPARE(sheet->index(0, 6).data().toInt(), 5);
        QVERIFY(sheet->index(0, 5).data().toString().isEmpty());
        QVERIFY(dialog->width() > widthBefore);
        QCOMPARE(dialog->height(), MTeamMatchesDelegate::dialogHeight);

        // The sixth set, 2:11, has to be counted like the first five: the upper player keeps 5 and
        // the lower one gets 1.
        sheet->setData(sheet->index(0, 5), "2");
        sheet->setData(sheet->index(1, 5), "11");
        QCOMPARE(sheet->index(0, 6).data().toInt(), 5);
        QCOMPARE(sheet->index(1, 6).data().toInt(), 1);
        button(dialog, "&Ok")->click();
        QCOMPARE(window.cell(0, 1), QString("5:1"));

        // The added set stays in the sheet: it is shown again next time.
        dialog = window.open(0, 1);
        QCOMPARE(shownSheet(dialog)->columnCount(), 7);
        QCOMPARE(shownSheet(dialog)->index(1, 5).data().toString(), QString("11"));
        dialog->close();
    }

    // Points still being typed into a set cell when the dialog closes count.
    void openCellEditorIsCommittedFirst()
    {
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(0, 1);
        QTableView* table = sheetTable(dialog);
        QStandardItemModel* sheet = shownSheet(dialog);
        sheet->setData(sheet->index(1, 0), "4");
        table->edit(sheet->index(0, 0));
        auto* edit = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(edit);
        // setText() changes the line edit only. The sheet still has nothing in this cell, just the
        // 4 below it.
        edit->setText("11");
        // Closing has to bring the 11 into the sheet before the sets are read. In the other order
        // the set would be an empty cell against 4, and the score 1:0 would be missed.
        dialog->close();
        QCOMPARE(sheet->index(0, 0).data().toString(), QString("11"));
        QCOMPARE(window.cell(0, 1), QString("1:0"));
    }

    // A sheet shown before does not recount when it changes later (its
    // mirror is written by the group scoring).
    void onlyTheOpenSheetIsRecounted()
    {
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(0, 1);
        QStandardItemModel* first = shownSheet(dialog);
        typeSets(first, {{"11", "5"}});
        dialog->close();
        // The sheet outlives the dialog, so the pointer is still good. No deferred deletes were
        // sent since close(), so the recount has to end with the closing and can't wait for the
        // dialog to be deleted. The count stays at the 1 from 11:5.
        first->setData(first->index(0, 1), "11");
        QCOMPARE(first->index(0, 5).data().toInt(), 1);
    }

    void sizeHintIsNarrow()
    {
        GroupWindow window({"A", "B"});
        auto* delegate = qobject_cast<MTeamMatchesDelegate*>(window.view.itemDelegateForColumn(1));
        QStyleOptionViewItem option;
        // Both delegates measure with the font and style of the same view, so the heights can be
        // compared.
        option.initFrom(&window.view);
        const QModelIndex index = window.table->index(0, 1);
        QStyledItemDelegate plain;
        // Only the width is the delegate's own, 30 pixels whatever the text. The height is that of
        // a plain QStyledItemDelegate.
        QCOMPARE(delegate->sizeHint(option, index), QSize(30, plain.sizeHint(option, index).height()));
        QCOMPARE(delegate->groupNumber(), 4);
    }

    void czechTexts()
    {
        // The resources have to be registered first, as the ":/" path of the translation can't be
        // opened before that.
        initOlveResources();
        QTranslator czech;
        QVERIFY(czech.load(":/olve_cs.qm"));
        QCoreApplication::installTranslator(&czech);
        // Built after the translator is installed, so that texts set while the sheets are created
        // come out in Czech as well as those of the dialog.
        GroupWindow window({"A", "B"});
        QPointer<QDialog> dialog = window.open(0, 1);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Olvenar - Zápas hráčů skupiny"));
        QVERIFY(button(dialog, "&Ok"));
        QVERIFY(button(dialog, "&Přidat set"));
        QCOMPARE(shownSheet(dialog)->headerData(5, Qt::Horizontal).toString(), QString("Sety"));
        dialog->close();
        QCOMPARE(QCoreApplication::translate("OlVe", "All groups results must be filled!"),
                 QString("Výsledky všech skupin musí být vyplněny!"));
        QCoreApplication::removeTranslator(&czech);
    }

    // The worked example, entered through the dialogs.
    void workedExampleThroughTheDialogs()
    {
        GroupWindow window({"a", "b", "c"});
        // Connected before the first match is entered, since the result columns are filled from
        // itemChanged and earlier matches would be missing.
        window.scoreLikeTheWindow();
        const auto enter = [&window](int row, int column, const QVector<QPair<QString, QString>>& sets) {
            QPointer<QDialog> dialog = window.open(row, column);
            QVERIFY(dialog);
            typeSets(shownSheet(dialog), sets);
            button(dialog, "&Ok")->click();
            QVERIFY(closedAndDiscarded(dialog));
        };
        enter(0, 1, {{"11", "9"}, {"9", "11"}, {"11", "5"}});
        // Entered from the row of "c", below the diagonal, so the scoring has to mirror it
        // upwards: "c" loses 0:2, which gives "a" a 2:0. With the other two matches, both 2:1, "a"
        // has two wins, "b" one and "c" none.
        enter(2, 0, {{"3", "11"}, {"4", "11"}});
        enter(1, 2, {{"11", "7"}, {"8", "11"}, {"11", "9"}});

        compareWithWorkedExample(*window.table);
    }
};

QTEST_MAIN(TestMTeamMatchesDelegate)
#include "tst_mteammatchesdelegate.moc"
