// The cell table: row blocks of ROW records, cell records and a closing
// DBCELL, and the cell block that holds one cell record of any kind.
#include "biff/worksheet.h"

#include "biff/recordlist.h"

namespace MExcel {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

// --- ROW -------------------------------------------------------------------

RowBlock::Row::Row() : FieldRecord(Code, 16) { }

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

RowBlock::DBCell::DBCell() : FieldRecord(Code, 4) { }

void RowBlock::DBCell::fields(FieldCodec& codec)
{
    codec(firstRowOffset, 0);
    if (codec.reading())
        cellOffsets.assign(codec.size() >= 4 ? (codec.size() - 4) / 2 : 0, 0);
    for (std::size_t i = 0; i < cellOffsets.size(); ++i)
        codec(cellOffsets[i], 4 + 2 * i);
}

std::size_t RowBlock::DBCell::dataSize()
{
    return storeDataSize(4 + 2 * cellOffsets.size());
}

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
    case RK::Code: return true;
    default: return false;
    }
}

namespace {

// A copy of a record whose size varies, held by a block whose code is recordCode.
std::unique_ptr<Record> copyOfLarge(std::int16_t recordCode, const Record* from)
{
    if (!from)
        return nullptr;
    switch (static_cast<std::uint16_t>(recordCode)) {
    case CellBlock::MulBlank::Code:
        return std::make_unique<CellBlock::MulBlank>(static_cast<const CellBlock::MulBlank&>(*from));
    case CellBlock::MulRK::Code: return std::make_unique<CellBlock::MulRK>(static_cast<const CellBlock::MulRK&>(*from));
    case CellBlock::Formula::Code:
        return std::make_unique<CellBlock::Formula>(static_cast<const CellBlock::Formula&>(*from));
    default: return nullptr;
    }
}

} // namespace

CellBlock::CellBlock(const CellBlock& other)
    : heldCode(other.heldCode), fixed(other.fixed), large(copyOfLarge(other.heldCode, other.large.get()))
{ }

CellBlock& CellBlock::operator=(const CellBlock& other)
{
    if (this != &other) {
        large = copyOfLarge(other.heldCode, other.large.get());
        fixed = other.fixed;
        heldCode = other.heldCode;
    }
    return *this;
}

CellBlock::~CellBlock() = default;

const Record* CellBlock::held() const
{
    if (large)
        return large.get();
    return std::visit(
        [](const auto& record) -> const Record* {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return nullptr;
            else
                return &record;
        },
        fixed);
}

Record* CellBlock::held()
{
    return const_cast<Record*>(static_cast<const CellBlock*>(this)->held());
}

std::size_t CellBlock::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::uint16_t recordCode = codeAt(buffer, available, 0);
    if (!isCellCode(recordCode))
        return 0;
    // A block read again keeps a record of fixed size when the kind is the
    // same (every field is read anew); the others start from their defaults,
    // so that nothing attached to an earlier formula stays.
    if (heldCode != static_cast<std::int16_t>(recordCode) || large) {
        switch (recordCode) {
        case Blank::Code: make<Blank>(); break;
        case BoolErr::Code: make<BoolErr>(); break;
        case LabelSST::Code: make<LabelSST>(); break;
        case Number::Code: make<Number>(); break;
        case RK::Code: make<RK>(); break;
        case MulBlank::Code: make<MulBlank>(); break;
        case MulRK::Code: make<MulRK>(); break;
        default: make<Formula>(); break;
        }
    }
    return held()->read(buffer, available);
}

std::size_t CellBlock::write(std::uint8_t* buffer)
{
    Record* record = held();
    return record ? record->write(buffer) : 0;
}

std::size_t CellBlock::dataSize()
{
    Record* record = held();
    return record ? record->dataSize() : 0;
}

std::size_t CellBlock::recordSize()
{
    Record* record = held();
    return record ? record->recordSize() : 0;
}

std::uint16_t CellBlock::row() const
{
    if (const auto* record = get<MulBlank>())
        return record->row;
    if (const auto* record = get<MulRK>())
        return record->row;
    if (const auto* record = get<Formula>())
        return record->row;
    const Record* record = held();
    return record ? static_cast<const CellRecord*>(record)->row : 0;
}

std::uint16_t CellBlock::column() const
{
    if (const auto* record = get<MulBlank>())
        return record->firstColumn;
    if (const auto* record = get<MulRK>())
        return record->firstColumn;
    if (const auto* record = get<Formula>())
        return record->column;
    const Record* record = held();
    return record ? static_cast<const CellRecord*>(record)->column : 0;
}

// --- row block -------------------------------------------------------------

std::size_t RowBlock::read(const std::uint8_t* buffer, std::size_t available, CellTable::Sink* sink)
{
    // Handed to a sink, the cells pass through one scratch block.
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

std::size_t RowBlock::dataSize()
{
    return sizeOfAll(rows) + sizeOfAll(cells) + dbCell.recordSize();
}

std::size_t RowBlock::recordSize()
{
    return dataSize();
}

// --- cell table --------------------------------------------------------------

// A row block begins with a ROW record or, from writers that leave ROW
// records out, with a cell record: the cells behind a DBCELL that no new ROW
// follows are a row block of their own.
std::size_t Worksheet::CellTable::read(const std::uint8_t* buffer, std::size_t available, Sink* sink)
{
    const auto opensBlock = [](std::uint16_t recordCode) {
        return recordCode == RowBlock::Row::Code || RowBlock::CellBlock::isCellCode(recordCode);
    };
    std::size_t p = 0;
    while (available - p >= Record::HeaderSize && opensBlock(codeAt(buffer, available, p))) {
        rowBlocks.emplace_back();
        p += rowBlocks.back().read(buffer + p, available - p, sink);
    }
    return p;
}

std::size_t Worksheet::CellTable::write(std::uint8_t* buffer)
{
    return writeAll(rowBlocks, buffer);
}

std::size_t Worksheet::CellTable::dataSize()
{
    return sizeOfAll(rowBlocks);
}

std::size_t Worksheet::CellTable::recordSize()
{
    return dataSize();
}

} // namespace MExcel
