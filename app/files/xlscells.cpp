#include "files/xlscells.h"

#include "book/excelcell.h"

#include <string>

using XlsMapping::SheetCell;

namespace XlsCells {

SheetCell fromLibrary(const MExcel::ExcelCell& cell)
{
    switch (cell.type()) {
    case MExcel::CellInt:
        return SheetCell::ofInt(cell.intValue());
    case MExcel::CellDouble:
        // The double itself: the mapping truncates it, also beyond 32 bits.
        return SheetCell::ofDouble(cell.doubleValue());
    case MExcel::CellText:
        return SheetCell::ofText(QByteArray(cell.textValue()));
    case MExcel::CellWideText:
        return SheetCell::ofWideText(QString::fromWCharArray(cell.wideTextValue()));
    default:
        return SheetCell();
    }
}

void toLibrary(const SheetCell& value, MExcel::ExcelCell& cell)
{
    switch (value.type) {
    case SheetCell::Int:
        cell.setInt(static_cast<int>(value.number));
        break;
    case SheetCell::Double:
        cell.setDouble(value.number);
        break;
    case SheetCell::Text:
        cell.setText(value.text.constData());
        break;
    case SheetCell::WideText: {
        const std::wstring text = value.wideText.toStdWString();
        cell.setWideText(text.c_str());
        break;
    }
    case SheetCell::Undefined:
        cell.clear();
        break;
    }
}

} // namespace XlsCells
