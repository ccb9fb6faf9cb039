#pragma once

// How the attendance list and the final order map onto the cells of a
// workbook sheet. Pure functions over plain cell values, so that the rules
// can be checked without a workbook; olve_xls.cpp moves the values between
// these and the spreadsheet library's cells.
//
// Import: a sheet row is read from column 0 rightwards up to its first empty
// cell. Column 0 must hold a number (it only marks the row as a player);
// columns 1 onwards fill the attendance columns Position, Lastname, ...
// Export: column 0 gets the 1-based row number, the columns behind it the
// display texts of the model row as wide text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace XlsMapping {

// One sheet cell. The types are numbered as the library's cell types.
struct SheetCell {
    enum Type { Undefined = 0, Int = 1, Double = 2, Text = 3, WideText = 4 };

    Type type = Undefined;
    double number = 0; // Int and Double
    QByteArray text;   // Text: the narrow bytes, taken as Latin-1
    QString wideText;  // WideText

    static SheetCell ofInt(int value);
    static SheetCell ofDouble(double value);
    static SheetCell ofText(const QByteArray& latin1);
    static SheetCell ofWideText(const QString& text);

    bool isNumber() const { return type == Int || type == Double; }
    bool operator==(const SheetCell& other) const;
};

// The attendance text of a filled cell of sheet column 1 or beyond; `position`
// selects the Position rule of sheet column 1 (numbers and numeric narrow
// texts right-aligned in two characters: " 5", "12"). Numbers are truncated
// toward zero; narrow texts are trimmed and lose one trailing full stop; wide
// texts stay as they are.
QString importedText(const SheetCell& cell, bool position);

// The attendance texts of one sheet row, given its cells from column 0 on:
// none when column 0 holds no number; else the texts of columns 1, 2, ...
// up to the first empty cell, at most `columns` of them.
std::optional<QStringList> importedRow(const QVector<SheetCell>& cells, int columns);

// The cells of one exported sheet row: the row number, then each text as wide
// text (an empty text as an empty cell).
QVector<SheetCell> exportedRow(int rowNumber, const QStringList& texts);

} // namespace XlsMapping
