/*
 * Compares each source row's league with the chosen one, which starts at 0.
 */
#include "widgets/leaguefilter.h"

LeagueFilterModel::LeagueFilterModel(QObject* parent) : QSortFilterProxyModel(parent) { }

void LeagueFilterModel::setLeague(int league)
{
    chosenLeague = league;
    // Without this the proxy would keep the rows accepted for the previous league.
    invalidateFilter();
}

bool LeagueFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex cell = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    return leagueOf(cell.data(Qt::DisplayRole).toString()) == chosenLeague;
}
