/*
 * Turns a TournamentRecord into an ordered list of key paths with values, and rebuilds one from a
 * value lookup plus the list of keys present. Both directions build paths with element() and
 * key(), so a path changed on one side has to change on the other. On reading, RecordReader stands
 * between the lookup and readRecord(): it answers each array with the indexes whose elements exist
 * and clears one flag at any shortfall. readRecord() fills a local record and copies it out after
 * the last look at that flag.
 */
#include "files/recordlayout.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Lies beside an array's elements, as in "attendanceList/size". Not being a number, it is never
// taken for an element by ElementIndex.
const QString sizeKey = QStringLiteral("size");
const QString memberRowsKey = QStringLiteral("rows");

// The stored attendance rows of a group's `members` members: one number, -1
// or more, per member; nothing when the list does not fit the members.
std::optional<QVector<int>> memberRows(const QStringList& texts, int members)
{
    // Rows belong to members by position, so a list of another length cannot be matched up at all.
    if (texts.size() != members)
        return std::nullopt;
    QVector<int> rows;
    rows.reserve(members);
    for (const QString& text : texts) {
        bool ok = false;
        const int row = text.toInt(&ok);
        // One bad text discards the whole list: "4", "-1" gives {4, -1}, while "4", "-2" or "4",
        // "" gives nothing.
        if (!ok || row < -1)
            return std::nullopt;
        rows << row;
    }
    return rows;
}

// Index 2 of "attendanceList" gives "attendanceList/3".
QString element(const QString& array, int index)
{
    return array + QLatin1Char('/') + QString::number(recordElement(index));
}

QString key(const QString& prefix, const QString& name)
{
    return prefix + QLatin1Char('/') + name;
}

// The "size" of an array whose elements were written at these indexes.
template <typename Map>
int arraySize(const Map& map)
{
    // The largest element number, not the count: a map with keys 1 and 4 gives 5. An empty map
    // gives 0, and a negative key counts as element 1.
    int size = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        size = qMax(size, recordElement(it.key()));
    return size;
}

QVariantList intList(const QList<int>& values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

// Writes the group tables: results of a row under the element current
// before the row's own element, then its scores and match sheets.
void addGroups(QVector<RecordEntry>* out, const TournamentRecord& record, const RecordHeaders& headers)
{
    const QString groupsArray = QStringLiteral("teamsPlayersModels");
    // Groups keep their own index, so gaps are allowed here: groups 0 and 3 give a size of 4, and
    // the reader takes this array with sparseArray().
    out->append({key(groupsArray, sizeKey), arraySize(record.groups)});
    for (auto group = record.groups.cbegin(); group != record.groups.cend(); ++group) {
        const QString teams = key(element(groupsArray, group.key()), QStringLiteral("teams"));
        out->append({key(teams, sizeKey), arraySize(group->rows)});
        // Row 0 has no element before it, so its results go directly under "teams".
        QString current = teams;
        for (auto row = group->rows.cbegin(); row != group->rows.cend(); ++row) {
            // value(i) gives an empty string past the end of a short list. The key is thus written
            // for every header, as the reader demands.
            for (int i = 0; i < headers.results.size(); ++i)
                out->append({key(current, headers.results[i]), row->results.value(i)});
            // Moves on only after the results are out. Row 1 has "teams/1/Balls" but
            // "teams/2/players/..."; moving earlier would put the results where
            // groupRowResultsPrefix() does not look. The two agree as long as the row keys run
            // from 0 without gaps, which fullArray() also requires.
            current = element(teams, row.key());

            const QString players = key(current, QStringLiteral("players"));
            // Opponents are keyed by column and may have gaps: columns 1 and 2 give a size of 3.
            out->append({key(players, sizeKey), arraySize(row->opponents)});
            for (auto match = row->opponents.cbegin(); match != row->opponents.cend(); ++match) {
                const QString pair = element(players, match.key());
                out->append({key(pair, QStringLiteral("score")), match->score});
                const QString sheet = key(pair, QStringLiteral("match"));
                // Sheet rows and their points have no gaps, so the plain count is the size. An
                // empty sheet still gets its size of 0, because the reader treats a missing size
                // as damage.
                out->append({key(sheet, sizeKey), match->sheet.size()});
                for (int m = 0; m < match->sheet.size(); ++m) {
                    const RecordSheetRow& sheetRow = match->sheet[m];
                    const QString line = element(sheet, m);
                    out->append({key(line, QStringLiteral("line")), sheetRow.line});
                    const QString records = key(line, QStringLiteral("records"));
                    out->append({key(records, sizeKey), sheetRow.points.size()});
                    for (int j = 0; j < sheetRow.points.size(); ++j)
                        out->append({key(element(records, j), QStringLiteral("points")), sheetRow.points[j]});
                }
            }
        }
    }
}

// Writes a table without gaps, one key per header and row. A row shorter than the headers is
// filled up with empty strings; cells beyond the headers are not written.
void addTable(QVector<RecordEntry>* out, const QString& array, const QVector<QStringList>& rows,
              const QStringList& headers)
{
    out->append({key(array, sizeKey), rows.size()});
    for (int row = 0; row < rows.size(); ++row) {
        for (int c = 0; c < headers.size(); ++c)
            out->append({key(element(array, row), headers[c]), rows[row].value(c)});
    }
}

} // namespace

RecordHeaders RecordHeaders::english()
{
    RecordHeaders headers;
    headers.attendance
        = QStringList{QStringLiteral("Position"), QStringLiteral("Lastname"), QStringLiteral("Firstname"),
                      QStringLiteral("Born"),     QStringLiteral("Club"),     QStringLiteral("League")};
    headers.results = QStringList{QStringLiteral("Balls"), QStringLiteral("Sets"), QStringLiteral("Points"),
                                  QStringLiteral("Order")};
    // Takes the four texts from Lastname to Club, leaving out Position and League. Reordering the
    // attendance headers would therefore change the keys of the final order as well.
    headers.finalOrder = headers.attendance.mid(1, 4);
    return headers;
}

// The clamp comes before the step up: -1 and 0 both give 1, and 4 gives 5. No path with an element
// 0 arises.
int recordElement(int index)
{
    return qMax(index, 0) + 1;
}

// The reader's counterpart to `current` in addGroups(). The row number goes in unshifted, which
// names the element of the row before: for group 1, row 0 gives "teamsPlayersModels/2/teams" and
// row 2 gives "teamsPlayersModels/2/teams/2".
QString groupRowResultsPrefix(int group, int row)
{
    const QString teams = key(element(QStringLiteral("teamsPlayersModels"), group), QStringLiteral("teams"));
    return row == 0 ? teams : key(teams, QString::number(row));
}

QVector<RecordEntry> recordEntries(const TournamentRecord& record, const RecordHeaders& headers)
{
    QVector<RecordEntry> out;
    out.append({QStringLiteral("leagues"), intList(record.leagues)});
    // An unset number is written as 0, since the reader requires the key. After a round trip it is
    // therefore set to 0 rather than unset.
    out.append({QStringLiteral("splitTeamMax"), record.splitTeamMax.value_or(0)});
    out.append({QStringLiteral("tabPosReached"), record.tabPosReached.value_or(0)});

    const QString attendance = QStringLiteral("attendanceList");
    out.append({key(attendance, sizeKey), record.attendance.size()});
    for (int r = 0; r < record.attendance.size(); ++r) {
        const QString row = element(attendance, r);
        out.append({key(row, QStringLiteral("present")), record.attendance[r].present});
        for (int c = 0; c < headers.attendance.size(); ++c)
            out.append({key(row, headers.attendance[c]), record.attendance[r].cells.value(c)});
    }

    const QString numbers = QStringLiteral("leaguesNumbers");
    // League 3 lies under element 4, so leagues 1 and 3 give a size of 4 with two elements
    // present.
    out.append({key(numbers, sizeKey), arraySize(record.leaguesNumbers)});
    for (auto it = record.leaguesNumbers.cbegin(); it != record.leaguesNumbers.cend(); ++it)
        out.append({key(element(numbers, it.key()), QStringLiteral("num")), it.value()});

    const QString sizes = QStringLiteral("teamsGroups");
    out.append({key(sizes, sizeKey), arraySize(record.teamsGroups)});
    for (auto it = record.teamsGroups.cbegin(); it != record.teamsGroups.cend(); ++it) {
        const QString teams = key(element(sizes, it.key()), QStringLiteral("teams"));
        // The outer array follows the leagues and may have gaps; this inner list is complete, so
        // its length is its size.
        out.append({key(teams, sizeKey), it->size()});
        for (int q = 0; q < it->size(); ++q)
            out.append({key(element(teams, q), QStringLiteral("cnt")), it->at(q)});
    }

    const QString members = QStringLiteral("teamsMembers");
    out.append({key(members, sizeKey), arraySize(record.teamsMembers)});
    for (auto it = record.teamsMembers.cbegin(); it != record.teamsMembers.cend(); ++it)
        out.append({key(element(members, it.key()), QStringLiteral("members")), it.value()});

    out.append({QStringLiteral("teamsNames"), record.teamsNames});

    const QString groupLists = QStringLiteral("teamsModelsGroups");
    out.append({key(groupLists, sizeKey), record.groupMembers.size()});
    for (int g = 0; g < record.groupMembers.size(); ++g) {
        out.append({key(element(groupLists, g), QStringLiteral("groups")), record.groupMembers[g]});
        // Without stored rows the key is left out rather than written empty; the reader asks for
        // it with optional().
        if (record.groupMemberRows.contains(g)) {
            QStringList rows;
            for (int row : record.groupMemberRows.value(g))
                rows << QString::number(row);
            out.append({key(element(groupLists, g), memberRowsKey), rows});
        }
    }

    addGroups(&out, record, headers);

    const QString brackets = QStringLiteral("playersGroups");
    // The size comes from the map's keys and not from bracketCount. The reader takes this array
    // with fullArray(), so the keys have to run from 0 without gaps.
    out.append({key(brackets, sizeKey), arraySize(record.brackets)});
    for (auto it = record.brackets.cbegin(); it != record.brackets.cend(); ++it) {
        const QString bracket = element(brackets, it.key());
        out.append({key(bracket, QStringLiteral("players")), it->players});
        out.append({key(bracket, QStringLiteral("playersResults")), it->results});
    }

    addTable(&out, QStringLiteral("finalOrderModel"), record.finalOrder, headers.finalOrder);
    return out;
}

namespace {

// Which elements every array of a record has, from the list of its keys:
// "attendanceList/3/Lastname" names element 3 of "attendanceList". A "size"
// says how far an array reaches; only this index says what is really there.
class ElementIndex
{
public:
    explicit ElementIndex(const QStringList& keys)
    {
        // Every number in a path marks an element of the path before it. "a/3/b/1/c" records 3
        // under "a" and 1 under "a/3/b", so one key deep inside is enough for all elements around
        // it to exist.
        for (const QString& path : keys) {
            const QStringList parts = path.split(QLatin1Char('/'));
            QString prefix = parts.value(0);
            for (int i = 1; i < parts.size(); ++i) {
                bool ok = false;
                const int number = parts[i].toInt(&ok, 10);
                // Settings look "a/1/b" up by the plain number only.
                if (ok && number >= 1 && parts[i] == QString::number(number))
                    elements[prefix].insert(number);
                // Extended after the number is recorded; otherwise an element would be filed under
                // its own path instead of its array's.
                prefix += QLatin1Char('/') + parts[i];
            }
        }
    }

    // The 0-based indexes below `size` whose elements exist, ascending.
    QVector<int> indexes(const QString& array, int size) const
    {
        // Walks the elements present and never counts up to `size`, so a huge size costs nothing.
        // With elements 1, 2 and 7, a size of 5 gives indexes 0 and 1.
        QVector<int> found;
        const QSet<int> numbers = elements.value(array);
        for (int number : numbers) {
            if (number <= size)
                found << number - 1;
        }
        // A QSet has no order, while readRecord() appends rows in the order returned here.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Array path to the element numbers found below it, counted from 1 as in the file.
    QHash<QString, QSet<int>> elements;
};

} // namespace

namespace {

// Reads a record and notes whether it is whole: every key the program always
// writes is there and every array written in full holds as many elements as
// its "size" says. A damaged file (cut short, edited, of another kind) is
// thereby refused instead of read as a smaller tournament.
class RecordReader
{
public:
    RecordReader(const std::function<QVariant(const QString&)>& read, const QStringList& keys)
        : value(read), present(keys.cbegin(), keys.cend()), index(keys)
    { }

    // Speaks only for what has been read so far, so the answer counts after the last read.
    bool isWhole() const { return whole; }

    // A key that only newer files hold: invalid when it is missing.
    QVariant optional(const QString& name) const { return present.contains(name) ? value(name) : QVariant(); }

    // A key that is always written.
    QVariant required(const QString& name)
    {
        // Reading goes on after a missing key, so callers convert the result without checking it;
        // the cleared flag makes readRecord() discard the record later.
        if (!present.contains(name))
            whole = false;
        return value(name);
    }

    // The indexes of an array written without gaps: all of 0 to size - 1.
    // A size beyond the elements present fails at once, without a walk over it.
    QVector<int> fullArray(const QString& array)
    {
        const int size = required(key(array, sizeKey)).toInt();
        QVector<int> found = index.indexes(array, size);
        // The indexes found are distinct and below `size`, so an equal count proves there is no
        // gap. A size of 3 with elements 1 and 3 finds two and is refused; the empty result then
        // keeps the caller's loop from running.
        if (size < 0 || found.size() != size) {
            whole = false;
            return {};
        }
        return found;
    }
    // The indexes below "size" whose elements exist, for arrays whose
    // elements are written only where there is something to hold.
    QVector<int> sparseArray(const QString& array)
    {
        // Fewer elements than the size says is no damage here; a missing "size" key still is.
        return index.indexes(array, required(key(array, sizeKey)).toInt());
    }

private:
    std::function<QVariant(const QString&)> value;
    // Decides whether a key exists; the validity of a looked-up value is not consulted.
    QSet<QString> present;
    ElementIndex index;
    // Once cleared it stays cleared, so a later good read cannot hide an earlier gap.
    bool whole = true;
};

} // namespace

bool readRecord(const std::function<QVariant(const QString&)>& value, const RecordHeaders& headers,
                const QStringList& keys, TournamentRecord* out)
{
    TournamentRecord record;
    // `keys` and `value` have to describe the same stored content: the first decides what exists,
    // the second supplies what it holds.
    RecordReader reader(value, keys);

    record.splitTeamMax = reader.required(QStringLiteral("splitTeamMax")).toInt();
    record.tabPosReached = reader.required(QStringLiteral("tabPosReached")).toInt();

    const QString attendance = QStringLiteral("attendanceList");
    for (int r : reader.fullArray(attendance)) {
        const QString row = element(attendance, r);
        RecordAttendanceRow entry;
        entry.present = int(reader.required(key(row, QStringLiteral("present"))).toUInt());
        // Cells follow the order of the headers, which lets recordEntries() write cell c back
        // under header c.
        for (const QString& header : headers.attendance)
            entry.cells << reader.required(key(row, header)).toString();
        record.attendance << entry;
    }

    // League-indexed arrays: element league + 1 for the leagues there are;
    // element 1 (league 0 and every league below it) is written and never read.
    const auto leaguesOf = [&](const QString& array) {
        // The index returned is the league itself: element 3 gives index 2, which is league 2.
        QVector<int> leagues = reader.sparseArray(array);
        leagues.removeAll(0);
        return leagues;
    };
    // Read for its presence alone: the value is dropped, but a record without this key is not
    // whole.
    reader.required(QStringLiteral("leaguesNumbers/size"));
    const QString sizes = QStringLiteral("teamsGroups");
    for (int league : leaguesOf(sizes)) {
        const QString teams = key(element(sizes, league), QStringLiteral("teams"));
        QVector<int> counts;
        for (int q : reader.fullArray(teams))
            counts << reader.required(key(element(teams, q), QStringLiteral("cnt"))).toInt();
        record.teamsGroups.insert(league, counts);
    }
    const QString members = QStringLiteral("teamsMembers");
    for (int league : leaguesOf(members))
        record.teamsMembers.insert(
            league, reader.required(key(element(members, league), QStringLiteral("members"))).toStringList());

    record.teamsNames = reader.required(QStringLiteral("teamsNames")).toStringList();

    const QString groupLists = QStringLiteral("teamsModelsGroups");
    for (int g : reader.fullArray(groupLists)) {
        // fullArray() delivers 0, 1, 2 and so on, so appending puts group g at position g, and
        // last() below is the group just read.
        record.groupMembers << reader.required(key(element(groupLists, g), QStringLiteral("groups"))).toStringList();
        const QVariant rows = reader.optional(key(element(groupLists, g), memberRowsKey));
        if (rows.isValid()) {
            // A list that does not fit is dropped without making the record damaged; the group
            // then has no entry, just as when the key is missing.
            if (const std::optional<QVector<int>> parsed
                = memberRows(rows.toStringList(), record.groupMembers.last().size()))
                record.groupMemberRows.insert(g, *parsed);
        }
    }

    const QString groupsArray = QStringLiteral("teamsPlayersModels");
    for (int g : reader.sparseArray(groupsArray)) {
        const QString teams = key(element(groupsArray, g), QStringLiteral("teams"));
        // Row t has its matches under element t + 1 and, from row 1 on, its
        // results under element t: every row of a group with match sheets
        // has its element.
        RecordGroup& group = record.groups[g];
        // The group already exists in the map at this point, because operator[] inserted it before
        // any row was read.
        for (int t : reader.fullArray(teams)) {
            RecordGroupRow& row = group.rows[t];
            const QString resultsPrefix = groupRowResultsPrefix(g, t);
            for (const QString& header : headers.results)
                row.results << reader.required(key(resultsPrefix, header)).toString();

            const QString players = key(element(teams, t), QStringLiteral("players"));
            // Columns without a match are simply absent, and `o` stays the column number as the
            // map key.
            for (int o : reader.sparseArray(players)) {
                const QString pair = element(players, o);
                RecordMatch match;
                match.score = reader.required(key(pair, QStringLiteral("score"))).toString();
                const QString sheet = key(pair, QStringLiteral("match"));
                for (int m : reader.fullArray(sheet)) {
                    const QString line = element(sheet, m);
                    RecordSheetRow sheetRow;
                    sheetRow.line = reader.required(key(line, QStringLiteral("line")));
                    const QString records = key(line, QStringLiteral("records"));
                    for (int j : reader.fullArray(records))
                        sheetRow.points
                            << reader.required(key(element(records, j), QStringLiteral("points"))).toString();
                    match.sheet << sheetRow;
                }
                row.opponents.insert(o, match);
            }
            // Stops at the first damaged row instead of reading the remaining groups. A failed
            // fullArray(teams) never gets here, since its loop does not run; the check at the end
            // catches it.
            if (!reader.isWhole())
                return false;
        }
        // Takes back the insertion made above when "teams" has no rows, so that the map holds only
        // groups with something in them.
        if (group.rows.isEmpty())
            record.groups.remove(g);
    }

    const QString brackets = QStringLiteral("playersGroups");
    const QVector<int> bracketIndexes = reader.fullArray(brackets);
    // Equals the stored size, as fullArray() returns either all indexes or none.
    record.bracketCount = bracketIndexes.size();
    for (int b : bracketIndexes) {
        const QString bracket = element(brackets, b);
        record.brackets.insert(b,
                               {reader.required(key(bracket, QStringLiteral("players"))).toStringList(),
                                reader.required(key(bracket, QStringLiteral("playersResults"))).toStringList()});
    }

    const QString finalOrder = QStringLiteral("finalOrderModel");
    for (int k : reader.fullArray(finalOrder)) {
        QStringList cells;
        for (const QString& header : headers.finalOrder)
            cells << reader.required(key(element(finalOrder, k), header)).toString();
        record.finalOrder << cells;
    }
    // Covers the arrays read after the groups too, and has to stay ahead of the assignment to
    // `out`.
    if (!reader.isWhole())
        return false;
    *out = record;
    return true;
}
