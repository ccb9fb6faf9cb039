#ifndef MEXCEL_BOF_H
#define MEXCEL_BOF_H

// The records that open (BOF, 0x0809) and close (EOF, 0x000A) every substream
// of the "Workbook" stream: the workbook globals and each worksheet.

#include "biff/fieldrecord.h"

namespace MExcel {

class BOF : public FieldRecord
{
public:
    static constexpr std::uint16_t WorkbookGlobals = 0x0005;
    static constexpr std::uint16_t Worksheet = 0x0010;

    BOF();

    std::uint16_t version = 0x0600;
    std::uint16_t type = WorkbookGlobals;
    std::uint16_t buildIdentifier = 6560;
    std::uint16_t buildYear = 1997;
    std::uint32_t fileHistoryFlags = 0xC0C9;
    std::uint32_t lowestVersion = 0x0306;

protected:
    void fields(FieldCodec& codec) override;
};

// No data: written as 0A 00 00 00.
class MEOF : public Record
{
public:
    MEOF();
};

} // namespace MExcel

#endif // MEXCEL_BOF_H
