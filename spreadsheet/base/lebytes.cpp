/*
 * Copies runs of bytes and of 16-bit units between a buffer and the caller's arrays. Each public
 * function turns buffer and offset into a start pointer and the number of bytes available there;
 * the helpers at the top do the copying and stop at that number. The raw-pointer forms declare the
 * whole run available, so nothing is cut, while the bounded forms pass what remains behind the
 * offset.
 */
#include "base/lebytes.h"

#include <algorithm>
#include <cstring>

namespace MExcel {
namespace LeBytes {

namespace {

// Copies count single-byte elements from src (which holds `available` bytes)
// and zero-fills the elements that are not there.
template <typename Element>
void copyBytesOut(const std::uint8_t* src, std::size_t available, Element* values, std::size_t count)
{
    // With 3 bytes available and a count of 5, three are copied and the last two elements become
    // 0.
    const std::size_t copied = std::min(available, count);
    // An empty vector may hand over a null pointer, which memcpy must not receive even for a
    // length of 0.
    if (copied)
        std::memcpy(values, src, copied);
    if (count > copied)
        std::memset(values + copied, 0, count - copied);
}

// Elements that do not fit are dropped; the buffer never grows.
template <typename Element>
void copyBytesIn(std::uint8_t* dst, std::size_t available, const Element* values, std::size_t count)
{
    const std::size_t copied = std::min(available, count);
    if (copied)
        std::memcpy(dst, values, copied);
}

void unitsOut(const std::uint8_t* src, std::size_t available, wchar_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Bytes 0x41 0x01 give 0x0141. With 3 bytes available and a count of 2, the second unit
        // has only its low byte, and its high byte reads as 0.
        const std::size_t at = 2 * i;
        const unsigned low = at < available ? src[at] : 0;
        const unsigned high = at + 1 < available ? src[at + 1] : 0;
        values[i] = static_cast<wchar_t>(low | (high << 8));
    }
}

void unitsIn(std::uint8_t* dst, std::size_t available, const wchar_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 * i;
        // Only the low 16 bits are stored: 0x1F600 would become 0xF600, so a character beyond
        // U+FFFF must be split into its surrogates beforehand.
        const auto unit = static_cast<std::uint32_t>(values[i]);
        if (at < available)
            dst[at] = static_cast<std::uint8_t>(unit & 0xFF);
        // Tested apart from the low byte, so an odd number of available bytes still takes half of
        // the last unit.
        if (at + 1 < available)
            dst[at + 1] = static_cast<std::uint8_t>((unit >> 8) & 0xFF);
    }
}

std::size_t unitBytes(std::size_t count)
{
    // Not sizeof(wchar_t), which is 4 on some platforms and would claim twice the room.
    return 2 * count;
}

} // namespace

void readArray(const std::uint8_t* buffer, std::uint8_t* values, std::size_t offset, std::size_t count)
{
    copyBytesOut(buffer + offset, count, values, count);
}

void readArray(const std::uint8_t* buffer, char* values, std::size_t offset, std::size_t count)
{
    copyBytesOut(buffer + offset, count, values, count);
}

void writeArray(std::uint8_t* buffer, const std::uint8_t* values, std::size_t offset, std::size_t count)
{
    copyBytesIn(buffer + offset, count, values, count);
}

void writeArray(std::uint8_t* buffer, const char* values, std::size_t offset, std::size_t count)
{
    copyBytesIn(buffer + offset, count, values, count);
}

void readArrayWithin(const std::uint8_t* buffer, std::size_t size, std::uint8_t* values, std::size_t offset,
                     std::size_t count)
{
    // The pointer stops at the buffer's end, since merely forming one further out is undefined.
    // For size 10 and offset 12 nothing remains, and all values become 0.
    copyBytesOut(buffer + std::min(offset, size), detail::remaining(size, offset), values, count);
}

void writeArrayWithin(std::uint8_t* buffer, std::size_t size, const std::uint8_t* values, std::size_t offset,
                      std::size_t count)
{
    // For size 10, offset 8 and count 4, two bytes are written and two dropped.
    copyBytesIn(buffer + std::min(offset, size), detail::remaining(size, offset), values, count);
}

void readArray(const ByteVector& buffer, std::uint8_t* values, std::size_t offset, std::size_t count)
{
    readArrayWithin(buffer.data(), buffer.size(), values, offset, count);
}

void readArray(const ByteVector& buffer, char* values, std::size_t offset, std::size_t count)
{
    copyBytesOut(buffer.data() + std::min(offset, buffer.size()), detail::remaining(buffer.size(), offset), values,
                 count);
}

void writeArray(ByteVector& buffer, const std::uint8_t* values, std::size_t offset, std::size_t count)
{
    writeArrayWithin(buffer.data(), buffer.size(), values, offset, count);
}

void writeArray(ByteVector& buffer, const char* values, std::size_t offset, std::size_t count)
{
    copyBytesIn(buffer.data() + std::min(offset, buffer.size()), detail::remaining(buffer.size(), offset), values,
                count);
}

void readArray(const std::uint8_t* buffer, wchar_t* values, std::size_t offset, std::size_t count)
{
    unitsOut(buffer + offset, unitBytes(count), values, count);
}

void writeArray(std::uint8_t* buffer, const wchar_t* values, std::size_t offset, std::size_t count)
{
    unitsIn(buffer + offset, unitBytes(count), values, count);
}

void readArray(const ByteVector& buffer, wchar_t* values, std::size_t offset, std::size_t count)
{
    // The remainder is in bytes, the count in characters: size 10, offset 6 and count 3 leave 4
    // bytes, so two units are read and the third is 0.
    unitsOut(buffer.data() + std::min(offset, buffer.size()), detail::remaining(buffer.size(), offset), values, count);
}

void writeArray(ByteVector& buffer, const wchar_t* values, std::size_t offset, std::size_t count)
{
    unitsIn(buffer.data() + std::min(offset, buffer.size()), detail::remaining(buffer.size(), offset), values, count);
}

} // namespace LeBytes
} // namespace MExcel
