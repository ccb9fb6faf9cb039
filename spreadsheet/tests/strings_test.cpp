/*
 * Exercises the two text holders, ShortString with a one-byte count and LongString with a two-byte
 * one, each count followed by a flag byte that tells narrow from 16-bit characters. Stored bytes
 * are made by hand, read, checked for the extent consumed, and written back. LongString also grows
 * piece by piece through appendCharacters, which is how text cut between records is put together.
 * In memory a wide character is a whole code point, while counts and sizes on disk are in 16-bit
 * units, so the two differ for text beyond U+FFFF.
 */
#include "biff/longstring.h"
#include "biff/shortstring.h"

#include "biff_builder.h"

#include <gtest/gtest.h>

using namespace BiffBuilder;
using MExcel::LongString;
using MExcel::ShortString;

TEST(ShortString, ReadsAnUnsignedCountOfNarrowOrWideCharacters)
{
    // 200 does not fit a signed byte, so a count read as signed would come out negative. The
    // extent is 2 + 200.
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
    // An assertion, since the next line would build a string from a null pointer.
    ASSERT_NE(s.wideText(), nullptr);
    EXPECT_EQ(std::wstring(s.wideText()), L"Šíř");
    // The same object held narrow text before; reading wide text has to drop it, or both getters
    // would answer.
    EXPECT_EQ(s.text(), nullptr);
}

TEST(ShortString, WritesTheTextTheFlagSelects)
{
    ShortString arial;
    arial.setWideText(L"Arial");
    // Count and flag take 2 bytes, five wide characters 10.
    EXPECT_EQ(arial.size(), 12u);
    Bytes out(12);
    EXPECT_EQ(arial.write(out.data()), 12u);
    Bytes expected{5, 1};
    append(expected, wideChars(L"Arial"));
    EXPECT_EQ(out, expected);

    // Flag 1 with only narrow text: the selected text is absent.
    ShortString mixed;
    mixed.setText("Sheet1");
    // setText filled only the narrow side, so the flag now selects a text that is not there. The
    // header is still written, with count 0, and the narrow text does not slip out under a wide
    // flag.
    mixed.unicode = 1;
    EXPECT_EQ(mixed.size(), 2u);
    // The filler 0xEE shows that both bytes are really written, the zero count included.
    Bytes two(2, 0xEE);
    EXPECT_EQ(mixed.write(two.data()), 2u);
    EXPECT_EQ(two, (Bytes{0, 1}));
}

TEST(ShortString, StopsAtTheEndOfItsBuffer)
{
    // The count says 50 but three characters are present: they are kept, and 2 + 3 = 5 bytes are
    // consumed.
    const Bytes cut{50, 0, 'a', 'b', 'c'};
    ShortString s;
    EXPECT_EQ(s.read(cut.data(), cut.size()), 5u);
    EXPECT_STREQ(s.text(), "abc");
    // Three bytes remain behind the header: one whole unit and half of another. The half is
    // neither kept nor consumed, so the extent is 2 + 2 = 4.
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
    // Setting wide text changes the kind of the name, so the comparison that matched before now
    // fails and the other one holds.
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
    // Flag 0x08 adds a 2-byte run count to the header and 4 bytes per run behind the characters: 3
    // + 2 + 3 + 2 x 4 = 16.
    Bytes rich{3, 0, 0x08, 2, 0, 'a', 'b', 'c'};
    append(rich, filled(8, 0x77));
    // Flag 0x04 adds a 4-byte length to the header and that many bytes behind the characters: 3 +
    // 4 + 0 + 10 = 17.
    Bytes farEast{0, 0, 0x04, 10, 0, 0, 0};
    append(farEast, filled(10, 0x66));
    // 0x0D is wide, rich and far-east together, with the run count stored before the far-east
    // length: 3 + 2 + 4 + 2 + 4 + 3 = 18.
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
        // read() returns what the string took up in the buffer, size() what write() will produce.
        // They differ once runs or far-east data are dropped: 16 against 6 for the rich text, so
        // stepping on by size() would land inside the string.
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
    // 0xFF has the wide bit set, so a new string counts as wide until its flags are changed; just
    // that bit reaches the disk, as 1.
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
    // The third argument is the kind of the incoming piece, not of the string. The result is the
    // number of bytes taken from the piece: three 16-bit characters are 6.
    EXPECT_EQ(wide.appendCharacters(head.data(), 3, true, head.size()), 6u);
    const Bytes tail{'s', 't', 'n', 0xFD};
    EXPECT_EQ(wide.appendCharacters(tail.data(), 4, false, tail.size()), 4u);
    EXPECT_EQ(std::wstring(wide.wide.begin(), wide.wide.end()), L"Šťastný");

    // A narrow string continued by 16-bit characters that all have a
    // one-byte form stays narrow.
    LongString narrow;
    // Needed because a new string starts out wide.
    narrow.flags = 0;
    const Bytes first{'a', 'b'};
    narrow.appendCharacters(first.data(), 2, false, first.size());
    const Bytes more = wideChars(L"cé");
    // Four bytes are consumed though the string grows by only two: the result counts the piece as
    // stored, not as kept.
    EXPECT_EQ(narrow.appendCharacters(more.data(), 2, true, more.size()), 4u);
    EXPECT_FALSE(narrow.isWide());
    EXPECT_EQ(std::string(narrow.narrow.begin(), narrow.narrow.end()), "abc\xE9");

    // ...and becomes wide when they do not, so that nothing is lost.
    const Bytes czech = wideChars(L"ř");
    // ř is U+0159 and has no one-byte form. What was gathered so far is widened along with it, so
    // the 0xE9 held as a byte becomes é again.
    narrow.appendCharacters(czech.data(), 1, true, czech.size());
    EXPECT_TRUE(narrow.isWide());
    EXPECT_EQ(std::wstring(narrow.wide.begin(), narrow.wide.end()), L"abcéř");
}

TEST(LongString, CountsBeyondTheBufferAreNotReadPastIt)
{
    const Bytes cut{100, 0, 0, 'a', 'b'};
    LongString s;
    EXPECT_EQ(s.read(cut.data(), cut.size()), 5u);
    // characterCount() tells what is really held, not the 100 that was stated.
    EXPECT_EQ(s.characterCount(), 2u);
    // Flags 0x0C announce a run count and a far-east length, 6 bytes in all, of which one is
    // there. The read takes the 4 bytes and yields no text.
    const Bytes headerCut{5, 0, 0x0C, 1};
    EXPECT_EQ(s.read(headerCut.data(), headerCut.size()), 4u);
    EXPECT_EQ(s.characterCount(), 0u);
    // Three wide characters are stated and three bytes present, so one character is kept and the
    // odd byte stays unconsumed: 3 + 2 = 5.
    const Bytes oddWide{3, 0, 1, 'a', 0, 'b'};
    EXPECT_EQ(s.read(oddWide.data(), oddWide.size()), 5u);
    EXPECT_EQ(s.characterCount(), 1u);
}

TEST(LongString, StoresAtMost65535Characters)
{
    LongString s;
    s.flags = 0;
    // More than the 16-bit count can express. Count, size and written bytes must be limited
    // together, or a reader would take the surplus characters for the next item.
    s.narrow.assign(70000, 'q');
    EXPECT_EQ(s.storedCount(), 65535u);
    EXPECT_EQ(s.size(), 3u + 65535);
    Bytes out(s.size());
    EXPECT_EQ(s.write(out.data()), out.size());
    EXPECT_EQ(get16(out, 0), 65535);
}

namespace {

// Lays units down low byte first, so that the tests can name surrogates by their numbers.
Bytes unitBytes(const std::vector<std::uint16_t>& units)
{
    Bytes bytes;
    for (std::uint16_t unit : units)
        put16(bytes, unit);
    return bytes;
}

} // namespace

// Wide text is stored as UTF-16: a character beyond U+FFFF as its surrogate
// pair, counted as two units, and read back as the one character it was.
TEST(TextBeyondU10000, BothHoldersStoreSurrogatePairsAndReadThemBack)
{
    struct Case {
        const char* what;
        std::wstring text;
        std::vector<std::uint16_t> units;
    };
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits 0x3D give 0xD800 + 0x3D = 0xD83D, its
    // lower ten 0x200 give 0xDC00 + 0x200 = 0xDE00.
    const Case cases[] = {
        {"an emoji alone", L"\U0001F600", {0xD83D, 0xDE00}},
        {"mixed with Czech", L"Kůň \U0001F3D3 ř", {0x4B, 0x16F, 0x148, 0x20, 0xD83C, 0xDFD3, 0x20, 0x159}},
        {"a rare ideograph", L"\U00020BB7\u91CE", {0xD842, 0xDFB7, 0x91CE}},
        {"the last code point", L"\U0010FFFF", {0xDBFF, 0xDFFF}},
        {"two in a row", L"\U0001F600\U0001F601", {0xD83D, 0xDE00, 0xD83D, 0xDE01}},
        {"Czech only, as ever", L"Šíř", {0x160, 0xED, 0x159}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes units = unitBytes(c.units);
        // The longest case has eight units, so one byte holds the count; for the LongString it
        // serves as the low byte of the two.
        const auto count = static_cast<std::uint8_t>(c.units.size());

        ShortString name;
        name.setWideText(c.text.c_str());
        // Length is counted in units: the lone emoji is one character in memory but has length 2.
        EXPECT_EQ(name.length(), c.units.size());
        EXPECT_EQ(name.size(), 2 + units.size());
        Bytes shortOut(name.size());
        EXPECT_EQ(name.write(shortOut.data()), shortOut.size());
        Bytes shortExpected{count, 1};
        append(shortExpected, units);
        EXPECT_EQ(shortOut, shortExpected);
        ShortString nameBack;
        EXPECT_EQ(nameBack.read(shortOut.data(), shortOut.size()), shortOut.size());
        EXPECT_EQ(std::wstring(nameBack.wideText()), c.text);

        LongString text;
        text.flags = LongString::WideFlag;
        // The holder is given whole characters; the split into pairs shows up only in the stored
        // count, the size and the written bytes.
        text.wide.assign(c.text.begin(), c.text.end());
        EXPECT_EQ(text.storedCount(), c.units.size());
        EXPECT_EQ(text.size(), 3 + units.size());
        Bytes longOut(text.size());
        EXPECT_EQ(text.write(longOut.data()), longOut.size());
        Bytes longExpected{count, 0, 1};
        append(longExpected, units);
        EXPECT_EQ(longOut, longExpected);
        LongString textBack;
        EXPECT_EQ(textBack.read(longOut.data(), longOut.size()), longOut.size());
        EXPECT_EQ(std::wstring(textBack.wide.begin(), textBack.wide.end()), c.text);
    }
}

TEST(TextBeyondU10000, UnpairedSurrogatesStayTheUnitsTheyAre)
{
    struct Case {
        const char* what;
        std::vector<std::uint16_t> units;
        std::wstring text;
    };
    // A pair is a high surrogate directly followed by a low one. In the last case the first 0xD83D
    // is followed by another high one and stays alone, while the second joins 0xDE00.
    const Case cases[] = {
        {"a high surrogate before a letter", {0xD83D, 'A'}, {wchar_t(0xD83D), L'A'}},
        {"a low surrogate first", {0xDE00, 0xD83D}, {wchar_t(0xDE00), wchar_t(0xD83D)}},
        {"a high surrogate at the end", {'A', 0xD83D}, {L'A', wchar_t(0xD83D)}},
        {"a high surrogate before a pair", {0xD83D, 0xD83D, 0xDE00}, {wchar_t(0xD83D), L'\U0001F600'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes stored{static_cast<std::uint8_t>(c.units.size()), 1};
        append(stored, unitBytes(c.units));
        ShortString name;
        name.read(stored.data(), stored.size());
        EXPECT_EQ(std::wstring(name.wideText()), c.text);
        // Written again, the same units come out.
        Bytes out(name.size());
        name.write(out.data());
        EXPECT_EQ(out, stored);

        // The same units again through appendCharacters, which must pair and keep them just as
        // read() does.
        const Bytes units = unitBytes(c.units);
        LongString text;
        text.flags = LongString::WideFlag;
        text.appendCharacters(units.data(), c.units.size(), true, units.size());
        EXPECT_EQ(std::wstring(text.wide.begin(), text.wide.end()), c.text);
    }
}

TEST(TextBeyondU10000, APairWhoseHalvesArriveSeparatelyIsJoined)
{
    // Another writer may end a piece between the halves: the continued
    // piece's low surrogate completes the character, whether the string was
    // narrow or wide so far; a one-byte piece never does.
    const Bytes high = unitBytes({0xD83D});
    const Bytes low = unitBytes({0xDE00});
    LongString wide;
    wide.flags = LongString::WideFlag;
    wide.appendCharacters(high.data(), 1, true, high.size());
    // Joining works backwards: the low surrogate at the start of this piece has to find the high
    // one already held as the last character.
    wide.appendCharacters(low.data(), 1, true, low.size());
    EXPECT_EQ(std::wstring(wide.wide.begin(), wide.wide.end()), L"\U0001F600");

    LongString narrow;
    narrow.flags = 0;
    const Bytes letters{'o', 'k'};
    narrow.appendCharacters(letters.data(), 2, false, letters.size());
    const Bytes pair = unitBytes({0xD83D, 0xDE00});
    // One unit is taken from the pair. A lone high surrogate has no one-byte form, so the narrow
    // "ok" turns wide here, before its partner arrives.
    narrow.appendCharacters(pair.data(), 1, true, pair.size());
    narrow.appendCharacters(pair.data() + 2, 1, true, 2);
    EXPECT_TRUE(narrow.isWide());
    EXPECT_EQ(std::wstring(narrow.wide.begin(), narrow.wide.end()), L"ok\U0001F600");

    LongString cut;
    cut.flags = LongString::WideFlag;
    cut.appendCharacters(high.data(), 1, true, high.size());
    const Bytes byte{0x41};
    // The byte is widened to the character A of its own, and the high surrogate before it stays
    // unpaired.
    cut.appendCharacters(byte.data(), 1, false, byte.size());
    EXPECT_EQ(std::wstring(cut.wide.begin(), cut.wide.end()), (std::wstring{wchar_t(0xD83D), L'A'}));
}

TEST(TextBeyondU10000, TheCountLimitsAreOfUnitsAndNeverHalveAPair)
{
    ShortString name;
    // 254 + 2 = 256 units are one more than the count byte holds. Stopping at 255 would store half
    // of the pair, so the whole pair is left out.
    name.setWideText((std::wstring(254, L'a') + L"\U0001F600").c_str());
    EXPECT_EQ(name.length(), 254u);
    Bytes nameOut(name.size());
    EXPECT_EQ(name.write(nameOut.data()), 2u + 2 * 254);
    EXPECT_EQ(nameOut[0], 254);

    LongString text;
    text.flags = LongString::WideFlag;
    const std::wstring held = std::wstring(65534, L'a') + L"\U0001F600";
    text.wide.assign(held.begin(), held.end());
    // 65534 + 2 passes 65535 by one, so the pair is again dropped whole; the text in memory still
    // has it.
    EXPECT_EQ(text.storedCount(), 65534u);
    Bytes textOut(text.size());
    EXPECT_EQ(text.write(textOut.data()), 3u + 2 * 65534);
    EXPECT_EQ(get16(textOut, 0), 65534);
    // The last unit written is a letter, not the first half of the dropped pair.
    EXPECT_EQ(get16(textOut, textOut.size() - 2), 'a');
}
