#pragma once

// Makes writes fail part-way, as a full disk does: while an object of this
// class lives, no file of the process may grow beyond the given size. The
// program itself ignores the signal that such a write raises (OlVe does so
// at start-up), so the write only reports an error; a test that relies on
// that runs the program's own start-up first instead of ignoring the signal.

#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
};
