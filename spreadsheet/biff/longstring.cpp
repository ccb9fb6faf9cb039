/*
 * Decodes, holds and encodes counted strings, including those whose characters run across CONTINUE
 * pieces. Bit 0 of flags decides whether the narrow or the wide vector holds the text, so flags
 * must be set before characters are appended. Both readers add text through appendCharacters(),
 * which may switch the string from narrow to wide midway. On the way out, the sizes and write()
 * apply the same MaxLength limit, so size() matches the bytes written.
 */
#include "biff/longstring.h"

#include "base/lebytes.h"
#include "base/utf16units.h"
#include "biff/record.h"

#include <algorithm>

namespace MExcel {

std::size_t LongString::characterCount() const
{
    return isWide() ? wide.size() : narrow.size();
}

std::size_t LongString::storedCount() const
{
    if (isWide())
        return Utf16::fit(wide.data(), wide.size(), MaxLength).units;
    return std::min(narrow.size(), MaxLength);
}

std::vector<wchar_t> LongString::storedUnits() const
{
    if (!isWide())
        return {};
    // fit() reports characters and units separately; toUnits() takes characters, since a character
    // outside the 16-bit range is one element here but two units in the file.
    return Utf16::toUnits(wide.data(), Utf16::fit(wide.data(), wide.size(), MaxLength).characters);
}

std::size_t LongString::characterBytes() const
{
    return (isWide() ? 2 : 1) * storedCount();
}

void LongString::widen()
{
    wide.assign(narrow.size(), L'\0');
    // Going through unsigned char keeps 0xE9 as 0x00E9; where char is signed, a direct cast would
    // sign-extend it.
    std::transform(narrow.begin(), narrow.end(), wide.begin(),
                   [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    narrow.clear();
    flags |= WideFlag;
}

std::size_t LongString::appendCharacters(const std::uint8_t* source, std::size_t count, bool sixteenBit,
                                         std::size_t available)
{
    const std::size_t width = sixteenBit ? 2 : 1;
    // An odd byte at the end is not used: 5 bytes of 16-bit text give 2 characters.
    const std::size_t taken = std::min(count, available / width);
    if (taken == 0)
        return 0;

    if (sixteenBit) {
        std::vector<wchar_t> units(taken);
        LeBytes::readArray(source, units.data(), 0, taken);
        if (!isWide() && std::any_of(units.begin(), units.end(), [](wchar_t c) { return c > 0xFF; }))
            widen();
        // Tested again because widen() may just have changed the side that holds the text.
        if (isWide())
            Utf16::appendUnits(wide, units.data(), units.size());
        else
            for (wchar_t unit : units)
                narrow.push_back(static_cast<char>(unit));
    } else if (isWide()) {
        for (std::size_t i = 0; i < taken; ++i)
            wide.push_back(static_cast<wchar_t>(source[i]));
    } else {
        narrow.insert(narrow.end(), source, source + taken);
    }
    // Counts bytes of the source, whatever width the characters are now held in.
    return width * taken;
}

std::size_t LongString::read(const std::uint8_t* buffer, std::size_t available)
{
    wide.clear();
    narrow.clear();
    richTextRuns = 0;
    farEastSize = 0;
    const std::size_t count = valueAt<std::uint16_t>(buffer, available, 0);
    // A missing flag byte counts as 0, which makes the string narrow and without extras.
    flags = available > 2 ? buffer[2] : 0;
    std::size_t header = 3;
    if (flags & RichTextFlag) {
        richTextRuns = valueAt<std::uint16_t>(buffer, available, header);
        header += 2;
    }
    if (flags & FarEastFlag) {
        farEastSize = valueAt<std::uint32_t>(buffer, available, header);
        header += 4;
    }
    // The header itself is cut off: the string stays empty and everything that remains is
    // consumed.
    if (header > available)
        return available;
    const std::size_t characters = appendCharacters(buffer + header, count, isWide(), available - header);
    // Each rich-text run takes 4 bytes: 3 narrow characters with 2 runs span 5 + 3 + 8 = 16 bytes.
    const std::size_t extent = header + characters + 4 * std::size_t(richTextRuns) + farEastSize;
    return std::min(extent, available);
}

std::size_t LongString::write(std::uint8_t* buffer)
{
    // Drops the run and far-east bits along with their sizes, since neither block is written and a
    // reader would otherwise expect them.
    flags = isWide() ? WideFlag : 0;
    richTextRuns = 0;
    farEastSize = 0;
    std::size_t characterBytes = 0;
    if (isWide()) {
        const Utf16::Fit stored = Utf16::fit(wide.data(), wide.size(), MaxLength);
        LeBytes::write(buffer, static_cast<std::uint16_t>(stored.units), 0);
        characterBytes = 2 * Utf16::storeUnits(buffer + 3, wide.data(), stored.characters);
    } else {
        const std::size_t count = storedCount();
        LeBytes::write(buffer, static_cast<std::uint16_t>(count), 0);
        LeBytes::writeArray(buffer, narrow.data(), 3, count);
        characterBytes = count;
    }
    buffer[2] = flags;
    return 3 + characterBytes;
}

std::size_t readPiecedString(const std::uint8_t* data, std::size_t end, const std::vector<std::size_t>& splitPoints,
                             std::size_t p, LongString& string)
{
    // The end of the piece that holds position p.
    auto pieceEnd = [&splitPoints, end](std::size_t at) {
        // upper_bound() makes a position on a split point belong to the piece starting there: with
        // splits at 10 and 20, position 10 gives 20.
        auto next = std::upper_bound(splitPoints.begin(), splitPoints.end(), at);
        return next == splitPoints.end() ? end : std::min(*next, end);
    };
    if (p + 3 > end)
        return end;
    const std::size_t e = pieceEnd(p);
    const std::size_t count = valueAt<std::uint16_t>(data, end, p);
    const std::uint8_t flags = data[p + 2];
    std::size_t header = 3;
    std::uint16_t runs = 0;
    std::uint32_t farEast = 0;
    if (flags & LongString::RichTextFlag) {
        runs = valueAt<std::uint16_t>(data, end, p + header);
        header += 2;
    }
    if (flags & LongString::FarEastFlag) {
        farEast = valueAt<std::uint32_t>(data, end, p + header);
        header += 4;
    }
    const std::size_t width = (flags & LongString::WideFlag) ? 2 : 1;

    // Only the characters have to fit in this piece; then no flag byte interrupts them and read()
    // can take the string whole.
    if (p + header + width * count <= e)
        return p + string.read(data + p, end - p);

    // The characters continue in the following pieces, each of which
    // begins with a flag byte giving the width of its own characters.
    string.flags = flags;
    string.richTextRuns = runs;
    string.farEastSize = farEast;
    std::size_t remaining = count;
    // The header may reach past the piece, in which case no characters are taken from it.
    std::size_t q = std::min(p + header, e);
    const std::size_t firstPart = std::min(remaining, (e - q) / width);
    string.appendCharacters(data + q, firstPart, width == 2, e - q);
    remaining -= firstPart;
    q = e;
    while (remaining > 0 && q < end) {
        const std::size_t pieceStop = pieceEnd(q);
        const bool sixteenBit = (data[q] & LongString::WideFlag) != 0;
        const std::size_t pieceWidth = sixteenBit ? 2 : 1;
        // One byte goes to the flag byte. pieceEnd() lies beyond q here, so this cannot go below
        // zero.
        const std::size_t room = pieceStop - q - 1;
        // For 5 narrow characters at position 0 with a split at 6 and an end of 9, the first piece
        // gives 3 characters and this one the other 2, leaving q at 9.
        const std::size_t taken = std::min(remaining, room / pieceWidth);
        string.appendCharacters(data + q + 1, taken, sixteenBit, room);
        remaining -= taken;
        // Leave a piece only at its end, so every loop moves to a new piece.
        q = remaining > 0 ? pieceStop : q + 1 + pieceWidth * taken;
    }
    // If the data ended early, the string keeps the characters found and the position stops at
    // end.
    return std::min(end, q + 4 * std::size_t(runs) + farEast);
}

} // namespace MExcel
