#include "biff/record.h"

#include <algorithm>
#include <cstring>

namespace MExcel {

namespace {
constexpr std::size_t MaxPieceLength = 0xFFFF; // what a 16-bit length can say
}

Record::Record() = default;
Record::~Record() = default;

std::size_t Record::read(const std::uint8_t* buffer, std::size_t available)
{
    data.clear();
    splitPoints.clear();
    code = codeAt(buffer, available, 0);
    if (available < HeaderSize) {
        // Not even a whole header: the record is empty and ends the stream.
        storedDataSize = 0;
        storedRecordSize = HeaderSize;
        return available;
    }

    std::size_t consumed = 0;
    bool first = true;
    for (;;) {
        std::uint16_t length = 0;
        LeBytes::read(buffer, length, consumed + 2);
        const std::size_t present = std::min<std::size_t>(length, available - consumed - HeaderSize);
        if (!first)
            splitPoints.push_back(data.size());
        data.insert(data.end(), buffer + consumed + HeaderSize, buffer + consumed + HeaderSize + present);
        consumed += HeaderSize + present;
        first = false;
        if (present < length)
            break; // the piece runs past the stream
        if (available - consumed < HeaderSize || codeAt(buffer, available, consumed) != RecordCode::Continue)
            break;
    }
    storedDataSize = data.size();
    storedRecordSize = sizeByRule();
    return consumed;
}

std::size_t Record::write(std::uint8_t* buffer)
{
    data.resize(storedDataSize);
    const bool planned = splitPointsUsable();
    std::size_t out = 0;
    std::size_t begin = 0;
    // Piece i ends at split point i (or, without usable ones, every 8224
    // bytes); the last piece ends with the data.
    for (std::size_t i = 0;; ++i) {
        std::size_t end = data.size();
        if (planned && i < splitPoints.size())
            end = splitPoints[i];
        else if (!planned && data.size() - begin > MaxPieceData)
            end = begin + MaxPieceData;
        const std::size_t length = end - begin;
        LeBytes::write(buffer, i == 0 ? code : RecordCode::Continue, out);
        LeBytes::write(buffer, static_cast<std::uint16_t>(length), out + 2);
        if (length)
            std::memcpy(buffer + out + HeaderSize, data.data() + begin, length);
        out += HeaderSize + length;
        begin = end;
        if (end == data.size() && (!planned || i >= splitPoints.size()))
            return out;
    }
}

std::size_t Record::dataSize()
{
    return storedDataSize;
}

std::size_t Record::recordSize()
{
    dataSize(); // a record whose data varies recomputes and stores both sizes here
    return storedRecordSize;
}

std::size_t Record::sizeForData(std::size_t dataBytes)
{
    const std::size_t pieces = dataBytes <= MaxPieceData ? 1 : (dataBytes + MaxPieceData - 1) / MaxPieceData;
    return dataBytes + HeaderSize * pieces;
}

bool Record::splitPointsUsable() const
{
    if (splitPoints.empty())
        return false;
    std::size_t begin = 0;
    for (std::size_t cut : splitPoints) {
        if (cut < begin || cut > storedDataSize || cut - begin > MaxPieceLength)
            return false;
        begin = cut;
    }
    return storedDataSize - begin <= MaxPieceLength;
}

std::size_t Record::sizeByRule() const
{
    if (splitPointsUsable())
        return storedDataSize + HeaderSize * (1 + splitPoints.size());
    return sizeForData(storedDataSize);
}

std::size_t Record::storeDataSize(std::size_t bytes)
{
    // Pieces found by reading describe the data as it was read.
    if (bytes != storedDataSize)
        splitPoints.clear();
    return storePlannedSize(bytes);
}

std::size_t Record::storePlannedSize(std::size_t bytes)
{
    storedDataSize = bytes;
    storedRecordSize = sizeByRule();
    return storedDataSize;
}

} // namespace MExcel
