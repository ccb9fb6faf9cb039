// Saving and loading the record file of a large tournament: 200 present
// players of one league in 25 groups of 8, every match of every group
// entered with its match sheet. Measured through the main window (gathering
// the state, rebuilding every stage) and for the file alone (key layout and
// QSettings, with the checked write), beside every key of the same file
// read with a plain QSettings.

#include "files/recordfile.h"
#include "files/recordlayout.h"
#include "olve_test_env.h"
#include "settings_keys.h"
#include "tournament/groupsplit.h"
#include "tournament_driver.h"
#include "window/olve.h"
#include "window_bench_main.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

// The main window grants this name access to its internals.
class OlVeTester
{
public:
    // Keep this a multiple of groupLimit: the load benchmark expects players / groupLimit groups,
    // here 200 / 8 = 25. With 204 players the quotient would still be 25, though 25 groups of 8
    // hold only 200.
    static constexpr int players = 200;
    static constexpr int groupLimit = 8;

    // Settings go before the window is built, so that it starts without those of an earlier run.
    // `dir` must be set before buildTournament, which writes the player list there.
    explicit OlVeTester(const QString& folder) : dir(folder)
    {
        removeOlveSettings();
        window = std::make_unique<OlVe>();
        buildTournament();
    }
    // The window goes first, so that settings written while it closes are removed as well.
    ~OlVeTester()
    {
        window.reset();
        removeOlveSettings();
    }

    bool save(const QString& fileName) { return window->saveRecord(fileName); }
    bool load(const QString& fileName) { return window->loadFile(fileName); }
    int groups() const { return window->teamsModels.size(); }

private:
    // Takes the window from a text list to a fully played group stage: load, mark everyone
    // present, deal the groups, create them, then enter the matches. Each step works on what the
    // one before left in the window's members.
    void buildTournament()
    {
        OlVe& w = *window;
        const QString list = dir + QStringLiteral("/players.csv");
        {
            // The scope ends before loadFile: the stream flushes into the file and the file
            // closes, so the window reads the complete list.
            QFile file(list);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QTextStream out(&file);
            out.setCodec("UTF-8");
            for (int i = 1; i <= players; ++i)
                out << i << ";Hráč" << i << ";Jiří;" << 1950 + i % 50 << ";TJ Sokol;1\n";
        }
        w.loadFile(list);
        for (int row = 0; row < w.attendanceModel->rowCount(); ++row)
            w.attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
        w.infoPanel->groupMaxSpin->setValue(groupLimit);

        // The split of "Play" without its preview.
        w.computeLeagues();
        const QVector<int> sizes = groupSizes(w.leaguesNumbers.value(1), w.splitTeamMax);
        w.teamsGroups.insert(1, sizes);
        const QVector<QStringList> dealt = dealGroups(w.teamsMembers.value(1), sizes);
        // Name and member model are appended in the same pass, so both lists stay in the order of
        // the dealt groups.
        for (int letter = 0; letter < dealt.size(); ++letter) {
            w.teamsNames << QStringLiteral("Group: 1") + groupLetter(letter);
            // The window is the parent and deletes the model with itself.
            auto* members = new QStandardItemModel(0, 1, &w);
            for (const QString& key : dealt[letter])
                members->appendRow(new QStandardItem(key));
            w.teamsModelsGroups << members;
        }
        w.createGroups();

        // Every match as the match-sheet editor enters it, scored by the window.
        for (int group = 0; group < w.teamsModels.size(); ++group) {
            QStandardItemModel* table = w.teamsModels[group];
            const int count = table->rowCount();
            for (int row = 0; row < count; ++row) {
                // Starting right of the diagonal enters each pair once: a table of 8 rows gives 7
                // + 6 + ... + 1 = 28 matches, 25 such tables 700.
                for (int column = row + 1; column < count; ++column) {
                    enterMatchIntoSheet(w.teamMatchModel(group, row, column), table, row, column,
                                        {{11, 5}, {9, 11}, {11, 7}});
                }
            }
        }
    }

    QString dir;
    std::unique_ptr<OlVe> window;
};

namespace {

// Made on first use, gone before the application (see main).
std::unique_ptr<OlVeTester> tester;

// Building the tournament is slow, and the library may call a benchmark function several times.
// Callers fetch it ahead of their timed loop, so the building is not measured.
OlVeTester& tournament()
{
    if (!tester)
        tester = std::make_unique<OlVeTester>(benchDir().path());
    return *tester;
}

// The benchmarks that read this file save it first, so each also works when a filter runs it
// alone.
QString recordPath()
{
    return benchDir().filePath(QStringLiteral("cup.mtr"));
}

void BM_SaveRecordFromWindow(benchmark::State& state)
{
    OlVeTester& t = tournament();
    for (auto _ : state) {
        if (!t.save(recordPath()))
            state.SkipWithError("saving failed");
    }
    state.counters["groups"] = t.groups();
    state.counters["bytes"] = double(QFileInfo(recordPath()).size());
}
BENCHMARK(BM_SaveRecordFromWindow)->Unit(benchmark::kMillisecond);

void BM_LoadRecordIntoWindow(benchmark::State& state)
{
    // The window is shared with the other benchmarks. Loading the record just saved from it brings
    // back the same tournament for those that follow.
    OlVeTester& t = tournament();
    t.save(recordPath());
    for (auto _ : state) {
        // The group count also catches a load that reports success without rebuilding all 25
        // groups.
        if (!t.load(recordPath()) || t.groups() != OlVeTester::players / OlVeTester::groupLimit)
            state.SkipWithError("loading failed");
    }
}
BENCHMARK(BM_LoadRecordIntoWindow)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFile(benchmark::State& state)
{
    tournament().save(recordPath());
    const RecordHeaders headers = RecordHeaders::english();
    for (auto _ : state) {
        // A new record for each round, so nothing read earlier is carried over. The reader's copy
        // in memory has a modification time of its own, which makes QSettings parse again.
        TournamentRecord record;
        if (!readRecordFile(recordPath(), headers, &record))
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(record.groups.size());
    }
}
BENCHMARK(BM_ReadRecordFile)->Unit(benchmark::kMillisecond);

void BM_ReadRecordKeys(benchmark::State& state)
{
    tournament().save(recordPath());
    readEveryKey(state, recordPath(), benchDir().path());
}
BENCHMARK(BM_ReadRecordKeys)->Unit(benchmark::kMillisecond);

void BM_WriteRecordFile(benchmark::State& state)
{
    tournament().save(recordPath());
    TournamentRecord record;
    readRecordFile(recordPath(), RecordHeaders::english(), &record);
    // Reading and layout are done once, ahead of the loop, with the same headers for both, so only
    // the write is timed.
    const QVector<RecordEntry> entries = recordEntries(record, RecordHeaders::english());
    const QString target = benchDir().filePath(QStringLiteral("copy.mtr"));
    for (auto _ : state) {
        // The first round creates the target. Later ones also read and parse the previous content
        // before replacing it, and every round includes the check of all entries.
        if (!writeRecordFile(target, entries))
            state.SkipWithError("writing failed");
    }
    state.counters["keys"] = entries.size();
}
BENCHMARK(BM_WriteRecordFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // When no benchmark asked for the window, the holder is empty and reset does nothing.
    return runWindowBenchmarks(argc, argv, [] { tester.reset(); });
}
