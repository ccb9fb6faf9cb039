// The cell rules of the workbook import and export, without a workbook.

#include "files/xlsmapping.h"
#include "sheetcell_text.h"

#include <QtTest>

using XlsMapping::SheetCell;

// Qt Test runs cellText() and row() once for each named row of their _data functions, while
// exportRow() and exportedRowImportsBack() hold their inputs inline. The pairing is by name, so a
// slot and its _data function must be renamed together.
class XlsMappingTest : public QObject
{
    Q_OBJECT

private slots:
    void cellText_data();
    void cellText();
    void row_data();
    void row();
    void exportRow();
    void exportedRowImportsBack();
};

void XlsMappingTest::cellText_data()
{
    // Column names and types must match the QFETCH lines in cellText(), and each newRow() streams
    // its values in this order.
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("other");

    // In the position column a one-character number gets a leading blank: 5 becomes " 5", while 12
    // and -3 already fill two characters and 123 is not cut.
    QTest::newRow("int 5") << SheetCell::ofInt(5) << " 5"
                           << "5";
    QTest::newRow("int 12") << SheetCell::ofInt(12) << "12"
                            << "12";
    QTest::newRow("int 123") << SheetCell::ofInt(123) << "123"
                             << "123";
    QTest::newRow("int 0") << SheetCell::ofInt(0) << " 0"
                           << "0";
    QTest::newRow("int -3") << SheetCell::ofInt(-3) << "-3"
                            << "-3";
    // Fractions are cut off, not rounded: 1990.7 gives 1990, and 5.9 gives 5 before the padding is
    // added.
    QTest::newRow("double truncated") << SheetCell::ofDouble(1990.7) << "1990"
                                      << "1990";
    QTest::newRow("double 5.9") << SheetCell::ofDouble(5.9) << " 5"
                                << "5";
    QTest::newRow("negative double toward zero") << SheetCell::ofDouble(-2.9) << "-2"
                                                 << "-2";
    // Cutting -0.5 leaves zero, which must not keep its minus sign.
    QTest::newRow("small negative double") << SheetCell::ofDouble(-0.5) << " 0"
                                           << "0";
    QTest::newRow("double beyond 32 bits") << SheetCell::ofDouble(123456789012.9) << "123456789012"
                                           << "123456789012";
    // 1e20 lies above the range of a 64-bit integer, so a detour through an integer type would
    // fail here; the digits are expected in full, without an exponent.
    QTest::newRow("double beyond 64 bits") << SheetCell::ofDouble(1e20) << "100000000000000000000"
                                           << "100000000000000000000";

    // The trailing full stop goes first and the rest is then read as a number, so "5." is padded
    // like the number 5.
    QTest::newRow("narrow 5.") << SheetCell::ofText("5.") << " 5"
                               << "5";
    QTest::newRow("narrow A") << SheetCell::ofText("A") << "A"
                              << "A";
    QTest::newRow("narrow padded 12") << SheetCell::ofText("  12 \t") << "12"
                                      << "12";
    // Reading "07" as 7 is the position column's rule; elsewhere the leading zero is kept.
    QTest::newRow("narrow leading zero") << SheetCell::ofText("07") << " 7"
                                         << "07";
    // Unlike the numeric cell 0, which becomes " 0", the text "0" gets no padding.
    QTest::newRow("narrow 0 stays text") << SheetCell::ofText("0") << "0"
                                         << "0";
    QTest::newRow("narrow negative stays text") << SheetCell::ofText("-5") << "-5"
                                                << "-5";
    // This value fits an unsigned 32-bit integer but not a signed one, whose limit is 2147483647.
    QTest::newRow("narrow large unsigned") << SheetCell::ofText("4000000000") << "4000000000"
                                           << "4000000000";
    QTest::newRow("one full stop only") << SheetCell::ofText("5..") << "5."
                                        << "5.";
    // Blanks must be trimmed before the full stop is looked for, because the raw text ends in a
    // blank.
    QTest::newRow("full stop inside trimming") << SheetCell::ofText(" Club. ") << "Club"
                                               << "Club";
    QTest::newRow("blanks only") << SheetCell::ofText("   ") << ""
                                 << "";
    QTest::newRow("lone full stop") << SheetCell::ofText(".") << ""
                                    << "";
    // The byte e1 is á in Latin-1 and not valid UTF-8 before a k, so decoding as UTF-8 would fail
    // this row.
    QTest::newRow("narrow is Latin-1") << SheetCell::ofText("Nov\xe1k") << "Novák"
                                       << "Novák";

    // Wide text passes through untouched: no trimming, no full stop removed and no padding, even
    // in the position column.
    QTest::newRow("wide 5") << SheetCell::ofWideText("5") << "5"
                            << "5";
    QTest::newRow("wide padded position") << SheetCell::ofWideText(" 5") << " 5"
                                          << " 5";
    QTest::newRow("wide unchanged") << SheetCell::ofWideText(" Dvořák. ") << " Dvořák. "
                                    << " Dvořák. ";
}

void XlsMappingTest::cellText()
{
    QFETCH(SheetCell, cell);
    QFETCH(QString, position);
    QFETCH(QString, other);
    // The flag selects the position rule, so one data row checks the same cell under both rules.
    QCOMPARE(XlsMapping::importedText(cell, true), position);
    QCOMPARE(XlsMapping::importedText(cell, false), other);
}

void XlsMappingTest::row_data()
{
    // For a rejected row the expected texts stay empty and are not looked at, since row() compares
    // them only when a value came back.
    QTest::addColumn<QVector<SheetCell>>("cells");
    QTest::addColumn<bool>("isRow");
    QTest::addColumn<QStringList>("texts");

    const SheetCell none;
    QTest::newRow("no cells") << QVector<SheetCell>() << false << QStringList();
    // The first cell alone decides whether this is a row, so a number further right does not
    // rescue it.
    QTest::newRow("empty first cell") << QVector<SheetCell>{none, SheetCell::ofInt(1)} << false << QStringList();
    QTest::newRow("title row") << QVector<SheetCell>{SheetCell::ofText("No."), SheetCell::ofText("Position")} << false
                               << QStringList();
    // The kind of cell counts, not its content: a text that reads as 1 is still no row number.
    QTest::newRow("wide text first") << QVector<SheetCell>{SheetCell::ofWideText("1"), SheetCell::ofInt(1)} << false
                                     << QStringList();
    // The row number is not part of the result, so this is an accepted row with an empty list,
    // which differs from a rejected one.
    QTest::newRow("number only") << QVector<SheetCell>{SheetCell::ofDouble(1.5)} << true << QStringList();
    QTest::newRow("full row")
        << QVector<SheetCell>{SheetCell::ofInt(1),      SheetCell::ofInt(5),         SheetCell::ofWideText("Dvořák"),
                              SheetCell::ofText("Jan"), SheetCell::ofDouble(1990.7), SheetCell::ofText("Sokol."),
                              SheetCell::ofInt(2)}
        << true << QStringList({" 5", "Dvořák", "Jan", "1990", "Sokol", "2"});
    // Import stops at the first empty cell: 1990 and 1 behind it are lost, and the list is shorter
    // instead of filled up.
    QTest::newRow("empty cell ends the row")
        << QVector<SheetCell>{SheetCell::ofInt(1),    SheetCell::ofText("5."), SheetCell::ofText("A"), none,
                              SheetCell::ofInt(1990), SheetCell::ofInt(1)}
        << true << QStringList({" 5", "A"});
    // Of nine cells the first is the row number, the next six fill the limit that row() passes,
    // and f and g are dropped.
    QTest::newRow("columns beyond the list dropped")
        << QVector<SheetCell>{SheetCell::ofInt(1),    SheetCell::ofInt(12),   SheetCell::ofText("a"),
                              SheetCell::ofText("b"), SheetCell::ofText("c"), SheetCell::ofText("d"),
                              SheetCell::ofText("e"), SheetCell::ofText("f"), SheetCell::ofText("g")}
        << true << QStringList({"12", "a", "b", "c", "d", "e"});
    // Columns count from 0, so column 1 is the cell after the row number; the 5 in column 2 stays
    // unpadded.
    QTest::newRow("position rule only in column 1")
        << QVector<SheetCell>{SheetCell::ofInt(7), SheetCell::ofText("A"), SheetCell::ofInt(5)} << true
        << QStringList({"A", "5"});
}

void XlsMappingTest::row()
{
    QFETCH(QVector<SheetCell>, cells);
    QFETCH(bool, isRow);
    QFETCH(QStringList, texts);
    const std::optional<QStringList> imported = XlsMapping::importedRow(cells, 6);
    QCOMPARE(imported.has_value(), isRow);
    if (imported)
        QCOMPARE(*imported, texts);
}

void XlsMappingTest::exportRow()
{
    const QVector<SheetCell> cells = XlsMapping::exportedRow(3, {" 5", "Šťastný", "", "1990"});
    // An empty text is exported as an empty cell, not as wide text of length zero.
    const QVector<SheetCell> expected{SheetCell::ofInt(3), SheetCell::ofWideText(" 5"),
                                      SheetCell::ofWideText("Šťastný"), SheetCell(), SheetCell::ofWideText("1990")};
    QCOMPARE(cells, expected);
    QCOMPARE(XlsMapping::exportedRow(1, {}), QVector<SheetCell>{SheetCell::ofInt(1)});
}

// The round trip holds for rows without empty texts only: those become empty cells, and an empty
// cell ends the row on import.
void XlsMappingTest::exportedRowImportsBack()
{
    // Positions travel as wide text, so their padding survives the round trip.
    for (const QStringList& texts : {QStringList({" 5", "Novák", "Jan", "1990", "TJ Sokol", "1"}),
                                     QStringList({"12", "Žluťoučký", "Kůň", "2001", "Brno.", "3"}),
                                     QStringList({"A", " x ", "y", "z", "w", "v"})}) {
        const auto imported = XlsMapping::importedRow(XlsMapping::exportedRow(9, texts), 6);
        // QVERIFY leaves the test on failure, so the dereference below is reached only with a
        // value.
        QVERIFY(imported);
        QCOMPARE(*imported, texts);
    }
}

// The tests need no application object or event loop. The moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(XlsMappingTest)
#include "tst_xlsmapping.moc"
