#ifndef MEXCEL_COMPOUNDFILE_H
#define MEXCEL_COMPOUNDFILE_H

// The compound-document store: a file holding named streams in a tree of
// storages (Microsoft's Compound File Binary format, version 3: 512-byte big
// blocks, 64-byte small blocks), addressed by paths such as "a\b\Workbook".
//
// The store keeps its files compact: blocks that are given back are cut out
// of the file and every reference behind them is renumbered at once. Every
// operation that changes the document has written all of it (data, tables,
// directory, header) before it returns; closing writes nothing.
//
// Path operations return an int code: Success (1) or one of the negative codes
// below. Damaged or hostile files never make the store read or write outside
// a buffer, a table or the file: open refuses them, or the damaged stream
// reads as damaged (StreamDamaged) and is never written over.
//
// File names: the narrow forms hand the name to the system as the bytes
// given; the wide forms convert it to the current locale's multibyte form.

#include "base/lebytes.h"
#include "store/blockfile.h"
#include "store/blocklayout.h"

#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace MExcel {

class CompoundFile
{
public:
    static constexpr int Success = 1;
    static constexpr int NoName = -1;       // the path ends without a name
    static constexpr int PathNotFound = -2; // a storage on the path or the entry is missing
    static constexpr int StorageNotEmpty = -3;
    static constexpr int StreamNotFound = -4; // also: the stream's blocks are damaged
    static constexpr int NameTooLong = -5;    // 32 characters or more
    static constexpr int NameExists = -6;
    static constexpr int WriteFailed = -7;    // the data could not be written; after a failed
                                              // block write the store is closed
    static constexpr int BufferTooSmall = -8; // presentWorkingDirectory: the path does not fit
    static constexpr int StreamDamaged = -9;  // readFile: the stream is there, but its blocks
                                              // cannot be read whole (a broken or looping chain,
                                              // a size beyond its chain or the file)

    static constexpr std::size_t MaxNameLength = 31;
    static constexpr std::size_t SmallStreamCutoff = 4096;

    CompoundFile();
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Creates a new document (1,536 bytes: header, table block, directory).
    bool create(const std::wstring& fileName);
    bool create(const std::string& fileName);
    bool open(const std::wstring& fileName, std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out);
    bool open(const std::string& fileName, std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out);
    void close();
    bool isOpen() const;
    // Whether the open file may be written (open asked for writing, or
    // makeWritable succeeded).
    bool isWritable() const;
    // Reopens a document opened for reading only for reading and writing as
    // well; false, the document still open for reading, when the system
    // refuses (see lastSystemError).
    bool makeWritable();

    // Why the last create, open, makeWritable, readFile or writeFile failed.
    enum class Failure {
        None,
        CannotOpen,          // the system refused to open or create the file
        NotCompoundDocument, // no compound-document header
        Damaged,             // tables, directory or a stream's blocks cannot be read whole
        WriteFailed,         // a block could not be written
    };
    Failure lastFailure() const { return failure; }
    // The errno of the system call behind the last failure; 0 when the
    // failure was not a system call's.
    int lastSystemError() const { return systemError; }

    int changeDirectory(const std::wstring& path);
    int changeDirectory(const std::string& path);
    int makeDirectory(const std::wstring& path);
    int makeDirectory(const std::string& path);
    int removeDirectory(const std::wstring& path);
    int removeDirectory(const std::string& path);
    int delTree(const std::wstring& path);
    int delTree(const std::string& path);
    int makeFile(const std::wstring& path);
    int makeFile(const std::string& path);
    int removeFile(const std::wstring& path);
    int removeFile(const std::string& path);

    // The current directory: "\" for the root, else "\a\b". The buffer forms
    // write at most capacity elements including the terminating NUL and give
    // BufferTooSmall (with an empty buffer) when the path does not fit; the
    // vector forms hold the wide path without a terminator, or the narrow path
    // followed by a NUL byte.
    int presentWorkingDirectory(wchar_t* buffer, std::size_t capacity);
    int presentWorkingDirectory(std::vector<wchar_t>& path);
    int presentWorkingDirectory(char* buffer, std::size_t capacity);
    int presentWorkingDirectory(ByteVector& path);

    // One vector of 32 NUL-padded wide characters per child, in child order.
    int directoryList(std::vector<std::vector<wchar_t>>& list);
    int directoryList(std::vector<std::vector<wchar_t>>& list, const std::wstring& path);

    // The path "\" names the small-block container of the root entry.
    int fileSize(const std::wstring& path, std::size_t& size);
    int fileSize(const std::string& path, std::size_t& size);
    // buffer must hold the stream's size in bytes (see fileSize).
    int readFile(const std::wstring& path, std::uint8_t* buffer);
    int readFile(const std::string& path, std::uint8_t* buffer);
    int readFile(const std::wstring& path, ByteVector& data);
    int readFile(const std::string& path, ByteVector& data);
    int writeFile(const std::wstring& path, const std::uint8_t* data, std::size_t size);
    int writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
    // Writes the first size bytes of data (at most data.size()).
    int writeFile(const std::wstring& path, const ByteVector& data, std::size_t size);
    int writeFile(const std::string& path, const ByteVector& data, std::size_t size);

    // How the block file hands each written block to the file (benchmarks).
    void setWriteSync(BlockFile::WriteSync sync) { blockFile.setWriteSync(sync); }

    // On-disk structures, public so that their encoding can be named.
    struct Header {
        Header(); // the header of a new document

        std::uint64_t signature;
        std::uint32_t classId[4];
        std::uint16_t minorVersion;
        std::uint16_t majorVersion;
        std::uint16_t byteOrder;
        std::uint16_t bigBlockShift;
        std::uint32_t smallBlockShift; // with the 16 reserved bits behind it
        std::uint32_t reserved1;
        std::uint32_t reserved2;
        std::int32_t bigTableBlockCount; // all big-block-table blocks, header and DIFAT listed
        std::int32_t directoryStart;
        std::uint32_t transactionSignature;
        std::uint32_t smallStreamCutoff;
        std::int32_t smallTableStart;
        std::int32_t smallTableBlockCount;
        std::int32_t extraTableStart;      // first DIFAT block
        std::int32_t extraTableBlockCount; // number of DIFAT blocks
        std::int32_t tableBlocks[HeaderSlots];
        std::size_t bigBlockSize;   // not stored
        std::size_t smallBlockSize; // not stored

        void decode(const std::uint8_t* block);
        void encode(std::uint8_t* block) const;
        void computeSizes();
    };

    struct DirectoryEntry {
        static constexpr std::uint8_t Storage = 1;
        static constexpr std::uint8_t Stream = 2;
        static constexpr std::uint8_t RootStorage = 5;

        wchar_t name[32] = {};
        std::uint16_t nameSize = 0;
        std::uint8_t type = Storage;
        std::uint8_t colour = 1;
        std::int32_t left = -1;
        std::int32_t right = -1;
        std::int32_t child = -1;
        std::uint32_t classId[4] = {};
        std::uint32_t stateBits = 0;
        std::uint32_t creationTime[2] = {};
        std::uint32_t modificationTime[2] = {};
        std::int32_t startBlock = -2;
        std::int32_t size = 0;

        void decode(const std::uint8_t* bytes);
        void encode(std::uint8_t* bytes) const;
        std::size_t nameLength() const;
        bool hasName(const std::wstring& other) const;
        void setName(const std::wstring& text);
        // Name order: fewer characters first, then code values (case matters).
        bool nameLessEqual(const wchar_t* otherName) const;
    };

    struct DirectoryNode {
        DirectoryNode* parent = nullptr;
        DirectoryEntry* entry = nullptr; // owned by the entry list
        std::int32_t index = 0;
        std::vector<std::unique_ptr<DirectoryNode>> children; // ascending index
    };

private:
    enum class Table { Big, Small };

    class HeldBlock;

    // Lifecycle and writing back (compoundfile.cpp).
    bool loadHeader();
    void saveHeader();
    int finish(int code);
    void commit();
    void destroyTree();
    void resetDocument();

    // Allocation tables (compoundfile_tables.cpp).
    bool loadTables();
    void saveTables();
    bool readTableBlock(std::int32_t block, std::vector<std::int32_t>& table, std::size_t first);
    void writeTableBlock(std::int32_t block, const std::vector<std::int32_t>& table, std::size_t first);
    std::vector<std::int32_t> smallTableBlocks() const;

    // Directory and node tree (compoundfile_directory.cpp).
    bool loadDirectory();
    void saveDirectory();
    void relinkChildren(DirectoryNode* storage);
    void shiftIndicesUp(DirectoryNode* node, std::int32_t index);
    void shiftIndicesDown(DirectoryNode* node, std::int32_t index);
    void deleteEntry(DirectoryNode* node);
    void insertNewNode(DirectoryNode* parent, DirectoryEntry* entry, std::int32_t index);
    int addEntry(const std::wstring& path, std::unique_ptr<DirectoryEntry> entry);

    // Paths (compoundfile_paths.cpp).
    static void splitPath(const std::wstring& path, bool& hasParent, std::wstring& parent, std::wstring& name);
    int changeTo(const std::wstring& path);
    DirectoryNode* findPath(const std::wstring& path);
    static DirectoryNode* findChild(DirectoryNode* node, const std::wstring& name);
    // Makes a storage or a stream at path (and the storages on the way).
    int makeEntry(const std::wstring& path, std::uint8_t type);
    std::wstring workingDirectoryPath() const;
    DirectoryNode* streamNode(const std::wstring& path);
    void removeSubtree(DirectoryNode* top);
    void leaveIfInside(DirectoryNode* node);
    static bool isInside(const DirectoryNode* node, const DirectoryNode* top);

    // Streams (compoundfile_streams.cpp).
    int writeStream(DirectoryEntry* entry, const std::uint8_t* data, std::size_t size);
    int readStream(const DirectoryEntry* entry, ByteVector& data);
    bool streamBlocksSound(const DirectoryEntry* entry);
    bool readContainer(ByteVector& container);

    // Blocks and chains (compoundfile_chains.cpp).
    bool chainBlocks(std::int32_t start, Table table, std::vector<std::int32_t>& chain) const;
    bool readChain(std::int32_t start, ByteVector& buffer, Table table,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    std::int32_t writeChain(const std::uint8_t* data, std::size_t size, std::int32_t start, Table table);
    bool keepFirstBlocks(std::int32_t& start, std::size_t keep, Table table, std::vector<std::int32_t>& chain);
    std::int32_t writeBigChain(const std::uint8_t* data, std::size_t size, std::int32_t start);
    std::int32_t writeSmallChain(const std::uint8_t* data, std::size_t size, std::int32_t start);
    std::int32_t allocateBlock(Table table);
    void growTable(Table table);
    void growBigTable();
    void growSmallTable();
    std::int32_t insertBigBlock(std::int32_t position, const std::uint8_t* block, std::int32_t entry);
    void setTableEntry(std::size_t index, std::int32_t value, Table table);
    void freeBlocks(const std::vector<std::int32_t>& blocks, Table table);
    void freeBigBlocks(const std::vector<std::int32_t>& blocks);
    void freeSmallBlocks(const std::vector<std::int32_t>& blocks);
    void trimBigTable();
    std::vector<std::int32_t> trimSmallTable();
    void shiftReferencesUp(const std::vector<std::int32_t>& inserted);
    void shiftReferencesDown(const std::vector<std::int32_t>& removed);
    void shiftSmallReferencesDown(const std::vector<std::int32_t>& removed);
    template <typename Shift>
    void forEachBigReference(Shift shift);
    template <typename Shift>
    void forEachSmallReference(Shift shift);
    bool writeBlock(std::int32_t block, const std::uint8_t* data);
    bool readBlock(std::int32_t block, std::uint8_t* data);
    // The big blocks the file holds behind its header block.
    std::size_t bigBlocksInFile() const;

    ByteVector blockBuffer;
    BlockFile blockFile;
    Header header;
    std::vector<std::int32_t> bigBlockTable;
    std::vector<std::int32_t> smallBlockTable;
    std::unique_ptr<DirectoryNode> rootNode;
    DirectoryNode* currentNode = nullptr;
    std::vector<std::unique_ptr<DirectoryEntry>> entries;

    // Big-block-table blocks beyond the 109 header slots, in table order, and
    // the DIFAT blocks that list them (127 each).
    std::vector<std::int32_t> extraTableBlocks;
    std::vector<std::int32_t> difatBlocks;

    // Block indices that a running operation holds; they follow renumbering.
    std::vector<std::int32_t*> heldBig;
    std::vector<std::int32_t*> heldSmall;

    // No table entry below these indices is free (a search start, not a rule).
    std::size_t bigFreeHint = 0;
    std::size_t smallFreeHint = 0;

    std::size_t renumberings = 0; // big-block renumberings so far

    bool ioFailed = false; // a block read or write failed during this operation

    void fail(Failure why);
    void succeed();
    Failure failure = Failure::None;
    int systemError = 0;
};

} // namespace MExcel

#endif // MEXCEL_COMPOUNDFILE_H
