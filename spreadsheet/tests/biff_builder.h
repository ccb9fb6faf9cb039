#ifndef MEXCEL_TESTS_BIFF_BUILDER_H
#define MEXCEL_TESTS_BIFF_BUILDER_H

// Builds BIFF8 byte sequences for tests: little-endian fields and records,
// and the bytes a record (or a container of records) writes.

#include "base/lebytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace BiffBuilder {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void put32(Bytes& bytes, std::uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

inline void put64(Bytes& bytes, std::uint64_t value)
{
    put32(bytes, static_cast<std::uint32_t>(value));
    put32(bytes, static_cast<std::uint32_t>(value >> 32));
}

inline void append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// A record header and its data; the length is the data's (or the given one).
inline Bytes record(std::uint16_t code, const Bytes& data)
{
    Bytes bytes;
    put16(bytes, code);
    put16(bytes, static_cast<std::uint32_t>(data.size()));
    append(bytes, data);
    return bytes;
}

inline Bytes recordWithLength(std::uint16_t code, std::uint16_t length, const Bytes& data)
{
    Bytes bytes;
    put16(bytes, code);
    put16(bytes, length);
    append(bytes, data);
    return bytes;
}

inline Bytes filled(std::size_t count, std::uint8_t value = 0)
{
    return Bytes(count, value);
}

inline Bytes narrowChars(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes wideChars(const std::wstring& text)
{
    Bytes bytes;
    for (wchar_t c : text)
        put16(bytes, static_cast<std::uint32_t>(c) & 0xFFFF);
    return bytes;
}

// Record data builders.
inline Bytes bofData(std::uint16_t type)
{
    Bytes d;
    put16(d, 0x0600);
    put16(d, type);
    put16(d, 6560);
    put16(d, 1997);
    put32(d, 0xC0C9);
    put32(d, 0x0306);
    return d;
}

inline Bytes bof(std::uint16_t type)
{
    return record(0x0809, bofData(type));
}
inline Bytes eof()
{
    return record(0x000A, {});
}

inline Bytes cellHeader(std::uint16_t row, std::uint16_t column, std::uint16_t xf = 0)
{
    Bytes d;
    put16(d, row);
    put16(d, column);
    put16(d, xf);
    return d;
}

inline Bytes rkRecord(std::uint16_t row, std::uint16_t column, std::uint32_t rk)
{
    Bytes d = cellHeader(row, column);
    put32(d, rk);
    return record(0x027E, d);
}

inline Bytes numberRecord(std::uint16_t row, std::uint16_t column, std::uint64_t bits)
{
    Bytes d = cellHeader(row, column);
    put64(d, bits);
    return record(0x0203, d);
}

inline Bytes labelSstRecord(std::uint16_t row, std::uint16_t column, std::uint32_t index)
{
    Bytes d = cellHeader(row, column);
    put32(d, index);
    return record(0x00FD, d);
}

inline Bytes rowRecord(std::uint16_t row, std::uint16_t endColumn)
{
    Bytes d;
    put16(d, row);
    put16(d, 0);
    put16(d, endColumn);
    put16(d, 255);
    put16(d, 0);
    put16(d, 0);
    put32(d, 0);
    return record(0x0208, d);
}

inline Bytes dbCellRecord(std::initializer_list<std::uint16_t> offsets, std::uint32_t firstRowOffset = 0)
{
    Bytes d;
    put32(d, firstRowOffset);
    for (std::uint16_t o : offsets)
        put16(d, o);
    return record(0x00D7, d);
}

inline Bytes dimensionsRecord(std::uint32_t firstRow, std::uint32_t endRow, std::uint16_t firstColumn,
                              std::uint16_t endColumn)
{
    Bytes d;
    put32(d, firstRow);
    put32(d, endRow);
    put16(d, firstColumn);
    put16(d, endColumn);
    put16(d, 0);
    return record(0x0200, d);
}

// A shared string table record (no CONTINUE) of narrow or wide strings.
inline Bytes sstRecord(const std::vector<std::wstring>& strings, bool wide)
{
    Bytes d;
    put32(d, static_cast<std::uint32_t>(strings.size()));
    put32(d, static_cast<std::uint32_t>(strings.size()));
    for (const std::wstring& s : strings) {
        put16(d, static_cast<std::uint32_t>(s.size()));
        d.push_back(wide ? 1 : 0);
        if (wide)
            append(d, wideChars(s));
        else
            for (wchar_t c : s)
                d.push_back(static_cast<std::uint8_t>(c));
    }
    return record(0x00FC, d);
}

inline Bytes boundSheetRecord(std::uint32_t position, const std::string& name, std::uint8_t type = 0)
{
    Bytes d;
    put32(d, position);
    d.push_back(0);
    d.push_back(type);
    d.push_back(static_cast<std::uint8_t>(name.size()));
    d.push_back(0);
    append(d, narrowChars(name));
    return record(0x0085, d);
}

inline std::uint16_t get16(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

inline std::uint32_t get32(const Bytes& bytes, std::size_t offset)
{
    return get16(bytes, offset) | (std::uint32_t(get16(bytes, offset + 2)) << 16);
}

// Writes an item with recordSize() and write() and checks that it produces
// exactly its announced size and stays within it.
template <typename Writable>
Bytes written(Writable& item)
{
    const std::size_t announced = item.recordSize();
    Bytes out(announced + 16, 0xEE);
    const std::size_t bytes = item.write(out.data());
    EXPECT_EQ(bytes, announced) << "the record size equals what write produces";
    for (std::size_t i = announced; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "write stays within the announced size";
    out.resize(bytes);
    return out;
}

// The record codes of a byte sequence, walked by their lengths.
inline std::vector<std::uint16_t> codesOf(const Bytes& bytes)
{
    std::vector<std::uint16_t> codes;
    for (std::size_t p = 0; p + 4 <= bytes.size(); p += 4 + get16(bytes, p + 2))
        codes.push_back(get16(bytes, p));
    return codes;
}

} // namespace BiffBuilder

#endif // MEXCEL_TESTS_BIFF_BUILDER_H
