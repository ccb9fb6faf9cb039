#ifndef MEXCEL_BLOCKFILE_H
#define MEXCEL_BLOCKFILE_H

// A file on disk seen as an array of equal-sized blocks addressed by a
// zero-based index: block i covers the bytes [i * blockSize, (i + 1) * blockSize).
// Besides reading and writing single blocks it exchanges, moves, inserts and
// removes blocks, shifting the blocks behind them. Nothing is cached: every
// operation goes to the file, and every written block has reached the file
// before the operation returns.
//
// A file name is used as the bytes it is given (the narrow forms); the wide
// forms convert the name to the current locale's multibyte form first.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <string>
#include <vector>

namespace MExcel {

class BlockFile
{
public:
    // How a written block is handed to the file before write returns.
    enum class WriteSync {
        Flush,  // flush the stream after every block (the default)
        Reopen, // close and reopen the file after every block
    };

    BlockFile();
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // Creates (or empties) the file and opens it for reading and writing.
    bool create(const std::string& fileName);
    bool create(const std::wstring& fileName);
    // Opens an existing file; mode is a combination of std::ios_base::in/out.
    bool open(const std::string& fileName, std::ios_base::openmode mode);
    bool open(const std::wstring& fileName, std::ios_base::openmode mode);
    bool close();
    bool isOpen() const;

    // Reads one block into buffer (room for blockSize bytes). A block that the
    // file holds only in part is zero-filled behind its bytes and gives false.
    bool read(std::size_t index, std::uint8_t* buffer);
    // Writes one block; an index at or beyond the block count extends the file
    // (blocks in a gap read as zeros).
    bool write(std::size_t index, const std::uint8_t* buffer);
    // Writes count consecutive blocks from index on, as many writes of one
    // block would, in one operation.
    bool writeRun(std::size_t index, std::size_t count, const std::uint8_t* buffer);
    bool swap(std::size_t first, std::size_t second);
    // Moves block source to target; the blocks in between shift towards source.
    bool move(std::size_t source, std::size_t target);
    // Inserts a block at index; the blocks from index on move up by one.
    bool insert(std::size_t index, const std::uint8_t* buffer);
    // Removes blocks; the remaining blocks keep their order and close up.
    bool erase(std::size_t index);
    bool erase(const std::vector<std::size_t>& indices);

    void setBlockSize(std::size_t size);
    std::size_t getBlockSize() const { return blockSize; }
    std::size_t getBlockCount() const { return blockCount; }
    std::size_t getFileSize() const { return fileSize; }

    // Closes and reopens the file under its name: true when it is open again,
    // which also shows that the file is still there.
    bool reopen();

    // Reopens a file opened for reading only for reading and writing. False,
    // and the file still open for reading, when the system refuses it.
    bool makeWritable();
    bool isWritable() const { return canWrite(); }

    // The errno of the last system call that failed (open, read, write,
    // truncate), 0 when none has failed since the last create or open.
    int systemError() const { return lastSystemError; }
    void clearSystemError() { lastSystemError = 0; }

    void setWriteSync(WriteSync sync) { writeSync = sync; }
    WriteSync getWriteSync() const { return writeSync; }

private:
    bool canRead() const;
    bool canWrite() const;
    bool readAt(std::size_t index, std::uint8_t* buffer);
    bool writeAt(std::size_t index, const std::uint8_t* buffer, std::size_t count = 1);
    bool handOver();
    bool removeBlocks(const std::vector<bool>& removed, std::size_t removedCount);
    std::ios_base::openmode reopenMode() const;
    void recount();
    void noteSystemError(int error);

    std::vector<char> fileName; // the bytes of the name as given, NUL-terminated
    std::ios_base::openmode mode;
    std::fstream stream;
    std::size_t blockSize;
    std::size_t blockCount;
    std::size_t fileSize;
    WriteSync writeSync;
    int lastSystemError = 0;
};

} // namespace MExcel

#endif // MEXCEL_BLOCKFILE_H
