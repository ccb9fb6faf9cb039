#pragma once

// Moves cell values between the spreadsheet library's cells and the plain
// cells of the import and export rules (xlsmapping.h).

#include "files/xlsmapping.h"

#include <QStringList>

#include <functional>

namespace MExcel {
class ExcelCell;
class ExcelSheet;
} // namespace MExcel

namespace XlsCells {

XlsMapping::SheetCell fromLibrary(const MExcel::ExcelCell& cell);
void toLibrary(const XlsMapping::SheetCell& value, MExcel::ExcelCell& cell);

// Hands every player row of the sheet to `row`, top to bottom, as the
// attendance list's `columns` texts (XlsMapping::importedRow). Only stored
// cells are read: the sheet gains no cell, however far its last one lies.
void readRows(const MExcel::ExcelSheet& sheet, int columns, const std::function<void(const QStringList&)>& row);

} // namespace XlsCells
