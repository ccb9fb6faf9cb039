// The cell table: row blocks of ROW records, cell records and a closing
// DBCELL, and the cell block that holds one cell record of any kind.
#include "biff/worksheet.h"

#include "biff/recordlist.h"

namespace MExcel {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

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

namespace {

// A copy of the record held by a block whose code is recordCode, or a new
// default one when `from` is null; null for a code that is none of the eight.
template <typename Kind>
std::unique_ptr<Record> copyOrMake(const Record* from)
{
    return from ? std::make_unique<Kind>(static_cast<const Kind&>(*from)) : std::make_unique<Kind>();
}

std::unique_ptr<Record> recordOfKind(std::uint16_t recordCode, const Record* from)
{
    switch (recordCode) {
    case CellBlock::Blank::Code: return copyOrMake<CellBlock::Blank>(from);
    case CellBlock::BoolErr::Code: return copyOrMake<CellBlock::BoolErr>(from);
    case CellBlock::LabelSST::Code: return copyOrMake<CellBlock::LabelSST>(from);
    case CellBlock::MulBlank::Code: return copyOrMake<CellBlock::MulBlank>(from);
    case CellBlock::MulRK::Code: return copyOrMake<CellBlock::MulRK>(from);
    case CellBlock::Number::Code: return copyOrMake<CellBlock::Number>(from);
    case CellBlock::RK::Code: return copyOrMake<CellBlock::RK>(from);
    case CellBlock::Formula::Code: return copyOrMake<CellBlock::Formula>(from);
    default: return nullptr;
    }
}

} // namespace

CellBlock::CellBlock(const CellBlock& other)
    : heldCode(other.heldCode), held(recordOfKind(static_cast<std::uint16_t>(other.heldCode), other.held.get()))
{
}

CellBlock& CellBlock::operator=(const CellBlock& other)
{
    if (this != &other) {
        held = recordOfKind(static_cast<std::uint16_t>(other.heldCode), other.held.get());
        heldCode = other.heldCode;
    }
    return *this;
}

CellBlock::~CellBlock() = default;

std::size_t CellBlock::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::uint16_t recordCode = codeAt(buffer, available, 0);
    if (!isCellCode(recordCode))
        return 0;
    // A block read again keeps its record when the kind is the same.
    if (heldCode != static_cast<std::int16_t>(recordCode) || !held) {
        held = recordOfKind(recordCode, nullptr);
        heldCode = static_cast<std::int16_t>(recordCode);
    }
    return held->read(buffer, available);
}

std::size_t CellBlock::write(std::uint8_t* buffer) { return held ? held->write(buffer) : 0; }

std::size_t CellBlock::dataSize() { return held ? held->dataSize() : 0; }

std::size_t CellBlock::recordSize() { return held ? held->recordSize() : 0; }

std::uint16_t CellBlock::row() const
{
    if (const auto* record = get<MulBlank>())
        return record->row;
    if (const auto* record = get<MulRK>())
        return record->row;
    if (const auto* record = get<Formula>())
        return record->row;
    if (held)
        return static_cast<const CellRecord&>(*held).row;
    return 0;
}

std::uint16_t CellBlock::column() const
{
    if (const auto* record = get<MulBlank>())
        return record->firstColumn;
    if (const auto* record = get<MulRK>())
        return record->firstColumn;
    if (const auto* record = get<Formula>())
        return record->column;
    if (held)
        return static_cast<const CellRecord&>(*held).column;
    return 0;
}

// --- row block -------------------------------------------------------------

std::size_t RowBlock::read(const std::uint8_t* buffer, std::size_t available, CellTable::Sink* sink)
{
    // Handed to a sink, the cells pass through one scratch block, which keeps
    // its record (and the record's buffer) while the kind stays the same.
    CellBlock scratch;
    std::size_t p = 0;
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
            if (sink) {
                p += scratch.read(at, left);
                sink->take(scratch);
            } else {
                p += appendAndRead(cells, at, left);
            }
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

std::size_t Worksheet::CellTable::read(const std::uint8_t* buffer, std::size_t available, Sink* sink)
{
    std::size_t p = 0;
    while (available - p >= Record::HeaderSize && codeAt(buffer, available, p) == RowBlock::Row::Code) {
        rowBlocks.emplace_back();
        p += rowBlocks.back().read(buffer + p, available - p, sink);
    }
    return p;
}

std::size_t Worksheet::CellTable::write(std::uint8_t* buffer) { return writeAll(rowBlocks, buffer); }

std::size_t Worksheet::CellTable::dataSize() { return sizeOfAll(rowBlocks); }

std::size_t Worksheet::CellTable::recordSize() { return dataSize(); }

} // namespace MExcel
