// Saving: the grids become worksheets and the shared string table, then the
// stream positions held inside records are computed from the record sizes,
// and the whole stream is written into one buffer of the computed size.
#include "book/excelbook.h"

#include "base/utf16units.h"
#include "biff/rk.h"
#include "book/sheetname.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace MExcel {

namespace {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

constexpr std::size_t RowsPerBlock = 32;
constexpr std::size_t NoRowYet = 100000;
constexpr std::int16_t NoColumnYet = 1000;

// How a numeric cell is stored. Only values that come back unchanged from
// the RK form, for every reader, go into RK or MULRK records; all others
// are NUMBER records.
enum class NumberForm { None, RkInteger, RkDouble, Number };

bool doubleSurvivesRk(double value)
{
    if (!Rk::holdsExactly(value))
        return false;
    const std::int32_t rk = Rk::fromDouble(value);
    // Readers that divide a scaled value by 100 instead of multiplying by
    // 0.01 must get the same double.
    return (rk & 1) == 0 || Rk::toDouble(rk & ~1) / 100.0 == value;
}

NumberForm numberForm(const ExcelCell& cell)
{
    switch (cell.type()) {
    case CellInt: return Rk::holdsExactly(std::int32_t(cell.intValue())) ? NumberForm::RkInteger : NumberForm::Number;
    case CellDouble: return doubleSurvivesRk(cell.doubleValue()) ? NumberForm::RkDouble : NumberForm::Number;
    default: return NumberForm::None;
    }
}

std::int32_t rkOf(const ExcelCell& cell, NumberForm form)
{
    return form == NumberForm::RkInteger ? Rk::fromInt(cell.intValue()) : Rk::fromDouble(cell.doubleValue());
}

// The count is of bytes for narrow text and of UTF-16 units for wide text.
bool fitsLongString(const ExcelCell& cell)
{
    const std::size_t length = cell.textLength();
    // A character takes at most two units.
    if (cell.type() != CellWideText || length <= LongString::MaxLength / 2)
        return length <= LongString::MaxLength;
    return Utf16::fit(cell.wideTextValue(), length, LongString::MaxLength).characters == length;
}

// The two string maps of one conversion: equal texts of one kind share a string.
class StringTableBuilder
{
public:
    explicit StringTableBuilder(Workbook::SharedStringTable& built) : table(built)
    {
        table.totalCount = 0;
        table.uniqueCount = 0;
        table.strings.clear();
    }

    // The string index for the cell's text; false when it is too long.
    bool indexOf(const ExcelCell& cell, std::size_t& index)
    {
        ++table.totalCount;
        if (!fitsLongString(cell))
            return false;
        if (cell.type() == CellText)
            index = lookUp(narrowIndexes, std::string_view(cell.textValue(), cell.textLength()),
                           [](LongString& s, std::string_view text) {
                               s.narrow.assign(text.begin(), text.end());
                               s.flags = 0;
                           });
        else
            index = lookUp(wideIndexes, std::wstring_view(cell.wideTextValue(), cell.textLength()),
                           [](LongString& s, std::wstring_view text) {
                               s.wide.assign(text.begin(), text.end());
                               s.flags = LongString::WideFlag;
                           });
        return true;
    }

private:
    template <typename View, typename Fill>
    std::size_t lookUp(std::unordered_map<View, std::size_t>& indexes, View text, Fill fill)
    {
        const auto found = indexes.find(text);
        if (found != indexes.end())
            return found->second;
        const std::size_t index = table.strings.size();
        indexes.emplace(text, index);
        table.strings.emplace_back();
        fill(table.strings.back(), text);
        ++table.uniqueCount;
        return index;
    }

    Workbook::SharedStringTable& table;
    // The keys are the texts of the grid's cells, which stay in place while
    // the grids are converted (nothing writes to them).
    std::unordered_map<std::string_view, std::size_t> narrowIndexes;
    std::unordered_map<std::wstring_view, std::size_t> wideIndexes;
};

std::size_t valuesInRows(const SheetGrid& grid, std::size_t first, std::size_t end)
{
    std::size_t count = 0;
    for (std::size_t r = first; r < end && r < grid.rowCount(); ++r) {
        const SheetGrid::StoredRow stored = grid.storedRow(r);
        for (std::size_t i = 0; i < stored.size(); ++i)
            count += stored.cell(i).type() != CellUndefined;
    }
    return count;
}

// Appends the records of row r to the block; refuses a text too long for a
// shared string.
BookError convertRow(const SheetGrid::StoredRow& stored, std::size_t r, RowBlock& block, StringTableBuilder& strings)
{
    const auto row = static_cast<std::uint16_t>(r);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const ExcelCell& cell = stored.cell(i);
        if (cell.type() == CellUndefined)
            continue;
        if (cell.type() == CellDouble && !std::isfinite(cell.doubleValue()))
            return BookError::NumberNotFinite; // BIFF8 readers take no NaN or infinity
        block.cells.emplace_back();
        CellBlock& record = block.cells.back();
        const auto column = static_cast<std::uint16_t>(stored.column(i));
        if (cell.type() == CellText || cell.type() == CellWideText) {
            auto& label = record.make<CellBlock::LabelSST>();
            label.row = row;
            label.column = column;
            if (!strings.indexOf(cell, label.sstIndex))
                return BookError::TextTooLong;
            continue;
        }
        const NumberForm form = numberForm(cell);
        if (form == NumberForm::Number) {
            auto& number = record.make<CellBlock::Number>();
            number.row = row;
            number.column = column;
            number.value = cell.doubleValue();
            continue;
        }
        // A run of cells of the same type and form in the columns right of i.
        std::size_t end = i + 1;
        while (end < stored.size() && stored.column(end) == stored.column(end - 1) + 1
               && stored.cell(end).type() == cell.type() && numberForm(stored.cell(end)) == form)
            ++end;
        if (end - i == 1) {
            auto& rk = record.make<CellBlock::RK>();
            rk.row = row;
            rk.column = column;
            rk.rk = rkOf(cell, form);
            continue;
        }
        auto& mulRk = record.make<CellBlock::MulRK>();
        mulRk.row = row;
        mulRk.firstColumn = column;
        mulRk.lastColumn = static_cast<std::uint16_t>(stored.column(end - 1));
        mulRk.entries.resize(end - i);
        for (std::size_t k = i; k < end; ++k)
            mulRk.entries[k - i].rk = rkOf(stored.cell(k), form);
        i = end - 1;
    }
    return BookError::None;
}

} // namespace

bool ExcelBook::streamBytes(ByteVector& bytes)
{
    return buildStream(bytes) == BookError::None;
}

// What BIFF8 cannot hold is refused before anything is converted: a book
// without sheets, a sheet name readers refuse, two names that differ only in
// case (narrow and wide alike).
BookError ExcelBook::checkSheetNames() const
{
    if (sheets.empty())
        return BookError::NoSheet;
    std::vector<std::wstring> folded;
    folded.reserve(sheets.size());
    for (std::size_t i = 0; i < sheets.size() && i < globals.boundSheets.size(); ++i) {
        const ShortString& name = globals.boundSheets[i].name;
        std::wstring wide;
        if (const char* narrow = name.text())
            for (const char* c = narrow; *c; ++c)
                wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
        else if (const wchar_t* text = name.wideText())
            wide = text;
        if (!isValidSheetName(wide.c_str()))
            return BookError::InvalidSheetName;
        folded.push_back(caseFoldedSheetName(wide.c_str()));
    }
    std::sort(folded.begin(), folded.end());
    if (std::adjacent_find(folded.begin(), folded.end()) != folded.end())
        return BookError::DuplicateSheetName;
    return BookError::None;
}

BookError ExcelBook::buildStream(ByteVector& bytes)
{
    bytes.clear();
    if (const BookError refused = checkSheetNames(); refused != BookError::None)
        return refused;
    if (const BookError refused = gridsToRecords(); refused != BookError::None)
        return refused;
    bytes.assign(fixStreamPositions(), 0);
    writeStream(bytes.data());
    return BookError::None;
}

BookError ExcelBook::gridsToRecords()
{
    worksheets.assign(sheets.size(), Worksheet());
    StringTableBuilder strings(globals.sst);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const ExcelSheet& sheet = sheets[i];
        Worksheet& worksheet = worksheets[i];
        const std::size_t rows = sheet.grid.rowCount();
        worksheet.index.firstRow = NoRowYet;
        worksheet.index.endRow = rows;
        worksheet.dimensions.firstRow = NoRowYet;
        worksheet.dimensions.endRow = rows;
        worksheet.dimensions.firstColumn = NoColumnYet;
        worksheet.dimensions.endColumn = static_cast<std::int16_t>(sheet.grid.columnCount());
        if (i > 0)
            worksheet.window2.options &= ~Worksheet::Window2::SheetSelected;

        auto& blocks = worksheet.cellTable.rowBlocks;
        blocks.assign((rows + RowsPerBlock - 1) / RowsPerBlock, RowBlock());
        for (std::size_t r = 0; r < rows; ++r) {
            RowBlock& block = blocks[r / RowsPerBlock];
            if (r % RowsPerBlock == 0) {
                block.cells.reserve(valuesInRows(sheet.grid, r, r + RowsPerBlock));
                block.rows.reserve(std::min(RowsPerBlock, rows - r));
                block.dbCell.cellOffsets.reserve(std::min(RowsPerBlock, rows - r));
            }
            const SheetGrid::StoredRow stored = sheet.grid.storedRow(r);
            std::size_t held = 0;
            while (held < stored.size() && stored.cell(held).type() == CellUndefined)
                ++held;
            if (held == stored.size())
                continue;
            const std::size_t firstColumn = stored.column(held);
            if (worksheet.index.firstRow == NoRowYet) {
                worksheet.index.firstRow = r;
                worksheet.dimensions.firstRow = r;
            }
            if (static_cast<std::int16_t>(firstColumn) < worksheet.dimensions.firstColumn)
                worksheet.dimensions.firstColumn = static_cast<std::int16_t>(firstColumn);
            block.rows.emplace_back();
            block.rows.back().row = static_cast<std::uint16_t>(r);
            block.rows.back().endColumn = static_cast<std::uint16_t>(sheet.grid.columnCount());
            block.dbCell.cellOffsets.push_back(0);
            if (const BookError refused = convertRow(stored, r, block, strings); refused != BookError::None)
                return refused;
        }
        if (worksheet.index.firstRow == NoRowYet) {
            worksheet.index.firstRow = 0;
            worksheet.dimensions.firstRow = 0;
            worksheet.dimensions.firstColumn = 0;
        }
        // One slot per row block, so that every block's position has its
        // place; a sheet without rows keeps the one slot of a new INDEX.
        worksheet.index.blockOffsets.assign(blocks.empty() ? 1 : blocks.size(), 0);
    }
    return BookError::None;
}

std::size_t ExcelBook::fixStreamPositions()
{
    const std::size_t globalsSize = globals.recordSize();
    // Placing the row blocks walks every record once and finds where each
    // worksheet begins on the way; the BOUNDSHEET records take those places.
    std::vector<std::size_t> sheetStarts;
    const std::size_t streamSize = fixIndexPositions(globalsSize, sheetStarts);
    fixBoundSheetPositions(sheetStarts);
    return streamSize;
}

void ExcelBook::fixBoundSheetPositions(const std::vector<std::size_t>& sheetStarts)
{
    for (std::size_t i = 0; i < sheetStarts.size() && i < globals.boundSheets.size(); ++i)
        globals.boundSheets[i].bofPosition = static_cast<std::uint32_t>(sheetStarts[i]);
}

std::size_t ExcelBook::fixIndexPositions(std::size_t globalsSize, std::vector<std::size_t>& sheetStarts)
{
    std::size_t p = globalsSize;
    sheetStarts.clear();
    sheetStarts.reserve(worksheets.size());
    for (Worksheet& worksheet : worksheets) {
        sheetStarts.push_back(p);
        p += worksheet.bof.recordSize() + worksheet.index.recordSize() + worksheet.dimensions.recordSize();
        auto& blocks = worksheet.cellTable.rowBlocks;
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            RowBlock& block = blocks[j];
            std::size_t s = 0;
            for (auto& row : block.rows)
                s += row.recordSize();
            const std::size_t firstCellOffset = s - (block.rows.empty() ? 0 : block.rows.front().recordSize());
            // Sizes of the cell records, and where each ROW's cells begin.
            std::vector<std::size_t> rowStarts(block.rows.size() + 1, block.cells.size());
            std::vector<std::size_t> cellStarts(block.cells.size() + 1, 0);
            for (std::size_t k = 0, l = 0; k < block.cells.size(); ++k) {
                cellStarts[k + 1] = cellStarts[k] + block.cells[k].recordSize();
                while (l < block.rows.size() && block.cells[k].row() >= block.rows[l].row)
                    rowStarts[l++] = k;
            }
            s += cellStarts.back();
            p += s;
            if (j < worksheet.index.blockOffsets.size())
                worksheet.index.blockOffsets[j] = p;
            p += block.dbCell.recordSize();
            block.dbCell.firstRowOffset = static_cast<std::uint32_t>(s);
            for (std::size_t l = 0; l < block.rows.size() && l < block.dbCell.cellOffsets.size(); ++l) {
                const std::size_t offset
                    = l == 0 ? firstCellOffset : cellStarts[rowStarts[l]] - cellStarts[rowStarts[l - 1]];
                block.dbCell.cellOffsets[l] = static_cast<std::int16_t>(offset);
            }
        }
        p += worksheet.window2.recordSize() + worksheet.eof.recordSize();
    }
    return p;
}

} // namespace MExcel
