// Linked into every GoogleTest executable of the library: before main()
// runs, it gives the tests the environment they were written for, so that a
// binary started straight from a developer's shell behaves as under CTest.
//
// - The temporary folder must be usable: when TMPDIR (or what
//   std::filesystem::temp_directory_path() falls back to) is missing or
//   cannot be written, TMPDIR becomes a folder beside the test executable
//   (in the build tree), created when missing.
// - The oracles the tests start (Debian's python3 with xlrd and olefile) run
//   in the C locale with UTF-8, whatever the desktop's language.

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

bool usableTemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return !error && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void useWritableTemporaryFolder()
{
    if (usableTemporaryFolder())
        return;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    const std::filesystem::path beside = executable.parent_path() / "test-tmp";
    std::filesystem::create_directories(beside, error);
    if (!error)
        ::setenv("TMPDIR", beside.c_str(), 1);
}

struct TestEnvironment {
    TestEnvironment()
    {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("LANGUAGE");
        useWritableTemporaryFolder();
    }
};

const TestEnvironment testEnvironment;

} // namespace
