#ifndef MEXCEL_OLEFILE_ORACLE_H
#define MEXCEL_OLEFILE_ORACLE_H

// Debian's python3-olefile as an independent reader of compound documents:
// one line per stream, "path<TAB>size<TAB>crc32" (see tools/olefile_streams.py),
// and the same line made from bytes the store read.

#include "base/lebytes.h"
#include "command_output.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace StoreTest {

inline std::uint32_t crc32(const MExcel::ByteVector& data)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : data)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline std::string line(const std::string& path, const MExcel::ByteVector& data)
{
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", crc32(data));
    return path + "\t" + std::to_string(data.size()) + "\t" + crc;
}

// The streams as olefile sees them, one line each (see olefile_streams.py).
inline std::vector<std::string> olefileStreams(const std::string& name)
{
    using TestCommand::shellQuoted;
    const std::string command = std::string("PYTHONIOENCODING=utf-8 ") + shellQuoted(MEXCEL_SYSTEM_PYTHON) + " "
        + shellQuoted(std::string(MEXCEL_TEST_TOOLS_DIR) + "/olefile_streams.py") + " " + shellQuoted(name);
    const TestCommand::Output output = TestCommand::run(command);
    EXPECT_TRUE(output.ran) << "cannot run " << command;
    EXPECT_EQ(output.status, 0) << "olefile failed on " << name << ":\n" << output.text;
    return output.lines();
}

} // namespace StoreTest

#endif // MEXCEL_OLEFILE_ORACLE_H
