// Opens arbitrary bytes as a compound document, walks every storage, reads
// every stream, then changes the document and reads it all again. Nothing
// may read or write outside a buffer, a table or the file, and nothing may
// loop without end.

#include "store/compoundfile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using MExcel::CompoundFile;

const std::string& scratchFile()
{
    static const std::string name = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/mexcel-store-fuzz-" + std::to_string(getpid()) + ".cfb";
    }();
    return name;
}

std::wstring nameOf(const std::vector<wchar_t>& padded)
{
    std::wstring name;
    for (wchar_t ch : padded) {
        if (ch == L'\0')
            break;
        name.push_back(ch);
    }
    return name;
}

// Reads every stream below the current directory; returns the streams seen.
void walk(CompoundFile& file, int depth, std::vector<std::wstring>& streams, std::size_t& budget)
{
    std::vector<std::vector<wchar_t>> list;
    if (file.directoryList(list) != CompoundFile::Success)
        return;
    for (const auto& padded : list) {
        if (budget == 0)
            return;
        --budget;
        const std::wstring name = nameOf(padded);
        std::size_t size = 0;
        if (file.fileSize(name, size) == CompoundFile::Success) {
            MExcel::ByteVector data;
            if (file.readFile(name, data) == CompoundFile::Success && data.size() != size)
                __builtin_trap();
            streams.push_back(name);
        }
        if (depth < 32 && file.changeDirectory(name) == CompoundFile::Success) {
            walk(file, depth + 1, streams, budget);
            file.changeDirectory(L"..");
        }
    }
}

void readEverything(CompoundFile& file, std::vector<std::wstring>& streams)
{
    std::size_t budget = 4096;
    file.changeDirectory(L"\\");
    walk(file, 0, streams, budget);
    MExcel::ByteVector container;
    file.readFile(L"\\", container);
    std::vector<wchar_t> pwd;
    file.presentWorkingDirectory(pwd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CompoundFile file;
    if (file.open(scratchFile())) {
        std::vector<std::wstring> streams;
        readEverything(file, streams);

        // Change the document where the input says so: grow or shrink the
        // first top-level stream across the small/big cutoff, add and remove
        // entries, and read the result back after reopening.
        const std::uint8_t choice = size > 600 ? data[size - 1] : 0;
        std::vector<std::vector<wchar_t>> top;
        file.directoryList(top);
        if (!top.empty()) {
            const std::wstring first = nameOf(top.front());
            const std::size_t newSize = (choice & 1) ? 5000 + choice : 100 + choice;
            MExcel::ByteVector bytes(newSize, choice);
            file.writeFile(first, bytes, bytes.size());
            if (choice & 2)
                file.removeFile(first);
            if (choice & 4)
                file.delTree(first);
        }
        if (choice & 8)
            file.makeFile(L"s\\fuzz");
        if (file.isOpen() && (choice & 16)) {
            MExcel::ByteVector small(300, 7);
            file.writeFile(L"s\\fuzz", small, small.size());
        }
        file.close();
        if (file.open(scratchFile())) {
            streams.clear();
            readEverything(file, streams);
        }
    }
    file.close();
    std::remove(scratchFile().c_str());
    return 0;
}
