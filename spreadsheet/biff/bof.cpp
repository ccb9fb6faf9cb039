/*
 * Places the opening record's fields at fixed data offsets; the closing record gets only its code.
 */
#include "biff/bof.h"

namespace MExcel {

// The four-byte lowestVersion at offset 12 ends the data: 12 + 4 = 16.
BOF::BOF() : FieldRecord(RecordCode::Bof, 16) { }

void BOF::fields(FieldCodec& codec)
{
    codec(version, 0);
    codec(type, 2);
    codec(buildIdentifier, 4);
    codec(buildYear, 6);
    codec(fileHistoryFlags, 8);
    codec(lowestVersion, 12);
}

MEOF::MEOF()
{
    code = RecordCode::Eof;
}

} // namespace MExcel
