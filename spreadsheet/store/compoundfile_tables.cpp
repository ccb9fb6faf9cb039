// Loading and saving the big-block table (header slots and DIFAT blocks) and
// the small-block table (a chain of big blocks).

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include <algorithm>
#include <unordered_set>

namespace MExcel {

namespace {

constexpr std::size_t DifatNextOffset = 4 * IndicesPerDifatBlock;

} // namespace

bool CompoundFile::readTableBlock(std::int32_t block, std::vector<std::int32_t>& table, std::size_t first)
{
    if (!readBlock(block, blockBuffer.data()))
        return false;
    for (std::size_t i = 0; i < TableEntriesPerBlock; ++i)
        LeBytes::read(blockBuffer.data(), table[first + i], 4 * i);
    return true;
}

void CompoundFile::writeTableBlock(std::int32_t block, const std::vector<std::int32_t>& table, std::size_t first)
{
    for (std::size_t i = 0; i < TableEntriesPerBlock; ++i)
        LeBytes::write(blockBuffer.data(), table[first + i], 4 * i);
    writeBlock(block, blockBuffer.data());
}

// Every table block must lie inside the file, so the tables never hold more
// entries than the file has room for.
bool CompoundFile::loadTables()
{
    const std::size_t fileBlocks = bigBlocksInFile();
    const auto inFile
        = [fileBlocks](std::int32_t block) { return block >= 0 && static_cast<std::size_t>(block) < fileBlocks; };

    if (header.bigTableBlockCount < 1 || static_cast<std::size_t>(header.bigTableBlockCount) > fileBlocks)
        return false;
    const auto tableBlockCount = static_cast<std::size_t>(header.bigTableBlockCount);
    const std::size_t headerListed = std::min(tableBlockCount, HeaderSlots);
    bigBlockTable.assign(TableEntriesPerBlock * tableBlockCount, FreeBlock);
    for (std::size_t i = 0; i < headerListed; ++i) {
        if (!inFile(header.tableBlocks[i])
            || !readTableBlock(header.tableBlocks[i], bigBlockTable, TableEntriesPerBlock * i))
            return false;
    }

    if (tableBlockCount > HeaderSlots) {
        const std::size_t needed = tableBlockCount - HeaderSlots;
        std::unordered_set<std::int32_t> seen;
        std::int32_t difat = header.extraTableStart;
        while (extraTableBlocks.size() < needed) {
            if (!inFile(difat) || !seen.insert(difat).second || !readBlock(difat, blockBuffer.data()))
                return false;
            difatBlocks.push_back(difat);
            for (std::size_t k = 0; k < IndicesPerDifatBlock && extraTableBlocks.size() < needed; ++k) {
                std::int32_t block = -1;
                LeBytes::read(blockBuffer.data(), block, 4 * k);
                if (!inFile(block))
                    return false;
                extraTableBlocks.push_back(block);
            }
            LeBytes::read(blockBuffer.data(), difat, DifatNextOffset);
        }
        for (std::size_t j = 0; j < extraTableBlocks.size(); ++j) {
            if (!readTableBlock(extraTableBlocks[j], bigBlockTable, TableEntriesPerBlock * (HeaderSlots + j)))
                return false;
        }
        header.extraTableStart = difatBlocks.front();
        header.extraTableBlockCount = static_cast<std::int32_t>(difatBlocks.size());
    } else if (header.extraTableBlockCount != 0) {
        // A DIFAT that lists nothing the header does not already list.
        header.extraTableStart = EndOfChain;
        header.extraTableBlockCount = 0;
    }

    if (header.smallTableBlockCount < 0)
        return false;
    if (header.smallTableBlockCount == 0) {
        header.smallTableStart = -2;
        return true;
    }
    std::vector<std::int32_t> chain;
    if (!chainBlocks(header.smallTableStart, Table::Big, chain)
        || chain.size() != static_cast<std::size_t>(header.smallTableBlockCount))
        return false;
    smallBlockTable.assign(TableEntriesPerBlock * chain.size(), -1);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!inFile(chain[i]) || !readTableBlock(chain[i], smallBlockTable, TableEntriesPerBlock * i))
            return false;
    }
    return true;
}

void CompoundFile::saveTables()
{
    const std::size_t headerListed
        = std::min(static_cast<std::size_t>(std::max(header.bigTableBlockCount, 0)), HeaderSlots);
    for (std::size_t i = 0; i < headerListed && !ioFailed; ++i)
        writeTableBlock(header.tableBlocks[i], bigBlockTable, TableEntriesPerBlock * i);
    for (std::size_t j = 0; j < extraTableBlocks.size() && !ioFailed; ++j)
        writeTableBlock(extraTableBlocks[j], bigBlockTable, TableEntriesPerBlock * (HeaderSlots + j));
    for (std::size_t d = 0; d < difatBlocks.size() && !ioFailed; ++d) {
        for (std::size_t k = 0; k < IndicesPerDifatBlock; ++k) {
            const std::size_t listed = IndicesPerDifatBlock * d + k;
            LeBytes::write(blockBuffer.data(), listed < extraTableBlocks.size() ? extraTableBlocks[listed] : -1, 4 * k);
        }
        LeBytes::write(blockBuffer.data(), d + 1 < difatBlocks.size() ? difatBlocks[d + 1] : -2, DifatNextOffset);
        writeBlock(difatBlocks[d], blockBuffer.data());
    }
    const std::vector<std::int32_t> smallTable = smallTableBlocks();
    for (std::size_t i = 0; i < smallTable.size() && !ioFailed; ++i) {
        if (TableEntriesPerBlock * (i + 1) <= smallBlockTable.size())
            writeTableBlock(smallTable[i], smallBlockTable, TableEntriesPerBlock * i);
    }
}

std::vector<std::int32_t> CompoundFile::smallTableBlocks() const
{
    std::vector<std::int32_t> chain;
    if (!chainBlocks(header.smallTableStart, Table::Big, chain))
        chain.clear();
    return chain;
}

} // namespace MExcel
