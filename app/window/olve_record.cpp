// OlVe: the tournament record file (.mtr). Saving gathers the whole state
// into a TournamentRecord; loading rebuilds the stages through the same
// builders as "&Play" while loadingData keeps the scoring quiet, then puts
// the stored cells and scores back into what was rebuilt.

#include "window/olve.h"

#include "files/recordfile.h"
#include "files/recordlayout.h"
#include "tournament/matchsheet.h"
#include "widgets/detachedfill.h"
#include "widgets/grouptable.h"
#include "widgets/mspiderwidget.h"

#include <QHash>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

const QString recordLanguage = QStringLiteral("en");

QString displayText(const QStandardItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

QStringList rowTexts(const QStandardItemModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << displayText(model, row, column);
    return texts;
}

void setText(QStandardItemModel* model, int row, int column, const QString& text)
{
    model->setData(model->index(row, column), text, Qt::EditRole);
}

// Writes into a model with its signals held, then brings its view up to
// date once. The group tables and the final order resize their views on
// every changed cell, which for the thousands of cells of a large
// tournament takes seconds; nothing else reacts to these writes while a
// record is loaded. (A QStandardItemModel turns every cell of a dataChanged
// range into an itemChanged, so announcing the writes as one range would
// not help.)
template <typename Write>
void writeQuietly(QStandardItemModel* model, QTableView* view, Write write)
{
    {
        const QSignalBlocker blocker(model);
        write();
    }
    if (view) {
        view->resizeRowsToContents();
        view->resizeColumnsToContents();
        view->viewport()->update();
    }
}

QVector<RecordSheetRow> sheetRows(const QStandardItemModel& sheet)
{
    QVector<RecordSheetRow> rows;
    for (int m = 0; m < sheet.rowCount(); ++m)
        rows << RecordSheetRow{sheet.headerData(m, Qt::Vertical, Qt::DisplayRole), rowTexts(sheet, m)};
    return rows;
}

// Gives the sheet the stored number of columns (new set columns go in
// before the sets-won column, as "&Add match" puts them) and the stored
// row headers and points. Rows the sheet does not have are skipped.
void restoreSheet(QStandardItemModel* sheet, const QVector<RecordSheetRow>& rows)
{
    for (int m = 0; m < rows.size() && m < sheet->rowCount(); ++m) {
        const RecordSheetRow& row = rows[m];
        sheet->setHeaderData(m, Qt::Vertical, row.line, Qt::EditRole);
        const int columns = row.points.size();
        if (columns == 0)
            continue;
        while (sheet->columnCount() < columns)
            addSheetSetColumn(sheet);
        if (sheet->columnCount() > columns)
            sheet->setColumnCount(columns);
        for (int j = 0; j < columns; ++j)
            setText(sheet, m, j, row.points[j]);
    }
}

QStandardItemModel* memberList(const QStringList& keys, QObject* parent)
{
    auto* members = new QStandardItemModel(keys.size(), 1, parent);
    for (int i = 0; i < keys.size(); ++i) {
        auto* item = new QStandardItem(keys[i]);
        item->setDropEnabled(false);
        members->setItem(i, 0, item);
    }
    return members;
}

Qt::CheckState checkState(int stored)
{
    switch (stored) {
    case Qt::Checked: return Qt::Checked;
    case Qt::PartiallyChecked: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

} // namespace

bool OlVe::saveRecord(const QString& fileName)
{
    // The keys are the English header texts, whatever language is shown.
    changeModelLanguage(recordLanguage);
    const QVector<RecordEntry> entries
        = recordEntries(currentRecord(), RecordHeaders{attendanceHeaders, resultHeaders, finalOrderHeaders});
    changeModelLanguage(language);
    return writeRecordFile(fileName, entries, &fileError);
}

TournamentRecord OlVe::currentRecord() const
{
    TournamentRecord record;
    record.leagues = leagues;
    record.splitTeamMax = splitTeamMax;
    record.tabPosReached = tabPosReached;
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        const QStandardItem* check = attendanceModel->item(row, 0);
        record.attendance << RecordAttendanceRow{check ? int(check->checkState()) : 0, rowTexts(*attendanceModel, row)};
    }
    record.leaguesNumbers = leaguesNumbers;
    record.teamsGroups = teamsGroups;
    record.teamsMembers = teamsMembers;
    record.teamsNames = teamsNames;
    QHash<int, int> rowOfId;
    for (int row = 0; row < attendanceModel->rowCount(); ++row) {
        const QVariant id = attendanceModel->index(row, 0).data(playerIdRole);
        if (id.isValid())
            rowOfId.insert(id.toInt(), row);
    }
    for (const QStandardItemModel* members : qAsConst(teamsModelsGroups)) {
        QStringList keys;
        QVector<int> rows;
        for (int row = 0; row < members->rowCount(); ++row) {
            keys << displayText(*members, row, 0);
            const QVariant id = members->index(row, 0).data(playerIdRole);
            rows << (id.isValid() ? rowOfId.value(id.toInt(), -1) : -1);
        }
        record.groupMemberRows.insert(record.groupMembers.size(), rows);
        record.groupMembers << keys;
    }

    // Only groups and rows that have match sheets have an element.
    for (auto group = teamsPlayersModels.cbegin(); group != teamsPlayersModels.cend(); ++group) {
        const QStandardItemModel* table = teamsModels.value(group.key());
        if (!table)
            continue;
        const int firstResult = table->columnCount() - resultHeaders.size();
        RecordGroup stored;
        for (auto row = group->cbegin(); row != group->cend(); ++row) {
            if (row->isEmpty())
                continue;
            RecordGroupRow storedRow;
            for (int i = 0; i < resultHeaders.size(); ++i)
                storedRow.results << displayText(*table, row.key(), firstResult + i);
            for (auto sheet = row->cbegin(); sheet != row->cend(); ++sheet) {
                if (sheet.value())
                    storedRow.opponents.insert(
                        sheet.key(), {displayText(*table, row.key(), sheet.key()), sheetRows(*sheet.value())});
            }
            stored.rows.insert(row.key(), storedRow);
        }
        if (!stored.rows.isEmpty())
            record.groups.insert(group.key(), stored);
    }

    // Brackets are stored once their widgets exist; widget i is the i-th bracket.
    if (!spiders.isEmpty()) {
        int widget = 0;
        for (auto bracket = playersGroups.cbegin(); bracket != playersGroups.cend(); ++bracket, ++widget) {
            const MSpiderWidget* spider = spiders.value(widget);
            record.brackets.insert(bracket.key(), {bracket.value(), spider ? spider->results() : QStringList()});
        }
    }

    for (int row = 0; row < finalOrderModel->rowCount(); ++row)
        record.finalOrder << rowTexts(*finalOrderModel, row);
    return record;
}

bool OlVe::loadRecord(const QString& fileName)
{
    // The keys are the English header texts, whatever language is shown.
    changeModelLanguage(recordLanguage);
    TournamentRecord record;
    const bool read = readRecordFile(fileName, RecordHeaders{attendanceHeaders, resultHeaders, finalOrderHeaders},
                                     &record, &fileError);
    changeModelLanguage(language);
    // Only a record read whole replaces the document.
    if (!read)
        return false;

    clear();
    loadingData = true;
    changeModelLanguage(recordLanguage);
    restoreRecord(record);
    changeModelLanguage(language);
    loadingData = false;
    resizeAttendanceView();
    return true;
}

void OlVe::restoreRecord(const TournamentRecord& record)
{
    // Both follow from the attendance list once the load is complete.
    leagues.clear();
    leaguesNumbers.clear();

    // The spin box clamps the limit to its range and passes it on to splitTeamMax.
    infoPanel->groupMaxSpin->setValue(record.splitTeamMax.value_or(splitTeamMax));
    const int storedStage = record.tabPosReached.value_or(tabPosReached);

    {
        const DetachedFill fill(attendanceModel, attendanceProxy, attendanceView);
        attendanceModel->setRowCount(0);
        for (int row = 0; row < record.attendance.size(); ++row) {
            appendAttendanceRow(record.attendance[row].cells);
            attendanceModel->item(row, 0)->setCheckState(checkState(record.attendance[row].present));
        }
    }

    teamsGroups = record.teamsGroups;
    teamsMembers = record.teamsMembers;

    // A record saved before the groups were accepted (before the first Play,
    // or after a cancelled preview) stays on the Main tab: Play deals the
    // groups from the attendance list as usual.
    const bool groupsAccepted = record.tabPosReached ? storedStage >= 1 : !record.groupMembers.isEmpty();
    if (groupsAccepted) {
        restoreGroups(record);
        restoreBrackets(record, storedStage);
    } else {
        tabPosReached = 0;
        tabWidget->setCurrentIndex(tabNames.indexOf(tr("Main")));
    }

    finalOrderModel->setRowCount(0);
    finalOrderModel->setRowCount(record.finalOrder.size());
    writeQuietly(finalOrderModel, finalOrderView, [this, &record] {
        for (int row = 0; row < record.finalOrder.size(); ++row) {
            const QStringList& cells = record.finalOrder[row];
            for (int column = 0; column < cells.size() && column < finalOrderModel->columnCount(); ++column)
                setText(finalOrderModel, row, column, cells[column]);
        }
    });

    recordFormatPreferred = true;
}

void OlVe::restoreGroups(const TournamentRecord& record)
{
    teamsNames = record.teamsNames;
    qDeleteAll(teamsModelsGroups);
    teamsModelsGroups.clear();
    for (int group = 0; group < record.groupMembers.size(); ++group) {
        const QStringList& keys = record.groupMembers[group];
        QStandardItemModel* members = memberList(keys, this);
        // A member takes the id of its stored attendance row while that row
        // carries its name; otherwise it is paired by name later.
        const QVector<int> rows = record.groupMemberRows.value(group);
        for (int member = 0; member < rows.size() && member < keys.size(); ++member) {
            const int row = rows[member];
            if (row < 0 || row >= attendanceModel->rowCount())
                continue;
            if (attendanceKey(row) != keys[member])
                continue;
            members->item(member, 0)->setData(attendanceModel->index(row, 0).data(playerIdRole), playerIdRole);
        }
        teamsModelsGroups << members;
    }

    teamsPlayersModels.clear();
    createGroups();

    for (auto group = record.groups.cbegin(); group != record.groups.cend(); ++group) {
        QStandardItemModel* table = teamsModels.value(group.key());
        if (!table)
            continue;
        const int players = groupPlayers(*table);
        writeQuietly(table, groupViews.value(group.key()), [this, &group, table, players] {
            for (auto row = group->rows.cbegin(); row != group->rows.cend(); ++row) {
                const int t = row.key();
                if (t >= table->rowCount())
                    continue;
                for (int i = 0; i < row->results.size() && i < ResultColumnCount; ++i)
                    setText(table, t, resultColumn(players, ResultColumn(i)), row->results[i]);
                for (auto match = row->opponents.cbegin(); match != row->opponents.cend(); ++match) {
                    QStandardItemModel* sheet = teamMatchModel(group.key(), t, match.key());
                    if (!sheet || match.key() >= players)
                        continue;
                    setText(table, t, match.key(), match->score);
                    restoreSheet(sheet, match->sheet);
                }
            }
        });
    }
}

void OlVe::restoreBrackets(const TournamentRecord& record, int storedStage)
{
    prepareSpiders();
    for (auto bracket = record.brackets.cbegin(); bracket != record.brackets.cend(); ++bracket) {
        // The players' ids hold only for the bracket the groups seed.
        if (playersGroups.value(bracket.key()) != bracket->players)
            playersGroupsIds.remove(bracket.key());
        playersGroups.insert(bracket.key(), bracket->players);
        playersResults.insert(bracket.key(), bracket->results);
    }

    const int spidersStage = tabNames.indexOf(tr("Spiders"));
    // A tournament of one group has no bracket, yet its Spiders stage (and
    // its final order) may have been reached: it is rebuilt as well.
    if (record.bracketCount == 0 && storedStage < spidersStage)
        return;
    createSpiders();

    // Widget i belongs to the i-th bracket of playersGroups.
    int widget = 0;
    for (auto bracket = playersGroups.cbegin(); bracket != playersGroups.cend(); ++bracket, ++widget) {
        MSpiderWidget* spider = spiders.value(widget);
        if (!spider || !playersResults.contains(bracket.key()))
            continue;
        spider->setResults(playersResults.value(bracket.key()));
        spider->recalculate();
    }
    if (spiders.isEmpty() && storedStage > spidersStage)
        createFinalOrder();
}
