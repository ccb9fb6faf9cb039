#ifndef MEXCEL_STORE_TEST_SUPPORT_H
#define MEXCEL_STORE_TEST_SUPPORT_H

// Helpers shared by the store tests: scratch files, raw file bytes, and the
// little-endian fields of a compound document read straight from the disk.

#include "base/lebytes.h"
#include "store/blocklayout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace StoreTest {

// A fresh directory for one test, removed afterwards.
class ScratchDir
{
public:
    ScratchDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        path = std::filesystem::temp_directory_path() / ("mexcel-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::wstring wfile(const std::string& name) const { return (path / name).wstring(); }
    std::filesystem::path path;
};

inline MExcel::ByteVector fileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return MExcel::ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& name, const MExcel::ByteVector& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::int32_t i32(const MExcel::ByteVector& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    MExcel::LeBytes::read(bytes, value, offset);
    return value;
}

inline void putI32(MExcel::ByteVector& bytes, std::size_t offset, std::int32_t value)
{
    MExcel::LeBytes::write(bytes, value, offset);
}

// The block sizes and table markers, as the tests name them.
using MExcel::BigBlock;
using MExcel::DifatMarker;
using MExcel::EndOfChain;
using MExcel::FreeBlock;
using MExcel::TableEntriesPerBlock;
using MExcel::TableMarker;

// Big block k starts at file offset (k + 1) * BigBlock: the header fills the first.
inline std::size_t blockOffset(std::int32_t block)
{
    return (static_cast<std::size_t>(block) + 1) * BigBlock;
}

// Entry k of the big-block table, found through the header slots.
inline std::int32_t tableEntry(const MExcel::ByteVector& file, std::size_t k)
{
    const std::int32_t tableBlock = i32(file, 76 + 4 * (k / TableEntriesPerBlock));
    return i32(file, blockOffset(tableBlock) + 4 * (k % TableEntriesPerBlock));
}

// Directory entry slot i (of the first directory block chain, read via the table).
inline std::size_t directoryEntryOffset(const MExcel::ByteVector& file, std::size_t slot)
{
    std::int32_t block = i32(file, 48);
    for (std::size_t b = 0; b < slot / 4; ++b)
        block = tableEntry(file, static_cast<std::size_t>(block));
    return blockOffset(block) + 128 * (slot % 4);
}

inline std::wstring entryName(const MExcel::ByteVector& file, std::size_t slot)
{
    const std::size_t at = directoryEntryOffset(file, slot);
    std::wstring name;
    for (std::size_t i = 0; i < 32; ++i) {
        std::uint16_t unit = 0;
        MExcel::LeBytes::read(file, unit, at + 2 * i);
        if (unit == 0)
            break;
        name.push_back(static_cast<wchar_t>(unit));
    }
    return name;
}

// The directory slot of the entry of that name (among the first eight).
inline std::size_t slotOf(const MExcel::ByteVector& bytes, const std::wstring& name)
{
    for (std::size_t slot = 0; slot < 8; ++slot) {
        if (entryName(bytes, slot) == name)
            return slot;
    }
    ADD_FAILURE() << "no entry";
    return 0;
}

// The file offset of a field of the named entry.
inline std::size_t entryField(const MExcel::ByteVector& bytes, const std::wstring& name, std::size_t offset)
{
    return directoryEntryOffset(bytes, slotOf(bytes, name)) + offset;
}

// Sets entry k of the big-block table.
inline void putTableEntry(MExcel::ByteVector& bytes, std::size_t k, std::int32_t value)
{
    putI32(bytes, blockOffset(i32(bytes, 76 + 4 * (k / 128))) + 4 * (k % 128), value);
}

inline std::int32_t startOf(const MExcel::ByteVector& bytes, const std::wstring& name)
{
    return i32(bytes, entryField(bytes, name, 116));
}

// Small-block table entry s (the table is one block here).
inline void putSmallEntry(MExcel::ByteVector& bytes, std::size_t s, std::int32_t value)
{
    putI32(bytes, blockOffset(i32(bytes, 60)) + 4 * s, value);
}

inline MExcel::ByteVector pattern(std::size_t size, unsigned seed = 1)
{
    MExcel::ByteVector data(size);
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& b : data) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return data;
}

// Switches LC_ALL for one scope and puts the previous locale back.
class LocaleScope
{
public:
    explicit LocaleScope(const char* name)
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous = current ? current : "C";
        ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, previous.c_str()); }
    bool ok = false;

private:
    std::string previous;
};

// Limits the size of files this process may write, like a full disk: a
// write past the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ok = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool ok = false;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// Makes a file impossible to write for this process, for root too, and
// undoes it when the object goes: a normal user loses the write bits, root
// (which ignores them) gets the immutable attribute. applied is false where
// the file system knows no such attribute.
class WriteProtection
{
public:
    explicit WriteProtection(const std::string& target) : path(target), byFlag(::geteuid() == 0)
    {
        if (byFlag) {
            applied = setImmutable(true);
            return;
        }
        std::error_code error;
        saved = std::filesystem::status(path, error).permissions();
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                         | std::filesystem::perms::others_read,
                                     error);
        applied = !error;
    }
    ~WriteProtection()
    {
        if (!applied)
            return;
        if (byFlag) {
            setImmutable(false);
        } else {
            std::error_code error;
            std::filesystem::permissions(path, saved, error);
        }
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool applied = false;

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path;
    bool byFlag;
    std::filesystem::perms saved = std::filesystem::perms::none;
};

} // namespace StoreTest

#endif // MEXCEL_STORE_TEST_SUPPORT_H
