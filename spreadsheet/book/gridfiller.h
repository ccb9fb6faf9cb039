#ifndef MEXCEL_GRIDFILLER_H
#define MEXCEL_GRIDFILLER_H

// Turns the cell records of a worksheet into the cells of a grid, one record
// at a time: as the worksheet is read (a sink of its cell table) or from the
// records a cell table holds.

#include "biff/workbook.h"
#include "biff/worksheet.h"
#include "book/celltext.h"
#include "book/sheetgrid.h"

#include <vector>

namespace MExcel {

// The cell texts of the shared string table, each made once, when a cell
// first refers to it, and then shared by every cell that refers to it; the
// table then lets go of that string's characters, so that each is stored
// once. One serves all the sheets that follow one reading of the table.
class SharedStringTexts
{
public:
    explicit SharedStringTexts(Workbook::SharedStringTable& stringTable) : table(stringTable) { }
    ~SharedStringTexts();
    SharedStringTexts(const SharedStringTexts&) = delete;
    SharedStringTexts& operator=(const SharedStringTexts&) = delete;

    // The text of string `index` and whether it is wide; null for an index
    // beyond the table or an empty string (a text ends at its first zero).
    SharedText* text(std::size_t index, bool& wide);

private:
    // The table is read when a text is first asked for.
    Workbook::SharedStringTable& table;
    // What was made of each string, so that a later cell that refers to it
    // need not look at the string again.
    struct Made {
        SharedText* text = nullptr;
        bool wide = false;
    };
    std::vector<Made> made;
};

class GridFiller : public Worksheet::CellTable::Sink
{
public:
    GridFiller(SheetGrid& filled, SharedStringTexts& texts) : grid(filled), strings(texts) { }

    // Places the record's values, a formula's cached result among them.
    // Records that hold no value (blanks, errors, empty or missing strings)
    // leave the grid as it is.
    void take(const Worksheet::CellTable::RowBlock::CellBlock& cell) override;

private:
    SheetGrid& grid;
    SharedStringTexts& strings;
};

} // namespace MExcel

#endif // MEXCEL_GRIDFILLER_H
