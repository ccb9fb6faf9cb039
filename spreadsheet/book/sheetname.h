#ifndef MEXCEL_SHEETNAME_H
#define MEXCEL_SHEETNAME_H

// The sheet names that BIFF8 readers accept: 1 to 31 characters (a wide
// character beyond U+FFFF counts as the two UTF-16 units it is stored as),
// none of them one of  : \ / ? * [ ]  and no apostrophe at either end (as
// Excel refuses such a name when a sheet is renamed).
//
// Excel takes two names that differ only in case for the same sheet, so a
// book that holds such a pair cannot be saved (sheetNamesClash). Narrow
// names are Latin-1, so a narrow and a wide name of the same text clash too.

#include <cstddef>
#include <string>

namespace MExcel {

constexpr std::size_t MaxSheetNameLength = 31;

bool isValidSheetName(const char* name);
bool isValidSheetName(const wchar_t* name);

// The name with its Latin, Greek and Cyrillic letters in lower case (by the
// code charts, whatever the C library's locale): two names clash when these
// are equal. A narrow name is passed as its Latin-1 characters.
std::wstring caseFoldedSheetName(const wchar_t* name);

} // namespace MExcel

#endif // MEXCEL_SHEETNAME_H
