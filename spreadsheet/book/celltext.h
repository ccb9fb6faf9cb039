#ifndef MEXCEL_CELLTEXT_H
#define MEXCEL_CELLTEXT_H

// Wide text for narrow output streams (cell output and sheet printing).

#include <string>

namespace MExcel {

// The text in the current locale's multibyte encoding; a character without
// such a form becomes '?'.
std::string localeTextForOutput(const wchar_t* text);

} // namespace MExcel

#endif // MEXCEL_CELLTEXT_H
