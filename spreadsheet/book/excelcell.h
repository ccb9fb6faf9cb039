#ifndef MEXCEL_EXCELCELL_H
#define MEXCEL_EXCELCELL_H

// One cell of a sheet's grid: undefined, an integer, a double, narrow text
// (one byte per character, as the file stores compressed text) or wide text.
//
// A text cell never holds an empty text: setting an empty (or null) text
// makes the cell undefined. A cell is 16 bytes: its type, and its integer,
// its double or its text. The text is kept once with its terminating zero
// and shared by the cells that hold the same text (copies of the cell, and
// the cells of a loaded file that refer to one shared string); setting a
// cell's text gives that cell a text of its own and leaves the others as
// they are. textValue()/wideTextValue() point at that text: such a pointer
// stays valid until this cell is given another value or cleared, the cell
// is erased, or its sheet goes away (see ExcelSheet::cell).

#include "book/celltext.h"

#include <cstddef>
#include <cstdint>
#include <ostream>

namespace MExcel {

enum CellType : std::int32_t { CellUndefined = 0, CellInt = 1, CellDouble = 2, CellText = 3, CellWideText = 4 };

class ExcelCell
{
public:
    ExcelCell() = default;
    ExcelCell(const ExcelCell& other);
    ExcelCell& operator=(const ExcelCell& other);
    ExcelCell(ExcelCell&& other) noexcept;
    ExcelCell& operator=(ExcelCell&& other) noexcept;
    ~ExcelCell();

    int type() const { return cellType; }

    // CellInt: its value; CellDouble: its value truncated toward zero and
    // clamped to the int range. Other types: false, target untouched.
    bool get(int& value) const;
    // CellDouble: its value; CellInt: its value converted exactly.
    bool get(double& value) const;
    // CellText / CellWideText only: copies the text and its terminator into
    // buffer, which holds textLength() + 1 characters.
    bool get(char* buffer) const;
    bool get(wchar_t* buffer) const;

    // Characters of the text without the terminator; 0 for a cell without text.
    std::size_t textLength() const;
    // The number read as by get(), 0 when that fails.
    int intValue() const;
    double doubleValue() const;
    // The cell's own text when it is of that kind, else null.
    const char* textValue() const;
    const wchar_t* wideTextValue() const;

    void setInt(int value);
    void setDouble(double value);
    void setText(const char* text);
    void setWideText(const wchar_t* text);
    // The first length characters of text, zero characters among them
    // (textLength() counts them all; textValue() ends at the first). A
    // length of 0 clears the cell.
    void setText(const char* text, std::size_t length);
    void setWideText(const wchar_t* text, std::size_t length);
    void set(int value) { setInt(value); }
    void set(double value) { setDouble(value); }
    void set(const char* value) { setText(value); }
    void set(const wchar_t* value) { setWideText(value); }
    void clear();

private:
    friend class GridFiller;

    bool holdsText() const { return cellType == CellText || cellType == CellWideText; }
    // Gives the cell a text that others may hold too (one more holder).
    void setSharedText(CellType type, SharedText* shared);
    // Lets go of the text, if the cell holds one.
    void releaseText();
    // The value of a cell that is left undefined (a move).
    void takeFrom(ExcelCell& other) noexcept;

    CellType cellType = CellUndefined;
    std::int32_t intData = 0;
    // The double of a CellDouble cell, the text of a text cell.
    union {
        double doubleData = 0.0;
        SharedText* text;
    };
};

// CellInt: the integer; CellDouble: the double with the stream's settings;
// CellText: the text; CellWideText: the text in the current locale's
// multibyte encoding, '?' for a character without such a form; CellUndefined:
// one zero character.
std::ostream& operator<<(std::ostream& out, const ExcelCell& cell);

} // namespace MExcel

#endif // MEXCEL_EXCELCELL_H
