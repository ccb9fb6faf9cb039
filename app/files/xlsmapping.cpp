/*
 * Holds the rules that turn sheet cells into attendance texts and texts back into cells. On
 * import, importedRow() accepts or rejects a row by its first cell and sends each following cell
 * through importedText(), which formats it by type. On export, exportedRow() builds the row from
 * the SheetCell factories. Nothing here keeps state between calls.
 */
#include "files/xlsmapping.h"

#include <cmath>

namespace XlsMapping {

namespace {

// A number as an integer in decimal, truncated toward zero. Numbers beyond
// the range of 64-bit integers keep all their whole digits.
QString integerText(double value)
{
    const double whole = std::trunc(value) + 0.0; // + 0.0 turns -0 into 0
    // The limit lies below 2^63 (about 9.22e18), so the cast cannot overflow. 12.9 gives "12" and
    // -0.4 gives "0"; 1e19 and NaN fail the comparison and take the line below.
    if (std::fabs(whole) < 9.0e18)
        return QString::number(static_cast<qint64>(whole));
    return QString::number(whole, 'f', 0);
}

// Right-aligned in two characters, as printf's "%2d".
QString twoWide(const QString& digits)
{
    return QStringLiteral("%1").arg(digits, 2);
}

// A narrow text trimmed of white space and of one trailing full stop.
QString cleanedNarrowText(const QByteArray& bytes)
{
    // White space goes first, so that "3. " ends in its full stop and becomes "3". Only one stop
    // is cut: "a.." becomes "a.".
    QString text = QString::fromLatin1(bytes).trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

SheetCell SheetCell::ofInt(int value)
{
    SheetCell cell;
    cell.type = Int;
    cell.number = value;
    return cell;
}

SheetCell SheetCell::ofDouble(double value)
{
    SheetCell cell;
    cell.type = Double;
    cell.number = value;
    return cell;
}

SheetCell SheetCell::ofText(const QByteArray& latin1)
{
    SheetCell cell;
    // An empty text stays Undefined, the same as an empty cell, and so ends a row on import.
    if (!latin1.isEmpty()) {
        cell.type = Text;
        cell.text = latin1;
    }
    return cell;
}

SheetCell SheetCell::ofWideText(const QString& text)
{
    SheetCell cell;
    if (!text.isEmpty()) {
        cell.type = WideText;
        cell.wideText = text;
    }
    return cell;
}

bool SheetCell::operator==(const SheetCell& other) const
{
    if (type != other.type)
        return false;
    // Only the field that belongs to the type is compared. Int 5 and Double 5 are already unequal
    // by type.
    switch (type) {
    case Int:
    case Double: return number == other.number;
    case Text: return text == other.text;
    case WideText: return wideText == other.wideText;
    case Undefined: break;
    }
    return true;
}

QString importedText(const SheetCell& cell, bool position)
{
    switch (cell.type) {
    case SheetCell::Int:
    case SheetCell::Double: {
        const QString digits = integerText(cell.number);
        return position ? twoWide(digits) : digits;
    }
    case SheetCell::Text: {
        const QString text = cleanedNarrowText(cell.text);
        if (position) {
            bool isNumber = false;
            // The text "07." arrives here as "07", is read as 7 and returned as " 7". Zero,
            // negative numbers and words fail the test below and are returned as cleaned text,
            // without padding.
            const uint value = text.toUInt(&isNumber, 10);
            if (isNumber && value != 0)
                return twoWide(QString::number(value));
        }
        return text;
    }
    case SheetCell::WideText: return cell.wideText;
    case SheetCell::Undefined: break;
    }
    return QString();
}

std::optional<QStringList> importedRow(const QVector<SheetCell>& cells, int columns)
{
    if (cells.isEmpty() || !cells.first().isNumber())
        return std::nullopt;
    QStringList texts;
    // Starts behind the marker cell. With columns = 2, the cells 1, 5, "Smith", "x" give " 5" and
    // "Smith".
    for (int c = 1; c < cells.size() && texts.size() < columns; ++c) {
        if (cells[c].type == SheetCell::Undefined)
            break;
        texts << importedText(cells[c], c == 1);
    }
    return texts;
}

QVector<SheetCell> exportedRow(int rowNumber, const QStringList& texts)
{
    QVector<SheetCell> cells;
    cells.reserve(texts.size() + 1);
    // The number in front is what lets importedRow() recognise the row as a player's.
    cells << SheetCell::ofInt(rowNumber);
    for (const QString& text : texts)
        cells << SheetCell::ofWideText(text);
    return cells;
}

} // namespace XlsMapping
