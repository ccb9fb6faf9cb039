/*
 * Checks how a Record moves between memory and its stored pieces, where each piece has a four-byte
 * header of code and length and at most 8224 bytes of data, and the pieces after the first carry
 * code 0x003C. Streams are put together by hand with the builder helpers, read into a Record and
 * compared by bytes consumed, data held and split points. Writing the record again closes the
 * loop: unchanged data comes out in the pieces it was read in, while changed data is cut by the
 * fixed rule.
 */
#include "biff/record.h"
#include "biff/workbook.h"

#include "biff_builder.h"

#include <gtest/gtest.h>

using namespace BiffBuilder;
using MExcel::Record;

TEST(Record, NewRecordIsAnEmptyFourByteRecord)
{
    Record record;
    EXPECT_TRUE(record.data.empty());
    EXPECT_EQ(record.dataSize(), 0u);
    EXPECT_EQ(record.recordSize(), 4u);
    EXPECT_TRUE(record.splitPoints.empty());
    // Code and length are stored low byte first, so 0x1234 comes out as 34 12, and empty data
    // still writes its length of 0.
    record.code = 0x1234;
    EXPECT_EQ(written(record), (Bytes{0x34, 0x12, 0x00, 0x00}));
}

TEST(Record, DataIsCutIntoPiecesOf8224Bytes)
{
    struct Case {
        std::size_t dataBytes;
        std::size_t recordBytes;
        std::vector<std::uint16_t> pieceLengths;
    };
    // 8225 bytes need a full piece and one of a single byte, hence two headers: 8225 + 2 x 4 =
    // 8233. An exact multiple such as 16448 gets no empty piece at its end, but empty data still
    // gets its one header.
    const Case cases[] = {
        {0, 4, {0}},
        {1, 5, {1}},
        {8224, 8228, {8224}},
        {8225, 8233, {8224, 1}},
        {16448, 16456, {8224, 8224}},
        {16449, 16461, {8224, 8224, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        EXPECT_EQ(Record::sizeForData(c.dataBytes), c.recordBytes);
        Record record;
        record.code = 0x00FC;
        record.data.assign(c.dataBytes, 0x5A);
        // The data was put in by hand and not by read(), so both stored sizes are set here to
        // agree with it.
        record.storedDataSize = c.dataBytes;
        record.storedRecordSize = Record::sizeForData(c.dataBytes);
        const Bytes out = written(record);
        ASSERT_EQ(out.size(), c.recordBytes);
        std::vector<std::uint16_t> lengths;
        std::size_t p = 0;
        for (std::size_t piece = 0; p < out.size(); ++piece) {
            EXPECT_EQ(get16(out, p), piece == 0 ? 0x00FC : 0x003C);
            lengths.push_back(get16(out, p + 2));
            p += 4 + get16(out, p + 2);
        }
        EXPECT_EQ(lengths, c.pieceLengths);
    }
}

TEST(Record, ReadJoinsContinuePiecesAndWritesThemBackUnchanged)
{
    Bytes stream = record(0x00FC, filled(200, 1));
    append(stream, record(0x003C, filled(100, 2)));
    append(stream, record(0x003C, filled(50, 3)));
    const Bytes original = stream;
    append(stream, record(0x0201, filled(6))); // an unrelated record behind

    Record record;
    // (4 + 200) + (4 + 100) + (4 + 50) = 362 bytes are consumed; the 0x0201 record behind them is
    // left for the next read.
    EXPECT_EQ(record.read(stream.data(), stream.size()), 362u);
    EXPECT_EQ(record.code, 0x00FC);
    EXPECT_EQ(record.data.size(), 350u);
    EXPECT_EQ(record.dataSize(), 350u);
    // A split point is the offset in the joined data, headers not counted, at which a continuing
    // piece begins: 200, then 200 + 100.
    EXPECT_EQ(record.splitPoints, (std::vector<std::size_t>{200, 300}));
    EXPECT_EQ(record.recordSize(), 362u);
    EXPECT_EQ(record.data[199], 1);
    EXPECT_EQ(record.data[200], 2);
    EXPECT_EQ(record.data[300], 3);
    // The fixed rule would put all 350 bytes into one piece, so this holds only because the split
    // points are followed.
    EXPECT_EQ(written(record), original);
}

TEST(Record, ReadsAloneWhenTheNextRecordIsNoContinue)
{
    Bytes stream = record(0x0031, filled(20, 7));
    append(stream, record(0x0031, filled(20, 8)));
    Record record;
    // A second record of the same code is not joined; only 0x003C continues a record.
    EXPECT_EQ(record.read(stream.data(), stream.size()), 24u);
    EXPECT_TRUE(record.splitPoints.empty());
    EXPECT_EQ(record.data, filled(20, 7));
}

TEST(Record, NeverReadsPastTheEndOfTheStream)
{
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t consumed;
        std::size_t dataBytes;
    };
    Bytes continuesPastEnd = record(0x00FC, filled(10, 1));
    append(continuesPastEnd, recordWithLength(0x003C, 500, filled(3, 2)));
    Bytes headerOfContinueCut = record(0x00FC, filled(10, 1));
    append(headerOfContinueCut, Bytes{0x3C, 0x00, 0x05});
    // A stated length is cut to what is there: 1000 with 12 bytes present consumes 4 + 12 = 16. A
    // CONTINUE header that is itself cut is left unconsumed (14 bytes, not 17), whereas a cut
    // first header is consumed whole and gives no data.
    const Case cases[] = {
        {"length past the end", recordWithLength(0x0031, 1000, filled(12, 1)), 16, 12},
        {"CONTINUE past the end", continuesPastEnd, 21, 13},
        {"CONTINUE header cut short", headerOfContinueCut, 14, 10},
        {"three bytes", Bytes{0x31, 0x00, 0x05}, 3, 0},
        {"nothing", Bytes{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copy into an exactly sized heap buffer so that a read past it is caught.
        std::vector<std::uint8_t> exact(c.stream);
        Record record;
        EXPECT_EQ(record.read(exact.data(), exact.size()), c.consumed);
        EXPECT_EQ(record.data.size(), c.dataBytes);
        // Nothing is compared here: a record read from damaged input merely has to get through
        // being written.
        written(record);
    }
}

TEST(Record, SizeStaysTheBytesWrittenWhenDataChangesAfterReading)
{
    // A BOUNDSHEET read in two pieces, then renamed: the pieces read no longer
    // describe its data, which is then written by the fixed rule.
    Bytes data;
    put32(data, 0);
    data.push_back(0);
    data.push_back(0);
    data.push_back(10);
    data.push_back(0);
    append(data, narrowChars("LongerName"));
    // The first 8 bytes are the 4-byte position, two single bytes, and the count and flag of the
    // name, so the cut parts the name's header from its characters. The second piece begins with a
    // character, not with a repeated flag byte.
    Bytes stream = record(0x0085, Bytes(data.begin(), data.begin() + 8));
    append(stream, record(0x003C, Bytes(data.begin() + 8, data.end())));

    MExcel::Workbook::BoundSheet sheet;
    EXPECT_EQ(sheet.read(stream.data(), stream.size()), stream.size());
    EXPECT_STREQ(sheet.name.text(), "LongerName");
    EXPECT_EQ(written(sheet), stream) << "unchanged, it is written in the same pieces";

    sheet.name.setText("A");
    const Bytes out = written(sheet);
    // 6 fixed bytes, then 2 + 1 for the name "A". The old split point 8 would still lie inside
    // these 9 bytes, so the change has to be noticed by more than the length running short of it.
    EXPECT_EQ(out.size(), 4u + 6 + 3);
    EXPECT_EQ(codesOf(out), (std::vector<std::uint16_t>{0x0085}));
}
