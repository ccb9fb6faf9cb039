#pragma once

// The tournament record file (.mtr) as plain data and its key layout.
//
// A record is an INI file of key paths ("attendanceList/3/Lastname") with
// values. Lists of records are settings arrays: element i lies under the
// path component i + 1 and the array's "size" holds the largest element
// number written. Stored files depend on every path, including two oddities
// kept from the first version of the format:
//   - the results of row t of a group are written before that row's own
//     element is chosen: row 0 directly under "teams", row t >= 1 under
//     element t (the element of row t - 1);
//   - the arrays indexed by league ("leaguesNumbers", "teamsGroups",
//     "teamsMembers") use element league + 1, and the reader skips element 1
//     (league 0).
// Header keys are always the English header texts.
//
// recordEntries() gives every key path and value of a record in writing
// order; readRecord() rebuilds a record from a key lookup, reading each
// array only up to its "size" and refusing a record that is not whole. Neither
// needs a window or a file.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

// The English header texts that serve as keys.
struct RecordHeaders {
    QStringList attendance; // Position, Lastname, Firstname, Born, Club, League
    QStringList results;    // Balls, Sets, Points, Order
    QStringList finalOrder; // Lastname, Firstname, Born, Club

    static RecordHeaders english();
};

struct RecordAttendanceRow {
    int present = 0;   // check state of column 0: 0 unchecked, 2 checked
    QStringList cells; // display text per attendance column
};

// One row of a match sheet: its vertical header and the text of every column.
struct RecordSheetRow {
    QVariant line;
    QStringList points;
};

// Cell (t, o) of a group table and the match sheet of that pair.
struct RecordMatch {
    QString score;
    QVector<RecordSheetRow> sheet;
};

struct RecordGroupRow {
    QStringList results;              // Balls, Sets, Points, Order
    QMap<int, RecordMatch> opponents; // opponent column -> match
};

struct RecordGroup {
    QMap<int, RecordGroupRow> rows; // only rows that have match sheets
};

struct RecordBracket {
    QStringList players;
    QStringList results; // score texts, ":" for an empty edit
};

struct TournamentRecord {
    QList<int> leagues;
    std::optional<int> splitTeamMax;
    std::optional<int> tabPosReached;
    QVector<RecordAttendanceRow> attendance;
    QMap<int, int> leaguesNumbers;
    QMap<int, QVector<int>> teamsGroups;
    QMap<int, QStringList> teamsMembers;
    QStringList teamsNames;
    QVector<QStringList> groupMembers; // "teamsModelsGroups": members of every group
    // The attendance row of every group member ("teamsModelsGroups/N/rows"),
    // which tells players of one name apart; -1 for a member of unknown row.
    // Optional: a group without it (an older file, or rows not matching its
    // members) is left out, and its members are then paired with the rows of
    // their names.
    QMap<int, QVector<int>> groupMemberRows;
    QMap<int, RecordGroup> groups; // "teamsPlayersModels": only groups with match sheets
    int bracketCount = 0;          // "playersGroups"/size
    QMap<int, RecordBracket> brackets;
    QVector<QStringList> finalOrder;
};

using RecordEntry = QPair<QString, QVariant>;

// Every key of the record with its value, in the order the format writes them.
QVector<RecordEntry> recordEntries(const TournamentRecord& record, const RecordHeaders& headers);

// Reads a record through `value` (an invalid QVariant for a missing key);
// `keys` lists every key path the record holds. "leagues" and
// "leaguesNumbers" are not read: they follow from the attendance list.
//
// False, and `record` untouched, when the record is not whole: a key that
// the program always writes is missing, or an array that it always writes
// in full ("attendanceList", "teamsModelsGroups", a group's rows and
// sheets, "playersGroups", "finalOrderModel") holds fewer elements than its
// "size" says. A size of two billion is thereby refused at once. Arrays
// that hold only what there is (the leagues, the groups with match sheets,
// a row's opponents) are read where their elements exist, below their size.
// Elements beyond a size (left by a larger record) are never read.
bool readRecord(const std::function<QVariant(const QString&)>& value, const RecordHeaders& headers,
                const QStringList& keys, TournamentRecord* record);

// Path helpers, exposed for tests: the element number of 0-based index i
// (a negative index takes element 1, as a settings array does), and the
// prefix under which the results of row `row` of group `group` lie.
int recordElement(int index);
QString groupRowResultsPrefix(int group, int row);
