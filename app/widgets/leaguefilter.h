#pragma once

// The filter that selects the attendance rows of one league.

#include "tournament/league.h"

#include <QSortFilterProxyModel>

// Accepts exactly the rows whose league, read by leagueOf from the filter key
// column, equals the chosen league: league 1 never matches "10".
class LeagueFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit LeagueFilterModel(QObject* parent = nullptr);

    void setLeague(int league);
    int league() const { return chosenLeague; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int chosenLeague = 0;
};
