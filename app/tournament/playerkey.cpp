/*
 * Joins both names untrimmed, so extra blanks make a different key.
 */
#include "tournament/playerkey.h"

QString makePlayerKey(const QString& lastName, const QString& firstName)
{
    return lastName + QLatin1Char(' ') + firstName;
}
