/*
 * Steps from header to header by the declared length, cut to the bytes present, so the position
 * never passes `available` and the unsigned subtraction in the loop cannot wrap.
 */
#include "biff/substream.h"

#include "biff/record.h"

namespace MExcel {

std::size_t recordExtent(const std::uint8_t* buffer, std::size_t available)
{
    if (available < Record::HeaderSize)
        return available;
    const std::size_t length = valueAt<std::uint16_t>(buffer, available, 2);
    const std::size_t present = available - Record::HeaderSize;
    return Record::HeaderSize + (length < present ? length : present);
}

std::size_t substreamExtent(const std::uint8_t* buffer, std::size_t available)
{
    std::size_t p = 0;
    // BOF, BOF, EOF, EOF takes this through 1, 2, 1 and 0; an EOF met at depth 0 closes nothing.
    std::size_t depth = 0;
    while (available - p >= Record::HeaderSize) {
        const std::uint16_t recordCode = codeAt(buffer, available, p);
        p += recordExtent(buffer + p, available - p);
        if (recordCode == RecordCode::Bof)
            ++depth;
        else if (recordCode == RecordCode::Eof && depth > 0 && --depth == 0)
            return p;
    }
    return available;
}

} // namespace MExcel
