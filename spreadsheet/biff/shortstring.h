#ifndef MEXCEL_SHORTSTRING_H
#define MEXCEL_SHORTSTRING_H

// Text with an 8-bit character count (font and sheet names): byte 0 the count,
// byte 1 the flag (0 one byte per character, 1 one 16-bit unit), then the
// characters. The holder keeps either narrow or wide text; the flag selects
// the one that counts, and an absent selected text reads as empty.
//
// Narrow characters are the file's one-byte characters as they stand (BIFF8
// compressed text, that is Latin-1). Wide text holds one element per
// character and is stored as UTF-16 units (utf16units.h), so a character
// beyond U+FFFF takes two of the count. At most 255 are stored, never half of
// a surrogate pair; the document refuses longer names before they reach a
// holder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace MExcel {

class ShortString
{
public:
    static constexpr std::size_t MaxLength = 255;

    void setText(const char* text);
    void setWideText(const wchar_t* text);
    void clear();

    // The stored count: bytes of narrow text, UTF-16 units of wide text.
    std::size_t length() const;
    std::size_t size() const;

    // Reads the stored form from a buffer of `available` bytes; characters
    // that the buffer does not hold are left out. Returns the bytes consumed.
    std::size_t read(const std::uint8_t* buffer, std::size_t available);
    std::size_t write(std::uint8_t* buffer) const;

    // The selected text when it is of that kind (empty when absent), else null.
    const char* text() const;
    const wchar_t* wideText() const;
    bool isWide() const { return unicode != 0; }

    std::optional<std::wstring> wide;
    std::optional<std::string> narrow;
    std::uint8_t unicode = 0;
};

// Two names are equal when they are of the same kind and hold the same characters.
bool sameName(const ShortString& name, const char* text);
bool sameName(const ShortString& name, const wchar_t* text);

} // namespace MExcel

#endif // MEXCEL_SHORTSTRING_H
