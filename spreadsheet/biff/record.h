#ifndef MEXCEL_RECORD_H
#define MEXCEL_RECORD_H

// The base of every BIFF8 record: a 16-bit code, the data, and the pieces the
// data is cut into when written (a piece holds at most 8224 data bytes; every
// piece after the first is a CONTINUE record, code 0x003C).
//
// Reading is bounded: every read takes the number of bytes that remain in the
// stream behind the record's first byte and never looks past them. A record
// whose length runs past that end keeps the bytes that are there.
//
// Sizes: recordSize() always equals the number of bytes write() produces,
// whatever was read. read() returns the number of bytes it consumed, which is
// the same for every record laid out as BIFF8 says.

#include "base/lebytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel {

namespace RecordCode {
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
} // namespace RecordCode

class Record
{
public:
    // The most data bytes one piece (the record or one CONTINUE) holds when written.
    static constexpr std::size_t MaxPieceData = 8224;
    static constexpr std::size_t HeaderSize = 4;

    Record();
    virtual ~Record();
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    Record(Record&&) noexcept = default;
    Record& operator=(Record&&) noexcept = default;

    // Reads the record at buffer, which has `available` bytes, together with
    // the CONTINUE records behind it; returns the bytes consumed.
    virtual std::size_t read(const std::uint8_t* buffer, std::size_t available);
    // Writes the record and its CONTINUE pieces; buffer holds recordSize() bytes.
    virtual std::size_t write(std::uint8_t* buffer);
    // The data size; a record whose data varies computes it from its fields
    // and stores it, together with the matching record size.
    virtual std::size_t dataSize();
    // The bytes write() produces: 4 header bytes per piece plus the data.
    virtual std::size_t recordSize();

    // The record size of `dataBytes` data bytes written without split points.
    static std::size_t sizeForData(std::size_t dataBytes);

    std::uint16_t code = 0;
    ByteVector data;
    std::size_t storedDataSize = 0;
    std::size_t storedRecordSize = HeaderSize;
    // Offsets into data where a CONTINUE piece begins.
    std::vector<std::size_t> splitPoints;

protected:
    // The record size that write() produces for storedDataSize bytes of data
    // with the present split points.
    std::size_t sizeByRule() const;
    // The split points write() honours: those read or planned, when they cut
    // the present data into pieces a record header can describe; otherwise
    // none, and the fixed 8224-byte rule applies.
    bool splitPointsUsable() const;
    // Stores a computed data size and the matching record size. A size other
    // than the one read drops the split points found by reading.
    std::size_t storeDataSize(std::size_t bytes);
    // The same, keeping the split points that the caller has just planned.
    std::size_t storePlannedSize(std::size_t bytes);
};

// The little-endian value at offset of a buffer holding `available` bytes, or
// 0 when its bytes are not all there.
template <typename T>
T valueAt(const std::uint8_t* buffer, std::size_t available, std::size_t offset)
{
    T value = 0;
    if (offset <= available && available - offset >= sizeof(T))
        LeBytes::read(buffer, value, offset, sizeof(T));
    return value;
}

// The bytes of data from offset on, as a pointer and a count (0 when offset
// lies at or behind the end).
struct ByteSpan {
    const std::uint8_t* bytes;
    std::size_t size;
};
inline ByteSpan tailOf(const ByteVector& data, std::size_t offset)
{
    if (offset >= data.size())
        return {data.data(), 0};
    return {data.data() + offset, data.size() - offset};
}

// The record code at offset, or 0 when those two bytes are not there.
inline std::uint16_t codeAt(const std::uint8_t* buffer, std::size_t available, std::size_t offset)
{
    return valueAt<std::uint16_t>(buffer, available, offset);
}

} // namespace MExcel

#endif // MEXCEL_RECORD_H
