// Byte layout of the file header and of a 128-byte directory entry.

#include "store/compoundfile.h"

#include "store/blocklayout.h"

#include <algorithm>

namespace MExcel {

namespace {

constexpr std::uint64_t Signature = 0xE11AB1A1E011CFD0ull;

} // namespace

CompoundFile::Header::Header()
    : signature(Signature), classId{0, 0, 0, 0}, minorVersion(0x003B), majorVersion(3), byteOrder(0xFFFE),
      bigBlockShift(9), smallBlockShift(6), reserved1(0), reserved2(0), bigTableBlockCount(1), directoryStart(1),
      transactionSignature(0), smallStreamCutoff(4096), smallTableStart(EndOfChain), smallTableBlockCount(0),
      extraTableStart(EndOfChain), extraTableBlockCount(0), tableBlocks{}, bigBlockSize(0), smallBlockSize(0)
{
    std::fill(std::begin(tableBlocks), std::end(tableBlocks), FreeBlock);
    tableBlocks[0] = 0;
    computeSizes();
}

void CompoundFile::Header::computeSizes()
{
    // Shifts outside what a size_t can hold give 0, which no caller accepts.
    bigBlockSize = bigBlockShift < 32 ? std::size_t(1) << bigBlockShift : 0;
    const unsigned smallShift = smallBlockShift & 0xFFFFu;
    smallBlockSize = smallShift < 32 ? std::size_t(1) << smallShift : 0;
}

namespace {

// One list of fields and offsets serves reading and writing.
template <typename HeaderType, typename Access>
void headerFields(HeaderType& h, Access access)
{
    access(h.signature, 0);
    for (std::size_t i = 0; i < 4; ++i)
        access(h.classId[i], 8 + 4 * i);
    access(h.minorVersion, 24);
    access(h.majorVersion, 26);
    access(h.byteOrder, 28);
    access(h.bigBlockShift, 30);
    access(h.smallBlockShift, 32);
    access(h.reserved1, 36);
    access(h.reserved2, 40);
    access(h.bigTableBlockCount, 44);
    access(h.directoryStart, 48);
    access(h.transactionSignature, 52);
    access(h.smallStreamCutoff, 56);
    access(h.smallTableStart, 60);
    access(h.smallTableBlockCount, 64);
    access(h.extraTableStart, 68);
    access(h.extraTableBlockCount, 72);
    for (std::size_t i = 0; i < HeaderSlots; ++i)
        access(h.tableBlocks[i], 76 + 4 * i);
}

template <typename EntryType, typename Access>
void entryFields(EntryType& e, Access access)
{
    access(e.nameSize, 64);
    access(e.type, 66);
    access(e.colour, 67);
    access(e.left, 68);
    access(e.right, 72);
    access(e.child, 76);
    for (std::size_t i = 0; i < 4; ++i)
        access(e.classId[i], 80 + 4 * i);
    access(e.stateBits, 96);
    access(e.creationTime[0], 100);
    access(e.creationTime[1], 104);
    access(e.modificationTime[0], 108);
    access(e.modificationTime[1], 112);
    access(e.startBlock, 116);
    access(e.size, 120);
}

} // namespace

void CompoundFile::Header::decode(const std::uint8_t* block)
{
    headerFields(*this, [block](auto& field, std::size_t offset) { LeBytes::read(block, field, offset); });
    computeSizes();
}

void CompoundFile::Header::encode(std::uint8_t* block) const
{
    headerFields(*this, [block](const auto& field, std::size_t offset) { LeBytes::write(block, field, offset); });
}

void CompoundFile::DirectoryEntry::decode(const std::uint8_t* bytes)
{
    LeBytes::readArray(bytes, name, 0, 32);
    entryFields(*this, [bytes](auto& field, std::size_t offset) { LeBytes::read(bytes, field, offset); });
}

void CompoundFile::DirectoryEntry::encode(std::uint8_t* bytes) const
{
    LeBytes::writeArray(bytes, name, 0, 32);
    entryFields(*this, [bytes](const auto& field, std::size_t offset) { LeBytes::write(bytes, field, offset); });
    LeBytes::write(bytes, std::uint32_t(0), 124);
}

std::size_t CompoundFile::DirectoryEntry::nameLength() const
{
    return static_cast<std::size_t>(std::find(std::begin(name), std::end(name), L'\0') - std::begin(name));
}

bool CompoundFile::DirectoryEntry::hasName(const std::wstring& other) const
{
    const std::size_t length = nameLength();
    return other.size() == length && std::equal(other.begin(), other.end(), name);
}

void CompoundFile::DirectoryEntry::setName(const std::wstring& text)
{
    std::fill(std::begin(name), std::end(name), L'\0');
    const std::size_t length = std::min<std::size_t>(text.size(), 31);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), name);
    nameSize = static_cast<std::uint16_t>(2 * (length + 1));
}

bool CompoundFile::DirectoryEntry::nameLessEqual(const wchar_t* otherName) const
{
    const std::size_t length = nameLength();
    const std::size_t otherLength = static_cast<std::size_t>(std::find(otherName, otherName + 32, L'\0') - otherName);
    if (length != otherLength)
        return length < otherLength;
    for (std::size_t i = 0; i < length; ++i) {
        if (name[i] != otherName[i])
            return name[i] < otherName[i];
    }
    return true;
}

} // namespace MExcel
