// The cell table: row blocks of ROW records, cell records and a closing
// DBCELL, and the cell block that holds one cell record of any kind.
#include "biff/worksheet.h"

#include "biff/recordlist.h"

namespace MExcel {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

namespace {
constexpr std::size_t ReservationStep = 1000;
} // namespace

// --- ROW -------------------------------------------------------------------

RowBlock::Row::Row() : FieldRecord(Code, 16) {}

void RowBlock::Row::fields(FieldCodec& codec)
{
    codec(row, 0);
    codec(firstColumn, 2);
    codec(endColumn, 4);
    codec(height, 6);
    codec(reserved1, 8);
    codec(reserved2, 10);
    codec(options, 12);
}

// --- DBCELL ----------------------------------------------------------------

RowBlock::DBCell::DBCell() : FieldRecord(Code, 4) {}

void RowBlock::DBCell::fields(FieldCodec& codec)
{
    codec(firstRowOffset, 0);
    if (codec.reading())
        cellOffsets.assign(data.size() >= 4 ? (data.size() - 4) / 2 : 0, 0);
    for (std::size_t i = 0; i < cellOffsets.size(); ++i)
        codec(cellOffsets[i], 4 + 2 * i);
}

std::size_t RowBlock::DBCell::dataSize() { return storeDataSize(4 + 2 * cellOffsets.size()); }

// --- cell block --------------------------------------------------------------

bool CellBlock::isCellCode(std::uint16_t recordCode)
{
    switch (recordCode) {
    case Formula::Code:
    case MulRK::Code:
    case MulBlank::Code:
    case LabelSST::Code:
    case Blank::Code:
    case Number::Code:
    case BoolErr::Code:
    case RK::Code:
        return true;
    default:
        return false;
    }
}

Record* CellBlock::selected()
{
    return const_cast<Record*>(static_cast<const CellBlock*>(this)->selected());
}

const Record* CellBlock::selected() const
{
    switch (static_cast<std::uint16_t>(code)) {
    case Blank::Code: return &blank;
    case BoolErr::Code: return &boolErr;
    case LabelSST::Code: return &labelSst;
    case MulBlank::Code: return &mulBlank;
    case MulRK::Code: return &mulRk;
    case Number::Code: return &number;
    case RK::Code: return &rk;
    case Formula::Code: return &formula;
    default: return nullptr;
    }
}

std::size_t CellBlock::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::uint16_t recordCode = codeAt(buffer, available, 0);
    if (!isCellCode(recordCode))
        return 0;
    code = static_cast<std::int16_t>(recordCode);
    return selected()->read(buffer, available);
}

std::size_t CellBlock::write(std::uint8_t* buffer)
{
    Record* record = selected();
    return record ? record->write(buffer) : 0;
}

std::size_t CellBlock::dataSize()
{
    Record* record = selected();
    return record ? record->dataSize() : 0;
}

std::size_t CellBlock::recordSize()
{
    Record* record = selected();
    return record ? record->recordSize() : 0;
}

std::uint16_t CellBlock::row() const
{
    switch (static_cast<std::uint16_t>(code)) {
    case Blank::Code: return blank.row;
    case BoolErr::Code: return boolErr.row;
    case LabelSST::Code: return labelSst.row;
    case MulBlank::Code: return mulBlank.row;
    case MulRK::Code: return mulRk.row;
    case Number::Code: return number.row;
    case RK::Code: return rk.row;
    case Formula::Code: return formula.row;
    default: return 0;
    }
}

std::uint16_t CellBlock::column() const
{
    switch (static_cast<std::uint16_t>(code)) {
    case Blank::Code: return blank.column;
    case BoolErr::Code: return boolErr.column;
    case LabelSST::Code: return labelSst.column;
    case MulBlank::Code: return mulBlank.firstColumn;
    case MulRK::Code: return mulRk.firstColumn;
    case Number::Code: return number.column;
    case RK::Code: return rk.column;
    case Formula::Code: return formula.column;
    default: return 0;
    }
}

// --- row block -------------------------------------------------------------

std::size_t RowBlock::read(const std::uint8_t* buffer, std::size_t available)
{
    std::size_t p = 0;
    cells.reserve(cells.size() + ReservationStep);
    while (available - p >= Record::HeaderSize) {
        const std::uint16_t recordCode = codeAt(buffer, available, p);
        const std::uint8_t* at = buffer + p;
        const std::size_t left = available - p;
        if (recordCode == DBCell::Code)
            return p + dbCell.read(at, left);
        // A block without DBCELL ends where its substream or another begins.
        if (recordCode == RecordCode::Eof || recordCode == RecordCode::Bof)
            return p;
        if (CellBlock::isCellCode(recordCode)) {
            cells.emplace_back();
            if (cells.size() % ReservationStep == 0)
                cells.reserve(cells.size() + ReservationStep);
            p += cells.back().read(at, left);
        } else if (recordCode == Row::Code) {
            p += appendAndRead(rows, at, left);
        } else {
            p += Record().read(at, left);
        }
    }
    return available;
}

std::size_t RowBlock::write(std::uint8_t* buffer)
{
    std::size_t written = writeAll(rows, buffer);
    written += writeAll(cells, buffer + written);
    written += dbCell.write(buffer + written);
    return written;
}

std::size_t RowBlock::dataSize() { return sizeOfAll(rows) + sizeOfAll(cells) + dbCell.recordSize(); }

std::size_t RowBlock::recordSize() { return dataSize(); }

// --- cell table --------------------------------------------------------------

std::size_t Worksheet::CellTable::read(const std::uint8_t* buffer, std::size_t available)
{
    std::size_t p = 0;
    rowBlocks.reserve(ReservationStep);
    while (available - p >= Record::HeaderSize && codeAt(buffer, available, p) == RowBlock::Row::Code)
        p += appendAndRead(rowBlocks, buffer + p, available - p);
    return p;
}

std::size_t Worksheet::CellTable::write(std::uint8_t* buffer) { return writeAll(rowBlocks, buffer); }

std::size_t Worksheet::CellTable::dataSize() { return sizeOfAll(rowBlocks); }

std::size_t Worksheet::CellTable::recordSize() { return dataSize(); }

} // namespace MExcel
