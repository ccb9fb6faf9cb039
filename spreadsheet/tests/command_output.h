#ifndef MEXCEL_COMMAND_OUTPUT_H
#define MEXCEL_COMMAND_OUTPUT_H

// Running an outside reader from a test: a word quoted for the shell, and
// the standard output and error of a command as lines.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace TestCommand {

inline std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

struct Output {
    bool ran = false;
    int status = -1;
    std::string text;
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
};

// Standard error is joined to the output, so that a failure shows why.
inline Output run(const std::string& command)
{
    Output output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    output.ran = true;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.text.append(buffer, got);
    output.status = ::pclose(pipe);
    return output;
}

} // namespace TestCommand

#endif // MEXCEL_COMMAND_OUTPUT_H
