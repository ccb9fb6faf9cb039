// File names go to the system as the bytes the caller gives, whatever the C
// library's locale: no conversion to wide characters and back.
#include "book/excelbook.h"
#include "store/compoundfile.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using MExcel::ExcelBook;
using StoreTest::LocaleScope;
using StoreTest::ScratchDir;

namespace {

// The names of the files in the folder, as the bytes the system holds.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    return names;
}

} // namespace

TEST(ExcelBookFileNames, NamesAreUsedAsTheirBytes)
{
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"C", "přihlášky.xls"},                // UTF-8 bytes, no multibyte form in "C"
        {"C", "p\xF8ihl\xE1\x9Aky.xls"},       // the same in CP1250
        {"C.UTF-8", "p\xF8ihl\xE1\x9Aky.xls"}, // no valid UTF-8
        {"C.UTF-8", "přihlášky.xls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name);
        LocaleScope locale(c.locale);
        if (!locale.ok)
            continue; // a locale this system lacks
        ScratchDir dir;
        const std::string name = (dir.path / c.name).native();
        {
            ExcelBook book;
            book.create(1);
            book.sheet(0)->cell(1, 2)->setWideText(L"Žák");
            ASSERT_TRUE(book.saveAs(name.c_str()));
            EXPECT_EQ(book.lastError(), MExcel::BookError::None);
        }
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{c.name});
        ExcelBook book;
        ASSERT_TRUE(book.load(name.c_str()));
        ASSERT_EQ(book.sheetCount(), 1u);
        EXPECT_STREQ(book.sheet(0)->cell(1, 2)->wideTextValue(), L"Žák");
        book.sheet(0)->cell(0, 0)->setInt(3);
        EXPECT_TRUE(book.save());
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{c.name});

        MExcel::CompoundFile store;
        EXPECT_TRUE(store.open(name, std::ios_base::in));
    }
}
