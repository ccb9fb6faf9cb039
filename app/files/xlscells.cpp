/*
 * Converts single cells in both directions between the library's type and SheetCell, and reads a
 * whole sheet row by row. readRows() collects the cells of a row through fromLibrary(), lets
 * XlsMapping::importedRow() decide whether they form a player row, and passes only accepted rows
 * to the callback.
 */
#include "files/xlscells.h"

#include "book/excelcell.h"
#include "book/excelsheet.h"

#include <algorithm>
#include <string>

using XlsMapping::SheetCell;

namespace XlsCells {

SheetCell fromLibrary(const MExcel::ExcelCell& cell)
{
    switch (cell.type()) {
    case MExcel::CellInt: return SheetCell::ofInt(cell.intValue());
    case MExcel::CellDouble:
        // The double itself: the mapping truncates it, also beyond 32 bits.
        return SheetCell::ofDouble(cell.doubleValue());
    case MExcel::CellText: return SheetCell::ofText(QByteArray(cell.textValue()));
    case MExcel::CellWideText: return SheetCell::ofWideText(QString::fromWCharArray(cell.wideTextValue()));
    // Any other cell type counts as empty, which ends the row in importedRow().
    default: return SheetCell();
    }
}

void toLibrary(const SheetCell& value, MExcel::ExcelCell& cell)
{
    switch (value.type) {
    case SheetCell::Int: cell.setInt(static_cast<int>(value.number)); break;
    case SheetCell::Double: cell.setDouble(value.number); break;
    case SheetCell::Text: cell.setText(value.text.constData()); break;
    case SheetCell::WideText: {
        const std::wstring text = value.wideText.toStdWString();
        cell.setWideText(text.c_str());
        break;
    }
    case SheetCell::Undefined: cell.clear(); break;
    }
}

// With columns = 3, sheet columns 0 to 3 are read at most. A negative count becomes 0 before the
// conversion to std::size_t, which would otherwise turn it into a huge number.
void readRows(const MExcel::ExcelSheet& sheet, int columns, const std::function<void(const QStringList&)>& row)
{
    // Column 0 marks a player row; the attendance columns follow it.
    const std::size_t used = std::min(sheet.columnCount(), std::size_t(std::max(columns, 0)) + 1);
    QVector<SheetCell> cells;
    for (std::size_t r = 0; r < sheet.rowCount(); ++r) {
        cells.clear();
        for (std::size_t c = 0; c < used; ++c) {
            const MExcel::ExcelCell* cell = sheet.findCell(r, c);
            // A cell that is not stored still takes its place as an empty one, so that the index
            // in cells stays the sheet column.
            cells << (cell ? fromLibrary(*cell) : SheetCell());
        }
        if (const std::optional<QStringList> texts = XlsMapping::importedRow(cells, columns))
            row(*texts);
    }
}

} // namespace XlsCells
