#pragma once

// Moves single cell values between the spreadsheet library's cells and the
// plain cells of the import and export rules (xlsmapping.h).

#include "xlsmapping.h"

#include <QByteArray>
#include <QString>

namespace MExcel {
class ExcelCell;
}

namespace XlsCells {

XlsMapping::SheetCell fromLibrary(const MExcel::ExcelCell& cell);
void toLibrary(const XlsMapping::SheetCell& value, MExcel::ExcelCell& cell);

// The library opens files by their name in the locale's 8-bit encoding, as
// the system does (Latin-1 would name another file for a path with "ř").
QByteArray libraryFileName(const QString& fileName);

} // namespace XlsCells
