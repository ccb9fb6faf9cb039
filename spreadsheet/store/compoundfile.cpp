// Lifecycle of the store: create, open, close, and writing a changed document
// back at the end of every operation.

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include "base/localetext.h"

#include <algorithm>

namespace MExcel {

CompoundFile::CompoundFile() : blockBuffer(BigBlock, 0) { }

CompoundFile::~CompoundFile()
{
    close();
}

bool CompoundFile::create(const std::wstring& fileName)
{
    std::string narrow;
    if (!toMultibyte(fileName, narrow)) {
        close();
        fail(Failure::CannotOpen);
        return false;
    }
    return create(narrow);
}

bool CompoundFile::create(const std::string& fileName)
{
    close();
    if (!blockFile.create(fileName)) {
        fail(Failure::CannotOpen);
        return false;
    }
    resetDocument();
    bigBlockTable.assign(TableEntriesPerBlock, FreeBlock);
    bigBlockTable[0] = TableMarker; // the table block itself
    bigBlockTable[1] = EndOfChain;  // the directory
    auto root = std::make_unique<DirectoryEntry>();
    root->setName(L"Root Entry");
    root->type = DirectoryEntry::RootStorage;
    entries.push_back(std::move(root));
    rootNode = std::make_unique<DirectoryNode>();
    rootNode->entry = entries[0].get();
    currentNode = rootNode.get();
    ioFailed = false;
    commit();
    if (ioFailed) {
        fail(Failure::WriteFailed);
        close();
        return false;
    }
    succeed();
    return true;
}

bool CompoundFile::open(const std::wstring& fileName, std::ios_base::openmode mode)
{
    std::string narrow;
    if (!toMultibyte(fileName, narrow)) {
        close();
        fail(Failure::CannotOpen);
        return false;
    }
    return open(narrow, mode);
}

bool CompoundFile::open(const std::string& fileName, std::ios_base::openmode mode)
{
    close();
    if (!blockFile.open(fileName, mode)) {
        fail(Failure::CannotOpen);
        return false;
    }
    resetDocument();
    if (!loadHeader()) {
        fail(Failure::NotCompoundDocument);
        close();
        return false;
    }
    if (!loadTables() || !loadDirectory()) {
        fail(Failure::Damaged);
        close();
        return false;
    }
    currentNode = rootNode.get();
    succeed();
    return true;
}

bool CompoundFile::isWritable() const
{
    return isOpen() && blockFile.isWritable();
}

bool CompoundFile::makeWritable()
{
    if (!isOpen()) {
        fail(Failure::CannotOpen);
        return false;
    }
    if (!blockFile.makeWritable()) {
        fail(Failure::CannotOpen);
        return false;
    }
    succeed();
    return true;
}

// The system error goes with the failure, so that a later failure without
// one never shows an earlier call's errno.
void CompoundFile::fail(Failure why)
{
    failure = why;
    systemError = why == Failure::CannotOpen || why == Failure::WriteFailed || why == Failure::Damaged
        ? blockFile.systemError()
        : 0;
}

void CompoundFile::succeed()
{
    failure = Failure::None;
    systemError = 0;
}

void CompoundFile::close()
{
    destroyTree();
    resetDocument();
    blockFile.close();
}

bool CompoundFile::isOpen() const
{
    return rootNode != nullptr && blockFile.isOpen();
}

void CompoundFile::resetDocument()
{
    destroyTree();
    header = Header();
    bigBlockTable.clear();
    smallBlockTable.clear();
    entries.clear();
    extraTableBlocks.clear();
    difatBlocks.clear();
    heldBig.clear();
    heldSmall.clear();
    // The search hints belong to the tables they were found in.
    bigFreeHint = 0;
    smallFreeHint = 0;
    blockBuffer.assign(BigBlock, 0);
    ioFailed = false;
}

// Takes the tree apart without recursion: hostile files can nest storages
// deeper than the stack would allow.
void CompoundFile::destroyTree()
{
    currentNode = nullptr;
    if (!rootNode)
        return;
    std::vector<std::unique_ptr<DirectoryNode>> pending;
    pending.push_back(std::move(rootNode));
    while (!pending.empty()) {
        std::unique_ptr<DirectoryNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

bool CompoundFile::loadHeader()
{
    blockBuffer.assign(BigBlock, 0);
    if (!blockFile.read(0, blockBuffer.data()))
        return false;
    header.decode(blockBuffer.data());
    if (header.signature != Header().signature)
        return false;
    // Tables and directory are laid out for 512-byte big blocks and 64-byte
    // small blocks; other sizes are refused.
    if (header.bigBlockSize != BigBlock || header.smallBlockSize != SmallBlock)
        return false;
    blockBuffer.resize(header.bigBlockSize);
    blockFile.setBlockSize(header.bigBlockSize);
    return true;
}

void CompoundFile::saveHeader()
{
    std::fill(blockBuffer.begin(), blockBuffer.end(), std::uint8_t(0));
    header.encode(blockBuffer.data());
    if (!blockFile.write(0, blockBuffer.data()))
        ioFailed = true;
}

// Writes the directory first: a directory that grows or shrinks changes the
// tables and possibly the header, which are then written after it.
void CompoundFile::commit()
{
    if (ioFailed)
        return;
    saveDirectory();
    if (!ioFailed)
        saveTables();
    if (!ioFailed)
        saveHeader();
    // The per-block flushes do not notice a file removed under the store.
    if (!ioFailed && blockFile.getWriteSync() == BlockFile::WriteSync::Flush && !blockFile.reopen())
        ioFailed = true;
}

// Ends a changing operation: a failed block read or write closes the store,
// since the file no longer matches what it holds in memory.
int CompoundFile::finish(int code)
{
    if (!ioFailed)
        commit();
    if (ioFailed) {
        close();
        return WriteFailed;
    }
    return code;
}

bool CompoundFile::writeBlock(std::int32_t block, const std::uint8_t* data)
{
    if (block < 0 || !blockFile.write(static_cast<std::size_t>(block) + 1, data)) {
        ioFailed = true;
        return false;
    }
    return true;
}

bool CompoundFile::readBlock(std::int32_t block, std::uint8_t* data)
{
    if (block < 0)
        return false;
    return blockFile.read(static_cast<std::size_t>(block) + 1, data);
}

std::size_t CompoundFile::bigBlocksInFile() const
{
    const std::size_t blocks = blockFile.getBlockCount();
    return blocks > 0 ? blocks - 1 : 0;
}

} // namespace MExcel
