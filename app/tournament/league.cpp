/*
 * Leaves the parsing to QVariant, whose failed conversion gives 0.
 */
#include "tournament/league.h"

#include <QVariant>

int leagueOf(const QString& text)
{
    return QVariant(text).toInt();
}
