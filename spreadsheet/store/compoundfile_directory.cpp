// The directory: its 128-byte entries, the node tree built from their links,
// and the store's own linking scheme for the children of a storage.

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include <algorithm>

namespace MExcel {

namespace {

constexpr std::size_t EntrySize = 128;
constexpr std::size_t EntriesPerDirectoryBlock = BigBlock / EntrySize;

} // namespace

// Entries keep their file order. An entry without a name is skipped (it is an
// unused slot); links are translated from slot numbers to list positions, so
// the entries behind an unused slot are still found. The tree is built
// without recursion; a link beyond the directory, to an unused slot, or to an
// entry already placed in the tree ends that branch.
bool CompoundFile::loadDirectory()
{
    const std::size_t fileBlocks = bigBlocksInFile();
    std::vector<std::int32_t> chain;
    if (!chainBlocks(header.directoryStart, Table::Big, chain) || chain.empty())
        return false;
    ByteVector raw(chain.size() * BigBlock);
    for (std::size_t b = 0; b < chain.size(); ++b) {
        if (static_cast<std::size_t>(chain[b]) >= fileBlocks || !readBlock(chain[b], raw.data() + b * BigBlock))
            return false;
    }
    const std::size_t slots = chain.size() * EntriesPerDirectoryBlock;
    std::vector<std::int32_t> positionOfSlot(slots, -1);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        auto entry = std::make_unique<DirectoryEntry>();
        entry->decode(raw.data() + slot * EntrySize);
        if (entry->name[0] == L'\0')
            continue;
        positionOfSlot[slot] = static_cast<std::int32_t>(entries.size());
        entries.push_back(std::move(entry));
    }
    if (positionOfSlot[0] != 0)
        return false; // no root entry

    // The small-block container must be a sound chain that holds its size.
    const DirectoryEntry& root = *entries.front();
    if (root.size < 0 || (root.startBlock == EndOfChain && root.size != 0))
        return false;
    if (root.startBlock != EndOfChain) {
        std::vector<std::int32_t> container;
        if (!chainBlocks(root.startBlock, Table::Big, container)
            || container.size() * BigBlock < static_cast<std::size_t>(root.size))
            return false;
        for (std::int32_t block : container) {
            if (static_cast<std::size_t>(block) >= fileBlocks)
                return false;
        }
    }

    const auto translate = [&](std::int32_t link) -> std::int32_t {
        if (link < 0 || static_cast<std::size_t>(link) >= slots)
            return -1;
        return positionOfSlot[static_cast<std::size_t>(link)];
    };
    rootNode = std::make_unique<DirectoryNode>();
    rootNode->entry = entries.front().get();
    rootNode->index = 0;
    std::vector<bool> placed(entries.size(), false);
    placed[0] = true;
    std::vector<DirectoryNode*> nodes{rootNode.get()};
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        DirectoryNode* parent = nodes[k];
        std::vector<std::int32_t> siblings;
        std::vector<std::int32_t> pending{translate(parent->entry->child)};
        while (!pending.empty()) {
            const std::int32_t index = pending.back();
            pending.pop_back();
            if (index < 0 || placed[static_cast<std::size_t>(index)])
                continue;
            placed[static_cast<std::size_t>(index)] = true;
            siblings.push_back(index);
            pending.push_back(translate(entries[static_cast<std::size_t>(index)]->right));
            pending.push_back(translate(entries[static_cast<std::size_t>(index)]->left));
        }
        std::sort(siblings.begin(), siblings.end());
        for (std::int32_t index : siblings) {
            auto node = std::make_unique<DirectoryNode>();
            node->parent = parent;
            node->entry = entries[static_cast<std::size_t>(index)].get();
            node->index = index;
            nodes.push_back(node.get());
            parent->children.push_back(std::move(node));
        }
    }
    // Links in memory follow the store's own scheme from now on; entries that
    // no storage reaches keep no links.
    for (DirectoryNode* node : nodes)
        relinkChildren(node);
    rootNode->entry->left = rootNode->entry->right = -1; // the root has no siblings
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!placed[i])
            entries[i]->left = entries[i]->right = entries[i]->child = -1;
    }
    return true;
}

// Growing or shrinking the directory's chain can renumber the blocks that the
// entries refer to, so the entries are encoded again after such a change.
void CompoundFile::saveDirectory()
{
    const std::size_t blocks = (entries.size() + EntriesPerDirectoryBlock - 1) / EntriesPerDirectoryBlock;
    ByteVector buffer(blocks * BigBlock, 0);
    for (int pass = 0; pass < 3 && !ioFailed; ++pass) {
        const std::size_t renumberedBefore = renumberings;
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i]->encode(buffer.data() + i * EntrySize);
        header.directoryStart = writeBigChain(buffer.data(), buffer.size(), header.directoryStart);
        if (renumberings == renumberedBefore)
            break;
    }
}

// The middle child is the top of the storage's tree; the lower half hangs
// from it as a chain of left links, the upper half as a chain of right links.
void CompoundFile::relinkChildren(DirectoryNode* storage)
{
    auto& children = storage->children;
    const std::size_t n = children.size();
    if (n == 0) {
        storage->entry->child = -1;
        return;
    }
    const std::size_t middle = n / 2;
    children[0]->entry->left = -1;
    children[0]->entry->right = -1;
    for (std::size_t p = 1; p <= middle; ++p) {
        children[p]->entry->left = children[p - 1]->index;
        children[p]->entry->right = -1;
    }
    storage->entry->child = children[middle]->index;
    if (middle + 1 < n) {
        children[middle]->entry->right = children[middle + 1]->index;
        for (std::size_t p = middle + 1; p + 1 < n; ++p) {
            children[p]->entry->left = -1;
            children[p]->entry->right = children[p + 1]->index;
        }
        children[n - 1]->entry->left = -1;
        children[n - 1]->entry->right = -1;
    }
}

namespace {

template <typename Visit>
void forEachInSubtree(CompoundFile::DirectoryNode* top, Visit visit)
{
    std::vector<CompoundFile::DirectoryNode*> pending{top};
    while (!pending.empty()) {
        CompoundFile::DirectoryNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (auto& child : node->children)
            pending.push_back(child.get());
    }
}

void adjustLinks(CompoundFile::DirectoryEntry& entry, std::int32_t from, std::int32_t by, bool inclusive)
{
    for (std::int32_t* link : {&entry.left, &entry.right, &entry.child}) {
        if (*link != -1 && (inclusive ? *link >= from : *link > from))
            *link += by;
    }
}

} // namespace

void CompoundFile::shiftIndicesUp(DirectoryNode* node, std::int32_t index)
{
    forEachInSubtree(node, [index](DirectoryNode& n) {
        if (n.index >= index)
            ++n.index;
        adjustLinks(*n.entry, index, +1, true);
    });
}

void CompoundFile::shiftIndicesDown(DirectoryNode* node, std::int32_t index)
{
    forEachInSubtree(node, [index](DirectoryNode& n) {
        if (n.index > index)
            --n.index;
        adjustLinks(*n.entry, index, -1, false);
    });
}

// Removes one entry and its node; nodes below it are the caller's concern.
void CompoundFile::deleteEntry(DirectoryNode* node)
{
    DirectoryNode* parent = node->parent;
    if (!parent)
        return; // the root stays
    leaveIfInside(node);
    const std::int32_t index = node->index;
    shiftIndicesDown(rootNode.get(), index);
    entries.erase(entries.begin() + index);
    auto& siblings = parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [node](const std::unique_ptr<DirectoryNode>& c) { return c.get() == node; }));
    relinkChildren(parent);
}

void CompoundFile::insertNewNode(DirectoryNode* parent, DirectoryEntry* entry, std::int32_t index)
{
    auto node = std::make_unique<DirectoryNode>();
    node->parent = parent;
    node->entry = entry;
    node->index = index;
    auto& children = parent->children;
    const auto before = std::find_if(children.begin(), children.end(),
                                     [index](const std::unique_ptr<DirectoryNode>& c) { return c->index > index; });
    children.insert(before, std::move(node));
    relinkChildren(parent);
}

// Adds a prepared entry under the path, making missing storages on the way.
// The current directory may move; the caller restores it.
int CompoundFile::addEntry(const std::wstring& path, std::unique_ptr<DirectoryEntry> entry)
{
    if (!path.empty() && path[0] == L'\\')
        currentNode = rootNode.get();
    bool hasParent = false;
    std::wstring parentPath, name;
    splitPath(path, hasParent, parentPath, name);
    // Checked before any storage on the way is made.
    if (name.empty() || name.find(L'\0') != std::wstring::npos)
        return NoName;
    if (hasParent && changeTo(parentPath) != Success) {
        DirectoryNode* saved = currentNode;
        auto storage = std::make_unique<DirectoryEntry>();
        storage->type = DirectoryEntry::Storage;
        const int made = addEntry(parentPath, std::move(storage));
        currentNode = saved;
        if (made != Success)
            return made;
        if (changeTo(parentPath) != Success)
            return PathNotFound;
    }
    if (name.size() > MaxNameLength)
        return NameTooLong;
    if (findChild(currentNode, name))
        return NameExists;
    entry->setName(name);
    std::size_t position = 1;
    while (position < entries.size() && !entry->nameLessEqual(entries[position]->name))
        ++position;
    const auto index = static_cast<std::int32_t>(position);
    if (position < entries.size())
        shiftIndicesUp(rootNode.get(), index);
    DirectoryEntry* added = entry.get();
    entries.insert(entries.begin() + index, std::move(entry));
    insertNewNode(currentNode, added, index);
    return Success;
}

} // namespace MExcel
