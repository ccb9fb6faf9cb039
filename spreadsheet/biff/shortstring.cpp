/*
 * Converts a short name, narrow or wide, to and from its counted stored form. The setters and
 * read() clear both texts, then fill the one the flag selects. The holder may keep more than 255
 * characters: length() makes the cut, and size() and write() follow it, so they agree on the
 * bytes.
 */
#include "biff/shortstring.h"

#include "base/lebytes.h"
#include "base/utf16units.h"

#include <algorithm>
#include <vector>

namespace MExcel {

void ShortString::setText(const char* text)
{
    clear();
    unicode = 0;
    narrow = std::string(text ? text : "");
}

void ShortString::setWideText(const wchar_t* text)
{
    clear();
    unicode = 1;
    wide = std::wstring(text ? text : L"");
}

void ShortString::clear()
{
    // The flag stays as it is, so a cleared wide name remains wide and reads as empty.
    wide.reset();
    narrow.reset();
}

namespace {

Utf16::Fit storedPart(const std::wstring& text)
{
    // With 254 plain characters and then one beyond U+FFFF, the 256 units do not fit; the pair is
    // left out and 254 are stored.
    return Utf16::fit(text.data(), text.size(), ShortString::MaxLength);
}

} // namespace

std::size_t ShortString::length() const
{
    if (unicode)
        return wide ? storedPart(*wide).units : 0;
    return narrow ? std::min(narrow->size(), MaxLength) : 0;
}

std::size_t ShortString::size() const
{
    return 2 + (unicode ? 2 : 1) * length();
}

std::size_t ShortString::read(const std::uint8_t* buffer, std::size_t available)
{
    clear();
    if (available < 2) {
        unicode = 0;
        narrow = std::string();
        return available;
    }
    const std::size_t count = buffer[0];
    unicode = buffer[1];
    const std::size_t width = unicode ? 2 : 1;
    // Only whole characters count: a wide count of 4 with 5 bytes available gives (5 - 2) / 2 = 1
    // unit, and 4 bytes are consumed.
    const std::size_t present = std::min(count, (available - 2) / width);
    if (unicode) {
        std::vector<wchar_t> units(present);
        LeBytes::readArray(buffer, units.data(), 2, present);
        std::wstring text;
        Utf16::appendUnits(text, units.data(), units.size());
        wide = std::move(text);
    } else {
        narrow = std::string(reinterpret_cast<const char*>(buffer + 2), present);
    }
    return 2 + width * present;
}

std::size_t ShortString::write(std::uint8_t* buffer) const
{
    const std::size_t count = length();
    // An absent text keeps this zero count and takes just the two header bytes.
    buffer[0] = 0;
    buffer[1] = unicode;
    if (unicode && wide) {
        const std::vector<wchar_t> units = Utf16::toUnits(wide->data(), storedPart(*wide).characters);
        buffer[0] = static_cast<std::uint8_t>(units.size());
        LeBytes::writeArray(buffer, units.data(), 2, units.size());
        return 2 + 2 * units.size();
    }
    if (!unicode && narrow) {
        buffer[0] = static_cast<std::uint8_t>(count);
        LeBytes::writeArray(buffer, narrow->data(), 2, count);
        return 2 + count;
    }
    return 2;
}

const char* ShortString::text() const
{
    if (unicode)
        return nullptr;
    // The pointer is into the holder's own string and does not outlast the next setter, clear() or
    // read().
    return narrow ? narrow->c_str() : "";
}

const wchar_t* ShortString::wideText() const
{
    if (!unicode)
        return nullptr;
    return wide ? wide->c_str() : L"";
}

bool sameName(const ShortString& name, const char* text)
{
    const char* own = name.text();
    // A wide name gives null here and so matches no narrow text.
    return own && text && std::string(own) == text;
}

bool sameName(const ShortString& name, const wchar_t* text)
{
    const wchar_t* own = name.wideText();
    return own && text && std::wstring(own) == text;
}

} // namespace MExcel
