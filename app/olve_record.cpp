// OlVe: the tournament record file (.mtr).

#include "olve.h"

// This build has no record-file support: reading and writing one fail, and
// loadFile / saveFile report "Loading canceled" / "Saving canceled".
bool OlVe::loadRecord(const QString& fileName)
{
    Q_UNUSED(fileName);
    return false;
}

bool OlVe::saveRecord(const QString& fileName)
{
    Q_UNUSED(fileName);
    return false;
}
