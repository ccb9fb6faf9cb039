#include "longstring.h"
#include "shortstring.h"

#include "biff_builder.h"

#include <gtest/gtest.h>

using namespace BiffBuilder;
using MExcel::LongString;
using MExcel::ShortString;

TEST(ShortString, ReadsAnUnsignedCountOfNarrowOrWideCharacters)
{
    Bytes narrow{200, 0};
    append(narrow, filled(200, 'x'));
    ShortString s;
    EXPECT_EQ(s.read(narrow.data(), narrow.size()), 202u);
    EXPECT_EQ(s.length(), 200u);
    EXPECT_FALSE(s.isWide());
    EXPECT_EQ(s.size(), 202u);

    Bytes wide{3, 1};
    append(wide, wideChars(L"Šíř"));
    EXPECT_EQ(s.read(wide.data(), wide.size()), 8u);
    ASSERT_NE(s.wideText(), nullptr);
    EXPECT_EQ(std::wstring(s.wideText()), L"Šíř");
    EXPECT_EQ(s.text(), nullptr);
}

TEST(ShortString, WritesTheTextTheFlagSelects)
{
    ShortString arial;
    arial.setWideText(L"Arial");
    EXPECT_EQ(arial.size(), 12u);
    Bytes out(12);
    EXPECT_EQ(arial.write(out.data()), 12u);
    Bytes expected{5, 1};
    append(expected, wideChars(L"Arial"));
    EXPECT_EQ(out, expected);

    // Flag 1 with only narrow text: the selected text is absent.
    ShortString mixed;
    mixed.setText("Sheet1");
    mixed.unicode = 1;
    EXPECT_EQ(mixed.size(), 2u);
    Bytes two(2, 0xEE);
    EXPECT_EQ(mixed.write(two.data()), 2u);
    EXPECT_EQ(two, (Bytes{0, 1}));
}

TEST(ShortString, StopsAtTheEndOfItsBuffer)
{
    const Bytes cut{50, 0, 'a', 'b', 'c'};
    ShortString s;
    EXPECT_EQ(s.read(cut.data(), cut.size()), 5u);
    EXPECT_STREQ(s.text(), "abc");
    const Bytes cutWide{50, 1, 'a', 0, 'b'};
    EXPECT_EQ(s.read(cutWide.data(), cutWide.size()), 4u);
    EXPECT_EQ(std::wstring(s.wideText()), L"a");
}

TEST(ShortString, NamesOfTheTwoKindsNeverCompareEqual)
{
    ShortString name;
    name.setText("Sheet1");
    EXPECT_TRUE(MExcel::sameName(name, "Sheet1"));
    EXPECT_FALSE(MExcel::sameName(name, L"Sheet1"));
    name.setWideText(L"Sheet1");
    EXPECT_TRUE(MExcel::sameName(name, L"Sheet1"));
    EXPECT_FALSE(MExcel::sameName(name, "Sheet1"));
}

TEST(LongString, ExtentCoversRunsAndFarEastDataWhichAreNotWrittenBack)
{
    struct Case {
        const char* what;
        Bytes stored;
        std::size_t extent;
        Bytes rewritten;
    };
    Bytes rich{3, 0, 0x08, 2, 0, 'a', 'b', 'c'};
    append(rich, filled(8, 0x77));
    Bytes farEast{0, 0, 0x04, 10, 0, 0, 0};
    append(farEast, filled(10, 0x66));
    Bytes both{1, 0, 0x0D, 1, 0, 3, 0, 0, 0, 'Z', 0};
    append(both, filled(4 + 3, 0x55));
    const Case cases[] = {
        {"rich text", rich, 16, {3, 0, 0, 'a', 'b', 'c'}},
        {"far east, empty", farEast, 17, {0, 0, 0}},
        {"rich text, far east, wide", both, 18, {1, 0, 1, 'Z', 0}},
        {"plain narrow", {2, 0, 0, 'h', 'i'}, 5, {2, 0, 0, 'h', 'i'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes buffer = c.stored;
        append(buffer, filled(5, 0xAB)); // whatever follows the string
        LongString s;
        EXPECT_EQ(s.read(buffer.data(), buffer.size()), c.extent);
        EXPECT_EQ(s.size(), c.rewritten.size());
        Bytes out(s.size());
        EXPECT_EQ(s.write(out.data()), c.rewritten.size());
        EXPECT_EQ(out, c.rewritten);
    }
}

TEST(LongString, NewStringWritesAsEmptyWide)
{
    LongString s;
    EXPECT_EQ(s.flags, 0xFF);
    EXPECT_TRUE(s.isWide());
    Bytes out(3, 0xEE);
    EXPECT_EQ(s.write(out.data()), 3u);
    EXPECT_EQ(out, (Bytes{0, 0, 1}));
}

TEST(LongString, AppendingConvertsBetweenNarrowAndWidePieces)
{
    // A wide string continued by one-byte characters: they are widened as
    // the first 256 code points, so "ý" (0xFD) stays "ý" in every locale.
    LongString wide;
    const Bytes head = wideChars(L"Šťa");
    wide.flags = 1;
    EXPECT_EQ(wide.appendCharacters(head.data(), 3, true, head.size()), 6u);
    const Bytes tail{'s', 't', 'n', 0xFD};
    EXPECT_EQ(wide.appendCharacters(tail.data(), 4, false, tail.size()), 4u);
    EXPECT_EQ(std::wstring(wide.wide.begin(), wide.wide.end()), L"Šťastný");

    // A narrow string continued by 16-bit characters that all have a
    // one-byte form stays narrow.
    LongString narrow;
    narrow.flags = 0;
    const Bytes first{'a', 'b'};
    narrow.appendCharacters(first.data(), 2, false, first.size());
    const Bytes more = wideChars(L"cé");
    EXPECT_EQ(narrow.appendCharacters(more.data(), 2, true, more.size()), 4u);
    EXPECT_FALSE(narrow.isWide());
    EXPECT_EQ(std::string(narrow.narrow.begin(), narrow.narrow.end()), "abc\xE9");

    // ...and becomes wide when they do not, so that nothing is lost.
    const Bytes czech = wideChars(L"ř");
    narrow.appendCharacters(czech.data(), 1, true, czech.size());
    EXPECT_TRUE(narrow.isWide());
    EXPECT_EQ(std::wstring(narrow.wide.begin(), narrow.wide.end()), L"abcéř");
}

TEST(LongString, CountsBeyondTheBufferAreNotReadPastIt)
{
    const Bytes cut{100, 0, 0, 'a', 'b'};
    LongString s;
    EXPECT_EQ(s.read(cut.data(), cut.size()), 5u);
    EXPECT_EQ(s.characterCount(), 2u);
    const Bytes headerCut{5, 0, 0x0C, 1};
    EXPECT_EQ(s.read(headerCut.data(), headerCut.size()), 4u);
    EXPECT_EQ(s.characterCount(), 0u);
    const Bytes oddWide{3, 0, 1, 'a', 0, 'b'};
    EXPECT_EQ(s.read(oddWide.data(), oddWide.size()), 5u);
    EXPECT_EQ(s.characterCount(), 1u);
}

TEST(LongString, StoresAtMost65535Characters)
{
    LongString s;
    s.flags = 0;
    s.narrow.assign(70000, 'q');
    EXPECT_EQ(s.storedCount(), 65535u);
    EXPECT_EQ(s.size(), 3u + 65535);
    Bytes out(s.size());
    EXPECT_EQ(s.write(out.data()), out.size());
    EXPECT_EQ(get16(out, 0), 65535);
}
