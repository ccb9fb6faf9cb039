#include "widgets/leaguefilter.h"

#include <QVariant>

int leagueOf(const QString& text)
{
    return QVariant(text).toInt();
}

LeagueFilterModel::LeagueFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void LeagueFilterModel::setLeague(int league)
{
    chosenLeague = league;
    invalidateFilter();
}

bool LeagueFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex cell = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    return leagueOf(cell.data(Qt::DisplayRole).toString()) == chosenLeague;
}
