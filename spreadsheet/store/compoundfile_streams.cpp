// Reading and writing the data of one stream, big or small by its size.

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include <limits>

namespace MExcel {

namespace { } // namespace

// A stream whose chain is damaged or shorter than its size reads as damaged.
int CompoundFile::readStream(const DirectoryEntry* entry, ByteVector& data)
{
    data.clear();
    if (entry->size < 0)
        return StreamDamaged;
    const auto size = static_cast<std::size_t>(entry->size);
    if (size == 0)
        return Success;
    const Table table = size >= SmallStreamCutoff ? Table::Big : Table::Small;
    if (!readChain(entry->startBlock, data, table, size) || data.size() < size) {
        data.clear();
        return StreamDamaged;
    }
    data.resize(size);
    return Success;
}

// The blocks a stream holds now must form a sound chain inside the file (or
// inside the container) before anything is given back or overwritten.
bool CompoundFile::streamBlocksSound(const DirectoryEntry* entry)
{
    if (entry->size < 0)
        return false;
    if (entry->size == 0)
        return true;
    const auto size = static_cast<std::size_t>(entry->size);
    const bool big = size >= SmallStreamCutoff;
    std::vector<std::int32_t> chain;
    if (!chainBlocks(entry->startBlock, big ? Table::Big : Table::Small, chain))
        return false;
    const std::size_t blockSize = big ? BigBlock : SmallBlock;
    if (chain.size() * blockSize < size)
        return false;
    const std::size_t fileBlocks = bigBlocksInFile();
    const std::size_t limit
        = big ? fileBlocks : static_cast<std::size_t>(std::max(entries.front()->size, 0)) / SmallBlock;
    for (std::int32_t block : chain) {
        if (static_cast<std::size_t>(block) >= limit)
            return false;
    }
    return true;
}

// Replaces the stream's data. Crossing the 4,096-byte cutoff gives the old
// chain back first, so the data never live in both kinds of blocks.
int CompoundFile::writeStream(DirectoryEntry* entry, const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) || (!data && size != 0))
        return WriteFailed;
    if (!streamBlocksSound(entry))
        return StreamDamaged;
    if (entry->size == 0)
        entry->startBlock = EndOfChain; // a size-0 stream holds no blocks, whatever its start says
    const bool wasBig = static_cast<std::size_t>(entry->size) >= SmallStreamCutoff;
    const bool becomesBig = size >= SmallStreamCutoff;
    if (wasBig != becomesBig && entry->startBlock != EndOfChain) {
        entry->startBlock = writeChain(nullptr, 0, entry->startBlock, wasBig ? Table::Big : Table::Small);
        entry->size = 0;
        if (ioFailed)
            return WriteFailed;
    }
    entry->startBlock = writeChain(data, size, entry->startBlock, becomesBig ? Table::Big : Table::Small);
    entry->size = static_cast<std::int32_t>(size);
    return ioFailed ? WriteFailed : Success;
}

} // namespace MExcel
