#include "book/gridfiller.h"

#include "biff/rk.h"

namespace MExcel {

namespace {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

void setFromRk(ExcelCell& cell, std::int32_t rk)
{
    if (!Rk::isInteger(rk)) {
        cell.setDouble(Rk::toDouble(rk));
        return;
    }
    // A scaled integer is a number of hundredths (other writers store 12.5
    // as 1250 / 100): it stays an integer only when it is a whole number.
    const std::int32_t units = rk >> 2;
    if ((rk & 1) == 0)
        cell.setInt(units);
    else if (units % 100 == 0)
        cell.setInt(units / 100);
    else
        cell.setDouble(units / 100.0);
}

// A text with all its characters, zero characters among them; an empty one
// is no value (null).
template <typename Char>
SharedText* wholeText(const std::vector<Char>& characters)
{
    return characters.empty() ? nullptr : SharedText::make(characters.data(), characters.size());
}

// A formula's cached result, as spreadsheets show it: a number stays a
// number, a text becomes text, a boolean the integer 0 or 1 (as BOOLERR
// does); an error or an empty text leaves the cell undefined.
void placeFormulaResult(SheetGrid& grid, const CellBlock::Formula& formula)
{
    using Kind = CellBlock::Formula::ResultKind;
    const Kind kind = formula.resultKind();
    LongString text;
    if (kind == Kind::Error || kind == Kind::EmptyText || (kind == Kind::Text && !formula.resultText(text)))
        return;
    const std::size_t length = text.isWide() ? text.wide.size() : text.narrow.size();
    if (kind == Kind::Text && length == 0)
        return;
    ExcelCell* target = grid.cell(formula.row, formula.column);
    if (!target)
        return;
    if (kind == Kind::Number)
        target->setDouble(formula.resultNumber());
    else if (kind == Kind::Boolean)
        target->setInt(formula.resultBoolean() ? 1 : 0);
    else if (text.isWide())
        target->setWideText(text.wide.data(), length);
    else
        target->setText(text.narrow.data(), length);
}

} // namespace

SharedStringTexts::~SharedStringTexts()
{
    for (const Made& m : made)
        SharedText::release(m.text);
}

SharedText* SharedStringTexts::text(std::size_t index, bool& wide)
{
    if (index >= table.strings.size())
        return nullptr;
    if (made.size() < table.strings.size())
        made.resize(table.strings.size());
    Made& m = made[index];
    // An empty string stays null and is found empty again at once.
    if (!m.text) {
        LongString& string = table.strings[index];
        m.wide = string.isWide();
        m.text = m.wide ? wholeText(string.wide) : wholeText(string.narrow);
        // The cells hold the text now: the table keeps it no longer, so that
        // a loaded string is stored once.
        if (m.text) {
            std::vector<wchar_t>().swap(string.wide);
            std::vector<char>().swap(string.narrow);
        }
    }
    wide = m.wide;
    return m.text;
}

void GridFiller::take(const CellBlock& record)
{
    const std::size_t row = record.row();
    const std::size_t column = record.column();
    if (const auto* rk = record.get<CellBlock::RK>()) {
        if (ExcelCell* target = grid.cell(row, column))
            setFromRk(*target, rk->rk);
    } else if (const auto* mulRk = record.get<CellBlock::MulRK>()) {
        for (std::size_t i = 0; i < mulRk->entries.size(); ++i)
            if (ExcelCell* target = grid.cell(row, column + i))
                setFromRk(*target, mulRk->entries[i].rk);
    } else if (const auto* number = record.get<CellBlock::Number>()) {
        if (ExcelCell* target = grid.cell(row, column))
            target->setDouble(number->value);
    } else if (const auto* label = record.get<CellBlock::LabelSST>()) {
        // An index beyond the table names no string, and an empty text is
        // no value: both leave the grid as it is.
        bool wide = false;
        if (SharedText* text = strings.text(label->sstIndex, wide))
            if (ExcelCell* target = grid.cell(row, column))
                target->setSharedText(wide ? CellWideText : CellText, text);
    } else if (const auto* boolErr = record.get<CellBlock::BoolErr>()) {
        if (boolErr->isError == 0)
            if (ExcelCell* target = grid.cell(row, column))
                target->setInt(boolErr->value);
    } else if (const auto* formula = record.get<CellBlock::Formula>()) {
        placeFormulaResult(grid, *formula);
    }
    // blanks hold no value
}

} // namespace MExcel
