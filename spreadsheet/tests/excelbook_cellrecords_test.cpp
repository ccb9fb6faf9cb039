// Every cell record of a sheet is read, wherever it stands (some writers
// leave ROW records out), and a formula's cached result becomes the cell's
// value. python3-xlrd reads the same files as a check of the fixtures.
#include "biff_builder.h"
#include "book/excelbook.h"
#include "store/compoundfile.h"
#include "store_test_support.h"
#include "xlrd_oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace BiffBuilder;
using MExcel::ExcelBook;
using StoreTest::ScratchDir;

namespace {

// A whole "Workbook" stream: globals with one BOUNDSHEET that points at the
// sheet behind them, a shared string table of wide strings, and the sheet.
Bytes bookStream(const Bytes& sheetRecords, const std::vector<std::wstring>& strings = {})
{
    const Bytes sst = sstRecord(strings, true);
    // The BOUNDSHEET holds the stream offset of its sheet, which is the length of the globals and
    // so includes the BOUNDSHEET itself. Measuring one with offset 0 works because the offset
    // field has a fixed width; the sheet name must be the same in both calls.
    const std::size_t globalsSize
        = bof(0x0005).size() + boundSheetRecord(0, "Sheet1").size() + sst.size() + eof().size();
    Bytes stream = bof(0x0005);
    append(stream, boundSheetRecord(static_cast<std::uint32_t>(globalsSize), "Sheet1"));
    append(stream, sst);
    append(stream, eof());
    // Has to start exactly at globalsSize. A record added to the globals must be added to that sum
    // too, or the BOUNDSHEET points at the wrong place.
    append(stream, bof(0x0010));
    append(stream, sheetRecords);
    append(stream, eof());
    return stream;
}

// Wraps the stream in a compound file that both load() and xlrd can open. The store is destroyed
// on return, before either reads the file. A failed ASSERT leaves just this helper, and the
// calling test goes on.
void writeBookFile(const std::string& name, const Bytes& stream)
{
    MExcel::CompoundFile file;
    ASSERT_TRUE(file.create(name));
    ASSERT_EQ(file.makeFile("Workbook"), 1);
    ASSERT_EQ(file.writeFile("Workbook", stream.data(), stream.size()), 1);
}

// Copies the bit pattern instead of converting the value; reading the double through an integer
// pointer would break the aliasing rules.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Stands behind the cells in the sheets that are written to a file and read by xlrd as well; the
// sheets loaded from memory do without it.
Bytes window2()
{
    return record(0x023E, {0xB6, 0x06, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

// FORMULA with the expression "=1" and the given cached result bytes.
Bytes formulaRecord(std::uint16_t row, std::uint16_t column, const Bytes& result)
{
    Bytes d = cellHeader(row, column);
    append(d, result);
    put16(d, 0);                               // options
    put32(d, 0);                               // reserved
    append(d, {0x03, 0x00, 0x1E, 0x01, 0x00}); // 3 expression bytes: the integer 1
    return record(0x0006, d);
}

Bytes numberResult(double value)
{
    Bytes d;
    put64(d, bitsOf(value));
    return d;
}

// A result that is no number: its kind in byte 0, a value in byte 2.
Bytes specialResult(std::uint8_t kind, std::uint8_t value = 0)
{
    // Read as a little-endian double, the two 0xFF bytes at the end would make a NaN, so the
    // result cannot be taken for an ordinary number. The tests use kind 0 for text held in a
    // STRING record behind the formula, 1 for a truth value, 2 for an error and 3 for empty text.
    return {kind, 0, value, 0, 0, 0, 0xFF, 0xFF};
}

Bytes stringRecord(const std::string& text)
{
    // A count, a flag byte and the characters, where flag 0 means one byte for each. The count
    // comes from size(), so a zero character inside the text is counted too.
    Bytes d;
    put16(d, static_cast<std::uint32_t>(text.size()));
    d.push_back(0);
    append(d, narrowChars(text));
    return record(0x0207, d);
}

} // namespace

TEST(ExcelBookCellRecords, EveryCellRecordIsRead)
{
    // The expected lines hold sheet, row, column, type and value, separated by tabs and numbered
    // from 0.
    const struct Case {
        const char* what;
        Bytes records;
        std::vector<std::string> cells;
    } cases[] = {
        {"no ROW record at all",
         [] {
             Bytes b = dimensionsRecord(0, 3, 0, 3);
             // In an RK value bit 1 marks a whole number kept in the upper 30 bits: 22 = 5 x 4 + 2
             // reads as 5. In the same way 26 gives 6 and 30 gives 7.
             append(b, rkRecord(0, 0, 22));
             append(b, labelSstRecord(1, 1, 0));
             append(b, numberRecord(2, 2, bitsOf(2.5)));
             append(b, window2());
             return b;
         }(),
         {"0\t0\t0\tn\t5", "0\t1\t1\tt\tAhoj", "0\t2\t2\tn\t2.5"}},
        {"cells after a DBCELL that no ROW follows",
         [] {
             // Two groups of cells, the second without a ROW. A reader that went on after a DBCELL
             // just when a ROW follows would lose rows 1 and 2.
             Bytes b = dimensionsRecord(0, 3, 0, 2);
             append(b, rowRecord(0, 1));
             append(b, rkRecord(0, 0, 22));
             append(b, dbCellRecord({0}, 20));
             append(b, rkRecord(1, 0, 26));
             append(b, rkRecord(2, 1, 30));
             append(b, dbCellRecord({}, 28));
             append(b, window2());
             return b;
         }(),
         {"0\t0\t0\tn\t5", "0\t1\t0\tn\t6", "0\t2\t1\tn\t7"}},
        {"cells behind another record behind a DBCELL",
         [] {
             Bytes b = dimensionsRecord(0, 6, 0, 1);
             append(b, rowRecord(0, 1));
             append(b, rkRecord(0, 0, 22));
             append(b, dbCellRecord({0}, 20));
             append(b, record(0x00E5, {0, 0})); // MERGEDCELLS, none
             // The record before it is no part of the cell table, yet this cell still belongs to
             // the sheet.
             append(b, rkRecord(5, 0, 26));
             append(b, window2());
             return b;
         }(),
         {"0\t0\t0\tn\t5", "0\t5\t0\tn\t6"}},
        {"ROW records that describe only some of the cells",
         [] {
             Bytes b = dimensionsRecord(0, 40, 0, 1);
             append(b, rowRecord(0, 1));
             append(b, rkRecord(0, 0, 22));
             // Row 39 has no ROW record of its own and lies past the 32 rows that one row block
             // can span.
             append(b, rkRecord(39, 0, 26));
             append(b, window2());
             return b;
         }(),
         {"0\t0\t0\tn\t5", "0\t39\t0\tn\t6"}},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes stream = bookStream(c.records, {L"Ahoj"});
        // The cases share one file name, so create replaces the file of the case before.
        const std::string name = dir.file("cells.xls");
        writeBookFile(name, stream);
        std::vector<std::string> expected{"S\t0\tSheet1"};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());

        ExcelBook book;
        ASSERT_TRUE(book.load(name.c_str()));
        EXPECT_EQ(XlrdOracle::bookLines(book), expected);
        EXPECT_EQ(XlrdOracle::cellLines(name), expected) << "xlrd reads the fixture so";
    }
}

TEST(ExcelBookCellRecords, FormulaResultsBecomeValues)
{
    Bytes continued; // a STRING whose text goes on in a CONTINUE of wide characters
    {
        // The count 5 spans both records: "Pl" here and "zeň" in the CONTINUE, which opens with a
        // flag byte of its own, now 1 for two bytes per character. One wide part is enough to make
        // the whole cell text wide.
        Bytes d;
        put16(d, 5);
        d.push_back(0);
        append(d, narrowChars("Pl"));
        continued = record(0x0207, d);
        Bytes rest{0x01};
        append(rest, wideChars(L"zeň"));
        append(continued, record(0x003C, rest));
    }
    Bytes shrFmla = record(0x04BC, {0, 0, 9, 0, 0, 3, 0, 0, 0x44, 0x44, 0x44});
    // The type decides which expected field counts: number for CellDouble and CellInt, text for
    // the two text types, and neither for CellUndefined.
    const struct Case {
        const char* what;
        Bytes records;
        int type;
        double number;
        std::wstring text;
    } cases[] = {
        {"number", formulaRecord(0, 0, numberResult(2.5)), MExcel::CellDouble, 2.5, L""},
        {"whole number", formulaRecord(0, 0, numberResult(7)), MExcel::CellDouble, 7, L""},
        {"narrow text",
         [] {
             // The result bytes say no more than that there is a text; the STRING record supplies
             // it. Its flag byte then picks the cell type: 0 gives CellText, 1 gives CellWideText.
             Bytes b = formulaRecord(0, 0, specialResult(0));
             append(b, stringRecord("Praha"));
             return b;
         }(),
         MExcel::CellText, 0, L"Praha"},
        {"wide text",
         [] {
             Bytes b = formulaRecord(0, 0, specialResult(0));
             Bytes d;
             put16(d, 4);
             d.push_back(1);
             append(d, wideChars(L"Žďár"));
             append(b, record(0x0207, d));
             return b;
         }(),
         MExcel::CellWideText, 0, L"Žďár"},
        {"text behind a shared formula",
         [&] {
             // The shared formula stands between the FORMULA and its STRING, so the reader has to
             // look past it to find the text.
             Bytes b = formulaRecord(0, 0, specialResult(0));
             append(b, shrFmla);
             append(b, stringRecord("Brno"));
             return b;
         }(),
         MExcel::CellText, 0, L"Brno"},
        {"text continued in wide characters",
         [&] {
             Bytes b = formulaRecord(0, 0, specialResult(0));
             append(b, continued);
             return b;
         }(),
         MExcel::CellWideText, 0, L"Plzeň"},
        {"true", formulaRecord(0, 0, specialResult(1, 1)), MExcel::CellInt, 1, L""},
        {"false", formulaRecord(0, 0, specialResult(1, 0)), MExcel::CellInt, 0, L""},
        {"error #DIV/0!", formulaRecord(0, 0, specialResult(2, 0x07)), MExcel::CellUndefined, 0, L""},
        {"empty text", formulaRecord(0, 0, specialResult(3)), MExcel::CellUndefined, 0, L""},
        {"text without its STRING record", formulaRecord(0, 0, specialResult(0)), MExcel::CellUndefined, 0, L""},
        {"an empty STRING",
         [] {
             // A STRING without characters ends like kind 3: the cell stays undefined instead of
             // holding an empty text.
             Bytes b = formulaRecord(0, 0, specialResult(0));
             append(b, stringRecord(""));
             return b;
         }(),
         MExcel::CellUndefined, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes records = dimensionsRecord(0, 1, 0, 1);
        append(records, rowRecord(0, 1));
        append(records, c.records);
        // In the case of a text without its STRING record, this DBCELL is what the reader meets
        // where the text should be.
        append(records, dbCellRecord({0}, 20));
        const Bytes stream = bookStream(records);
        ExcelBook book;
        ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
        ASSERT_EQ(book.sheetCount(), 1u);
        const MExcel::ExcelCell* cell = book.sheet(0)->cell(0, 0);
        EXPECT_EQ(cell->type(), c.type);
        if (c.type == MExcel::CellDouble || c.type == MExcel::CellInt) {
            EXPECT_EQ(cell->doubleValue(), c.number);
        } else if (c.type == MExcel::CellText) {
            // Widens char by char, which suits the ASCII texts of the CellText cases, and takes
            // the length from the cell rather than from a terminator.
            EXPECT_EQ(std::wstring(cell->textValue(), cell->textValue() + cell->textLength()), c.text);
        } else if (c.type == MExcel::CellWideText) {
            EXPECT_EQ(std::wstring(cell->wideTextValue()), c.text);
        }
    }
}

// A list whose columns are computed shows as the values every spreadsheet
// shows; saved again, it holds values and no formula.
TEST(ExcelBookCellRecords, ComputedListLoadsAsXlrdReadsItAndSavesWithoutFormulas)
{
    Bytes records = dimensionsRecord(0, 2, 0, 3);
    append(records, rowRecord(0, 3));
    append(records, rowRecord(1, 3));
    append(records, labelSstRecord(0, 0, 0));
    // A whole number is cached as a double like 1992.5 is, but the line for it reads 1987 without
    // a decimal part.
    append(records, formulaRecord(0, 1, numberResult(1987)));
    append(records, formulaRecord(0, 2, specialResult(0)));
    // Must directly follow its FORMULA, since nothing in the STRING record names the cell it
    // belongs to.
    append(records, stringRecord("Sokol"));
    append(records, labelSstRecord(1, 0, 1));
    append(records, formulaRecord(1, 1, numberResult(1992.5)));
    append(records, formulaRecord(1, 2, specialResult(0)));
    append(records, stringRecord("Slavoj"));
    append(records, dbCellRecord({20, 0}, 40));
    append(records, window2());
    ScratchDir dir;
    const std::string name = dir.file("computed.xls");
    writeBookFile(name, bookStream(records, {L"Novak", L"Cerny"}));
    const std::vector<std::string> expected{"S\t0\tSheet1",      "0\t0\t0\tt\tNovak", "0\t0\t1\tn\t1987",
                                            "0\t0\t2\tt\tSokol", "0\t1\t0\tt\tCerny", "0\t1\t1\tn\t1992.5",
                                            "0\t1\t2\tt\tSlavoj"};
    // xlrd has to read the fixture before save() below, which writes to the same file.
    EXPECT_EQ(XlrdOracle::cellLines(name), expected);
    ExcelBook book;
    ASSERT_TRUE(book.load(name.c_str()));
    EXPECT_EQ(XlrdOracle::bookLines(book), expected);

    ASSERT_TRUE(book.save());
    // Looks at the records themselves, because the cell lines show values and would not reveal a
    // formula kept behind one. get returns null when the cell record is of another kind.
    for (const MExcel::Worksheet& worksheet : book.worksheetRecords())
        for (const auto& block : worksheet.cellTable.rowBlocks)
            for (const auto& cell : block.cells)
                EXPECT_EQ(cell.get<MExcel::Worksheet::CellTable::RowBlock::CellBlock::Formula>(), nullptr);
    ExcelBook reloaded;
    ASSERT_TRUE(reloaded.load(name.c_str()));
    EXPECT_EQ(XlrdOracle::bookLines(reloaded), expected);
}

// A text holding U+0000 keeps its whole length, loaded and saved again.
TEST(ExcelBookCellRecords, TextWithAZeroCharacterKeepsItsWholeLength)
{
    Bytes records = dimensionsRecord(0, 1, 0, 2);
    append(records, rowRecord(0, 2));
    append(records, labelSstRecord(0, 0, 0));
    append(records, formulaRecord(0, 1, specialResult(0)));
    // The length argument is needed: built from the bare literal, the string would end at the
    // zero.
    append(records, stringRecord(std::string("P\0Q", 3)));
    append(records, dbCellRecord({0}, 20));
    const Bytes stream = bookStream(records, {std::wstring(L"Ž\0k", 3)});

    ExcelBook book;
    ASSERT_TRUE(book.loadStream(stream.data(), stream.size()));
    // Used on the loaded and on the reloaded book. It builds the strings with textLength(), as the
    // pointer alone would end the text at the zero. A failed ASSERT leaves just the lambda.
    const auto check = [](ExcelBook& loaded) {
        const MExcel::ExcelCell* wide = loaded.sheet(0)->cell(0, 0);
        ASSERT_EQ(wide->type(), MExcel::CellWideText);
        EXPECT_EQ(std::wstring(wide->wideTextValue(), wide->textLength()), std::wstring(L"Ž\0k", 3));
        const MExcel::ExcelCell* narrow = loaded.sheet(0)->cell(0, 1);
        ASSERT_EQ(narrow->type(), MExcel::CellText);
        EXPECT_EQ(std::string(narrow->textValue(), narrow->textLength()), std::string("P\0Q", 3));
    };
    check(book);
    // Saves to memory, so the second check sees what the writer produced and not the original
    // records.
    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    ExcelBook reloaded;
    ASSERT_TRUE(reloaded.loadStream(saved.data(), saved.size()));
    check(reloaded);
}

// A text given with its length keeps its zero characters through a save.
TEST(ExcelBookCellRecords, TextSetWithAZeroCharacterIsSavedWhole)
{
    ExcelBook book;
    book.create(1);
    book.sheet(0)->cell(0, 0)->setText("a\0b", 3);
    // The zero is the last character here, where it is easily taken for a terminator: the length
    // must come back as 2, not 1.
    book.sheet(0)->cell(0, 1)->setWideText(L"\u017d\0", 2);
    MExcel::ByteVector saved;
    ASSERT_TRUE(book.streamBytes(saved));
    ExcelBook reloaded;
    ASSERT_TRUE(reloaded.loadStream(saved.data(), saved.size()));
    // findCell can return null, so the result is checked before use; cell() in the new book gave a
    // cell that could be written to at once.
    const MExcel::ExcelCell* narrow = reloaded.sheet(0)->findCell(0, 0);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(std::string(narrow->textValue(), narrow->textLength()), std::string("a\0b", 3));
    const MExcel::ExcelCell* wide = reloaded.sheet(0)->findCell(0, 1);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide->wideTextValue(), wide->textLength()), std::wstring(L"\u017d\0", 2));
}
