#ifndef MEXCEL_EXCELCELL_H
#define MEXCEL_EXCELCELL_H

// One cell of a sheet's grid: undefined, an integer, a double, narrow text
// (one byte per character, as the file stores compressed text) or wide text.
//
// A text cell never holds an empty text: setting an empty (or null) text
// makes the cell undefined. Setting a text empties the other text; setting a
// number leaves both texts as they are. The texts are kept with their
// terminating zero, and textValue()/wideTextValue() point into the cell:
// such a pointer stays valid while the text is unchanged and the cell stays
// where it is (the grid does not grow).

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace MExcel {

enum CellType : std::int32_t {
    CellUndefined = 0,
    CellInt = 1,
    CellDouble = 2,
    CellText = 3,
    CellWideText = 4
};

class ExcelCell {
public:
    ExcelCell();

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
    void set(int value) { setInt(value); }
    void set(double value) { setDouble(value); }
    void set(const char* text) { setText(text); }
    void set(const wchar_t* text) { setWideText(text); }
    void clear();

private:
    CellType cellType = CellUndefined;
    std::int32_t intData = 0;
    double doubleData = 0.0;
    std::vector<char> narrowText;
    std::vector<wchar_t> wideText;
};

// CellInt: the integer; CellDouble: the double with the stream's settings;
// CellText: the text; CellWideText: the text in the current locale's
// multibyte encoding, '?' for a character without such a form; CellUndefined:
// one zero character.
std::ostream& operator<<(std::ostream& out, const ExcelCell& cell);

} // namespace MExcel

#endif // MEXCEL_EXCELCELL_H
