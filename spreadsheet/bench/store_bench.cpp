// Writing and re-reading streams of 4 KB, 1 MB and 8 MB through the store.
//
// The block file hands every written block to the file either by flushing
// the stream (the store's default; each operation then reopens the file once
// at its end to confirm it is still there) or by closing and reopening the
// file after every block. Running each writing benchmark in both modes shows
// what the reopening costs: its share of the time is 1 - flush / reopen.

#include "store/compoundfile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using MExcel::BlockFile;
using MExcel::ByteVector;
using MExcel::CompoundFile;

namespace {

const std::string& benchFile()
{
    static const std::string name
        = (std::filesystem::temp_directory_path() / ("mexcel-store-bench-" + std::to_string(::getpid()) + ".xls"))
              .string();
    return name;
}

ByteVector payload(std::size_t size, unsigned seed)
{
    ByteVector data(size);
    std::uint32_t x = seed;
    for (auto& b : data) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return data;
}

BlockFile::WriteSync syncOf(const benchmark::State& state)
{
    return state.range(1) ? BlockFile::WriteSync::Reopen : BlockFile::WriteSync::Flush;
}

// A document holding the stream "Workbook" of the given size.
void makeDocument(const ByteVector& data)
{
    CompoundFile file;
    if (!file.create(benchFile()) || file.makeFile("Workbook") != CompoundFile::Success
        || file.writeFile("Workbook", data, data.size()) != CompoundFile::Success)
        std::abort();
}

// A new document and its first stream, as "save as" does it.
void BM_WriteNewStream(benchmark::State& state)
{
    const ByteVector data = payload(static_cast<std::size_t>(state.range(0)), 1);
    for (auto _ : state) {
        CompoundFile file;
        file.setWriteSync(syncOf(state));
        if (!file.create(benchFile()) || file.makeFile("Workbook") != CompoundFile::Success
            || file.writeFile("Workbook", data, data.size()) != CompoundFile::Success) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    std::filesystem::remove(benchFile());
}

// The stream of an open document written again with as many other bytes,
// as "save" does it.
void BM_RewriteStream(benchmark::State& state)
{
    const ByteVector first = payload(static_cast<std::size_t>(state.range(0)), 1);
    const ByteVector second = payload(first.size(), 2);
    makeDocument(first);
    CompoundFile file;
    if (!file.open(benchFile()))
        std::abort();
    file.setWriteSync(syncOf(state));
    bool odd = false;
    for (auto _ : state) {
        const ByteVector& data = odd ? first : second;
        odd = !odd;
        if (file.writeFile("Workbook", data, data.size()) != CompoundFile::Success) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    file.close();
    std::filesystem::remove(benchFile());
}

// Opening a document and reading its stream back, as "load" does it.
void BM_OpenAndReadStream(benchmark::State& state)
{
    const ByteVector data = payload(static_cast<std::size_t>(state.range(0)), 1);
    makeDocument(data);
    ByteVector back;
    for (auto _ : state) {
        CompoundFile file;
        if (!file.open(benchFile()) || file.readFile("Workbook", back) != CompoundFile::Success
            || back.size() != data.size()) {
            state.SkipWithError("reading failed");
            break;
        }
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    std::filesystem::remove(benchFile());
}

void sizesAndModes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"bytes", "reopen"});
    for (std::int64_t size : {4 << 10, 1 << 20, 8 << 20})
        for (std::int64_t reopen : {0, 1})
            b->Args({size, reopen});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_WriteNewStream)->Apply(sizesAndModes);
BENCHMARK(BM_RewriteStream)->Apply(sizesAndModes);
BENCHMARK(BM_OpenAndReadStream)
    ->ArgName("bytes")
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
