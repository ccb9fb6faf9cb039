// A cell's text is stored once and shared by the copies of the cell; a
// cell given a new value lets go of it, and the other holders keep it.
#include "book/excelcell.h"

#include <gtest/gtest.h>

#include <utility>

using MExcel::ExcelCell;

// Catches a member or padding that makes the cell larger at compile time, since a sheet may hold
// thousands of them.
static_assert(sizeof(ExcelCell) == 16, "a cell is its type, its integer and its double or text");

TEST(ExcelCellSharing, CopiesShareTheTextUntilOneIsChanged)
{
    ExcelCell original;
    original.setWideText(L"Růžička");
    ExcelCell copy(original);
    ExcelCell assigned;
    // The target holds a text of its own first, so the assignment has to let go of "old" as well
    // as take a share in the new text.
    assigned.setText("old");
    assigned = original;
    // Compares addresses, not characters: a separate copy with equal letters would fail here.
    EXPECT_EQ(copy.wideTextValue(), original.wideTextValue()) << "one text for both";
    EXPECT_EQ(assigned.wideTextValue(), original.wideTextValue());

    // The lambdas capture nothing and so convert to plain function pointers. The last entry passes
    // the cell its own text, which must still be readable while the new one is made.
    const struct {
        const char* what;
        void (*change)(ExcelCell&);
    } changes[] = {
        {"a new text", [](ExcelCell& c) { c.setWideText(L"Kříž"); }},
        {"a narrow text", [](ExcelCell& c) { c.setText("abc"); }},
        {"an integer", [](ExcelCell& c) { c.setInt(5); }},
        {"a double", [](ExcelCell& c) { c.setDouble(0.5); }},
        {"clearing", [](ExcelCell& c) { c.clear(); }},
        {"an empty text", [](ExcelCell& c) { c.setWideText(L""); }},
        {"its own text again", [](ExcelCell& c) { c.setWideText(c.wideTextValue()); }},
    };
    for (const auto& change : changes) {
        // A fresh copy for every change, so that each one starts from a text that other cells hold
        // too.
        ExcelCell changed(original);
        change.change(changed);
        EXPECT_STREQ(original.wideTextValue(), L"Růžička") << change.what;
        EXPECT_EQ(original.textLength(), 7u) << change.what;
        EXPECT_STREQ(copy.wideTextValue(), L"Růžička") << change.what;
    }
    ExcelCell own(original);
    own.setWideText(own.wideTextValue());
    EXPECT_STREQ(own.wideTextValue(), L"Růžička");
    EXPECT_NE(own.wideTextValue(), original.wideTextValue()) << "setting a text gives the cell its own";
}

TEST(ExcelCellSharing, AMovedCellTakesTheValueAndLeavesAnUndefinedCell)
{
    ExcelCell source;
    source.setText("moved");
    const char* text = source.textValue();
    ExcelCell target(std::move(source));
    // The same address after the move: the text was handed over, not duplicated.
    EXPECT_EQ(target.textValue(), text);
    EXPECT_EQ(source.type(), MExcel::CellUndefined);
    EXPECT_EQ(source.textValue(), nullptr);

    ExcelCell number;
    number.setDouble(2.5);
    number = std::move(target);
    EXPECT_STREQ(number.textValue(), "moved");
    // A cell that was moved from can be given a new value.
    target.setDouble(1.25);
    EXPECT_EQ(target.doubleValue(), 1.25);

    // The reference makes the next line a self-assignment. This cell is the text's only holder, so
    // letting go before taking hold would lose it.
    ExcelCell& self = number;
    number = self;
    EXPECT_STREQ(number.textValue(), "moved");
    // Exactly five letters and the terminator.
    char buffer[6];
    ASSERT_TRUE(number.get(buffer));
    EXPECT_STREQ(buffer, "moved");
}
