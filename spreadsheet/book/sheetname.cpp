/*
 * Decides whether a text may name a sheet, and folds names to lower case so that they can be
 * compared. Narrow and wide names pass through one template and differ there only in how their
 * length is measured. Folding maps one character at a time, so the result is as long as the name,
 * and it doesn't check validity.
 */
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
    // A narrow character counts as one unit, but a wide one may need two: 16 characters beyond
    // U+FFFF take 32 units and are refused.
    if constexpr (std::is_same_v<Char, char>) {
        if (length > MaxSheetNameLength)
            return false;
    } else if (Utf16::fit(name, length, MaxSheetNameLength).characters != length) {
        return false;
    }
    // Reading the last character relies on the empty name having been refused above.
    if (name[0] == '\'' || name[length - 1] == '\'')
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        switch (name[i]) {
        case ':':
        case '\\':
        case '/':
        case '?':
        case '*':
        case '[':
        case ']': return false;
        default: break;
        }
    }
    return true;
}

// The lower-case letter of an upper-case one, by the code charts (not by the
// C library's locale): ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t lowerCase(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF; // Ÿ
    // Must come before the even rule below, which would turn 0x130 into 0x131, the dotless i.
    if (c == 0x130)
        return U'i'; // İ
    // Upper and lower case alternate here, but the upper-case letter is even in some stretches and
    // odd in others: 0x100 becomes 0x101, 0x139 becomes 0x13A.
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
        return c + 1;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

} // namespace

// A null name folds to an empty string, as an empty one does.
std::wstring caseFoldedSheetName(const wchar_t* name)
{
    std::wstring folded;
    for (const wchar_t* c = name; c && *c; ++c)
        folded.push_back(static_cast<wchar_t>(lowerCase(static_cast<char32_t>(*c))));
    return folded;
}

bool isValidSheetName(const char* name)
{
    return validName(name);
}

bool isValidSheetName(const wchar_t* name)
{
    return validName(name);
}

} // namespace MExcel
