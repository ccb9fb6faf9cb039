// Path operations of the store: navigation, storages, streams and listing,
// each in a wide and a narrow (current locale) form.

#include "store/compoundfile.h"

#include "base/localetext.h"
#include "base/utf16units.h"

#include <algorithm>
#include <cstring>

namespace MExcel {

namespace {

// Names are stored as 16-bit units: a character beyond U+FFFF becomes its
// surrogate pair, so that a name reads back as it was written.
std::wstring toUnits(const std::wstring& path)
{
    const std::vector<wchar_t> units = Utf16::toUnits(path.data(), path.size());
    return std::wstring(units.begin(), units.end());
}

} // namespace

void CompoundFile::splitPath(const std::wstring& path, bool& hasParent, std::wstring& parent, std::wstring& name)
{
    const std::size_t separator = path.size() > 1 ? path.find_last_of(L'\\') : std::wstring::npos;
    if (separator != std::wstring::npos && separator >= 1) {
        hasParent = true;
        parent = path.substr(0, separator);
        name = path.substr(separator + 1);
        return;
    }
    hasParent = false;
    parent.clear();
    name = !path.empty() && path[0] == L'\\' ? path.substr(1) : path;
}

CompoundFile::DirectoryNode* CompoundFile::findChild(DirectoryNode* node, const std::wstring& name)
{
    for (auto& child : node->children) {
        if (child->entry->hasName(name))
            return child.get();
    }
    return nullptr;
}

// Follows the path name by name from the current directory (from the root
// after a leading "\"); on failure the current directory is left unchanged.
int CompoundFile::changeTo(const std::wstring& path)
{
    DirectoryNode* saved = currentNode;
    if (path == L".")
        return Success;
    if (path == L"..") {
        if (currentNode->parent)
            currentNode = currentNode->parent;
        return Success;
    }
    if (path == L"\\") {
        currentNode = rootNode.get();
        return Success;
    }
    std::size_t at = 0;
    if (!path.empty() && path[0] == L'\\') {
        currentNode = rootNode.get();
        at = 1;
    }
    while (true) {
        const std::size_t end = std::min(path.find(L'\\', at), path.size());
        DirectoryNode* child = findChild(currentNode, path.substr(at, end - at));
        if (!child) {
            currentNode = saved;
            return PathNotFound;
        }
        currentNode = child;
        if (end >= path.size() || end + 1 == path.size())
            break; // the end, or just one final "\"
        at = end + 1;
    }
    return Success;
}

CompoundFile::DirectoryNode* CompoundFile::findPath(const std::wstring& path)
{
    DirectoryNode* saved = currentNode;
    if (!path.empty() && path[0] == L'\\')
        currentNode = rootNode.get();
    bool hasParent = false;
    std::wstring parent, name;
    splitPath(path, hasParent, parent, name);
    DirectoryNode* found = nullptr;
    if (!hasParent || changeTo(parent) == Success)
        found = findChild(currentNode, name);
    currentNode = saved;
    return found;
}

CompoundFile::DirectoryNode* CompoundFile::streamNode(const std::wstring& path)
{
    DirectoryNode* node = findPath(path);
    return node && node->entry->type == DirectoryEntry::Stream ? node : nullptr;
}

bool CompoundFile::isInside(const DirectoryNode* node, const DirectoryNode* top)
{
    for (; node; node = node->parent) {
        if (node == top)
            return true;
    }
    return false;
}

// Keeps the current directory valid when node is about to go.
void CompoundFile::leaveIfInside(DirectoryNode* node)
{
    if (isInside(currentNode, node))
        currentNode = node->parent;
}

// Removes top and everything below it, deepest first, giving back the data
// of every stream. A stream whose blocks are damaged loses its entry only.
void CompoundFile::removeSubtree(DirectoryNode* top)
{
    while (!ioFailed) {
        DirectoryNode* node = top;
        while (!node->children.empty())
            node = node->children.front().get();
        if (node->entry->type == DirectoryEntry::Stream)
            writeStream(node->entry, nullptr, 0);
        const bool last = node == top;
        deleteEntry(node);
        if (last)
            break;
    }
}

std::wstring CompoundFile::workingDirectoryPath() const
{
    std::wstring path;
    for (const DirectoryNode* node = currentNode; node && node->parent; node = node->parent) {
        const DirectoryEntry& entry = *node->entry;
        path.insert(0, std::wstring(entry.name, entry.nameLength()));
        path.insert(0, 1, L'\\');
    }
    return path.empty() ? std::wstring(L"\\") : path;
}

int CompoundFile::changeDirectory(const std::wstring& path)
{
    if (!isOpen())
        return PathNotFound;
    return changeTo(toUnits(path));
}

int CompoundFile::makeEntry(const std::wstring& path, std::uint8_t type)
{
    if (!isOpen())
        return PathNotFound;
    DirectoryNode* saved = currentNode;
    auto entry = std::make_unique<DirectoryEntry>();
    entry->type = type;
    const int code = addEntry(toUnits(path), std::move(entry));
    currentNode = saved;
    return finish(code);
}

int CompoundFile::makeDirectory(const std::wstring& path)
{
    return makeEntry(path, DirectoryEntry::Storage);
}

int CompoundFile::makeFile(const std::wstring& path)
{
    return makeEntry(path, DirectoryEntry::Stream);
}

int CompoundFile::removeDirectory(const std::wstring& path)
{
    if (!isOpen())
        return PathNotFound;
    DirectoryNode* node = findPath(toUnits(path));
    if (!node || node->entry->type != DirectoryEntry::Storage)
        return PathNotFound;
    if (!node->children.empty())
        return StorageNotEmpty;
    deleteEntry(node);
    return finish(Success);
}

int CompoundFile::delTree(const std::wstring& path)
{
    if (!isOpen())
        return PathNotFound;
    DirectoryNode* node = findPath(toUnits(path));
    if (!node)
        return PathNotFound;
    DirectoryNode* saved = isInside(currentNode, node) ? node->parent : currentNode;
    removeSubtree(node);
    currentNode = saved;
    return finish(Success);
}

int CompoundFile::removeFile(const std::wstring& path)
{
    if (!isOpen())
        return StreamNotFound;
    DirectoryNode* node = streamNode(toUnits(path));
    if (!node)
        return StreamNotFound;
    if (!node->children.empty()) {
        removeSubtree(node); // a stream that someone gave children
        return finish(Success);
    }
    const int freed = writeStream(node->entry, nullptr, 0);
    if (freed != Success)
        return ioFailed ? finish(freed) : freed;
    deleteEntry(node);
    return finish(Success);
}

int CompoundFile::presentWorkingDirectory(std::vector<wchar_t>& path)
{
    path.clear();
    if (!isOpen())
        return PathNotFound;
    const std::wstring text = workingDirectoryPath();
    path.assign(text.begin(), text.end());
    return Success;
}

int CompoundFile::presentWorkingDirectory(wchar_t* buffer, std::size_t capacity)
{
    if (capacity > 0)
        buffer[0] = L'\0';
    if (!isOpen())
        return PathNotFound;
    const std::wstring text = workingDirectoryPath();
    if (text.size() + 1 > capacity)
        return BufferTooSmall;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return Success;
}

int CompoundFile::presentWorkingDirectory(ByteVector& path)
{
    path.clear();
    std::string narrow;
    if (!isOpen() || !toMultibyte(workingDirectoryPath(), narrow))
        return PathNotFound;
    path.assign(narrow.begin(), narrow.end());
    path.push_back(0);
    return Success;
}

int CompoundFile::presentWorkingDirectory(char* buffer, std::size_t capacity)
{
    if (capacity > 0)
        buffer[0] = '\0';
    std::string narrow;
    if (!isOpen() || !toMultibyte(workingDirectoryPath(), narrow))
        return PathNotFound;
    if (narrow.size() + 1 > capacity)
        return BufferTooSmall;
    std::memcpy(buffer, narrow.c_str(), narrow.size() + 1);
    return Success;
}

int CompoundFile::directoryList(std::vector<std::vector<wchar_t>>& list)
{
    list.clear();
    if (!isOpen())
        return PathNotFound;
    for (const auto& child : currentNode->children)
        list.emplace_back(std::begin(child->entry->name), std::end(child->entry->name));
    return Success;
}

int CompoundFile::directoryList(std::vector<std::vector<wchar_t>>& list, const std::wstring& path)
{
    list.clear();
    if (!isOpen())
        return PathNotFound;
    DirectoryNode* saved = currentNode;
    const int code = changeTo(toUnits(path));
    if (code != Success)
        return code;
    directoryList(list);
    currentNode = saved;
    return Success;
}

int CompoundFile::fileSize(const std::wstring& path, std::size_t& size)
{
    if (!isOpen())
        return StreamNotFound;
    const DirectoryEntry* entry = nullptr;
    if (path == L"\\") {
        entry = entries.front().get();
    } else if (DirectoryNode* node = streamNode(toUnits(path))) {
        entry = node->entry;
    }
    if (!entry || entry->size < 0)
        return StreamNotFound;
    size = static_cast<std::size_t>(entry->size);
    return Success;
}

int CompoundFile::readFile(const std::wstring& path, ByteVector& data)
{
    data.clear();
    succeed();
    if (!isOpen())
        return StreamNotFound;
    blockFile.clearSystemError();
    int code = StreamNotFound;
    if (path == L"\\") {
        code = readContainer(data) ? Success : StreamDamaged;
    } else if (DirectoryNode* node = streamNode(toUnits(path))) {
        code = readStream(node->entry, data);
    }
    if (code == StreamDamaged)
        fail(Failure::Damaged);
    return code;
}

int CompoundFile::readFile(const std::wstring& path, std::uint8_t* buffer)
{
    ByteVector data;
    const int code = readFile(path, data);
    if (code == Success && !data.empty())
        std::memcpy(buffer, data.data(), data.size());
    return code;
}

int CompoundFile::writeFile(const std::wstring& path, const std::uint8_t* data, std::size_t size)
{
    if (!isOpen())
        return StreamNotFound;
    DirectoryNode* node = streamNode(toUnits(path));
    succeed();
    if (!node)
        return StreamNotFound;
    blockFile.clearSystemError();
    int code = writeStream(node->entry, data, size);
    // A refused write has changed nothing, so nothing is written back.
    if (code == Success || ioFailed)
        code = finish(code);
    if (code == WriteFailed)
        fail(Failure::WriteFailed);
    else if (code == StreamDamaged)
        fail(Failure::Damaged);
    return code;
}

int CompoundFile::writeFile(const std::wstring& path, const ByteVector& data, std::size_t size)
{
    return writeFile(path, data.data(), std::min(size, data.size()));
}

// Narrow forms: the path in the multibyte form of the current locale. A path
// that is no valid text there names nothing.
namespace {

template <typename Operation>
int withWidePath(const std::string& path, int notFound, Operation operation)
{
    std::wstring wide;
    if (!toWide(path, wide))
        return notFound;
    return operation(wide);
}

} // namespace

int CompoundFile::changeDirectory(const std::string& path)
{
    return withWidePath(path, PathNotFound, [this](const std::wstring& p) { return changeDirectory(p); });
}

int CompoundFile::makeDirectory(const std::string& path)
{
    return withWidePath(path, PathNotFound, [this](const std::wstring& p) { return makeDirectory(p); });
}

int CompoundFile::removeDirectory(const std::string& path)
{
    return withWidePath(path, PathNotFound, [this](const std::wstring& p) { return removeDirectory(p); });
}

int CompoundFile::delTree(const std::string& path)
{
    return withWidePath(path, PathNotFound, [this](const std::wstring& p) { return delTree(p); });
}

int CompoundFile::makeFile(const std::string& path)
{
    return withWidePath(path, PathNotFound, [this](const std::wstring& p) { return makeFile(p); });
}

int CompoundFile::removeFile(const std::string& path)
{
    return withWidePath(path, StreamNotFound, [this](const std::wstring& p) { return removeFile(p); });
}

int CompoundFile::fileSize(const std::string& path, std::size_t& size)
{
    return withWidePath(path, StreamNotFound, [this, &size](const std::wstring& p) { return fileSize(p, size); });
}

int CompoundFile::readFile(const std::string& path, std::uint8_t* buffer)
{
    return withWidePath(path, StreamNotFound, [this, buffer](const std::wstring& p) { return readFile(p, buffer); });
}

int CompoundFile::readFile(const std::string& path, ByteVector& data)
{
    data.clear();
    return withWidePath(path, StreamNotFound, [this, &data](const std::wstring& p) { return readFile(p, data); });
}

int CompoundFile::writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    return withWidePath(path, StreamNotFound,
                        [this, data, size](const std::wstring& p) { return writeFile(p, data, size); });
}

int CompoundFile::writeFile(const std::string& path, const ByteVector& data, std::size_t size)
{
    return withWidePath(path, StreamNotFound,
                        [this, &data, size](const std::wstring& p) { return writeFile(p, data, size); });
}

} // namespace MExcel
