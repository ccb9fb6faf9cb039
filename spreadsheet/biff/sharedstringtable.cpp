// The shared string table: reading strings across CONTINUE pieces, and the
// plan that decides where the written table is cut into pieces.
#include "biff/workbook.h"

#include "base/utf16units.h"

#include <algorithm>
#include <vector>

namespace MExcel {

namespace {
constexpr std::size_t CountsSize = 8;
constexpr std::size_t PlannedHeader = 3;
// A piece with fewer bytes left than this ends before the next string.
constexpr std::size_t SplitRoom = 12;
// Character bytes of one full continued piece (behind its flag byte).
constexpr std::size_t NarrowPieceCharacters = Record::MaxPieceData - 1;
constexpr std::size_t WidePieceCharacters = Record::MaxPieceData - 2;
} // namespace

Workbook::SharedStringTable::SharedStringTable()
{
    code = SharedStringTable::Code;
    recordSize();
}

std::size_t Workbook::SharedStringTable::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::size_t consumed = Record::read(buffer, available);
    LeBytes::read(data, totalCount, 0);
    LeBytes::read(data, uniqueCount, 4);
    readStrings();
    return consumed;
}

void Workbook::SharedStringTable::readStrings()
{
    strings.clear();
    const std::size_t end = data.size();
    std::size_t p = CountsSize;
    // Every string needs at least its 3-byte header, so a count larger than
    // the data can hold is damaged and is not taken as it stands.
    while (strings.size() < uniqueCount && p + PlannedHeader <= end) {
        strings.emplace_back();
        p = readPiecedString(data.data(), end, splitPoints, p, strings.back());
    }
    uniqueCount = static_cast<std::uint32_t>(strings.size());
}

std::size_t Workbook::SharedStringTable::dataSize()
{
    splitPoints.clear();
    std::size_t s = CountsSize;
    std::size_t pieceStop = MaxPieceData;

    // A piece never ends between the two halves of a surrogate pair: where
    // it would, it ends one unit earlier and the pair opens the next piece.
    auto split = [&](const LongString& string) {
        const bool wide = string.isWide();
        const std::size_t width = wide ? 2 : 1;
        const std::vector<wchar_t> units = string.storedUnits();
        const std::size_t total = string.storedCount();
        auto fitting = [&](std::size_t placed, std::size_t count) {
            return wide && Utf16::cutsPair(units, placed + count) ? count - 1 : count;
        };

        if (wide && (pieceStop - s) % 2 == 0)
            --pieceStop; // keep only whole 16-bit characters in this piece
        const std::size_t room = (pieceStop - s - PlannedHeader) / width;
        std::size_t placed = fitting(0, room);
        pieceStop -= width * (room - placed);
        splitPoints.push_back(pieceStop);
        s = pieceStop;
        const std::size_t fullPiece = (wide ? WidePieceCharacters : NarrowPieceCharacters) / width;
        while (total - placed > fullPiece) {
            const std::size_t count = fitting(placed, fullPiece);
            s += 1 + width * count;
            splitPoints.push_back(s);
            placed += count;
        }
        pieceStop = s + MaxPieceData;
        s += 1 + width * (total - placed);
    };

    for (const LongString& string : strings) {
        const std::size_t bytes = PlannedHeader + string.characterBytes();
        if (s + bytes <= pieceStop) {
            s += bytes;
        } else if (pieceStop - s >= SplitRoom) {
            split(string);
        } else {
            splitPoints.push_back(s);
            pieceStop = s + MaxPieceData;
            if (s + bytes <= pieceStop)
                s += bytes;
            else
                split(string);
        }
    }
    return storePlannedSize(s);
}

std::size_t Workbook::SharedStringTable::write(std::uint8_t* buffer)
{
    data.assign(dataSize(), 0);
    LeBytes::write(data, totalCount, 0);
    LeBytes::write(data, uniqueCount, 4);

    // Each string is written where the plan puts it; at every split point
    // inside a string the string's flag byte opens the continued piece.
    std::size_t p = CountsSize;
    auto nextSplit = splitPoints.begin();
    ByteVector plain;
    for (LongString& string : strings) {
        while (nextSplit != splitPoints.end() && *nextSplit <= p)
            ++nextSplit; // a piece that ends between two strings
        const std::size_t length = string.size();
        if (nextSplit == splitPoints.end() || *nextSplit - p >= length) {
            // The whole string lies in one piece.
            p += string.write(data.data() + p);
            continue;
        }
        plain.assign(length, 0);
        string.write(plain.data());
        std::size_t from = 0;
        while (from < length) {
            const std::size_t stop
                = nextSplit == splitPoints.end() ? length : std::min(length, from + (*nextSplit - p));
            std::copy(plain.begin() + from, plain.begin() + stop, data.begin() + p);
            p += stop - from;
            from = stop;
            if (from < length) {
                data[p++] = string.flags;
                ++nextSplit;
            }
        }
    }
    return Record::write(buffer);
}

} // namespace MExcel
