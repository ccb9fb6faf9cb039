// FORMULA and the records attached to it: ARRAY, SHRFMLA, TABLE and STRING.
// Their contents are kept byte for byte; the document never evaluates them.
#include "biff/worksheet.h"

#include <cstring>

namespace MExcel {

using Formula = Worksheet::CellTable::RowBlock::CellBlock::Formula;

namespace {
constexpr std::size_t FormulaFixedSize = 18;
} // namespace

// fixedDataSize serves twice: as the initial data size and as the offset where fields() starts the
// expression.
Formula::RangeRecord::RangeRecord(std::uint16_t recordCode, std::size_t fixedDataSize)
    : FieldRecord(recordCode, fixedDataSize), fixedSize(fixedDataSize)
{ }

void Formula::RangeRecord::fields(FieldCodec& codec)
{
    codec(firstRow, 0);
    codec(lastRow, 2);
    codec(firstColumn, 4);
    codec(lastColumn, 5);
    codec(options, 6);
    moreFields(codec);
    codec.tail(expression, fixedSize);
}

// A short read still counts the whole fixed part: an Array read from 10 bytes has an empty
// expression and a size of 12.
std::size_t Formula::RangeRecord::dataSize()
{
    return storeDataSize(fixedSize + expression.size());
}

Formula::Array::Array() : RangeRecord(Code, 12) { }

void Formula::Array::moreFields(FieldCodec& codec)
{
    codec(reserved, 8);
}

Formula::ShrFmla::ShrFmla() : RangeRecord(Code, 8) { }

Formula::ShrFmla::ShrFmla(std::uint16_t recordCode) : RangeRecord(recordCode, 8) { }

// Code is ShrFmla1's own here, so attached() can tell the two records apart although they share
// one layout.
Formula::ShrFmla1::ShrFmla1() : ShrFmla(Code) { }

Formula::Table::Table() : FieldRecord(Code, 16) { }

void Formula::Table::fields(FieldCodec& codec)
{
    codec(firstRow, 0);
    codec(lastRow, 2);
    codec(firstColumn, 4);
    codec(lastColumn, 5);
    codec(options, 6);
    codec(inputRow1, 8);
    codec(inputColumn1, 10);
    codec(inputRow2, 12);
    codec(inputColumn2, 14);
}

// There are no fixed fields: the whole data is kept raw, and resultText() decodes it on demand.
Formula::String::String() : FieldRecord(Code, 0) { }

void Formula::String::fields(FieldCodec& codec)
{
    codec.tail(text, 0);
}

std::size_t Formula::String::dataSize()
{
    return storeDataSize(text.size());
}

Formula::Formula() : FieldRecord(Code, FormulaFixedSize) { }

Record* Formula::attached()
{
    switch (static_cast<std::uint16_t>(followCode)) {
    case Array::Code: return &array;
    case ShrFmla::Code: return &shrFmla;
    case ShrFmla1::Code: return &shrFmla1;
    case Table::Code: return &table;
    default: return nullptr;
    }
}

void Formula::fields(FieldCodec& codec)
{
    codec(row, 0);
    codec(column, 2);
    codec(xf, 4);
    // Copied as raw bytes because they hold either a double or a tagged value; resultKind() tells
    // which.
    codec.bytes(result, 6, sizeof result);
    codec(options, 14);
    // The count of 2 ends this field at byte 18, where the expression begins.
    codec(reserved, 16, 2);
    codec.tail(expression, FormulaFixedSize);
}

std::size_t Formula::read(const std::uint8_t* buffer, std::size_t available)
{
    // The attached records follow the formula record and its CONTINUE pieces.
    std::size_t q = FieldRecord::read(buffer, available);
    // A code that attached() does not know leaves q in place, so the STRING check below looks at
    // the same bytes.
    followCode = static_cast<std::int16_t>(codeAt(buffer, available, q));
    if (Record* record = attached())
        q += record->read(buffer + q, available - q);
    else
        followCode = -1;
    if (codeAt(buffer, available, q) == String::Code)
        q += string.read(buffer + q, available - q);
    // FieldRecord::read() already computed the size, but before the attached records were read, so
    // it has to be computed again.
    recordSize();
    return q;
}

std::size_t Formula::write(std::uint8_t* buffer)
{
    // With an attached record or text, recordSize() exceeds this record's own size, so the base
    // class encodes through data and Record::write(), which cuts by storedDataSize and not by the
    // total.
    std::size_t written = FieldRecord::write(buffer);
    if (Record* record = attached())
        written += record->write(buffer + written);
    if (!string.text.empty())
        written += string.write(buffer + written);
    return written;
}

std::size_t Formula::dataSize()
{
    return storeDataSize(FormulaFixedSize + expression.size());
}

std::size_t Formula::recordSize()
{
    // Resets storedRecordSize to the formula's own size; without this, repeated calls would add
    // the attached records again and again. With 5 expression bytes it is 4 + 18 + 5 = 27, and 8
    // bytes of string text add 12 for a total of 39.
    dataSize();
    std::size_t total = storedRecordSize;
    if (Record* record = attached())
        total += record->recordSize();
    if (!string.text.empty())
        total += string.recordSize();
    storedRecordSize = total;
    return total;
}

Formula::ResultKind Formula::resultKind() const
{
    // Read as a little-endian double, two top bytes of 0xFF would be a NaN, so this mark cannot
    // collide with an ordinary number.
    if (result[6] != 0xFF || result[7] != 0xFF)
        return ResultKind::Number;
    switch (result[0]) {
    case 0: return ResultKind::Text;
    case 1: return ResultKind::Boolean;
    case 3: return ResultKind::EmptyText;
    default: return ResultKind::Error;
    }
}

double Formula::resultNumber() const
{
    std::uint64_t bits = 0;
    LeBytes::read(result, bits, 0);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool Formula::resultBoolean() const
{
    // Meaningful only when resultKind() is Boolean, which is not checked here.
    return result[2] != 0;
}

bool Formula::resultText(LongString& text) const
{
    // Must start out empty, because readPiecedString() appends to the string when its characters
    // span pieces.
    text = LongString();
    // Three bytes are the smallest string header: a 16-bit count and the flag byte.
    if (string.text.size() < 3)
        return false;
    readPiecedString(string.text.data(), string.text.size(), string.splitPoints, 0, text);
    return true;
}

} // namespace MExcel
