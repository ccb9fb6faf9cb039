// OlVe: import and export of Excel workbooks (.xls).

#include "olve.h"

// This build has no workbook support: importing and exporting fail, and
// loadFile / saveFile report "Loading canceled" / "Saving canceled".
bool OlVe::loadXls(const QString& fileName)
{
    Q_UNUSED(fileName);
    return false;
}

bool OlVe::saveXls(const QString& fileName)
{
    Q_UNUSED(fileName);
    return false;
}
