#ifndef MEXCEL_CELLTEXT_H
#define MEXCEL_CELLTEXT_H

// The text of a text cell, and wide text for narrow output streams (cell
// output and sheet printing).

#include <cstddef>
#include <string>

namespace MExcel {

// A text stored once, with its length and a terminating zero, and shared by
// every cell that holds it: the copies of a cell, and all the cells of a
// loaded file that refer to one shared string. It never changes: setting a
// cell's text makes a new one, so the other cells keep theirs. Its holders
// count themselves in; the last one to let go frees it.
class SharedText
{
public:
    // A new text of that many characters, held once (by the caller).
    static SharedText* make(const char* characters, std::size_t length);
    static SharedText* make(const wchar_t* characters, std::size_t length);
    // One more holder; returns the text.
    static SharedText* hold(SharedText* text);
    // One holder less; frees the text when it was the last. Null is allowed.
    static void release(SharedText* text);

    std::size_t length() const { return characterCount; }
    // The characters, terminated by a zero, of a text made from that kind.
    const char* narrow() const { return reinterpret_cast<const char*>(this + 1); }
    const wchar_t* wide() const { return reinterpret_cast<const wchar_t*>(this + 1); }

private:
    template <typename Char>
    static SharedText* makeOf(const Char* characters, std::size_t length);
    explicit SharedText(std::size_t length) : characterCount(length) { }

    std::size_t holders = 1;
    std::size_t characterCount;
};

// The text in the current locale's multibyte encoding; a character without
// such a form becomes '?'.
std::string localeTextForOutput(const wchar_t* text);

} // namespace MExcel

#endif // MEXCEL_CELLTEXT_H
