/*
 * Converts in two passes: the first, without a destination, measures the result, the second fills
 * a buffer of that size. The result depends on the locale set for the process. A failed conversion
 * leaves the output empty, whereas a NUL inside the input returns false with the text before it in
 * the output.
 */
#include "base/localetext.h"

#include <cwchar>
#include <vector>

namespace MExcel {

bool toMultibyte(const std::wstring& wide, std::string& narrow)
{
    narrow.clear();
    std::mbstate_t state{};
    const wchar_t* source = wide.c_str();
    const std::size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
    if (length == static_cast<std::size_t>(-1))
        return false;
    // One element more than the length leaves room for the terminator.
    std::vector<char> bytes(length + 1, '\0');
    state = std::mbstate_t{};
    source = wide.c_str();
    if (std::wcsrtombs(bytes.data(), &source, bytes.size(), &state) != length)
        return false;
    narrow.assign(bytes.data(), length);
    // A NUL inside the wide text would silently cut the name short.
    return wide.find(L'\0') == std::wstring::npos;
}

bool toWide(const std::string& narrow, std::wstring& wide)
{
    wide.clear();
    std::mbstate_t state{};
    const char* source = narrow.c_str();
    const std::size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
    if (length == static_cast<std::size_t>(-1))
        return false;
    std::vector<wchar_t> characters(length + 1, L'\0');
    // The second pass must start from the same state and position to reach the measured length.
    state = std::mbstate_t{};
    source = narrow.c_str();
    if (std::mbsrtowcs(characters.data(), &source, characters.size(), &state) != length)
        return false;
    wide.assign(characters.data(), length);
    // For "a", NUL, "b" the output is "a" and the result false.
    return narrow.find('\0') == std::string::npos;
}

} // namespace MExcel
