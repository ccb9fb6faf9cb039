/*
 * Turns wide characters into UTF-16 units. needsPair() decides the size of a character for both
 * counting and storing, so storeUnits() writes exactly the units that fit() counted for the same
 * characters. A caller with limited room asks fit() first and then stores only the characters it
 * reports.
 */
#include "base/utf16units.h"

namespace MExcel::Utf16 {

namespace {

bool needsPair(wchar_t ch)
{
    const auto code = static_cast<std::uint32_t>(ch);
    return code > 0xFFFF && code <= 0x10FFFF;
}

// Hands the one or two units of a character to emit.
template <typename Emit>
void unitsOf(wchar_t ch, Emit emit)
{
    if (needsPair(ch)) {
        // U+1F600 gives offset 0xF600, hence the units 0xD83D and 0xDE00.
        const std::uint32_t offset = static_cast<std::uint32_t>(ch) - 0x10000;
        emit(0xD800 + (offset >> 10));
        emit(0xDC00 + (offset & 0x3FF));
    } else {
        // Beyond U+10FFFF there is no UTF-16 form: the low 16 bits, as ever.
        emit(static_cast<std::uint32_t>(ch) & 0xFFFF);
    }
}

} // namespace

Fit fit(const wchar_t* text, std::size_t count, std::size_t maxUnits)
{
    Fit result;
    for (; result.characters < count; ++result.characters) {
        const std::size_t units = needsPair(text[result.characters]) ? 2 : 1;
        // A pair goes in whole or not at all: for "a", U+1F600 and a limit of 2, the fit is one
        // character and one unit.
        if (result.units + units > maxUnits)
            break;
        result.units += units;
    }
    return result;
}

std::vector<wchar_t> toUnits(const wchar_t* text, std::size_t count)
{
    std::vector<wchar_t> units;
    // A lower bound; each pair adds one more.
    units.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        unitsOf(text[i], [&units](std::uint32_t unit) { units.push_back(static_cast<wchar_t>(unit)); });
    return units;
}

std::size_t storeUnits(std::uint8_t* out, const wchar_t* text, std::size_t count)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < count; ++i)
        unitsOf(text[i], [out, &units](std::uint32_t unit) {
            out[2 * units] = static_cast<std::uint8_t>(unit & 0xFF);
            out[2 * units + 1] = static_cast<std::uint8_t>(unit >> 8);
            ++units;
        });
    return units;
}

bool cutsPair(const std::vector<wchar_t>& units, std::size_t at)
{
    // A cut at either end parts nothing, and the bounds keep both accesses inside the vector.
    return at > 0 && at < units.size() && isHighSurrogate(static_cast<std::uint32_t>(units[at - 1]))
        && isLowSurrogate(static_cast<std::uint32_t>(units[at]));
}

} // namespace MExcel::Utf16
