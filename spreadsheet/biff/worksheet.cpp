// The worksheet substream as a whole, and its INDEX, DIMENSIONS and WINDOW2 records.
#include "biff/worksheet.h"

#include "biff/recordlist.h"
#include "biff/substream.h"

namespace MExcel {

namespace {
// 65536 rows in blocks of 32: no INDEX of a real sheet has more slots.
constexpr std::int32_t MaxIndexSlots = 2048;
constexpr std::size_t IndexSlotsOffset = 16;
} // namespace

// --- INDEX -----------------------------------------------------------------

Worksheet::Index::Index() : FieldRecord(Code, IndexSlotsOffset) { }

std::int32_t Worksheet::Index::slotsForRows(std::size_t firstRow, std::size_t endRow)
{
    // 32-bit signed arithmetic, the division truncating toward zero.
    const auto span
        = static_cast<std::int32_t>(static_cast<std::uint32_t>(endRow) - static_cast<std::uint32_t>(firstRow) - 1u);
    return span / 32 + 1;
}

void Worksheet::Index::fields(FieldCodec& codec)
{
    codec(reserved1, 0);
    codec(firstRow, 4, 4);
    codec(endRow, 8, 4);
    codec(reserved2, 12);
    if (codec.reading()) {
        // The slots follow from the rows; rows that no sheet can have give
        // the slots the record holds instead. Slots it lacks stay 0.
        const std::size_t heldSlots = codec.size() > IndexSlotsOffset ? (codec.size() - IndexSlotsOffset) / 4 : 0;
        const std::int32_t slots = slotsForRows(firstRow, endRow);
        blockOffsets.assign(slots >= 0 && slots <= MaxIndexSlots ? std::size_t(slots) : heldSlots, 0);
    }
    for (std::size_t i = 0; i < blockOffsets.size(); ++i)
        codec(blockOffsets[i], IndexSlotsOffset + 4 * i, 4);
}

std::size_t Worksheet::Index::dataSize()
{
    return storeDataSize(IndexSlotsOffset + 4 * blockOffsets.size());
}

// --- DIMENSIONS ------------------------------------------------------------

Worksheet::Dimensions::Dimensions() : FieldRecord(Code, 14) { }

void Worksheet::Dimensions::fields(FieldCodec& codec)
{
    codec(firstRow, 0, 4);
    codec(endRow, 4, 4);
    codec(firstColumn, 8);
    codec(endColumn, 10);
    codec(reserved, 12);
}

// --- WINDOW2 ---------------------------------------------------------------

Worksheet::Window2::Window2() : FieldRecord(Code, 18) { }

void Worksheet::Window2::fields(FieldCodec& codec)
{
    std::int16_t* const values[] = {&options, &topRow, &leftColumn, &gridColour, &reserved1, &previewZoom, &normalZoom};
    for (std::size_t i = 0; i < 7; ++i)
        codec(*values[i], 2 * i);
    codec(reserved2, 14);
}

// --- the substream ---------------------------------------------------------

Worksheet::Worksheet()
{
    bof.type = BOF::Worksheet;
}

std::size_t Worksheet::read(const std::uint8_t* buffer, std::size_t available, CellTable::Sink* sink)
{
    return readSubstream(buffer, available,
                         [this, buffer, sink](std::uint16_t recordCode, const std::uint8_t* at, std::size_t left) {
                             switch (recordCode) {
                             case RecordCode::Bof:
                                 // Any BOF behind the sheet's own opens an embedded substream (a
                                 // chart, for one): it is passed over whole, and the sheet goes on
                                 // behind its EOF.
                                 return at == buffer ? bof.read(at, left) : substreamExtent(at, left);
                             case Index::Code: return index.read(at, left);
                             case Dimensions::Code: return dimensions.read(at, left);
                             case CellTable::RowBlock::Row::Code: return cellTable.read(at, left, sink);
                             case Window2::Code: return window2.read(at, left);
                             default:
                                 // Some writers leave ROW records out: a cell record opens the
                                 // cell table (or a further part of it) as a ROW record does.
                                 if (CellTable::RowBlock::CellBlock::isCellCode(recordCode))
                                     return cellTable.read(at, left, sink);
                                 return Record().read(at, left);
                             }
                         });
}

std::size_t Worksheet::write(std::uint8_t* buffer)
{
    std::size_t written = bof.write(buffer);
    written += index.write(buffer + written);
    written += dimensions.write(buffer + written);
    written += cellTable.write(buffer + written);
    written += window2.write(buffer + written);
    written += eof.write(buffer + written);
    return written;
}

std::size_t Worksheet::dataSize()
{
    return bof.recordSize() + index.recordSize() + dimensions.recordSize() + cellTable.recordSize()
        + window2.recordSize() + eof.recordSize();
}

std::size_t Worksheet::recordSize()
{
    return dataSize();
}

} // namespace MExcel
