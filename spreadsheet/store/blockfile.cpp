/*
 * Reads and writes a disk file through one std::fstream, turning a block index into a byte offset
 * by multiplying with the block size. Public calls check the open mode, then go through readAt and
 * writeAt, and handOver pushes written data out of the stream. The block count and file size are
 * kept in memory and updated by the writes and removals, so they are not measured again after
 * open. Rearranging blocks is built on the same primitives. Failures come back as false, with the
 * errno kept aside when there was one.
 */
#include "store/blockfile.h"

#include "store/blocklayout.h"

#include "base/localetext.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace MExcel {

namespace {

constexpr std::size_t DefaultBlockSize = BigBlock;

// Rounds up, so a partly filled last block counts: with 512-byte blocks, 1025 bytes give 3 blocks,
// 1024 give 2 and 0 give 0.
std::size_t blocksFor(std::size_t bytes, std::size_t blockSize)
{
    return (bytes + blockSize - 1) / blockSize;
}

} // namespace

BlockFile::BlockFile()
    : mode(std::ios_base::openmode()), blockSize(DefaultBlockSize), blockCount(0), fileSize(0),
      writeSync(WriteSync::Flush)
{ }

BlockFile::~BlockFile() = default;

bool BlockFile::create(const std::wstring& name)
{
    std::string narrow;
    return toMultibyte(name, narrow) && create(narrow);
}

bool BlockFile::create(const std::string& name)
{
    // The name ends up as a C string, so an embedded NUL would silently cut it short and reach a
    // different file.
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    if (stream.is_open())
        close();
    lastSystemError = 0;
    {
        errno = 0;
        // Opening a stream with in and out does not create a missing file, so a separate output
        // stream creates or empties it first. The scope closes that stream before the real open.
        std::ofstream empty(name, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
        if (!empty.is_open()) {
            noteSystemError(errno);
            return false;
        }
    }
    stream.clear();
    return open(name, std::ios_base::in | std::ios_base::out);
}

bool BlockFile::open(const std::wstring& name, std::ios_base::openmode openMode)
{
    std::string narrow;
    return toMultibyte(name, narrow) && open(narrow, openMode);
}

bool BlockFile::open(const std::string& name, std::ios_base::openmode openMode)
{
    // Passing an error code keeps is_directory from throwing; a missing path just gives false here
    // and fails at the stream's own open below.
    std::error_code error;
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    lastSystemError = 0;
    if (std::filesystem::is_directory(name, error)) {
        lastSystemError = EISDIR;
        return false;
    }
    // Closes only the stream instead of calling close(), so a block size set beforehand survives
    // and is the one recount uses.
    if (stream.is_open())
        stream.close();
    stream.clear();
    fileName.assign(name.begin(), name.end());
    fileName.push_back('\0');
    errno = 0;
    stream.open(fileName.data(), openMode | std::ios_base::binary);
    if (!stream.is_open()) {
        noteSystemError(errno);
        stream.clear();
        return false;
    }
    mode = openMode;
    std::streamoff end = -1;
    // The size is the position at the end of the file, asked through whichever side the mode
    // allows; with neither, end stays -1 and the open is rejected.
    if (mode & std::ios_base::in) {
        stream.seekg(0, std::ios_base::end);
        end = stream.tellg();
    } else if (mode & std::ios_base::out) {
        stream.seekp(0, std::ios_base::end);
        end = stream.tellp();
    }
    if (end < 0) { // neither read nor write, or a file without a size (a directory)
        close();
        return false;
    }
    fileSize = static_cast<std::size_t>(end);
    recount();
    // Moving blocks reads them back, which a write-only stream cannot do.
    if ((mode & std::ios_base::out) && !(mode & std::ios_base::in) && !reopen()) {
        close();
        return false;
    }
    return true;
}

bool BlockFile::makeWritable()
{
    if (!stream.is_open())
        return false;
    if (canWrite())
        return true;
    // A second stream is opened first and swapped in only on success, so a refusal leaves the
    // current one untouched. Size and count stay valid because it is the same file.
    std::fstream writable;
    errno = 0;
    writable.open(fileName.data(), std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    if (!writable.is_open()) {
        noteSystemError(errno);
        return false;
    }
    stream.close();
    stream.clear();
    stream.swap(writable);
    mode = std::ios_base::in | std::ios_base::out;
    return true;
}

// Zero is ignored, so an earlier error is not wiped by a failure that set no errno. Callers clear
// errno just before the stream operation so that a stale value is not recorded.
void BlockFile::noteSystemError(int error)
{
    if (error != 0)
        lastSystemError = error;
}

// Leaves the last system error alone, so it can still be asked for after a failed open. The block
// size goes back to its default.
bool BlockFile::close()
{
    stream.close();
    stream.clear();
    fileName.clear();
    fileSize = 0;
    blockCount = 0;
    blockSize = DefaultBlockSize;
    return !stream.is_open();
}

bool BlockFile::isOpen() const
{
    return stream.is_open();
}

bool BlockFile::canRead() const
{
    return stream.is_open() && (mode & std::ios_base::in);
}

bool BlockFile::canWrite() const
{
    return stream.is_open() && (mode & std::ios_base::out);
}

bool BlockFile::read(std::size_t index, std::uint8_t* buffer)
{
    return canRead() && readAt(index, buffer);
}

// Checks only that the stream is open, not the read mode, because moving blocks must read even in
// a file opened for writing only.
bool BlockFile::readAt(std::size_t index, std::uint8_t* buffer)
{
    if (!stream.is_open() || index >= blockCount)
        return false;
    errno = 0;
    stream.seekg(static_cast<std::streamoff>(index * blockSize));
    stream.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(blockSize));
    // With 512-byte blocks and a 700-byte file, block 1 yields 188 bytes; the other 324 are zeroed
    // and the result is false. Callers that shift blocks accept that for the last block.
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0));
    if (got < blockSize)
        std::fill(buffer + got, buffer + blockSize, std::uint8_t(0));
    if (!stream) {
        noteSystemError(errno); // none for a block the file holds only in part
        stream.clear();
        return false;
    }
    return true;
}

bool BlockFile::write(std::size_t index, const std::uint8_t* buffer)
{
    if (!canWrite())
        return false;
    return writeAt(index, buffer) && handOver();
}

bool BlockFile::writeRun(std::size_t index, std::size_t count, const std::uint8_t* buffer)
{
    if (!canWrite())
        return false;
    return count == 0 || (writeAt(index, buffer, count) && handOver());
}

// Only fills the stream; the caller must follow with handOver to get the bytes to the file.
bool BlockFile::writeAt(std::size_t index, const std::uint8_t* buffer, std::size_t count)
{
    errno = 0;
    stream.seekp(static_cast<std::streamoff>(index * blockSize));
    stream.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(count * blockSize));
    if (index + count > blockCount)
        blockCount = index + count;
    // Writing over a short last block completes it: a 700-byte file becomes 1024 bytes once block
    // 1 of 512 is written.
    fileSize = std::max(fileSize, (index + count) * blockSize);
    if (!stream) {
        noteSystemError(errno);
        stream.clear();
        return false;
    }
    return true;
}

// Every written block reaches the file before the next operation.
bool BlockFile::handOver()
{
    if (writeSync == WriteSync::Reopen)
        return reopen();
    errno = 0;
    stream.flush();
    if (!stream) {
        noteSystemError(errno);
        stream.clear();
        return false;
    }
    return true;
}

// Reopening never empties the file: a write-only mode would truncate it.
std::ios_base::openmode BlockFile::reopenMode() const
{
    // Append mode is left as it is, since it does not truncate.
    std::ios_base::openmode reopened = mode & ~std::ios_base::trunc;
    if ((reopened & std::ios_base::out) && !(reopened & std::ios_base::app))
        reopened |= std::ios_base::in;
    return reopened | std::ios_base::binary;
}

// The name is empty after close(), so a closed file cannot be reopened this way. Block count and
// size are carried over, not measured again.
bool BlockFile::reopen()
{
    if (fileName.empty())
        return false;
    errno = 0;
    stream.close();
    noteSystemError(errno); // closing writes out what the stream still holds
    stream.clear();
    errno = 0;
    stream.open(fileName.data(), reopenMode());
    if (!stream.is_open())
        noteSystemError(errno);
    return stream.is_open();
}

bool BlockFile::swap(std::size_t first, std::size_t second)
{
    if (!canWrite() || first >= blockCount || second >= blockCount)
        return false;
    if (first == second)
        return true;
    std::vector<std::uint8_t> a(blockSize), b(blockSize);
    // Both blocks are read before either is written, so a failed read leaves the file unchanged.
    return readAt(first, a.data()) && readAt(second, b.data()) && write(first, b.data()) && write(second, a.data());
}

bool BlockFile::move(std::size_t source, std::size_t target)
{
    if (!canWrite() || source >= blockCount || target >= blockCount)
        return false;
    // Works by swapping neighbours: moving 1 to 4 swaps 1-2, 2-3 and 3-4, so the old blocks 2, 3
    // and 4 end at 1, 2 and 3. Equal indices skip both loops and succeed.
    while (source < target) {
        if (!swap(source, source + 1))
            return false;
        ++source;
    }
    while (source > target) {
        if (!swap(source, source - 1))
            return false;
        --source;
    }
    return true;
}

// Shifts the blocks from index on up by one, last block first, then writes the
// new block into the gap: one read and one write per block passed.
bool BlockFile::insert(std::size_t index, const std::uint8_t* buffer)
{
    if (!canWrite())
        return false;
    // Nothing lies behind such an index, so this is a plain write that extends the file.
    if (index >= blockCount)
        return write(index, buffer);
    std::vector<std::uint8_t> moving(blockSize);
    for (std::size_t i = blockCount; i-- > index;) {
        if (!readAt(i, moving.data()) && i + 1 != blockCount)
            return false; // only the last block may be short
        if (!write(i + 1, moving.data()))
            return false;
    }
    return write(index, buffer);
}

bool BlockFile::erase(std::size_t index)
{
    if (!canWrite() || index >= blockCount)
        return false;
    std::vector<bool> removed(blockCount, false);
    removed[index] = true;
    return removeBlocks(removed, 1);
}

// The indices refer to the numbering before the call. Duplicates and indices out of range are
// skipped: {3, 3, 99} in a file of 10 blocks removes one block.
bool BlockFile::erase(const std::vector<std::size_t>& indices)
{
    if (!canWrite())
        return false;
    std::vector<bool> removed(blockCount, false);
    std::size_t count = 0;
    for (std::size_t index : indices) {
        if (index < blockCount && !removed[index]) {
            removed[index] = true;
            ++count;
        }
    }
    return removeBlocks(removed, count);
}

// Moves every kept block behind the first removed one down into place (the
// target never lies behind the source, so nothing is overwritten before it
// is read), then cuts the file to its new length. The file only shrinks, so
// a full disk cannot interrupt this half-way.
bool BlockFile::removeBlocks(const std::vector<bool>& removed, std::size_t removedCount)
{
    if (removedCount == 0)
        return true;
    const auto first = static_cast<std::size_t>(std::find(removed.begin(), removed.end(), true) - removed.begin());
    std::vector<std::uint8_t> moving(blockSize);
    std::size_t target = first;
    for (std::size_t source = first + 1; source < blockCount; ++source) {
        if (removed[source])
            continue;
        if (!readAt(source, moving.data()) && source + 1 != blockCount)
            return false; // only the last block may be short
        errno = 0;
        // Writes to the stream directly instead of through write(), which would flush or reopen
        // after each block; one flush follows the loop.
        stream.seekp(static_cast<std::streamoff>(target * blockSize));
        stream.write(reinterpret_cast<const char*>(moving.data()), static_cast<std::streamsize>(blockSize));
        if (!stream) {
            noteSystemError(errno);
            stream.clear();
            return false;
        }
        ++target;
    }
    // A short last block that is kept stays short.
    const std::size_t lastBytes = fileSize - (blockCount - 1) * blockSize;
    // Example: 2348 bytes in 512-byte blocks are 5 blocks, the last holding 300. Removing two
    // earlier ones gives 3 * 512 - 212 = 1324 bytes, which also cuts off the zeros the moved last
    // block was padded with.
    std::size_t newSize = (blockCount - removedCount) * blockSize;
    if (!removed[blockCount - 1])
        newSize -= blockSize - lastBytes;
    stream.flush();
    const bool flushed = static_cast<bool>(stream);
    // The stream must be closed before the file is cut, or bytes it still buffered could be
    // written after the cut and lengthen the file again.
    stream.close();
    stream.clear();
    std::error_code error;
    std::filesystem::resize_file(std::string(fileName.data()), newSize, error);
    noteSystemError(error.value());
    blockCount -= removedCount;
    fileSize = newSize;
    return reopen() && flushed && !error;
}

void BlockFile::setBlockSize(std::size_t size)
{
    // A zero size would make recount divide by zero, so the old size stays.
    if (size == 0)
        return;
    blockSize = size;
    recount();
}

// Only the view changes, not the file: 1024 bytes are 2 blocks of 512 or 16 of 64.
void BlockFile::recount()
{
    blockCount = blocksFor(fileSize, blockSize);
}

} // namespace MExcel
