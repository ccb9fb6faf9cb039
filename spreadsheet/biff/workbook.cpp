// The workbook globals as a whole: reading them record by record, writing
// them in their fixed order, and their size.
#include "biff/workbook.h"

#include "biff/recordlist.h"
#include "biff/substream.h"

namespace MExcel {

namespace {
constexpr std::uint16_t FilePassCode = 0x002F;
}

Workbook::Workbook() = default;

std::size_t Workbook::read(const std::uint8_t* buffer, std::size_t available)
{
    return readSubstream(
        buffer, available,
        [this, buffer](std::uint16_t recordCode, const std::uint8_t* at, std::size_t left) -> std::size_t {
            switch (recordCode) {
            case RecordCode::Bof: {
                // Globals whose EOF is missing end at the BOF of the next
                // substream, which then loads as it would behind an EOF.
                BOF next;
                next.read(at, left);
                if (at != buffer && next.type != BOF::WorkbookGlobals)
                    return 0;
                return bof.read(at, left);
            }
            case Window1::Code: return window1.read(at, left);
            case Font::Code: return appendAndRead(fonts, at, left);
            case XF::Code: return appendAndRead(xfs, at, left);
            case Style::Code: return appendAndRead(styles, at, left);
            case BoundSheet::Code: return appendAndRead(boundSheets, at, left);
            case SharedStringTable::Code: return sst.read(at, left);
            default: return Record().read(at, left);
            }
        });
}

bool Workbook::isPasswordProtected(const std::uint8_t* buffer, std::size_t available)
{
    if (codeAt(buffer, available, 0) != RecordCode::Bof)
        return false;
    BOF first;
    first.read(buffer, available);
    if (first.type != BOF::WorkbookGlobals)
        return false;
    bool found = false;
    // The globals end at their EOF, or at the next BOF when the EOF is missing.
    readSubstream(buffer, available,
                  [buffer, &found](std::uint16_t recordCode, const std::uint8_t* at, std::size_t left) -> std::size_t {
                      if (recordCode == FilePassCode)
                          found = true;
                      if (found || (recordCode == RecordCode::Bof && at != buffer))
                          return 0;
                      return recordExtent(at, left);
                  });
    return found;
}

std::size_t Workbook::write(std::uint8_t* buffer)
{
    std::size_t written = bof.write(buffer);
    written += window1.write(buffer + written);
    written += writeAll(fonts, buffer + written);
    written += writeAll(xfs, buffer + written);
    written += writeAll(styles, buffer + written);
    written += writeAll(boundSheets, buffer + written);
    written += sst.write(buffer + written);
    written += eof.write(buffer + written);
    return written;
}

std::size_t Workbook::recordSize()
{
    return bof.recordSize() + window1.recordSize() + sizeOfAll(fonts) + sizeOfAll(xfs) + sizeOfAll(styles)
        + sizeOfAll(boundSheets) + sst.recordSize() + eof.recordSize();
}

} // namespace MExcel
