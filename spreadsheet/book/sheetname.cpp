#include "book/sheetname.h"

#include "base/utf16units.h"

#include <string>
#include <type_traits>

namespace MExcel {

namespace {

template <typename Char>
bool validName(const Char* name)
{
    if (!name)
        return false;
    const std::size_t length = std::char_traits<Char>::length(name);
    if (length == 0)
        return false;
    if constexpr (std::is_same_v<Char, char>) {
        if (length > MaxSheetNameLength)
            return false;
    } else if (Utf16::fit(name, length, MaxSheetNameLength).characters != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        switch (name[i]) {
        case ':':
        case '\\':
        case '/':
        case '?':
        case '*':
        case '[':
        case ']':
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

bool isValidSheetName(const char* name) { return validName(name); }

bool isValidSheetName(const wchar_t* name) { return validName(name); }

} // namespace MExcel
