// Runs a fuzz target once on every input it is given, without fuzzing: the
// arguments are files or directories of files. Built with the ordinary
// compiler and the address and undefined-behaviour sanitizers, so that CTest
// replays the corpus and the kept crashers of every target.
//
// The heap is limited as when fuzzing with -rss_limit_mb=512, where the
// sanitizers' own memory comes on top of the heap: an input whose live heap
// grows beyond MEXCEL_REPLAY_HEAP_LIMIT_MB (default 256) ends the replay
// with a failure. An address-space limit cannot serve, because the
// address sanitizer reserves terabytes of shadow memory; its allocator hooks
// see every allocation instead.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The sanitizer allocator's interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {

std::atomic<std::size_t> liveBytes{0};
std::size_t heapLimit = 0;
const char* currentInput = "";

void overLimit()
{
    static const char message[] = "heap limit exceeded while replaying ";
    (void)!write(2, message, sizeof message - 1);
    (void)!write(2, currentInput, std::char_traits<char>::length(currentInput));
    (void)!write(2, "\n", 1);
    _exit(3);
}

void countMalloc(const volatile void*, std::size_t size)
{
    if (liveBytes.fetch_add(size) + size > heapLimit && heapLimit != 0)
        overLimit();
}

void countFree(const volatile void* p)
{
    liveBytes.fetch_sub(__sanitizer_get_allocated_size(p));
}

void limitHeap()
{
    const char* setting = std::getenv("MEXCEL_REPLAY_HEAP_LIMIT_MB");
    const std::size_t megabytes = setting ? std::strtoull(setting, nullptr, 10) : 256;
    if (__sanitizer_install_malloc_and_free_hooks(countMalloc, countFree) == 0) {
        std::fprintf(stderr, "cannot limit the heap\n");
        std::exit(1);
    }
    heapLimit = megabytes << 20;
}

} // namespace

int main(int argc, char** argv)
{
    limitHeap();
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (fs::is_directory(argv[i], error)) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], error)) {
            inputs.emplace_back(argv[i]);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", input.c_str());
        currentInput = input.c_str();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs, heap limit %zu MB\n", inputs.size(), heapLimit >> 20);
    return 0;
}
