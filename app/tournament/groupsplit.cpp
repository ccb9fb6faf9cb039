/*
 * Works out group sizes, deals members into the groups and labels groups and rows. The deal is
 * made on indexes, and the version for names merely looks those up, so both give the same groups.
 */
#include "tournament/groupsplit.h"

#include <QChar>

QVector<int> groupSizes(int present, int limit)
{
    QVector<int> sizes;
    if (present <= 0)
        return sizes;
    // A limit of 0 would divide by zero below.
    if (limit < 1)
        limit = 1;

    int groups = present / limit;
    if (present % limit == 0) {
        sizes.fill(limit, groups);
        return sizes;
    }
    // The remainder needs one more group: 17 players at limit 8 make 3 groups with base 5, and the
    // 2 players left over enlarge the first two.
    ++groups;
    const int base = present / groups;
    const int larger = present - base * groups;
    for (int i = 0; i < larger; ++i)
        sizes.append(base + 1);
    for (int i = larger; i < groups; ++i)
        sizes.append(base);
    return sizes;
}

QVector<QVector<int>> dealGroupIndexes(int members, const QVector<int>& sizes)
{
    QVector<QVector<int>> groups(sizes.size());
    if (groups.isEmpty())
        return groups;
    // Just the number of sizes matters here, not their values.
    for (int i = 0; i < members; ++i)
        groups[i % groups.size()].append(i);
    return groups;
}

QVector<QStringList> dealGroups(const QStringList& members, const QVector<int>& sizes)
{
    QVector<QStringList> groups;
    for (const QVector<int>& indexes : dealGroupIndexes(members.size(), sizes)) {
        QStringList group;
        for (int i : indexes)
            group.append(members.at(i));
        groups.append(group);
    }
    return groups;
}

QString groupLetter(int index)
{
    const int lastCode = '~';
    const int code = 'A' + index;
    if (index >= 0 && code <= lastCode)
        return QString(QChar(code));
    return QStringLiteral("#") + QString::number(index + 1);
}

QString playerLetter(int row)
{
    return QString(QChar('a' + row));
}
