#pragma once

// Moves single cell values between the spreadsheet library's cells and the
// plain cells of the import and export rules (xlsmapping.h).

#include "files/xlsmapping.h"

namespace MExcel {
class ExcelCell;
}

namespace XlsCells {

XlsMapping::SheetCell fromLibrary(const MExcel::ExcelCell& cell);
void toLibrary(const XlsMapping::SheetCell& value, MExcel::ExcelCell& cell);

} // namespace XlsCells
