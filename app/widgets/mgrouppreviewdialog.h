#pragma once

// The group preview shown before the Groups tab is built: one row per league,
// in it one column per group with the group's title and member list. Names
// are dragged between the lists; the lists are the member models themselves,
// so what they show when the dialog is accepted is the group composition.

#include <QDialog>
#include <QStringList>
#include <QVector>

class MGroupMemberView;
class QScrollArea;
class QStandardItemModel;
class QVBoxLayout;

class MGroupPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MGroupPreviewDialog(QWidget* parent = nullptr);

    // Adds the groups of one league: titles[i] above the list of members[i].
    void addLeague(const QStringList& titles, const QVector<QStandardItemModel*>& members);

    // Every member list, in the order the groups were added.
    const QVector<MGroupMemberView*>& memberViews() const { return views; }

    // The dialog starts at this size and grows as wide as its groups need,
    // up to the screen's width.
    static constexpr int startWidth = 350;
    static constexpr int startHeight = 420;
    static constexpr int leagueSpacing = 10;
    static constexpr int groupSpacing = 5;

private:
    void fitToGroups();

    QScrollArea* scroll;
    QVBoxLayout* leaguesLayout;
    QVector<MGroupMemberView*> views;
};
