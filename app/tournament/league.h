#pragma once

// The league of an attendance row.

#include <QString>

// The League text read as an integer, as QVariant::toInt reads it: blanks
// around the digits are allowed, anything that is no integer gives 0.
int leagueOf(const QString& text);
