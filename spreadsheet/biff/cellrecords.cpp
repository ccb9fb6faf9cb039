// The cell records: BLANK, BOOLERR, LABELSST, NUMBER, RK, MULBLANK and MULRK.
#include "biff/worksheet.h"

#include <cstring>

namespace MExcel {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

namespace {
constexpr std::size_t ValueOffset = 6;
constexpr std::size_t MultipleEntriesOffset = 4;

// Entries of a MULBLANK or MULRK: its column span, as far as its data holds
// entries (a span beyond them, or running backwards, is damaged).
std::size_t spanEntries(std::size_t dataBytes, std::uint16_t firstColumn, std::uint16_t lastColumn,
                        std::size_t entryBytes)
{
    if (lastColumn < firstColumn || dataBytes < 6)
        return 0;
    const std::size_t span = std::size_t(lastColumn) - firstColumn + 1;
    const std::size_t held = (dataBytes - 6) / entryBytes;
    return span < held ? span : held;
}

// The last column of a MULBLANK or MULRK sits in the last two bytes.
void lastColumnField(FieldCodec& codec, std::uint16_t& lastColumn)
{
    if (codec.size() >= 2)
        codec(lastColumn, codec.size() - 2);
}
} // namespace

CellBlock::CellRecord::CellRecord(std::uint16_t recordCode, std::size_t fixedDataSize)
    : FieldRecord(recordCode, fixedDataSize)
{ }

void CellBlock::CellRecord::fields(FieldCodec& codec)
{
    codec(row, 0);
    codec(column, 2);
    codec(xf, 4);
    valueFields(codec);
}

CellBlock::Blank::Blank() : CellRecord(Code, 6) { }

CellBlock::BoolErr::BoolErr() : CellRecord(Code, 8) { }

void CellBlock::BoolErr::valueFields(FieldCodec& codec)
{
    codec(value, ValueOffset);
    codec(isError, ValueOffset + 1);
}

CellBlock::LabelSST::LabelSST() : CellRecord(Code, 10) { }

void CellBlock::LabelSST::valueFields(FieldCodec& codec)
{
    codec(sstIndex, ValueOffset, 4);
}

CellBlock::Number::Number() : CellRecord(Code, 14) { }

void CellBlock::Number::valueFields(FieldCodec& codec)
{
    // The bit pattern passes unchanged, NaN payloads included.
    if (!codec.reading())
        std::memcpy(&valueBits, &value, sizeof value);
    codec(valueBits, ValueOffset);
    if (codec.reading())
        std::memcpy(&value, &valueBits, sizeof value);
}

CellBlock::RK::RK() : CellRecord(Code, 10) { }

void CellBlock::RK::valueFields(FieldCodec& codec)
{
    codec(rk, ValueOffset);
}

CellBlock::MulBlank::MulBlank() : FieldRecord(Code, 10) { }

void CellBlock::MulBlank::fields(FieldCodec& codec)
{
    codec(row, 0);
    codec(firstColumn, 2);
    lastColumnField(codec, lastColumn);
    if (codec.reading())
        xfs.assign(spanEntries(codec.size(), firstColumn, lastColumn, 2), 0);
    for (std::size_t i = 0; i < xfs.size(); ++i)
        codec(xfs[i], MultipleEntriesOffset + 2 * i);
}

std::size_t CellBlock::MulBlank::dataSize()
{
    return storeDataSize(6 + 2 * xfs.size());
}

CellBlock::MulRK::MulRK() : FieldRecord(Code, 10) { }

void CellBlock::MulRK::fields(FieldCodec& codec)
{
    codec(row, 0);
    codec(firstColumn, 2);
    lastColumnField(codec, lastColumn);
    if (codec.reading())
        entries.assign(spanEntries(codec.size(), firstColumn, lastColumn, 6), Entry());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        codec(entries[i].xf, MultipleEntriesOffset + 6 * i);
        codec(entries[i].rk, MultipleEntriesOffset + 2 + 6 * i);
    }
}

std::size_t CellBlock::MulRK::dataSize()
{
    return storeDataSize(6 + 6 * entries.size());
}

} // namespace MExcel
