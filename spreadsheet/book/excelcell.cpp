/*
 * Holds one cell value as a tagged variant, where cellType decides whether intData, doubleData or
 * text is the one to read. Text lives in SharedText objects: copying a cell takes a further hold,
 * moving hands the hold over, and releaseText gives it up. Each setter therefore releases the old
 * text before changing the type, since releaseText goes by cellType.
 */
#include "book/excelcell.h"

#include "book/celltext.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <utility>

namespace MExcel {

ExcelCell::ExcelCell(const ExcelCell& other) : cellType(other.cellType), intData(other.intData)
{
    if (holdsText())
        text = SharedText::hold(other.text);
    else
        doubleData = other.doubleData;
}

ExcelCell& ExcelCell::operator=(const ExcelCell& other)
{
    if (this != &other) {
        // The copy takes its hold before the old text is released, so assigning between cells that
        // share one text keeps it alive.
        ExcelCell copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ExcelCell::ExcelCell(ExcelCell&& other) noexcept
{
    takeFrom(other);
}

ExcelCell& ExcelCell::operator=(ExcelCell&& other) noexcept
{
    if (this != &other) {
        releaseText();
        takeFrom(other);
    }
    return *this;
}

// Overwrites this cell without releasing anything, so it must hold no text on entry. A source with
// text ends up undefined; a numeric source keeps its value.
void ExcelCell::takeFrom(ExcelCell& other) noexcept
{
    cellType = other.cellType;
    intData = other.intData;
    if (holdsText()) {
        text = other.text;
        // The text now has this holder instead.
        other.cellType = CellUndefined;
        other.doubleData = 0.0;
    } else {
        doubleData = other.doubleData;
    }
}

ExcelCell::~ExcelCell()
{
    releaseText();
}

// Resetting the type makes a second call harmless; numeric cells pass through unchanged.
void ExcelCell::releaseText()
{
    if (holdsText()) {
        SharedText::release(text);
        cellType = CellUndefined;
        doubleData = 0.0;
    }
}

void ExcelCell::setSharedText(CellType type, SharedText* shared)
{
    // Hold first: shared may be the very text this cell is about to release.
    SharedText* held = SharedText::hold(shared);
    releaseText();
    cellType = type;
    text = held;
}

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
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    // Otherwise 2.9 gives 2 and -2.9 gives -2.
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

// The buffer needs room for textLength() + 1 characters: "abc" copies 4. Wide text is refused, not
// converted.
bool ExcelCell::get(char* buffer) const
{
    if (cellType != CellText || !buffer)
        return false;
    std::memcpy(buffer, text->narrow(), text->length() + 1);
    return true;
}

bool ExcelCell::get(wchar_t* buffer) const
{
    if (cellType != CellWideText || !buffer)
        return false;
    std::wmemcpy(buffer, text->wide(), text->length() + 1);
    return true;
}

std::size_t ExcelCell::textLength() const
{
    return holdsText() ? text->length() : 0;
}

// Text and undefined cells give 0 too, so only get() tells them from a stored zero.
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

const char* ExcelCell::textValue() const
{
    return cellType == CellText ? text->narrow() : nullptr;
}

const wchar_t* ExcelCell::wideTextValue() const
{
    return cellType == CellWideText ? text->wide() : nullptr;
}

void ExcelCell::setInt(int value)
{
    releaseText();
    cellType = CellInt;
    intData = value;
}

void ExcelCell::setDouble(double value)
{
    releaseText();
    cellType = CellDouble;
    doubleData = value;
}

void ExcelCell::setText(const char* chars)
{
    setText(chars, chars ? std::strlen(chars) : 0);
}

void ExcelCell::setText(const char* chars, std::size_t length)
{
    if (!chars || length == 0) {
        clear();
        return;
    }
    // Made before the release because chars may point into this cell's present text.
    SharedText* own = SharedText::make(chars, length);
    releaseText();
    cellType = CellText;
    text = own;
}

void ExcelCell::setWideText(const wchar_t* chars)
{
    setWideText(chars, chars ? std::wcslen(chars) : 0);
}

void ExcelCell::setWideText(const wchar_t* chars, std::size_t length)
{
    if (!chars || length == 0) {
        clear();
        return;
    }
    SharedText* own = SharedText::make(chars, length);
    releaseText();
    cellType = CellWideText;
    text = own;
}

void ExcelCell::clear()
{
    releaseText();
    // Needed for numeric cells, whose type releaseText leaves alone.
    cellType = CellUndefined;
}

std::ostream& operator<<(std::ostream& out, const ExcelCell& cell)
{
    switch (cell.type()) {
    case CellInt: return out << cell.intValue();
    case CellDouble: return out << cell.doubleValue();
    case CellText: return out << cell.textValue();
    case CellWideText: return out << localeTextForOutput(cell.wideTextValue());
    // An undefined cell writes one null character, not nothing.
    default: return out << '\0';
    }
}

} // namespace MExcel
