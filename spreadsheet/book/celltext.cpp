#include "book/celltext.h"

#include <climits>
#include <cwchar>

namespace MExcel {

std::string localeTextForOutput(const wchar_t* text)
{
    std::string result;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (; *text != L'\0'; ++text) {
        const std::size_t count = std::wcrtomb(bytes, *text, &state);
        if (count == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            result.push_back('?');
        } else {
            result.append(bytes, count);
        }
    }
    return result;
}

} // namespace MExcel
