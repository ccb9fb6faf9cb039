// The group preview: member lists that take dragged names between rows,
// and the dialog around them.

#include "support/modal_driver.h"
#include "widgets/mgroupmemberview.h"
#include "widgets/mgrouppreviewdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// A member list as the main window makes it: names not drop-enabled.
QStandardItemModel* memberList(const QStringList& names, QObject* parent = nullptr)
{
    // With no parent the caller owns the model, which is why moveWithinAList() wraps it in a
    // QScopedPointer. With a parent it lives as long as that object.
    auto* model = new QStandardItemModel(0, 1, parent);
    for (const QString& name : names) {
        auto* item = new QStandardItem(name);
        item->setDropEnabled(false);
        model->appendRow(item);
    }
    return model;
}

QStringList names(const QStandardItemModel* model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data().toString();
    return result;
}

// Drags row `fromRow` of `from` over `to` and drops it at `pos`, as the
// drag-and-drop machinery would deliver it. Returns whether it was taken.
bool dropAt(MGroupMemberView* from, int fromRow, MGroupMemberView* to, const QPoint& pos, bool* moveAccepted)
{
    // The events only point to the mime data, so it has to stay alive until the drop has been
    // handled.
    MGroupMemberMimeData mime(from->model()->index(fromRow, 0));
    // All three events go to the viewport, because an item view receives its mouse and drag events
    // there and not on its frame.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &move);
    *moveAccepted = move.isAccepted();
    // The drop is sent whatever the move event answered, so the two answers are reported apart:
    // the move through moveAccepted, the drop as the return value.
    QDropEvent drop(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &drop);
    return drop.isAccepted();
}

// A drop here inserts above the row: upperHalf(right, 1) on B1, B2 puts the name at row 1, between
// them. The view must be laid out first, as the point comes from visualRect().
QPoint upperHalf(MGroupMemberView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return QPoint(rect.center().x(), rect.top() + 3);
}

// A drop here inserts below the row, so lowerHalf(view, 0) and upperHalf(view, 1) both stand for
// insert position 1.
QPoint lowerHalf(MGroupMemberView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return QPoint(rect.center().x(), rect.bottom() - 3);
}

// A drop here appends. It needs no row, so it also works on an empty list, but the rows must not
// fill the viewport, or the point would land on the last of them.
QPoint belowRows(MGroupMemberView* view)
{
    return QPoint(5, view->viewport()->height() - 2);
}

} // namespace

// Covers three layers in turn: moveGroupMember() on bare models, then drops delivered to shown
// views, then the dialog that holds the views.
class TestGroupPreview : public QObject
{
    Q_OBJECT

private slots:
    // The target is a gap between rows, counted before the moved name is taken out. For "down", A
    // goes from 0 to gap 3, in front of D. Once A is out, that gap is row 2, which gives B, C, A,
    // D.
    void moveWithinAList_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("down") << 0 << 3 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("up") << 3 << 0 << QStringList{"D", "A", "B", "C"};
        QTest::newRow("to the end") << 1 << 4 << QStringList{"A", "C", "D", "B"};
        // A target beyond the last gap, which is 4 here, counts as the end.
        QTest::newRow("past the end") << 0 << 99 << QStringList{"B", "C", "D", "A"};
        QTest::newRow("onto itself") << 2 << 2 << QStringList{"A", "B", "C", "D"};
        // Gap 3 is the lower edge of row 2, so C returns to its place. Like a move onto itself,
        // this still has to report success.
        QTest::newRow("just below itself") << 2 << 3 << QStringList{"A", "B", "C", "D"};
    }

    void moveWithinAList()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        QScopedPointer<QStandardItemModel> list(memberList({"A", "B", "C", "D"}));
        QVERIFY(moveGroupMember(list.data(), from, list.data(), to));
        QCOMPARE(names(list.data()), expected);
    }

    void moveBetweenLists()
    {
        QScopedPointer<QStandardItemModel> a(memberList({"A1", "A2", "A3"}));
        QScopedPointer<QStandardItemModel> b(memberList({"B1", "B2"}));
        QScopedPointer<QStandardItemModel> empty(memberList({}));
        QVERIFY(moveGroupMember(a.data(), 1, b.data(), 1));
        QCOMPARE(names(a.data()), QStringList({"A1", "A3"}));
        QCOMPARE(names(b.data()), QStringList({"B1", "A2", "B2"}));
        // A new QStandardItem accepts drops by default, so the moved name must bring its cleared
        // flag along to the other list.
        QVERIFY(!b->item(1)->isDropEnabled());

        // Both calls take row 0 and insert at row 0. A1 goes first and A3 then pushes it down,
        // hence the order A3, A1.
        QVERIFY(moveGroupMember(a.data(), 0, empty.data(), 0));
        QVERIFY(moveGroupMember(a.data(), 0, empty.data(), 0));
        QCOMPARE(names(a.data()), QStringList());
        // Losing the last row must not cost the list its column, or names put back later would
        // have no column to appear in.
        QCOMPARE(a->columnCount(), 1);
        QCOMPARE(names(empty.data()), QStringList({"A3", "A1"}));

        // Source rows that do not exist are refused: list a is empty by now, and b has rows 0 to
        // 2, so 3 and -1 both miss. A refused move leaves the lists as they were.
        QVERIFY(!moveGroupMember(a.data(), 0, b.data(), 0));
        QVERIFY(!moveGroupMember(b.data(), 3, a.data(), 0));
        QVERIFY(!moveGroupMember(b.data(), -1, a.data(), 0));
        QCOMPARE(names(b.data()), QStringList({"B1", "A2", "B2"}));
    }

    void dropInsertsBetweenRows()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        // The window owns the models, and through the layout also the views, so everything goes
        // away with it at the end of the test.
        auto* left = new MGroupMemberView(memberList({"A1", "A2", "A3"}, &window));
        auto* right = new MGroupMemberView(memberList({"B1", "B2"}, &window));
        layout->addWidget(left);
        layout->addWidget(right);
        window.resize(400, 300);
        window.show();
        // The drop points are computed from row rectangles and the viewport height, which are only
        // reliable once the window is really laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool accepted = false;
        QVERIFY(dropAt(left, 0, right, upperHalf(right, 1), &accepted));
        QVERIFY(accepted);
        QCOMPARE(names(left->members()), QStringList({"A2", "A3"}));
        QCOMPARE(names(right->members()), QStringList({"B1", "A1", "B2"}));

        // The left list is down to A2, A3, so row 1 is A3. The lower half of B1 is gap 1, in front
        // of the A1 dropped before.
        QVERIFY(dropAt(left, 1, right, lowerHalf(right, 0), &accepted));
        QCOMPARE(names(left->members()), QStringList({"A2"}));
        QCOMPARE(names(right->members()), QStringList({"B1", "A3", "A1", "B2"}));

        // Dropped on a name, never onto it: the name is not replaced.
        QVERIFY(dropAt(right, 3, right, lowerHalf(right, 0), &accepted));
        QCOMPARE(names(right->members()), QStringList({"B1", "B2", "A3", "A1"}));

        QVERIFY(dropAt(right, 0, left, belowRows(left), &accepted));
        QCOMPARE(names(left->members()), QStringList({"A2", "B1"}));
        QCOMPARE(names(right->members()), QStringList({"B2", "A3", "A1"}));
        // Rows that arrived by a drop must get the same height as those the view was built with.
        for (int row = 0; row < right->members()->rowCount(); ++row)
            QCOMPARE(right->rowHeight(row), MGroupMemberView::memberRowHeight);
        // The view started with two names and now has three. Its minimum height must equal the one
        // listSettings() expects of a view built with three.
        QCOMPARE(right->minimumHeight(), 4 * MGroupMemberView::memberRowHeight + 5);
    }

    void dropIntoAnEmptiedList()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* left = new MGroupMemberView(memberList({"A1"}, &window));
        auto* right = new MGroupMemberView(memberList({"B1"}, &window));
        layout->addWidget(left);
        layout->addWidget(right);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool accepted = false;
        QVERIFY(dropAt(left, 0, right, belowRows(right), &accepted));
        QCOMPARE(left->members()->rowCount(), 0);
        // The left list has no rows left, so this point hits no index at all. The drop must still
        // be taken, or an emptied group could never be refilled.
        QVERIFY(dropAt(right, 0, left, QPoint(5, 5), &accepted));
        QCOMPARE(names(left->members()), QStringList({"B1"}));
        QCOMPARE(names(right->members()), QStringList({"A1"}));
    }

    void foreignDropsAreRefused()
    {
        MGroupMemberView view(memberList({"A1", "A2"}, this));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QMimeData text;
        text.setText("Somebody Else");
        // The position would suit a member, so only the plain-text data can be the reason for
        // refusal. A drop event starts out ignored and stays so unless the view accepts it.
        QDropEvent drop(upperHalf(&view, 1), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(names(view.members()), QStringList({"A1", "A2"}));
    }

    void listSettings()
    {
        MGroupMemberView view(memberList({"Novak Jan", "Svoboda Petr", "Dvorak Karel"}, this));
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.alternatingRowColors());
        QVERIFY(view.showGrid());
        QVERIFY(view.horizontalHeader()->isHidden());
        QVERIFY(!view.verticalHeader()->isHidden());
        // DragDrop and not InternalMove, which would confine names to their own list.
        QCOMPARE(view.dragDropMode(), QAbstractItemView::DragDrop);
        QCOMPARE(view.defaultDropAction(), Qt::MoveAction);
        // With overwrite mode off, a drop makes a new row instead of replacing the contents of the
        // one under the cursor.
        QVERIFY(!view.dragDropOverwriteMode());
        QVERIFY(view.showDropIndicator());
        QCOMPARE(view.minimumHeight(), 4 * MGroupMemberView::memberRowHeight + 5);
        QVERIFY(view.minimumWidth() >= view.columnWidth(0));
    }

    void dialogShowsOneListPerGroup()
    {
        // Declared before the dialog and therefore destroyed after it, so the models outlive the
        // views that show them.
        QObject owner;
        MGroupPreviewDialog dialog;
        QCOMPARE(dialog.size(), QSize(350, 420));
        dialog.addLeague({"Group: 1A", "Group: 1B"}, {memberList({"A1", "A2"}, &owner), memberList({"B1"}, &owner)});
        dialog.addLeague({"Group: 2A"}, {memberList({"C1", "C2", "C3"}, &owner)});
        QCOMPARE(dialog.size(), QSize(350, 420));
        QCOMPARE(dialog.memberViews().size(), 3);
        // The views are numbered through all leagues: 0 and 1 belong to the first, 2 is the only
        // group of the second.
        QCOMPARE(names(dialog.memberViews()[2]->members()), QStringList({"C1", "C2", "C3"}));
        QStringList titles;
        // The search finds each label in the dialog, so the comparison also shows that there are
        // none besides the group titles.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            titles << label->text();
        QCOMPARE(titles, QStringList({"Group: 1A", "Group: 1B", "Group: 2A"}));
        QVERIFY(dialog.windowTitle().isEmpty());
    }

    // Wide leagues widen the dialog so that every group can be seen.
    void dialogGrowsForManyGroups()
    {
        QObject owner;
        MGroupPreviewDialog dialog;
        QStringList titles;
        QVector<QStandardItemModel*> lists;
        for (int g = 0; g < 4; ++g) {
            titles << QString("Group: 1%1").arg(QChar('A' + g));
            lists << memberList({"Procházková Kateřina", "Novák Jan"}, &owner);
        }
        dialog.addLeague(titles, lists);
        QVERIFY(dialog.width() > 350);
        // Only the width follows the number of groups; the height stays at its initial value.
        QCOMPARE(dialog.height(), 420);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (MGroupMemberView* view : dialog.memberViews())
            QVERIFY(view->width() >= view->minimumWidth());
    }

    void okAcceptsTheArrangement_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // text() returns the label with its mnemonic mark, so the ampersand is part of the string
        // to match.
        QTest::newRow("ok") << "&Ok" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "&Cancel" << int(QDialog::Rejected);
    }

    void okAcceptsTheArrangement()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QObject owner;
        QStandardItemModel* a = memberList({"A1", "A2"}, &owner);
        QStandardItemModel* b = memberList({"B1"}, &owner);
        MGroupPreviewDialog dialog;
        dialog.addLeague({"Group: 1A", "Group: 1B"}, {a, b});

        // The steps are registered before exec(), which blocks until the dialog closes. handled()
        // then proves that they really ran.
        ModalDriver driver;
        driver.expect<MGroupPreviewDialog>([&](MGroupPreviewDialog* shown) {
            bool accepted = false;
            QVERIFY(dropAt(shown->memberViews()[0], 1, shown->memberViews()[1], upperHalf(shown->memberViews()[1], 0),
                           &accepted));
            for (QPushButton* candidate : shown->findChildren<QPushButton*>()) {
                if (candidate->text() == button)
                    candidate->click();
            }
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(driver.handled());
        // The lists are the groups themselves.
        QCOMPARE(names(a), QStringList({"A1"}));
        // Both data rows expect the moved names, so Cancel does not undo a drop. The models change
        // at once, and only the result of exec() tells whether the user agreed.
        QCOMPARE(names(b), QStringList({"A2", "B1"}));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestGroupPreview)
#include "tst_grouppreview.moc"
