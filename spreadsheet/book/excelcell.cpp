#include "book/excelcell.h"

#include "book/celltext.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

namespace MExcel {

ExcelCell::ExcelCell() = default;

bool ExcelCell::get(int& value) const
{
    if (cellType == CellInt) {
        value = intData;
        return true;
    }
    if (cellType != CellDouble)
        return false;
    // Truncated toward zero; values beyond the int range give its ends.
    const double truncated = std::trunc(doubleData);
    if (std::isnan(truncated))
        value = 0;
    else if (truncated <= double(std::numeric_limits<int>::min()))
        value = std::numeric_limits<int>::min();
    else if (truncated >= double(std::numeric_limits<int>::max()))
        value = std::numeric_limits<int>::max();
    else
        value = static_cast<int>(truncated);
    return true;
}

bool ExcelCell::get(double& value) const
{
    if (cellType == CellDouble)
        value = doubleData;
    else if (cellType == CellInt)
        value = intData;
    else
        return false;
    return true;
}

bool ExcelCell::get(char* buffer) const
{
    if (cellType != CellText || !buffer)
        return false;
    std::memcpy(buffer, narrowText.data(), narrowText.size());
    return true;
}

bool ExcelCell::get(wchar_t* buffer) const
{
    if (cellType != CellWideText || !buffer)
        return false;
    std::wmemcpy(buffer, wideText.data(), wideText.size());
    return true;
}

std::size_t ExcelCell::textLength() const
{
    if (cellType == CellText)
        return narrowText.size() - 1;
    if (cellType == CellWideText)
        return wideText.size() - 1;
    return 0;
}

int ExcelCell::intValue() const
{
    int value = 0;
    return get(value) ? value : 0;
}

double ExcelCell::doubleValue() const
{
    double value = 0.0;
    return get(value) ? value : 0.0;
}

const char* ExcelCell::textValue() const { return cellType == CellText ? narrowText.data() : nullptr; }

const wchar_t* ExcelCell::wideTextValue() const { return cellType == CellWideText ? wideText.data() : nullptr; }

void ExcelCell::setInt(int value)
{
    cellType = CellInt;
    intData = value;
}

void ExcelCell::setDouble(double value)
{
    cellType = CellDouble;
    doubleData = value;
}

void ExcelCell::setText(const char* text)
{
    if (!text || *text == '\0') {
        clear();
        return;
    }
    narrowText.assign(text, text + std::strlen(text) + 1);
    wideText.clear();
    cellType = CellText;
}

void ExcelCell::setWideText(const wchar_t* text)
{
    if (!text || *text == L'\0') {
        clear();
        return;
    }
    wideText.assign(text, text + std::wcslen(text) + 1);
    narrowText.clear();
    cellType = CellWideText;
}

void ExcelCell::clear()
{
    cellType = CellUndefined;
    narrowText.clear();
    wideText.clear();
}

std::ostream& operator<<(std::ostream& out, const ExcelCell& cell)
{
    switch (cell.type()) {
    case CellInt: return out << cell.intValue();
    case CellDouble: return out << cell.doubleValue();
    case CellText: return out << cell.textValue();
    case CellWideText: return out << localeTextForOutput(cell.wideTextValue());
    default: return out << '\0';
    }
}

} // namespace MExcel
