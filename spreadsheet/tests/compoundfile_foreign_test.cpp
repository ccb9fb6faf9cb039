// Compound documents written by LibreOffice (fixtures/store, see its README):
// the store lists their streams, reads the same bytes as python3-olefile, finds
// the content of the inputs they were made from, and can change a copy that
// olefile then still reads.

#include "base/localetext.h"
#include "biff_builder.h"
#include "olefile_oracle.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using MExcel::ByteVector;
using MExcel::CompoundFile;
using namespace StoreTest;

namespace {

std::string fixture(const std::string& name)
{
    return std::string(MEXCEL_FIXTURES_DIR) + "/store/" + name;
}

std::vector<std::wstring> rootNames(CompoundFile& file)
{
    std::vector<std::vector<wchar_t>> list;
    EXPECT_EQ(file.directoryList(list, L"\\"), 1);
    std::vector<std::wstring> names;
    for (const auto& padded : list)
        names.emplace_back(padded.data());
    std::sort(names.begin(), names.end());
    return names;
}

// Every stream of the root as lines in olefile's form, read by the store.
std::vector<std::string> storeLines(CompoundFile& file)
{
    std::vector<std::string> lines;
    for (const std::wstring& name : rootNames(file)) {
        ByteVector data;
        EXPECT_EQ(file.readFile(name, data), 1);
        std::string narrow;
        EXPECT_TRUE(MExcel::toMultibyte(name, narrow));
        lines.push_back(line(narrow, data));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool contains(const ByteVector& data, const ByteVector& part)
{
    return std::search(data.begin(), data.end(), part.begin(), part.end()) != data.end();
}

ByteVector latin1(const std::wstring& text)
{
    return ByteVector(text.begin(), text.end());
}

const std::vector<std::wstring> summaryStreams = {L"\x01"
                                                  L"CompObj",
                                                  L"\x01"
                                                  L"Ole",
                                                  L"\x05"
                                                  L"DocumentSummaryInformation",
                                                  L"\x05"
                                                  L"SummaryInformation"};

std::vector<std::wstring> withSummaries(std::vector<std::wstring> names)
{
    names.insert(names.end(), summaryStreams.begin(), summaryStreams.end());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(LibreOfficeFiles, StreamsMatchOlefile)
{
    LocaleScope utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok);
    const struct {
        const char* file;
        std::vector<std::wstring> streams;
    } cases[] = {
        {"players.xls", withSummaries({L"Workbook"})},
        {"players-long.xls", withSummaries({L"Workbook"})},
        {"rules.doc", withSummaries({L"WordDocument", L"1Table"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CompoundFile file;
        ASSERT_TRUE(file.open(fixture(c.file), std::ios_base::in));
        EXPECT_EQ(rootNames(file), c.streams);
        EXPECT_EQ(storeLines(file), olefileStreams(fixture(c.file)));
    }
}

TEST(LibreOfficeFiles, ContentOfTheInputsIsFound)
{
    CompoundFile file;
    ByteVector workbook;
    // A BIFF8 workbook begins with a BOF record: type 0x0809, 16 bytes,
    // version 0x0600, workbook globals 0x0005.
    const ByteVector bof{0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00};

    ASSERT_TRUE(file.open(fixture("players.xls"), std::ios_base::in));
    std::size_t size = 0;
    ASSERT_EQ(file.fileSize("Workbook", size), 1);
    EXPECT_LT(size, CompoundFile::SmallStreamCutoff) << "the small-block path";
    ASSERT_EQ(file.readFile("Workbook", workbook), 1);
    ASSERT_EQ(workbook.size(), size);
    EXPECT_TRUE(std::equal(bof.begin(), bof.end(), workbook.begin()));
    // Strings that fit Latin-1 are stored in 8 bits, the others in UTF-16.
    EXPECT_TRUE(contains(workbook, latin1(L"Nov\u00e1k")));
    EXPECT_TRUE(contains(workbook, latin1(L"TJ Sokol")));
    EXPECT_TRUE(contains(workbook, BiffBuilder::wideChars(L"\u0160\u0165astn\u00fd")));
    file.close();

    ASSERT_TRUE(file.open(fixture("players-long.xls"), std::ios_base::in));
    ASSERT_EQ(file.readFile("Workbook", workbook), 1);
    EXPECT_GT(workbook.size(), 100000u) << "the big-block path";
    EXPECT_TRUE(std::equal(bof.begin(), bof.end(), workbook.begin()));
    EXPECT_TRUE(contains(workbook, BiffBuilder::wideChars(L"Hr\u00e1\u010d0001")));
    EXPECT_TRUE(contains(workbook, BiffBuilder::wideChars(L"Hr\u00e1\u010d2000")));
    EXPECT_TRUE(contains(workbook, latin1(L"Jm\u00e9no1999")));
    file.close();

    ASSERT_TRUE(file.open(fixture("rules.doc"), std::ios_base::in));
    ByteVector document;
    ASSERT_EQ(file.readFile("WordDocument", document), 1);
    ASSERT_GE(document.size(), 2u);
    EXPECT_EQ(document[0], 0xEC) << "a Word file information block begins 0xA5EC";
    EXPECT_EQ(document[1], 0xA5);
    EXPECT_TRUE(contains(document, BiffBuilder::wideChars(L"hraje se na t\u0159i v\u00edt\u011bzn\u00e9 sety")));
    EXPECT_TRUE(contains(document, BiffBuilder::wideChars(L"Tournament rules, second paragraph.")));
}

// The store changes a copy of a foreign file: it replaces the big Workbook
// stream by a small one (cutting its blocks out and renumbering the rest) and
// adds a storage with streams; olefile reads the result.
TEST(LibreOfficeFiles, ChangedCopyIsReadByOlefile)
{
    LocaleScope utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok);
    ScratchDir dir;
    const std::string copy = dir.file("players-long.xls");
    std::filesystem::copy_file(fixture("players-long.xls"), copy);
    const std::size_t before = fileBytes(copy).size();

    CompoundFile file;
    ASSERT_TRUE(file.open(copy));
    std::vector<std::string> expected = storeLines(file);
    const ByteVector small = pattern(1000, 3), extra = pattern(6000, 4);
    ASSERT_EQ(file.writeFile("Workbook", small, small.size()), 1);
    ASSERT_EQ(file.makeFile("Extra\\Data"), 1);
    ASSERT_EQ(file.writeFile("Extra\\Data", extra, extra.size()), 1);
    // 5 x 2,000 more bytes in small blocks grow the small-block table to a
    // second block, chained behind LibreOffice's first one.
    std::vector<ByteVector> smalls;
    for (unsigned i = 0; i < 5; ++i) {
        smalls.push_back(pattern(2000, 10 + i));
        const std::string path = "Extra\\s" + std::to_string(i);
        ASSERT_EQ(file.makeFile(path), 1);
        ASSERT_EQ(file.writeFile(path, smalls.back(), smalls.back().size()), 1);
    }
    file.close();
    EXPECT_EQ(i32(fileBytes(copy), 64), 2) << "two small-table blocks";
    EXPECT_LT(fileBytes(copy).size(), before / 10) << "the old Workbook blocks are cut out";

    for (std::string& text : expected) {
        if (text.rfind("Workbook\t", 0) == 0)
            text = line("Workbook", small);
    }
    expected.push_back(line("Extra/Data", extra));
    for (unsigned i = 0; i < smalls.size(); ++i)
        expected.push_back(line("Extra/s" + std::to_string(i), smalls[i]));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(olefileStreams(copy), expected);

    ASSERT_TRUE(file.open(copy, std::ios_base::in));
    ByteVector back;
    ASSERT_EQ(file.readFile("Extra\\Data", back), 1);
    EXPECT_TRUE(back == extra);
}
