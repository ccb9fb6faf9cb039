/*
 * Checks how integers and characters are moved to and from little-endian bytes at a given offset.
 * Single values go through read and write, whose optional last argument is a byte count; runs of
 * characters go through readArray and writeArray, whose last argument counts elements. Raw arrays
 * carry no size, so there the caller must keep offset and count within bounds, while the
 * ByteVector forms check against the vector's end. Targets are mostly filled with a telltale value
 * first, so that a byte left unwritten, or one written too many, shows up.
 */
#include "base/lebytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using MExcel::ByteVector;
namespace LeBytes = MExcel::LeBytes;

TEST(LeBytes, ReadsLeastSignificantByteFirstAndZeroExtends)
{
    const std::uint8_t bytes[] = {0xFF, 0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x80, 0x00};

    // The starting 7 must vanish completely: the bytes above the two that are read become zero.
    std::uint64_t size = 7;
    LeBytes::read(bytes, size, 0, 2);
    EXPECT_EQ(size, 65535u) << "a 2-byte length read into a 64-bit size is never sign-extended";

    std::int64_t signed64 = 7;
    LeBytes::read(bytes, signed64, 0, 2);
    EXPECT_EQ(signed64, 65535);

    // Without a count the width of the type decides, here two bytes. They fill the whole type, so
    // the top bit becomes the sign and FF FF reads as -1.
    std::int16_t minusOne = 0;
    LeBytes::read(bytes, minusOne, 0);
    EXPECT_EQ(minusOne, -1);

    std::uint16_t u16 = 0;
    LeBytes::read(bytes, u16, 2);
    EXPECT_EQ(u16, 0x1234);

    std::uint32_t u32 = 0;
    LeBytes::read(bytes, u32, 4);
    EXPECT_EQ(u32, 0x12345678u);

    // Starts with all bits set: if the fourth byte were left alone, the result would be
    // 0xFF345678.
    std::int32_t threeBytes = -1;
    LeBytes::read(bytes, threeBytes, 4, 3);
    EXPECT_EQ(threeBytes, 0x345678);

    std::int8_t s8 = 0;
    LeBytes::read(bytes, s8, 8);
    EXPECT_EQ(s8, -128);
    std::uint8_t u8 = 0;
    LeBytes::read(bytes, u8, 8);
    EXPECT_EQ(u8, 0x80);

    std::uint64_t u64 = 0;
    // Eight bytes from offset 2 reach exactly to the end of the ten-byte array.
    LeBytes::read(bytes, u64, 2);
    EXPECT_EQ(u64, 0x0080123456781234ull);
}

TEST(LeBytes, WritesLowestByteFirstAndKeepsTheSign)
{
    std::uint8_t bytes[8] = {};
    LeBytes::write(bytes, std::int16_t(-1), 0, 2);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x00) << "count 2 writes exactly two bytes";

    std::uint8_t wide[8] = {};
    // A count wider than the type extends the sign: -2 in four bytes is FE FF FF FF. Reading a
    // short field into a wider type fills up with zeros instead, so the count must match on both
    // sides for negative values.
    LeBytes::write(wide, std::int16_t(-2), 0, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wide), 4), std::string("\xFE\xFF\xFF\xFF", 4));

    std::uint8_t value[8] = {};
    // Two 32-bit halves side by side. The half at the lower offset becomes the low part of the
    // 64-bit value read back below.
    LeBytes::write(value, std::uint32_t(0xE011CFD0u), 0);
    LeBytes::write(value, std::uint32_t(0xE11AB1A1u), 4);
    const std::uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(value[i], signature[i]) << i;

    std::uint64_t back = 0;
    LeBytes::read(value, back, 0);
    EXPECT_EQ(back, 0xE11AB1A1E011CFD0ull);

    std::uint8_t size64[8] = {};
    // The default width follows the type, so a size_t takes eight bytes on a 64-bit platform.
    LeBytes::write(size64, std::size_t(0x0102030405060708ull), 0);
    EXPECT_EQ(size64[0], 0x08);
    EXPECT_EQ(size64[7], 0x01);
}

TEST(LeBytes, WideCharacterIsOneSixteenBitUnit)
{
    std::uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // Only the low 16 bits are stored: 0x1F600 becomes F600 and the leading 1 is lost. A character
    // beyond U+FFFF therefore has to be split into a surrogate pair before it is written.
    LeBytes::write(bytes, wchar_t(0x1F600), 0);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xF6);
    EXPECT_EQ(bytes[2], 0xAA) << "a wide character takes 2 bytes by default";

    // Half of a surrogate pair is read as it stands; joining the halves is left to the caller.
    const std::uint8_t surrogate[] = {0x3D, 0xD8};
    wchar_t ch = 0;
    LeBytes::read(surrogate, ch, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(ch), 0xD83Du);
}

TEST(LeBytes, ArraysOfBytesAndWideCharacters)
{
    std::uint8_t buffer[16] = {};
    const char text[] = "abc";
    // Offset 1, then three elements. Bytes 0 and 4 must stay zero.
    LeBytes::writeArray(buffer, text, 1, 3);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 'a');
    EXPECT_EQ(buffer[3], 'c');
    EXPECT_EQ(buffer[4], 0) << "no terminator is written";

    char back[4] = {'x', 'x', 'x', 'x'};
    // The fourth character keeps its x, so no terminator is added on reading either.
    LeBytes::readArray(buffer, back, 1, 3);
    EXPECT_EQ(std::string(back, 4), std::string("abcx"));

    const wchar_t name[] = L"R\u0159";
    std::uint8_t units[8] = {};
    // The offset is in bytes but the count is in characters: two characters from offset 2 fill
    // bytes 2 to 5. U+0159 is stored as 59 01.
    LeBytes::writeArray(units, name, 2, 2);
    EXPECT_EQ(units[2], 'R');
    EXPECT_EQ(units[3], 0);
    EXPECT_EQ(units[4], 0x59);
    EXPECT_EQ(units[5], 0x01);

    wchar_t wideBack[3] = {L'x', L'x', L'x'};
    LeBytes::readArray(units, wideBack, 2, 2);
    EXPECT_EQ(wideBack[0], L'R');
    EXPECT_EQ(wideBack[1], L'\u0159');
    EXPECT_EQ(wideBack[2], L'x');
}

TEST(LeBytes, ByteVectorFormsAddressTheVectorAndNeverGrowIt)
{
    ByteVector data(6, 0);
    LeBytes::write(data, std::uint16_t(0x0809), 0);
    // Fills bytes 2 to 5, so the vector is full to its last byte.
    LeBytes::write(data, std::int32_t(-3), 2);
    EXPECT_EQ(data, (ByteVector{0x09, 0x08, 0xFD, 0xFF, 0xFF, 0xFF}));

    std::uint16_t code = 0;
    LeBytes::read(data, code, 0);
    EXPECT_EQ(code, 0x0809);
    std::int32_t marker = 0;
    LeBytes::read(data, marker, 2);
    EXPECT_EQ(marker, -3);

    // Past the end: reads see zeros, writes are dropped, the size stays.
    LeBytes::write(data, std::uint32_t(0x11223344u), 4);
    EXPECT_EQ(data.size(), 6u);
    EXPECT_EQ(data[4], 0x44);
    EXPECT_EQ(data[5], 0x33);
    // Only 44 and 33 found room above. The two bytes missing on reading count as zero, which gives
    // 0x3344.
    std::uint32_t partial = 0xFFFFFFFFu;
    LeBytes::read(data, partial, 4);
    EXPECT_EQ(partial, 0x3344u);
    std::uint32_t beyond = 0xFFFFFFFFu;
    // An offset wholly past the end still sets the output, to zero, and doesn't keep the old
    // value.
    LeBytes::read(data, beyond, 100);
    EXPECT_EQ(beyond, 0u);
    LeBytes::write(data, std::uint8_t(1), 100);
    EXPECT_EQ(data.size(), 6u);

    const wchar_t ab[] = L"AB";
    // "A" takes bytes 4 and 5, the last two; "B" would need bytes 6 and 7 and is dropped.
    LeBytes::writeArray(data, ab, 4, 2);
    EXPECT_EQ(data[4], 'A');
    EXPECT_EQ(data[5], 0);
    wchar_t wideBack[2] = {L'x', L'x'};
    LeBytes::readArray(data, wideBack, 4, 2);
    EXPECT_EQ(wideBack[0], L'A');
    EXPECT_EQ(wideBack[1], L'\0') << "units behind the end read as zero";

    std::uint8_t bytes[4] = {9, 9, 9, 9};
    // Starts inside the -3 written earlier and runs one byte past the end: data[3] is FF, then
    // come the two bytes of "A", and the missing fourth byte reads as zero, replacing the 9.
    LeBytes::readArray(data, bytes, 3, 4);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 'A');
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);

    // An empty vector has no byte to address, so reading gives zero and writing does nothing.
    ByteVector empty;
    std::uint16_t nothing = 5;
    LeBytes::read(empty, nothing, 0);
    EXPECT_EQ(nothing, 0);
    LeBytes::writeArray(empty, "zz", 0, 2);
    EXPECT_TRUE(empty.empty());
}
