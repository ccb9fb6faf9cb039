#ifndef MEXCEL_SHEETNAME_H
#define MEXCEL_SHEETNAME_H

// The sheet names that BIFF8 readers accept: 1 to 31 characters (a wide
// character beyond U+FFFF counts as the two UTF-16 units it is stored as),
// none of them one of  : \ / ? * [ ]

#include <cstddef>

namespace MExcel {

constexpr std::size_t MaxSheetNameLength = 31;

bool isValidSheetName(const char* name);
bool isValidSheetName(const wchar_t* name);

} // namespace MExcel

#endif // MEXCEL_SHEETNAME_H
