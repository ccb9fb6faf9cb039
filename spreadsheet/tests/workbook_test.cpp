/*
 * Tests the workbook's opening group of records, from BOF to EOF, with the fonts, formats, styles,
 * sheet entries and shared string table between them. Objects are written and checked at byte
 * offsets, or streams are built by hand, read and written again. Much of the work is on the string
 * table, whose strings run across pieces of at most 8224 bytes. Its dataSize() plans the cuts and
 * leaves them in splitPoints, and a piece that begins inside a string's characters opens with a
 * repeated flag byte, which reading has to take out again.
 */
#include "biff/workbook.h"

#include "biff_builder.h"

#include <gtest/gtest.h>

#include <random>

using namespace BiffBuilder;
using MExcel::LongString;
using MExcel::Workbook;

namespace {

// The globals of a new document: 4 fonts, 21 XFs, 6 styles, one sheet.
Workbook newDocumentGlobals()
{
    Workbook globals;
    globals.fonts.resize(4);
    globals.xfs.resize(21);
    globals.styles.resize(6);
    globals.boundSheets.resize(1);
    return globals;
}

LongString narrowString(const std::string& text)
{
    LongString s;
    // A new LongString is wide, so without this the narrow text would not be the one selected.
    s.flags = 0;
    s.narrow.assign(text.begin(), text.end());
    return s;
}

LongString wideString(const std::wstring& text)
{
    LongString s;
    s.flags = 1;
    s.wide.assign(text.begin(), text.end());
    return s;
}

// Brings both kinds to one form, so that tests compare characters and not the way they are held.
// Narrow bytes go through unsigned char because a plain char may be negative: 0xFD has to become
// U+00FD.
std::wstring textOf(const LongString& s)
{
    if (s.isWide())
        return std::wstring(s.wide.begin(), s.wide.end());
    std::wstring text;
    for (char c : s.narrow)
        text.push_back(static_cast<unsigned char>(c));
    return text;
}

} // namespace

TEST(WorkbookGlobals, NewDocumentGlobalsAre748BytesInTheirFixedOrder)
{
    Workbook globals = newDocumentGlobals();
    // 20 + 22 + 4 x 30 + 21 x 24 + 6 x 8 + 18 + 12 + 4 = 748.
    EXPECT_EQ(globals.recordSize(), 748u);
    const Bytes out = written(globals);
    std::vector<std::uint16_t> expected{0x0809, 0x003D};
    expected.insert(expected.end(), 4, 0x0031);
    expected.insert(expected.end(), 21, 0x00E0);
    expected.insert(expected.end(), 6, 0x0293);
    // The string table is written even when it is empty: its 12 bytes are the header and the two
    // counts.
    expected.insert(expected.end(), {0x0085, 0x00FC, 0x000A});
    EXPECT_EQ(codesOf(out), expected);

    // Record sizes of the defaults: BOF 20, WINDOW1 22, FONT 30, XF 24,
    // STYLE 8, BOUNDSHEET 18, SST 12, EOF 4.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 20), bof(0x0005));
    // 20 steps over the BOF and 2 more over the record code, to the length field: 22 less the 4
    // header bytes.
    EXPECT_EQ(get16(out, 20 + 2), 18);
    EXPECT_EQ(get16(out, 42 + 2), 26) << "font Arial in wide characters";
    // The name follows 14 bytes of fixed font fields. Its count 5 and flag 1 are read here as one
    // little-endian number.
    EXPECT_EQ(get16(out, 42 + 14 + 4), 0x0105) << "name count 5, flag 1";
    const std::size_t firstXf = 42 + 4 * 30;
    EXPECT_EQ(get16(out, firstXf + 4 + 4), 0xFFF5);
    EXPECT_EQ(out[firstXf + 4 + 6], 0x20);
    EXPECT_EQ(get16(out, firstXf + 4 + 18), 0x20C0);
    const std::size_t firstStyle = firstXf + 21 * 24;
    // The data bytes 00 80 00 FF read as one number: the low half 0x8000 has the bit that marks a
    // built-in style, then come identifier 0 and level 0xFF.
    EXPECT_EQ(get32(out, firstStyle + 4), 0xFF008000u);
    const std::size_t sheet = firstStyle + 6 * 8;
    EXPECT_EQ(get16(out, sheet + 2), 14);
    // 12 is the record header, 6 bytes of fixed fields, and the count and flag of the name. Unlike
    // the font's, this default name is narrow, one byte per character.
    EXPECT_EQ(std::string(out.begin() + sheet + 12, out.begin() + sheet + 18), "Sheet1");
}

TEST(WorkbookGlobals, ReadingKeepsWhatItKnowsAndStepsOverTheRest)
{
    Workbook original = newDocumentGlobals();
    // A value of its own, so that the check after reading cannot pass on a default.
    original.boundSheets[0].bofPosition = 1234;
    const Bytes originalBytes = written(original);

    // Insert FORMAT, NAME, CODEPAGE and EXTSST (with a CONTINUE) before the EOF.
    Bytes stream(originalBytes.begin(), originalBytes.end() - 4);
    append(stream, record(0x041E, {0xA4, 0x00, 3, 0, 0, '0', '.', '0'}));
    append(stream, record(0x0018, filled(15, 1)));
    append(stream, record(0x0042, {0xE4, 0x04}));
    append(stream, record(0x00FF, filled(10, 2)));
    // This piece belongs to the skipped 0x00FF record and has to be passed over with it.
    append(stream, record(0x003C, filled(4, 3)));
    append(stream, eof());
    const std::size_t globalsBytes = stream.size();
    append(stream, bof(0x0010)); // the first worksheet follows

    Workbook read;
    // Reading stops behind the EOF record and not at the end of the stream, so the worksheet's BOF
    // is left for whoever reads on.
    EXPECT_EQ(read.read(stream.data(), stream.size()), globalsBytes);
    EXPECT_EQ(read.fonts.size(), 4u);
    EXPECT_EQ(read.xfs.size(), 21u);
    EXPECT_EQ(read.styles.size(), 6u);
    ASSERT_EQ(read.boundSheets.size(), 1u);
    EXPECT_EQ(read.boundSheets[0].bofPosition, 1234u);
    EXPECT_EQ(read.bof.type, 5);
    EXPECT_EQ(read.window1.width, 15135);
    EXPECT_EQ(written(read), originalBytes) << "the skipped records are not written back";
}

TEST(WorkbookGlobals, AGlobalsStreamWithoutEofEndsWithTheStream)
{
    Bytes stream = bof(0x0005);
    append(stream, boundSheetRecord(0, "Only"));
    // States 40 bytes but brings 9, fewer than the 14 of the fixed fields, so the font ends in the
    // middle of them and has no name at all.
    append(stream, recordWithLength(0x0031, 40, filled(9))); // a font cut short
    Workbook read;
    EXPECT_EQ(read.read(stream.data(), stream.size()), stream.size());
    ASSERT_EQ(read.boundSheets.size(), 1u);
    EXPECT_STREQ(read.boundSheets[0].name.text(), "Only");
    ASSERT_EQ(read.fonts.size(), 1u);
    // The size follows what will be written, not what was read: all 14 fixed bytes and the count
    // and flag of an empty name.
    EXPECT_EQ(read.fonts[0].recordSize(), 4u + 14 + 2) << "the cut font holds an empty name";
    written(read);
}

TEST(WorkbookRecords, FontKeepsTheKindOfItsName)
{
    Bytes data;
    put16(data, 240);
    put16(data, 0);
    put16(data, 0x7FFF);
    put16(data, 700);
    put16(data, 0);
    append(data, {0, 0, 0xEE, 0});
    append(data, {5, 0});
    append(data, narrowChars("Tahom"));
    const Bytes stored = record(0x0031, data);

    Workbook::Font font;
    EXPECT_EQ(font.read(stored.data(), stored.size()), 25u);
    // Five 16-bit fields and four single bytes make 14, the name adds 2 + 5.
    EXPECT_EQ(font.dataSize(), 21u);
    EXPECT_EQ(font.recordSize(), 25u);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.characterSet, 0xEE);
    EXPECT_STREQ(font.name.text(), "Tahom");
    Bytes out(25);
    EXPECT_EQ(font.write(out.data()), 25u);
    // The bytes match only if the name stays narrow, although a default font has a wide one.
    EXPECT_EQ(out, stored);
}

TEST(WorkbookRecords, BuiltInStylesHoldALevelAndUserStylesAName)
{
    // The first two bytes are 0x8010. The top bit makes the style built-in, and the identifier and
    // level follow in place of a name.
    const Bytes builtIn = record(0x0293, {0x10, 0x80, 0x03, 0xFF});
    Workbook::Style style;
    EXPECT_EQ(style.read(builtIn.data(), builtIn.size()), 8u);
    EXPECT_TRUE(style.isBuiltIn());
    EXPECT_EQ(style.builtInIdentifier, 3);
    EXPECT_EQ(style.dataSize(), 4u);
    Bytes out(8);
    EXPECT_EQ(style.write(out.data()), 8u);
    EXPECT_EQ(out, builtIn);

    // 0x0015 lacks the top bit, so a string with a two-byte count follows: 2 + 3 + 4 = 9 data
    // bytes.
    const Bytes user = record(0x0293, {0x15, 0x00, 4, 0, 0, 'M', 'i', 'n', 'e'});
    Workbook::Style named;
    EXPECT_EQ(named.read(user.data(), user.size()), user.size());
    EXPECT_FALSE(named.isBuiltIn());
    EXPECT_EQ(named.dataSize(), 2u + 3 + 4);
    Bytes again(named.recordSize());
    EXPECT_EQ(named.write(again.data()), user.size());
    EXPECT_EQ(again, user);
}

TEST(SharedStringTable, PlansPiecesAsLaidDown)
{
    struct Case {
        const char* what;
        std::vector<LongString> strings;
        std::size_t dataBytes;
        std::vector<std::size_t> splits;
    };
    // Each takes 3 + 10 = 13 bytes, and 8 + 632 x 13 = 8224 fills the first piece exactly. The cut
    // falls between two strings, so no flag byte is added and the data stays at 8 + 13000.
    std::vector<LongString> thousand(1000, narrowString("0123456789"));
    // A cut inside a string costs one flag byte: 8 + 3 + 10000 + 1 = 10012. Wide text is cut at
    // whole units: of the 8213 bytes left behind the 11 header bytes it uses 8212, hence the split
    // at 8223. Each further full piece is 1 + 2 x 4111 = 8223 bytes, so 20000 characters need four
    // cuts and four flag bytes.
    const Case cases[] = {
        {"no strings", {}, 8, {}},
        {"1000 narrow strings of 10", thousand, 13008, {8224}},
        {"one narrow string of 10000", {narrowString(std::string(10000, 'n'))}, 10012, {8224}},
        {"one wide string of 5000", {wideString(std::wstring(5000, L'ž'))}, 10012, {8223}},
        {"one wide string of 20000", {wideString(std::wstring(20000, L'ž'))}, 40015, {8223, 16446, 24669, 32892}},
        {"narrow string of 8213 fills the first piece", {narrowString(std::string(8213, 'a'))}, 8224, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workbook::SharedStringTable sst;
        sst.strings = c.strings;
        // This call works out the cuts, so splitPoints must not be looked at before it.
        EXPECT_EQ(sst.dataSize(), c.dataBytes);
        EXPECT_EQ(sst.splitPoints, c.splits);
        EXPECT_EQ(sst.recordSize(), c.dataBytes + 4 * (1 + c.splits.size()));
    }
}

TEST(SharedStringTable, AStringThatWouldLeaveFewerThan12BytesStartsAFreshPiece)
{
    // 8 + 3 + 8205 = 8216 bytes leave 8 bytes in the first piece: the next
    // string begins a new piece, which a narrow string of 8221 fills exactly.
    Workbook::SharedStringTable sst;
    sst.strings = {narrowString(std::string(8205, 'a')), narrowString(std::string(8221, 'b'))};
    // No flag byte is counted, since the second piece starts with a string's own header: 3 + 8221
    // = 8224.
    EXPECT_EQ(sst.dataSize(), 8216u + 8224);
    EXPECT_EQ(sst.splitPoints, (std::vector<std::size_t>{8216}));

    const Bytes out = written(sst);
    EXPECT_EQ(codesOf(out), (std::vector<std::uint16_t>{0x00FC, 0x003C}));
    EXPECT_EQ(get16(out, 2), 8216);
    // The second record header lies at 4 + 8216 = 8220.
    EXPECT_EQ(get16(out, 8220 + 2), 8224);
    EXPECT_EQ(get16(out, 8220 + 4), 8221) << "the second piece begins with the string's header";
}

TEST(SharedStringTable, WrittenTablesReadBackWithEveryPieceInPlace)
{
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    std::mt19937 random(6);
    std::vector<LongString> strings;
    std::size_t expectedBytes = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every 97th string has 3000 to 14999 characters, enough to run over pieces, some of them
        // over several. The others have 0 to 39, so empty strings and cuts between strings turn up
        // too.
        const std::size_t length = (i % 97 == 0) ? 3000 + random() % 12000 : random() % 40;
        if (random() % 3 == 0) {
            std::wstring text;
            // Characters from U+0100 to U+04FF have no one-byte form, so the wide kind is really
            // needed and can be checked after reading.
            for (std::size_t k = 0; k < length; ++k)
                text.push_back(static_cast<wchar_t>(0x100 + random() % 0x400));
            strings.push_back(wideString(text));
        } else {
            std::string text;
            // Bytes 0x20 to 0xFE, so the upper half, where a plain char may be negative, is
            // covered.
            for (std::size_t k = 0; k < length; ++k)
                text.push_back(static_cast<char>(0x20 + random() % 0xDF));
            strings.push_back(narrowString(text));
        }
        expectedBytes += strings.back().size();
    }

    Workbook::SharedStringTable sst;
    sst.strings = strings;
    // Differs from the 3000 strings held, because it is kept apart from the unique count.
    sst.totalCount = 4000;
    sst.uniqueCount = static_cast<std::uint32_t>(strings.size());
    Bytes stream = written(sst);
    // Every piece holds at most 8224 bytes.
    std::vector<std::size_t> pieceStarts; // data offsets of the continuing pieces
    std::size_t dataBytes = 0, pieces = 0;
    // Steps from header to header. dataBytes adds up the data alone, so the starts collected here
    // are offsets without record headers, as split points are.
    for (std::size_t p = 0; p < stream.size(); p += 4 + get16(stream, p + 2)) {
        EXPECT_LE(get16(stream, p + 2), 8224);
        if (pieces++ > 0)
            pieceStarts.push_back(dataBytes);
        dataBytes += get16(stream, p + 2);
    }
    const std::size_t tableBytes = stream.size();
    // The data is the two counts, every string whole and one flag byte for
    // each piece that begins inside a string; a piece that begins with a
    // string has no flag byte.
    std::size_t flagBytes = 0, stringStart = 8;
    auto nextPiece = pieceStarts.begin();
    for (const LongString& string : strings) {
        std::size_t stringEnd = stringStart + string.size();
        // A piece that begins exactly where a string does belongs to no string's inside and costs
        // nothing, so it is passed over here.
        while (nextPiece != pieceStarts.end() && *nextPiece <= stringStart)
            ++nextPiece;
        // The end moves on by one for each flag byte found, and it has to do so within the loop: a
        // later piece may begin inside the string only because earlier flag bytes have pushed its
        // end back.
        for (; nextPiece != pieceStarts.end() && *nextPiece < stringEnd; ++nextPiece) {
            ++stringEnd;
            ++flagBytes;
        }
        stringStart = stringEnd;
    }
    EXPECT_GT(flagBytes, 0u) << "the long strings run over pieces";
    EXPECT_EQ(dataBytes, 8 + expectedBytes + flagBytes);
    EXPECT_EQ(tableBytes, dataBytes + 4 * pieces);
    // Gives the reader a record that is no CONTINUE to stop at; the table's own length is noted
    // above.
    append(stream, eof());

    Workbook::SharedStringTable read;
    EXPECT_EQ(read.read(stream.data(), stream.size()), tableBytes);
    EXPECT_EQ(read.totalCount, 4000u);
    ASSERT_EQ(read.strings.size(), strings.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        ASSERT_EQ(textOf(read.strings[i]), textOf(strings[i])) << "string " << i;
        ASSERT_EQ(read.strings[i].isWide(), strings[i].isWide()) << "string " << i;
    }
    // The table read has to produce the same pieces again, byte for byte.
    EXPECT_EQ(written(read), Bytes(stream.begin(), stream.begin() + tableBytes));
}

TEST(SharedStringTable, ReadsStringsSplitByOtherWritersPieces)
{
    // Pieces that end a few bytes short of 8224; a wide string continued in
    // one-byte characters, a narrow string continued in 16-bit ones, rich
    // text runs that reach into the next piece, and a string whose header
    // begins a fresh piece.
    Bytes first;
    // The total count 9 and the unique count 4; only the second matches the number of strings that
    // follow.
    put32(first, 9);
    put32(first, 4);
    put16(first, 7); // "Šťastný": 3 wide characters here...
    first.push_back(0x01);
    append(first, wideChars(L"Šťa"));
    // The leading 0x00 is the repeated flag, and it changes the kind within the string: 3 wide and
    // 4 narrow characters make up the count of 7.
    Bytes second{0x00, 's', 't', 'n', 0xFD}; // ...4 one-byte ones here
    put16(second, 5);                        // "abcřd": narrow, then 16-bit
    second.push_back(0x08);                  // with one rich-text run
    put16(second, 1);
    append(second, narrowChars("ab"));
    // Flag 0x01 turns the narrow string wide: 2 characters before the cut and 3 here make 5. The
    // string's 4-byte run comes behind them and is itself cut in half.
    Bytes third{0x01};
    append(third, wideChars(L"cřd"));
    append(third, filled(2, 0x99)); // half of the run
    Bytes fourth = filled(2, 0x99); // the rest: no flag byte
    put16(fourth, 2);
    fourth.push_back(0x00);
    append(fourth, narrowChars("ok"));
    // The string before ended with its piece, so this one starts with a count. Taking its first
    // byte for a repeated flag would shift everything behind it.
    Bytes fifth;
    put16(fifth, 3);
    fifth.push_back(0x00);
    append(fifth, narrowChars("end"));

    Bytes stream = record(0x00FC, first);
    for (const Bytes* piece : {&second, &third, &fourth, &fifth})
        append(stream, record(0x003C, *piece));
    const std::size_t tableBytes = stream.size();
    append(stream, rkRecord(0, 0, 2));

    Workbook::SharedStringTable sst;
    EXPECT_EQ(sst.read(stream.data(), stream.size()), tableBytes);
    ASSERT_EQ(sst.strings.size(), 4u);
    EXPECT_EQ(textOf(sst.strings[0]), L"Šťastný");
    // The first piece was wide, so the string stays wide although its rest came as single bytes.
    EXPECT_TRUE(sst.strings[0].isWide());
    EXPECT_EQ(textOf(sst.strings[1]), L"abcřd");
    EXPECT_EQ(textOf(sst.strings[2]), L"ok");
    EXPECT_FALSE(sst.strings[2].isWide());
    EXPECT_EQ(textOf(sst.strings[3]), L"end");
}

TEST(SharedStringTable, DamagedTablesStayWithinTheirData)
{
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t strings;
    };
    Bytes hugeCount;
    put32(hugeCount, 0xFFFFFFFF);
    put32(hugeCount, 0xFFFFFFFF);
    // One real string stands behind counts of 0xFFFFFFFF, so the loop has to end with the data and
    // not with the count.
    append(hugeCount, {1, 0, 0, 'x'});
    Bytes splitPastEnd;
    put32(splitPastEnd, 1);
    put32(splitPastEnd, 1);
    // 200 wide characters are stated. One is here, and the continuing piece brings its flag and a
    // single byte, half a unit.
    append(splitPastEnd, {200, 0, 1, 'a', 0});
    Bytes continued = record(0x00FC, splitPastEnd);
    append(continued, record(0x003C, {0x01, 'b'}));
    Bytes runsPastEnd;
    put32(runsPastEnd, 2);
    put32(runsPastEnd, 2);
    // Flags 0x0C announce 0xFFFF runs and 0x7FFFFFFF far-east bytes, none of which are there. The
    // one character in front of them is still kept.
    append(runsPastEnd, {1, 0, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'q'});
    const Case cases[] = {
        {"unique count beyond the data", record(0x00FC, hugeCount), 1},
        {"split string whose data ends early", continued, 1},
        {"runs and far-east data past the end", record(0x00FC, runsPastEnd), 1},
        {"counts cut short", record(0x00FC, {1, 0, 0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes exact = c.stream;
        Workbook::SharedStringTable sst;
        EXPECT_EQ(sst.read(exact.data(), exact.size()), exact.size());
        EXPECT_EQ(sst.strings.size(), c.strings);
        // The unique count is set to the strings really read, so 0xFFFFFFFF becomes 1.
        EXPECT_EQ(sst.uniqueCount, c.strings);
        written(sst);
    }
}

// A 16-bit string is cut into pieces at unit boundaries, each continued piece
// behind a repeated flag byte; a cut never falls between the two halves of a
// surrogate pair, which would leave each piece with a lone surrogate.
TEST(SharedStringTable, PiecesNeverEndInsideASurrogatePair)
{
    const std::wstring emoji = L"\U0001F600";
    struct Case {
        const char* what;
        std::wstring text;
        // The bytes up to the end of this text: 8 for the counts, 3 for its header, 2 per unit and
        // 1 per cut. The short second string is added in the check below.
        std::size_t dataBytes;
        // In the first case 4105 units are followed by a pair, but the piece has room for only one
        // more unit. It ends early, at 11 + 2 x 4105 = 8221, and the pair opens the next piece.
        std::vector<std::size_t> splits;
    };
    // The first piece holds 4106 units of a wide string that begins it
    // (8 + 3 + 2 x 4106 = 8223), each continued one 4111 (1 + 2 x 4111).
    const Case cases[] = {
        {"a pair across the end of the first piece",
         std::wstring(4105, L'ž') + emoji + std::wstring(900, L'ž'),
         8 + 3 + 2 * 5007 + 1,
         {8221}},
        {"a pair that just fits the first piece",
         std::wstring(4104, L'ž') + emoji + std::wstring(900, L'ž'),
         8 + 3 + 2 * 5006 + 1,
         {8223}},
        {"a pair that opens the second piece",
         std::wstring(4106, L'ž') + emoji + std::wstring(900, L'ž'),
         8 + 3 + 2 * 5008 + 1,
         {8223}},
        {"a pair across the end of a continued piece",
         std::wstring(4106 + 4110, L'ž') + emoji + std::wstring(5000, L'ř'),
         8 + 3 + 2 * 13218 + 3,
         {8223, 8223 + 1 + 2 * 4110, 8223 + 1 + 2 * 4110 + 1 + 2 * 4111}},
        {"nothing but pairs",
         [&] {
             // 12000 units. The first piece takes 4106, an even number; a continued one has room
             // for 4111 but stops at 4110, since an odd count would halve a pair.
             std::wstring text;
             for (int i = 0; i < 6000; ++i)
                 text += emoji;
             return text;
         }(),
         8 + 3 + 2 * 12000 + 2,
         {8223, 8223 + 1 + 2 * 4110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workbook::SharedStringTable sst;
        sst.strings = {wideString(c.text), narrowString("after")};
        sst.totalCount = 2;
        sst.uniqueCount = 2;
        // "after" adds 3 + 5 bytes. It fits behind the long text without a cut of its own, which
        // the check for a flag on each continued piece below relies on.
        EXPECT_EQ(sst.dataSize(), c.dataBytes + 3 + 5);
        EXPECT_EQ(sst.splitPoints, c.splits);

        Bytes stream = written(sst);
        // Every continued piece opens with the flag byte and a whole character.
        std::size_t pieces = 0;
        for (std::size_t p = 0; p < stream.size(); p += 4 + get16(stream, p + 2), ++pieces) {
            EXPECT_LE(get16(stream, p + 2), 8224);
            if (pieces > 0) {
                EXPECT_EQ(stream[p + 4], 0x01) << "piece " << pieces;
                // Behind the 4 header bytes and the flag. A value from 0xDC00 to 0xDFFF would be a
                // low surrogate torn from its partner.
                const std::uint16_t first = get16(stream, p + 5);
                EXPECT_FALSE(first >= 0xDC00 && first <= 0xDFFF) << "piece " << pieces;
            }
        }
        EXPECT_EQ(pieces, 1 + c.splits.size());
        const std::size_t tableBytes = stream.size();
        append(stream, eof());

        Workbook::SharedStringTable read;
        EXPECT_EQ(read.read(stream.data(), stream.size()), tableBytes);
        ASSERT_EQ(read.strings.size(), 2u);
        EXPECT_EQ(textOf(read.strings[0]), c.text);
        EXPECT_EQ(textOf(read.strings[1]), L"after");
    }
}

TEST(SharedStringTable, ReadsAPairThatAnotherWriterSplitAcrossPieces)
{
    Bytes first;
    put32(first, 1);
    put32(first, 1);
    put16(first, 3); // "a😀": three units, the pair cut after its high half
    first.push_back(0x01);
    append(first, Bytes{'a', 0, 0x3D, 0xD8});
    // The repeated flag, then 0xDE00, the low half on its own.
    Bytes second{0x01, 0x00, 0xDE};
    Bytes stream = record(0x00FC, first);
    append(stream, record(0x003C, second));
    const std::size_t tableBytes = stream.size();
    append(stream, eof());

    Workbook::SharedStringTable sst;
    EXPECT_EQ(sst.read(stream.data(), stream.size()), tableBytes);
    ASSERT_EQ(sst.strings.size(), 1u);
    // The stored count of 3 is in units; joined across the pieces they make two characters.
    EXPECT_EQ(textOf(sst.strings[0]), L"a\U0001F600");
}
