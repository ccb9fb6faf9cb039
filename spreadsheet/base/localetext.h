#ifndef MEXCEL_LOCALETEXT_H
#define MEXCEL_LOCALETEXT_H

// Conversions between wide text and the multibyte form of the current locale,
// used for file names and paths.

#include <string>

namespace MExcel {

// False when a character has no multibyte form in the current locale.
bool toMultibyte(const std::wstring& wide, std::string& narrow);
// False when the bytes are no valid multibyte text in the current locale.
bool toWide(const std::string& narrow, std::wstring& wide);

} // namespace MExcel

#endif // MEXCEL_LOCALETEXT_H
