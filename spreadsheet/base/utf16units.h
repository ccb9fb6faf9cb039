#ifndef MEXCEL_UTF16UNITS_H
#define MEXCEL_UTF16UNITS_H

// Wide text in memory holds one character per element (32-bit wchar_t); the
// files hold UTF-16 units. A character beyond U+FFFF is stored as its
// surrogate pair and a valid pair read back becomes one character again; an
// unpaired surrogate, like every other 16-bit unit, stays the value it is.
// Each unit is carried in a wchar_t, the element type of the byte functions.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel::Utf16 {

constexpr bool isHighSurrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// How much of a text fits into a number of units without cutting a pair.
struct Fit {
    std::size_t characters = 0;
    std::size_t units = 0;
};
Fit fit(const wchar_t* text, std::size_t count, std::size_t maxUnits);

// The units of count characters.
std::vector<wchar_t> toUnits(const wchar_t* text, std::size_t count);
// Stores the units of count characters at out, little-endian, two bytes a
// unit (out has room for the units that fit() counts); returns the units.
std::size_t storeUnits(std::uint8_t* out, const wchar_t* text, std::size_t count);

// True when a cut before units[at] would part the two halves of a pair.
bool cutsPair(const std::vector<wchar_t>& units, std::size_t at);

// Appends count units to a text (std::vector<wchar_t> or std::wstring), each
// valid pair as one character; a high surrogate that ends the text already
// pairs with a low one that begins the units, as the units continue it.
template <typename Text>
void appendUnits(Text& text, const wchar_t* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<std::uint32_t>(units[i]);
        if (isLowSurrogate(unit) && !text.empty() && isHighSurrogate(static_cast<std::uint32_t>(text.back()))) {
            const auto high = static_cast<std::uint32_t>(text.back());
            text.back() = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        } else {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
}

} // namespace MExcel::Utf16

#endif // MEXCEL_UTF16UNITS_H
