// Blocks and chains: following, reading and writing chains, allocating blocks,
// growing the tables, and giving blocks back. Freed blocks are cut out of the
// file and every reference behind them is renumbered, so a file never holds a
// block that belongs to nothing.

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace MExcel {

namespace {

// Big blocks that extend a chain, gathered while they follow one another in
// the file and written as one run when the next block lies elsewhere, the
// run is full or the chain ends. Each block is its bytes zero-filled.
class ExtensionRun
{
public:
    explicit ExtensionRun(BlockFile& target) : file(target) { }

    bool add(std::int32_t block, const std::uint8_t* bytes, std::size_t count)
    {
        const std::size_t held = buffer.size() / BigBlock;
        if (held > 0 && (block != first + static_cast<std::int32_t>(held) || held == MaxBlocks) && !flush())
            return false;
        if (buffer.empty())
            first = block;
        buffer.insert(buffer.end(), bytes, bytes + count);
        buffer.resize(buffer.size() + (BigBlock - count), 0);
        return true;
    }

    bool flush()
    {
        if (buffer.empty())
            return true;
        // Block b of the document is block b + 1 of the file, behind the header.
        const bool written
            = first >= 0 && file.writeRun(static_cast<std::size_t>(first) + 1, buffer.size() / BigBlock, buffer.data());
        buffer.clear();
        return written;
    }

private:
    static constexpr std::size_t MaxBlocks = 128;

    BlockFile& file;
    std::int32_t first = 0;
    std::vector<std::uint8_t> buffer;
};

std::size_t blocksFor(std::size_t bytes, std::size_t blockSize)
{
    return (bytes + blockSize - 1) / blockSize;
}

std::size_t trailingFree(const std::vector<std::int32_t>& table)
{
    std::size_t count = 0;
    for (auto it = table.rbegin(); it != table.rend() && *it == FreeBlock; ++it)
        ++count;
    return count;
}

// Replaces links into the removed blocks by the links of those blocks, drops
// the removed entries and appends as many free entries: entry k describes
// block k again.
void closeUpTable(std::vector<std::int32_t>& table, const std::vector<std::int32_t>& removed)
{
    std::vector<bool> isRemoved(table.size(), false);
    std::size_t inside = 0;
    for (std::int32_t block : removed) {
        if (block >= 0 && static_cast<std::size_t>(block) < table.size() && !isRemoved[block]) {
            isRemoved[block] = true;
            ++inside;
        }
    }
    const auto pointsIntoRemoved = [&](std::int32_t value) {
        return value >= 0 && static_cast<std::size_t>(value) < table.size() && isRemoved[value];
    };
    for (std::int32_t& value : table) {
        std::size_t steps = 0;
        while (pointsIntoRemoved(value) && steps++ <= inside)
            value = table[value];
        if (pointsIntoRemoved(value))
            value = EndOfChain; // the removed blocks linked in a circle
    }
    std::vector<std::int32_t> kept;
    kept.reserve(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (!isRemoved[k])
            kept.push_back(table[k]);
    }
    kept.resize(table.size(), FreeBlock);
    table.swap(kept);
}

// A reference r (never a marker) moves down by the removed blocks below it.
struct ShiftDown {
    const std::vector<std::int32_t>& sortedRemoved;
    void operator()(std::int32_t& reference) const
    {
        if (reference < 0)
            return;
        const auto below
            = std::lower_bound(sortedRemoved.begin(), sortedRemoved.end(), reference) - sortedRemoved.begin();
        reference -= static_cast<std::int32_t>(below);
    }
};

struct ShiftUp {
    const std::vector<std::int32_t>& sortedInserted;
    void operator()(std::int32_t& reference) const
    {
        if (reference < 0)
            return;
        const auto notGreater
            = std::upper_bound(sortedInserted.begin(), sortedInserted.end(), reference) - sortedInserted.begin();
        // A damaged file can hold any value here; it must not overflow.
        if (notGreater <= std::numeric_limits<std::int32_t>::max() - reference)
            reference += static_cast<std::int32_t>(notGreater);
    }
};

std::vector<std::int32_t> sortedUnique(std::vector<std::int32_t> blocks)
{
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

} // namespace

// Keeps a block index of a running operation in step with renumbering.
class CompoundFile::HeldBlock
{
public:
    HeldBlock(std::vector<std::int32_t*>& running, std::int32_t* block) : held(running) { held.push_back(block); }
    ~HeldBlock() { held.pop_back(); }
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;

private:
    std::vector<std::int32_t*>& held;
};

// A chain is intact when it ends with the end marker, stays inside the table,
// never reaches a free entry or another marker, and visits no block twice.
bool CompoundFile::chainBlocks(std::int32_t start, Table table, std::vector<std::int32_t>& chain) const
{
    chain.clear();
    const std::vector<std::int32_t>& links = table == Table::Big ? bigBlockTable : smallBlockTable;
    std::vector<bool> seen(links.size(), false);
    for (std::int32_t block = start; block != EndOfChain; block = links[block]) {
        if (block < 0 || static_cast<std::size_t>(block) >= links.size() || seen[block]) {
            chain.clear();
            return false;
        }
        seen[block] = true;
        chain.push_back(block);
    }
    return true;
}

// Reads at most maxBytes (rounded up to whole blocks) of the chain.
bool CompoundFile::readChain(std::int32_t start, ByteVector& buffer, Table table, std::size_t maxBytes)
{
    buffer.clear();
    std::vector<std::int32_t> chain;
    if (!chainBlocks(start, table, chain))
        return false;
    const std::size_t blockSize = table == Table::Big ? BigBlock : SmallBlock;
    chain.resize(std::min(chain.size(), blocksFor(maxBytes, blockSize)));
    if (table == Table::Big) {
        buffer.resize(chain.size() * BigBlock);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!readBlock(chain[i], buffer.data() + i * BigBlock)) {
                buffer.clear();
                return false;
            }
        }
        return true;
    }
    ByteVector container;
    if (!readContainer(container))
        return false;
    buffer.resize(chain.size() * SmallBlock);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const std::size_t offset = SmallBlock * static_cast<std::size_t>(chain[i]);
        if (offset + SmallBlock > container.size()) {
            buffer.clear();
            return false;
        }
        std::memcpy(buffer.data() + i * SmallBlock, container.data() + offset, SmallBlock);
    }
    return true;
}

// The container of the small blocks: the root entry's big-block stream, cut to
// the root entry's size.
bool CompoundFile::readContainer(ByteVector& container)
{
    container.clear();
    const DirectoryEntry* root = entries.front().get();
    if (root->size < 0)
        return false;
    const auto size = static_cast<std::size_t>(root->size);
    if (size == 0)
        return true;
    if (!readChain(root->startBlock, container, Table::Big, size) || container.size() < size) {
        container.clear();
        return false;
    }
    container.resize(size);
    return true;
}

// Cuts the chain of start to at most keep blocks, giving the rest back; chain
// receives the blocks that stay, renumbered. False (and ioFailed) when the
// chain is damaged or the blocks could not be given back.
bool CompoundFile::keepFirstBlocks(std::int32_t& start, std::size_t keep, Table table, std::vector<std::int32_t>& chain)
{
    if (!chainBlocks(start, table, chain)) {
        ioFailed = true;
        return false;
    }
    if (chain.size() <= keep)
        return true;
    const std::vector<std::int32_t> surplus(chain.begin() + static_cast<std::ptrdiff_t>(keep), chain.end());
    if (keep > 0)
        setTableEntry(static_cast<std::size_t>(chain[keep - 1]), EndOfChain, table);
    else
        start = EndOfChain;
    freeBlocks(surplus, table);
    if (ioFailed || !chainBlocks(start, table, chain)) {
        ioFailed = true;
        return false;
    }
    return true;
}

std::int32_t CompoundFile::writeChain(const std::uint8_t* data, std::size_t size, std::int32_t start, Table table)
{
    return table == Table::Big ? writeBigChain(data, size, start) : writeSmallChain(data, size, start);
}

std::int32_t CompoundFile::writeBigChain(const std::uint8_t* data, std::size_t size, std::int32_t start)
{
    if (size == 0 && start == EndOfChain)
        return EndOfChain;
    HeldBlock holdStart(heldBig, &start);
    std::vector<std::int32_t> chain;
    const std::size_t needed = blocksFor(size, BigBlock);
    if (!keepFirstBlocks(start, needed, Table::Big, chain))
        return start;
    std::int32_t last = chain.empty() ? EndOfChain : chain.back();
    HeldBlock holdLast(heldBig, &last);
    const std::size_t existing = chain.size();
    std::uint8_t block[BigBlock];
    const auto prepare = [&](std::size_t i) {
        const std::size_t bytes = std::min(BigBlock, size - i * BigBlock);
        std::memcpy(block, data + i * BigBlock, bytes);
        std::memset(block + bytes, 0, BigBlock - bytes);
    };
    // The blocks that extend the chain are written first: when the file
    // cannot grow, the blocks it already holds are still as they were.
    // Blocks that follow one another in the file go out as one run. A table
    // block added on the way lies behind every block of the run (at the end
    // of what the table covered), so it moves none of them.
    ExtensionRun run(blockFile);
    for (std::size_t i = existing; i < needed; ++i) {
        const std::int32_t added = allocateBlock(Table::Big);
        if (ioFailed)
            return start;
        if (start == EndOfChain)
            start = added;
        else
            setTableEntry(static_cast<std::size_t>(last), added, Table::Big);
        const std::size_t bytes = std::min(BigBlock, size - i * BigBlock);
        if (!run.add(added, data + i * BigBlock, bytes)) {
            ioFailed = true;
            return start;
        }
        last = added;
    }
    if (!run.flush()) {
        ioFailed = true;
        return start;
    }
    if (existing > 0 && needed > existing && !chainBlocks(start, Table::Big, chain)) {
        ioFailed = true;
        return start;
    }
    for (std::size_t i = 0; i < existing; ++i) {
        prepare(i);
        if (!writeBlock(chain[i], block))
            return start;
    }
    return start;
}

std::int32_t CompoundFile::writeSmallChain(const std::uint8_t* data, std::size_t size, std::int32_t start)
{
    if (size == 0 && start == EndOfChain)
        return EndOfChain;
    HeldBlock holdStart(heldSmall, &start);
    DirectoryEntry* root = entries.front().get();
    if (size != 0 && root->startBlock == EndOfChain) {
        const std::int32_t container = allocateBlock(Table::Big);
        const std::uint8_t zeros[BigBlock] = {};
        if (ioFailed || !writeBlock(container, zeros))
            return start;
        root->startBlock = container;
        root->size = static_cast<std::int32_t>(BigBlock);
    }
    std::vector<std::int32_t> chain;
    const std::size_t needed = blocksFor(size, SmallBlock);
    if (!keepFirstBlocks(start, needed, Table::Small, chain))
        return start;
    if (needed == 0)
        return start;

    ByteVector container;
    if (!readContainer(container)) {
        ioFailed = true;
        return start;
    }
    if (chain.size() < needed) {
        std::int32_t last = chain.empty() ? EndOfChain : chain.back();
        HeldBlock holdLast(heldSmall, &last);
        while (chain.size() < needed) {
            const std::int32_t added = allocateBlock(Table::Small);
            if (ioFailed)
                return start;
            if (start == EndOfChain)
                start = added;
            else
                setTableEntry(static_cast<std::size_t>(last), added, Table::Small);
            last = added;
            chain.push_back(added);
        }
        // The container covers every small block in use, up to the highest.
        std::size_t inUse = smallBlockTable.size();
        while (inUse > 0 && smallBlockTable[inUse - 1] == FreeBlock)
            --inUse;
        container.resize(SmallBlock * inUse, 0);
        root->size = static_cast<std::int32_t>(container.size());
    }
    for (std::size_t i = 0; i < needed; ++i) {
        const std::size_t offset = SmallBlock * static_cast<std::size_t>(chain[i]);
        const std::size_t bytes = std::min(SmallBlock, size - i * SmallBlock);
        if (offset + SmallBlock > container.size()) {
            container.resize(offset + SmallBlock, 0);
            root->size = static_cast<std::int32_t>(container.size());
        }
        std::memcpy(container.data() + offset, data + i * SmallBlock, bytes);
    }
    root->startBlock = writeBigChain(container.data(), container.size(), root->startBlock);
    return start;
}

std::int32_t CompoundFile::allocateBlock(Table table)
{
    std::vector<std::int32_t>& links = table == Table::Big ? bigBlockTable : smallBlockTable;
    std::size_t& hint = table == Table::Big ? bigFreeHint : smallFreeHint;
    // No entry below the hint is free, so the search starts there.
    auto found
        = std::find(links.begin() + static_cast<std::ptrdiff_t>(std::min(hint, links.size())), links.end(), FreeBlock);
    if (found == links.end()) {
        growTable(table);
        if (ioFailed)
            return EndOfChain;
        found = std::find(links.begin() + static_cast<std::ptrdiff_t>(std::min(hint, links.size())), links.end(),
                          FreeBlock);
        if (found == links.end()) {
            ioFailed = true;
            return EndOfChain;
        }
    }
    *found = EndOfChain;
    hint = static_cast<std::size_t>(found - links.begin()) + 1;
    return static_cast<std::int32_t>(found - links.begin());
}

void CompoundFile::growTable(Table table)
{
    if (table == Table::Big)
        growBigTable();
    else
        growSmallTable();
}

// A new table block goes to the first block the table does not cover yet; in
// a compact file that is the end of the file. Beyond the 109 header slots the
// blocks are listed in DIFAT blocks of 127 indices each.
void CompoundFile::growBigTable()
{
    const auto position = static_cast<std::int32_t>(bigBlockTable.size());
    std::uint8_t block[BigBlock];
    std::memset(block, 0xFF, sizeof block);
    if (!blockFile.insert(static_cast<std::size_t>(position) + 1, block)) {
        ioFailed = true;
        return;
    }
    shiftReferencesUp({position});
    bigBlockTable.push_back(TableMarker);
    bigBlockTable.resize(bigBlockTable.size() + TableEntriesPerBlock - 1, FreeBlock);

    const auto listed = static_cast<std::size_t>(header.bigTableBlockCount);
    ++header.bigTableBlockCount;
    if (listed < HeaderSlots) {
        header.tableBlocks[listed] = position;
        return;
    }
    extraTableBlocks.push_back(position);
    if (extraTableBlocks.size() <= IndicesPerDifatBlock * difatBlocks.size())
        return;
    const std::int32_t difat = allocateBlock(Table::Big);
    if (ioFailed || !writeBlock(difat, block))
        return;
    setTableEntry(static_cast<std::size_t>(difat), DifatMarker, Table::Big);
    difatBlocks.push_back(difat);
    header.extraTableStart = difatBlocks.front();
    header.extraTableBlockCount = static_cast<std::int32_t>(difatBlocks.size());
}

// The small-block table is a chain of big blocks; a new block goes right
// behind its last block.
void CompoundFile::growSmallTable()
{
    std::uint8_t block[BigBlock];
    std::memset(block, 0xFF, sizeof block);
    const std::vector<std::int32_t> chain = smallTableBlocks();
    if (chain.empty()) {
        const std::int32_t position = allocateBlock(Table::Big);
        if (ioFailed || !writeBlock(position, block))
            return;
        header.smallTableStart = position;
    } else {
        std::int32_t last = chain.back();
        HeldBlock holdLast(heldBig, &last);
        const std::int32_t position = insertBigBlock(last + 1, block, EndOfChain);
        if (ioFailed)
            return;
        setTableEntry(static_cast<std::size_t>(last), position, Table::Big);
    }
    ++header.smallTableBlockCount;
    smallBlockTable.resize(smallBlockTable.size() + TableEntriesPerBlock, FreeBlock);
}

// Inserts a block into the file at big block position; the blocks from there
// on move up by one and every reference to them follows. Returns position.
std::int32_t CompoundFile::insertBigBlock(std::int32_t position, const std::uint8_t* block, std::int32_t entry)
{
    if (bigBlockTable.empty() || bigBlockTable.back() != FreeBlock) {
        growBigTable(); // room for one more entry
        if (ioFailed)
            return position;
    }
    if (!blockFile.insert(static_cast<std::size_t>(position) + 1, block)) {
        ioFailed = true;
        return position;
    }
    shiftReferencesUp({position});
    bigBlockTable.insert(bigBlockTable.begin() + position, entry);
    bigBlockTable.pop_back();
    return position;
}

void CompoundFile::setTableEntry(std::size_t index, std::int32_t value, Table table)
{
    std::vector<std::int32_t>& links = table == Table::Big ? bigBlockTable : smallBlockTable;
    if (index < links.size())
        links[index] = value;
}

void CompoundFile::freeBlocks(const std::vector<std::int32_t>& blocks, Table table)
{
    if (table == Table::Big)
        freeBigBlocks(blocks);
    else
        freeSmallBlocks(blocks);
}

void CompoundFile::freeBigBlocks(const std::vector<std::int32_t>& blocks)
{
    const std::vector<std::int32_t> removed = sortedUnique(blocks);
    if (removed.empty())
        return;
    shiftReferencesDown(removed);
    std::vector<std::size_t> fileBlocks;
    for (std::int32_t block : removed) {
        if (block >= 0)
            fileBlocks.push_back(static_cast<std::size_t>(block) + 1);
    }
    if (!blockFile.erase(fileBlocks)) {
        ioFailed = true;
        return;
    }
    trimBigTable();
}

// Gives up the last table block while the table ends in a whole block of free
// entries (the first table block always stays).
void CompoundFile::trimBigTable()
{
    while (!ioFailed && header.bigTableBlockCount > 1 && trailingFree(bigBlockTable) >= TableEntriesPerBlock) {
        if (extraTableBlocks.empty() && static_cast<std::size_t>(header.bigTableBlockCount) > HeaderSlots)
            break; // the header claims blocks that no DIFAT lists
        bigBlockTable.resize(bigBlockTable.size() - TableEntriesPerBlock);
        std::vector<std::int32_t> removed;
        if (!extraTableBlocks.empty()) {
            removed.push_back(extraTableBlocks.back());
            extraTableBlocks.pop_back();
            if (difatBlocks.size() > blocksFor(extraTableBlocks.size(), IndicesPerDifatBlock)) {
                removed.push_back(difatBlocks.back());
                difatBlocks.pop_back();
            }
            header.extraTableStart = difatBlocks.empty() ? EndOfChain : difatBlocks.front();
            header.extraTableBlockCount = static_cast<std::int32_t>(difatBlocks.size());
        } else {
            const auto slot = static_cast<std::size_t>(header.bigTableBlockCount - 1);
            removed.push_back(header.tableBlocks[slot]);
            header.tableBlocks[slot] = FreeBlock;
        }
        --header.bigTableBlockCount;
        removed = sortedUnique(removed);
        shiftReferencesDown(removed);
        std::vector<std::size_t> fileBlocks;
        for (std::int32_t block : removed) {
            if (block >= 0)
                fileBlocks.push_back(static_cast<std::size_t>(block) + 1);
        }
        if (!blockFile.erase(fileBlocks))
            ioFailed = true;
    }
}

void CompoundFile::freeSmallBlocks(const std::vector<std::int32_t>& blocks)
{
    const std::vector<std::int32_t> removed = sortedUnique(blocks);
    if (removed.empty())
        return;
    DirectoryEntry* root = entries.front().get();
    ByteVector container;
    if (!readContainer(container)) {
        ioFailed = true;
        return;
    }
    const std::size_t smallBlocks = blocksFor(container.size(), SmallBlock);
    container.resize(smallBlocks * SmallBlock, 0);
    ByteVector kept;
    kept.reserve(container.size());
    for (std::size_t s = 0; s < smallBlocks; ++s) {
        if (!std::binary_search(removed.begin(), removed.end(), static_cast<std::int32_t>(s)))
            kept.insert(kept.end(), container.begin() + static_cast<std::ptrdiff_t>(s * SmallBlock),
                        container.begin() + static_cast<std::ptrdiff_t>((s + 1) * SmallBlock));
    }
    root->startBlock = writeBigChain(kept.data(), kept.size(), root->startBlock);
    root->size = static_cast<std::int32_t>(kept.size());
    if (ioFailed)
        return;
    shiftSmallReferencesDown(removed);
    const std::vector<std::int32_t> givenUp = trimSmallTable();
    freeBigBlocks(givenUp);
}

std::vector<std::int32_t> CompoundFile::trimSmallTable()
{
    std::vector<std::int32_t> givenUp;
    while (header.smallTableBlockCount > 0 && trailingFree(smallBlockTable) >= TableEntriesPerBlock) {
        smallBlockTable.resize(smallBlockTable.size() - TableEntriesPerBlock);
        const std::vector<std::int32_t> chain = smallTableBlocks();
        if (chain.empty())
            break;
        givenUp.push_back(chain.back());
        if (chain.size() >= 2)
            setTableEntry(static_cast<std::size_t>(chain[chain.size() - 2]), EndOfChain, Table::Big);
        else
            header.smallTableStart = EndOfChain;
        --header.smallTableBlockCount;
    }
    return givenUp;
}

template <typename Shift>
void CompoundFile::forEachBigReference(Shift shift)
{
    const std::size_t headerListed
        = std::min(static_cast<std::size_t>(std::max(header.bigTableBlockCount, 0)), HeaderSlots);
    for (std::size_t i = 0; i < headerListed; ++i)
        shift(header.tableBlocks[i]);
    for (std::int32_t& block : extraTableBlocks)
        shift(block);
    for (std::int32_t& block : difatBlocks)
        shift(block);
    if (!difatBlocks.empty())
        header.extraTableStart = difatBlocks.front();
    shift(header.smallTableStart);
    shift(header.directoryStart);
    for (std::int32_t& value : bigBlockTable)
        shift(value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        DirectoryEntry& entry = *entries[i];
        if (i == 0
            || (entry.type == DirectoryEntry::Stream && entry.size >= static_cast<std::int32_t>(SmallStreamCutoff)))
            shift(entry.startBlock);
    }
    for (std::int32_t* block : heldBig)
        shift(*block);
}

template <typename Shift>
void CompoundFile::forEachSmallReference(Shift shift)
{
    for (std::int32_t& value : smallBlockTable)
        shift(value);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        DirectoryEntry& entry = *entries[i];
        if (entry.type == DirectoryEntry::Stream && entry.size < static_cast<std::int32_t>(SmallStreamCutoff))
            shift(entry.startBlock);
    }
    for (std::int32_t* block : heldSmall)
        shift(*block);
}

void CompoundFile::shiftReferencesUp(const std::vector<std::int32_t>& inserted)
{
    const std::vector<std::int32_t> sorted = sortedUnique(inserted);
    forEachBigReference(ShiftUp{sorted});
    ++renumberings;
}

void CompoundFile::shiftReferencesDown(const std::vector<std::int32_t>& removed)
{
    const std::vector<std::int32_t> sorted = sortedUnique(removed);
    closeUpTable(bigBlockTable, sorted);
    bigFreeHint = 0;
    forEachBigReference(ShiftDown{sorted});
    ++renumberings;
}

void CompoundFile::shiftSmallReferencesDown(const std::vector<std::int32_t>& removed)
{
    const std::vector<std::int32_t> sorted = sortedUnique(removed);
    closeUpTable(smallBlockTable, sorted);
    smallFreeHint = 0;
    forEachSmallReference(ShiftDown{sorted});
}

} // namespace MExcel
