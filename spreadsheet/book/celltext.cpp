/*
 * Allocates, counts and frees the texts that cells share, and separately converts wide text to
 * multibyte for narrow streams.
 */
#include "book/celltext.h"

#include <climits>
#include <cwchar>
#include <new>

namespace MExcel {

// narrow() and wide() look for the characters at this + 1, directly behind the header.
static_assert(sizeof(SharedText) % alignof(wchar_t) == 0, "the characters follow the header aligned");

template <typename Char>
SharedText* SharedText::makeOf(const Char* characters, std::size_t length)
{
    // The header and the characters with their terminator in one block.
    void* block = ::operator new(sizeof(SharedText) + (length + 1) * sizeof(Char));
    SharedText* text = new (block) SharedText(length);
    Char* own = reinterpret_cast<Char*>(text + 1);
    // Copies by length, so the source needs no terminator and zeros inside it are kept.
    std::char_traits<Char>::copy(own, characters, length);
    own[length] = Char(0);
    return text;
}

SharedText* SharedText::make(const char* characters, std::size_t length)
{
    return makeOf(characters, length);
}

SharedText* SharedText::make(const wchar_t* characters, std::size_t length)
{
    return makeOf(characters, length);
}

SharedText* SharedText::hold(SharedText* text)
{
    // Unlike release, this needs a text that is not null.
    ++text->holders;
    return text;
}

void SharedText::release(SharedText* text)
{
    if (text && --text->holders == 0) {
        // The object was placed in a raw block larger than itself, so destroying it and freeing
        // the block are separate steps.
        text->~SharedText();
        ::operator delete(text);
    }
}

std::string localeTextForOutput(const wchar_t* text)
{
    std::string result;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (; *text != L'\0'; ++text) {
        const std::size_t count = std::wcrtomb(bytes, *text, &state);
        if (count == static_cast<std::size_t>(-1)) {
            // A failed wcrtomb leaves the conversion state unspecified, so the next character
            // starts from a fresh one.
            state = std::mbstate_t{};
            result.push_back('?');
        } else {
            result.append(bytes, count);
        }
    }
    return result;
}

} // namespace MExcel
