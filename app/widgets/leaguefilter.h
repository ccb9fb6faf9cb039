#pragma once

// League of an attendance row and the filter that selects one league.

#include <QSortFilterProxyModel>
#include <QString>

// The League text read as an integer, as QVariant::toInt reads it: blanks
// around the digits are allowed, anything that is no integer gives 0.
int leagueOf(const QString& text);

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
