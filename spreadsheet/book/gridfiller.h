#ifndef MEXCEL_GRIDFILLER_H
#define MEXCEL_GRIDFILLER_H

// Turns the cell records of a worksheet into the cells of a grid, one record
// at a time: as the worksheet is read (a sink of its cell table) or from the
// records a cell table holds.

#include "book/sheetgrid.h"
#include "biff/workbook.h"
#include "biff/worksheet.h"

namespace MExcel {

class GridFiller : public Worksheet::CellTable::Sink {
public:
    // The shared strings are read when a LABELSST is met, so the table may
    // still grow while the filler lives.
    GridFiller(SheetGrid& grid, const Workbook::SharedStringTable& strings) : grid(grid), strings(strings) {}

    // Places the record's values, a formula's cached result among them.
    // Records that hold no value (blanks, errors, empty or missing strings)
    // leave the grid as it is.
    void take(const Worksheet::CellTable::RowBlock::CellBlock& cell) override;

private:
    SheetGrid& grid;
    const Workbook::SharedStringTable& strings;
};

} // namespace MExcel

#endif // MEXCEL_GRIDFILLER_H
