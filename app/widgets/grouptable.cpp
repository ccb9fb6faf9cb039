/*
 * Builds the model of one group in two passes: header texts first, then one item for each cell, so
 * that item(row, column) is never null in the new table.
 */
#include "widgets/grouptable.h"

#include "tournament/groupsplit.h"

#include <QBrush>
#include <QStandardItemModel>

QStandardItemModel* createGroupTable(const QStringList& members, const QStringList& resultHeaders, QObject* parent)
{
    const int players = members.size();
    auto* table = new QStandardItemModel(players, players + ResultColumnCount, parent);
    for (int t = 0; t < players; ++t) {
        table->setHeaderData(t, Qt::Horizontal, playerLetter(t), Qt::EditRole);
        table->setHeaderData(t, Qt::Vertical, groupRowHeader(t, members.at(t)), Qt::EditRole);
    }
    // Result columns follow the player columns: with 4 players, header 0 goes to column 4. A
    // shorter list leaves the remaining columns their default headers.
    for (int r = 0; r < ResultColumnCount && r < resultHeaders.size(); ++r)
        table->setHeaderData(players + r, Qt::Horizontal, resultHeaders.at(r), Qt::EditRole);

    for (int row = 0; row < players; ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new QStandardItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (row == column) {
                item->setBackground(QBrush(Qt::darkGray, Qt::SolidPattern));
                item->setFlags(Qt::NoItemFlags);
            }
            // The table takes ownership of the item, and the caller's `parent` owns the table.
            table->setItem(row, column, item);
        }
    }
    // A group of one player has nobody to play: it is ranked at once.
    if (players == 1)
        rankGroup(table);
    return table;
}
