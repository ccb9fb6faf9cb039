#ifndef MEXCEL_RECORDLIST_H
#define MEXCEL_RECORDLIST_H

// Operations on a vector of records (or of containers with the same read,
// write and recordSize operations), as the globals and the cell table hold them.

#include "biff/record.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel {

// Appends a default element and reads it from buffer; returns the bytes consumed.
template <typename Element>
std::size_t appendAndRead(std::vector<Element>& elements, const std::uint8_t* buffer, std::size_t available)
{
    elements.emplace_back();
    return elements.back().read(buffer, available);
}

template <typename Element>
std::size_t sizeOfAll(std::vector<Element>& elements)
{
    std::size_t total = 0;
    for (Element& element : elements)
        total += element.recordSize();
    return total;
}

// Writes the elements one behind the other; returns the bytes written.
template <typename Element>
std::size_t writeAll(std::vector<Element>& elements, std::uint8_t* buffer)
{
    std::size_t written = 0;
    for (Element& element : elements)
        written += element.write(buffer + written);
    return written;
}

// Reads the records of one substream, from its BOF up to and including its
// EOF: readRecord(code, buffer, available) reads the record at buffer and
// returns the bytes it consumed, or 0 to end the substream before that
// record. Returns the bytes of the substream; a substream without EOF ends
// with the stream.
template <typename ReadRecord>
std::size_t readSubstream(const std::uint8_t* buffer, std::size_t available, ReadRecord readRecord)
{
    std::size_t p = 0;
    while (available - p >= Record::HeaderSize) {
        const std::uint16_t recordCode = codeAt(buffer, available, p);
        if (recordCode == RecordCode::Eof)
            return p + Record::HeaderSize;
        const std::size_t consumed = readRecord(recordCode, buffer + p, available - p);
        if (consumed == 0)
            return p;
        p += consumed;
    }
    return available;
}

} // namespace MExcel

#endif // MEXCEL_RECORDLIST_H
