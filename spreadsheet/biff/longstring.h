#ifndef MEXCEL_LONGSTRING_H
#define MEXCEL_LONGSTRING_H

// Text with a 16-bit character count (shared strings, user style names):
// bytes 0-1 the count, byte 2 the option flags (bit 0 16-bit characters,
// bit 2 far-east data, bit 3 rich-text runs), the run count and far-east size
// when flagged, the characters, then the runs and the far-east data. Only the
// sizes of the runs and of the far-east data are kept, so that they can be
// stepped over; they are never written.
//
// Narrow characters are BIFF8's one-byte characters, which are the first 256
// code points (Latin-1): widening one zero-extends it, and a 16-bit piece that
// continues a narrow string is taken as it is when all its characters have a
// one-byte form, otherwise the whole string becomes wide so nothing is lost.
// Wide text holds one element per character; the file holds UTF-16 units, so
// the stored count and the piece plan count units (utf16units.h).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel {

class LongString
{
public:
    static constexpr std::size_t MaxLength = 0xFFFF;
    static constexpr std::uint8_t UnknownFlags = 0xFF;
    static constexpr std::uint8_t WideFlag = 0x01;
    static constexpr std::uint8_t FarEastFlag = 0x04;
    static constexpr std::uint8_t RichTextFlag = 0x08;

    bool isWide() const { return (flags & WideFlag) != 0; }
    // Characters held on the string's own side (narrow or wide).
    std::size_t characterCount() const;
    // What write() stores and counts: the held bytes or UTF-16 units, at
    // most MaxLength, never half of a surrogate pair.
    std::size_t storedCount() const;
    // The UTF-16 units that write() stores for a wide string (else empty).
    std::vector<wchar_t> storedUnits() const;
    std::size_t characterBytes() const;
    std::size_t size() const { return 3 + characterBytes(); }

    // Appends up to count characters from source (16-bit units when
    // sixteenBit, a surrogate pair joined into one character even when its
    // halves come in two calls), as many as `available` bytes hold; returns
    // the bytes consumed.
    std::size_t appendCharacters(const std::uint8_t* source, std::size_t count, bool sixteenBit, std::size_t available);
    // Reads one whole string from a buffer of `available` bytes; returns its
    // extent (header, characters, runs and far-east data), at most `available`.
    std::size_t read(const std::uint8_t* buffer, std::size_t available);
    // Writes count, flags (0 or 1) and characters; returns 3 + characterBytes().
    std::size_t write(std::uint8_t* buffer);

    std::vector<wchar_t> wide;
    std::vector<char> narrow;
    std::uint8_t flags = UnknownFlags;
    std::uint16_t richTextRuns = 0;
    std::uint32_t farEastSize = 0;

private:
    void widen();
};

// Reads the string at position p of a record's data of `end` bytes that
// writing cut into pieces at splitPoints (ascending data offsets; every piece
// after the first begins with a flag byte giving the width of its own
// characters). Returns the position behind the string, at most end.
std::size_t readPiecedString(const std::uint8_t* data, std::size_t end, const std::vector<std::size_t>& splitPoints,
                             std::size_t p, LongString& string);

} // namespace MExcel

#endif // MEXCEL_LONGSTRING_H
