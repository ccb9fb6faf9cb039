#ifndef MEXCEL_LEBYTES_H
#define MEXCEL_LEBYTES_H

// Little-endian byte access for every binary structure of the library: the
// compound-document header and directory, and the BIFF8 records.
//
// Each function takes a buffer, a value (or the place that receives one), a
// byte offset and a byte count; a count of 0 means the natural width of the
// value (2 bytes for a wide character, which is one 16-bit unit when stored).
// Reads zero-extend: a count smaller than the value's width never sign-extends.
// Writes store the lowest byte first; signed values keep their sign when the
// count is wider than the value.
//
// The raw-pointer forms trust the caller for room. The ByteVector forms, and
// the *Within forms that take a pointer with the number of bytes behind it,
// never touch bytes outside the buffer: bytes missing behind the end read as
// zero, and writes past the end are dropped.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace MExcel {

using ByteVector = std::vector<std::uint8_t>;

namespace LeBytes {

namespace detail {

template <typename T>
constexpr bool isValueType = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
constexpr std::size_t defaultCount()
{
    return std::is_same_v<T, wchar_t> ? 2 : sizeof(T);
}

template <typename T>
T assemble(const std::uint8_t* bytes, std::size_t available, std::size_t count)
{
    std::uint64_t result = 0;
    const std::size_t used = count < sizeof(T) ? count : sizeof(T);
    for (std::size_t i = 0; i < used && i < available; ++i)
        result |= std::uint64_t(bytes[i]) << (8 * i);
    return static_cast<T>(result);
}

template <typename T>
void scatter(std::uint8_t* bytes, std::size_t available, T value, std::size_t count)
{
    // Widen with the value's own signedness so that shifting keeps the sign.
    using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
    Wide wide = static_cast<Wide>(value);
    for (std::size_t i = 0; i < count && i < available; ++i) {
        bytes[i] = static_cast<std::uint8_t>(wide & 0xFF);
        wide >>= 8;
    }
}

inline std::size_t remaining(std::size_t size, std::size_t offset)
{
    return offset < size ? size - offset : 0;
}

} // namespace detail

// Integers of 8 to 64 bits (signed or unsigned) and wide characters.
template <typename T>
void read(const std::uint8_t* buffer, T& value, std::size_t offset, std::size_t count = 0)
{
    static_assert(detail::isValueType<T>, "LeBytes reads integers and wide characters");
    if (count == 0)
        count = detail::defaultCount<T>();
    value = detail::assemble<T>(buffer + offset, count, count);
}

// The bounded forms: the buffer holds `size` bytes.
template <typename T>
void readWithin(const std::uint8_t* buffer, std::size_t size, T& value, std::size_t offset, std::size_t count = 0)
{
    static_assert(detail::isValueType<T>, "LeBytes reads integers and wide characters");
    if (count == 0)
        count = detail::defaultCount<T>();
    const std::size_t available = detail::remaining(size, offset);
    value = available ? detail::assemble<T>(buffer + offset, available, count) : T(0);
}

template <typename T>
void read(const ByteVector& buffer, T& value, std::size_t offset, std::size_t count = 0)
{
    readWithin(buffer.data(), buffer.size(), value, offset, count);
}

template <typename T>
void write(std::uint8_t* buffer, T value, std::size_t offset, std::size_t count = 0)
{
    static_assert(detail::isValueType<T>, "LeBytes writes integers and wide characters");
    if (count == 0)
        count = detail::defaultCount<T>();
    detail::scatter(buffer + offset, count, value, count);
}

template <typename T>
void writeWithin(std::uint8_t* buffer, std::size_t size, T value, std::size_t offset, std::size_t count = 0)
{
    static_assert(detail::isValueType<T>, "LeBytes writes integers and wide characters");
    if (count == 0)
        count = detail::defaultCount<T>();
    const std::size_t available = detail::remaining(size, offset);
    if (available)
        detail::scatter(buffer + offset, available, value, count);
}

template <typename T>
void write(ByteVector& buffer, T value, std::size_t offset, std::size_t count = 0)
{
    writeWithin(buffer.data(), buffer.size(), value, offset, count);
}

// Runs of bytes: element i at offset + i. The reader adds no terminator.
void readArray(const std::uint8_t* buffer, std::uint8_t* values, std::size_t offset, std::size_t count);
void readArray(const std::uint8_t* buffer, char* values, std::size_t offset, std::size_t count);
void writeArray(std::uint8_t* buffer, const std::uint8_t* values, std::size_t offset, std::size_t count);
void writeArray(std::uint8_t* buffer, const char* values, std::size_t offset, std::size_t count);
void readArrayWithin(const std::uint8_t* buffer, std::size_t size, std::uint8_t* values, std::size_t offset,
                     std::size_t count);
void writeArrayWithin(std::uint8_t* buffer, std::size_t size, const std::uint8_t* values, std::size_t offset,
                      std::size_t count);
void readArray(const ByteVector& buffer, std::uint8_t* values, std::size_t offset, std::size_t count);
void readArray(const ByteVector& buffer, char* values, std::size_t offset, std::size_t count);
void writeArray(ByteVector& buffer, const std::uint8_t* values, std::size_t offset, std::size_t count);
void writeArray(ByteVector& buffer, const char* values, std::size_t offset, std::size_t count);

// Runs of wide characters, each stored as one 16-bit unit: element i at
// offset + 2 * i. Reading zero-extends a unit; writing keeps the low 16 bits.
void readArray(const std::uint8_t* buffer, wchar_t* values, std::size_t offset, std::size_t count);
void writeArray(std::uint8_t* buffer, const wchar_t* values, std::size_t offset, std::size_t count);
void readArray(const ByteVector& buffer, wchar_t* values, std::size_t offset, std::size_t count);
void writeArray(ByteVector& buffer, const wchar_t* values, std::size_t offset, std::size_t count);

} // namespace LeBytes
} // namespace MExcel

#endif // MEXCEL_LEBYTES_H
