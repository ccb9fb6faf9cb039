// Exporting and re-importing an attendance list of 1,000 and 10,000 rows
// through MExcel::ExcelBook, as the main window does: the row number as an
// integer and the six columns (position, last name, first name, year, club,
// league) as wide text; importing opens the file and reads every cell.
//
// With MEXCEL_BENCH_KEEP_DIR set, the exported files are also left there as
// attendance-<rows>.xls, for timing other readers on the same files
// (xlrd_read.py).
//
// The BM_Sheet* benchmarks compare the library with python3-xlrd and with a
// plain fwrite on sheets of 10,000 and 65,536 rows x 6 columns (Czech texts,
// integers, doubles, empty cells), each as the library writes it (kind:0)
// and as LibreOffice writes it, without INDEX and DBCELL records, so that a
// whole sheet is one run of cell records (kind:1):
//   BM_SheetLoad          load and read every cell
//   BM_SheetLoadPeak      peak memory (VmHWM) of a child process that loads
//                         and reads every cell
//   BM_SheetXlrd          python3-xlrd reading every cell of the same file,
//                         timed inside the script (best of 3); peak_kb is its
//                         process's VmHWM
//   BM_SheetSave          saving the loaded book under a new name, again
//                         and again (the repeated save)
//   BM_SheetFwrite        writing the bytes of the saved file with fwrite
//   BM_SheetFirstSave     the first save of a freshly built book (kind:0
//                         only) to a file that does not exist yet, one save
//                         per repetition
//   BM_SheetFirstFwrite   fwrite of the same bytes to a file that does not
//                         exist yet, beside it; compare the medians

#include "book/excelbook.h"
#include "store/compoundfile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

namespace {

const std::string& benchFile()
{
    static const std::string name
        = (std::filesystem::temp_directory_path() / ("mexcel-workbook-bench-" + std::to_string(::getpid()) + ".xls"))
              .string();
    return name;
}

const wchar_t* const LastNames[] = {L"Novák", L"Dvořák", L"Černý",   L"Procházka", L"Kučera",  L"Veselý",
                                    L"Horák", L"Němec",  L"Pokorný", L"Marek",     L"Růžička", L"Kříž"};
const wchar_t* const FirstNames[] = {L"Jiří", L"Jan", L"Petr", L"Šárka", L"Lucie", L"Ondřej", L"Tomáš", L"Eliška"};
const wchar_t* const Clubs[]
    = {L"TJ Sokol Řevnice", L"SK Žďár nad Sázavou", L"ŠK Ústí", L"TJ Slavoj Čelákovice", L"Klub přátel Čeňku"};

// The attendance list as the main window exports it.
void fillAttendance(ExcelSheet& sheet, int rows)
{
    for (int r = 0; r < rows; ++r) {
        const std::size_t row = static_cast<std::size_t>(r);
        sheet.cell(row, 0)->setInt(r + 1);
        sheet.cell(row, 1)->setWideText(std::to_wstring(r + 1).c_str());
        // Last names repeat with a number, as in a long list of real names.
        sheet.cell(row, 2)->setWideText((std::wstring(LastNames[r % 12]) + std::to_wstring(r / 12)).c_str());
        sheet.cell(row, 3)->setWideText(FirstNames[r % 8]);
        sheet.cell(row, 4)->setWideText(std::to_wstring(1950 + r % 60).c_str());
        sheet.cell(row, 5)->setWideText(Clubs[r % 5]);
        sheet.cell(row, 6)->setWideText(std::to_wstring(1 + r % 4).c_str());
    }
}

bool exportAttendance(int rows, const std::string& file)
{
    ExcelBook book;
    book.create(1);
    fillAttendance(*book.sheet(0), rows);
    return book.saveAs(file.c_str());
}

// Opens the file and reads every cell; returns the characters and numbers seen.
std::size_t importAttendance(const std::string& file)
{
    ExcelBook book;
    if (!book.load(file.c_str()))
        return 0;
    ExcelSheet* sheet = book.sheet(0);
    if (!sheet)
        return 0;
    std::size_t seen = 0;
    for (std::size_t r = 0; r < sheet->rowCount(); ++r)
        for (std::size_t c = 0; c < sheet->columnCount(); ++c) {
            // As the window reads a list: stored cells only, nothing made.
            const ExcelCell* cell = sheet->findCell(r, c);
            if (!cell)
                continue;
            switch (cell->type()) {
            case MExcel::CellInt: seen += cell->intValue() != 0; break;
            case MExcel::CellText:
            case MExcel::CellWideText: seen += cell->textLength(); break;
            default: break;
            }
        }
    return seen;
}

void keepFor(int rows)
{
    if (const char* dir = std::getenv("MEXCEL_BENCH_KEEP_DIR"))
        std::filesystem::copy_file(benchFile(),
                                   std::filesystem::path(dir) / ("attendance-" + std::to_string(rows) + ".xls"),
                                   std::filesystem::copy_options::overwrite_existing);
}

void BM_ExportAttendance(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!exportAttendance(rows, benchFile()))
            state.SkipWithError("saving failed");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(benchFile()));
    state.SetItemsProcessed(state.iterations() * rows);
    keepFor(rows);
    std::filesystem::remove(benchFile());
}

void BM_ImportAttendance(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    if (!exportAttendance(rows, benchFile())) {
        state.SkipWithError("saving failed");
        return;
    }
    for (auto _ : state) {
        const std::size_t seen = importAttendance(benchFile());
        if (seen == 0)
            state.SkipWithError("loading failed");
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove(benchFile());
}

void BM_ExportThenImportAttendance(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!exportAttendance(rows, benchFile()))
            state.SkipWithError("saving failed");
        benchmark::DoNotOptimize(importAttendance(benchFile()));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove(benchFile());
}

// --- sheets of 6 columns, as the library and as LibreOffice write them ------

const char* const PeakLoadOption = "--peak-load";

void fillSheet(ExcelSheet& sheet, int rows)
{
    for (int r = 0; r < rows; ++r) {
        const std::size_t row = static_cast<std::size_t>(r);
        sheet.cell(row, 0)->setWideText((std::wstring(LastNames[r % 12]) + L" " + std::to_wstring(r)).c_str());
        sheet.cell(row, 1)->setInt(r + 1);
        sheet.cell(row, 2)->setDouble(r / 8.0 + 0.01);
        if (r % 2 == 0)
            sheet.cell(row, 3)->setWideText(Clubs[r % 5]);
        sheet.cell(row, 4)->setInt(1950 + r % 60);
        if (r % 3 != 0)
            sheet.cell(row, 5)->setDouble(r * 0.5);
    }
}

// The "Workbook" stream without its INDEX and DBCELL records, as LibreOffice
// writes worksheets. With one sheet no stream position moves: the sheet's
// BOF stays where the globals end.
MExcel::ByteVector withoutIndexAndDbCell(const MExcel::ByteVector& stream)
{
    MExcel::ByteVector out;
    out.reserve(stream.size());
    for (std::size_t p = 0; p + 4 <= stream.size();) {
        const unsigned code = stream[p] | (stream[p + 1] << 8);
        const std::size_t length = stream[p + 2] | (stream[p + 3] << 8);
        const std::size_t end = std::min(stream.size(), p + 4 + length);
        if (code != 0x020B && code != 0x00D7)
            out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(p),
                       stream.begin() + static_cast<std::ptrdiff_t>(end));
        p = end;
    }
    return out;
}

std::string sheetFile(int rows, int kind)
{
    return (std::filesystem::temp_directory_path()
            / ("mexcel-sheet-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows) + "-"
               + std::to_string(kind) + ".xls"))
        .string();
}

// Writes the sheet file of that many rows and kind once per run.
const std::string& preparedSheet(int rows, int kind)
{
    static std::map<std::pair<int, int>, std::string> made;
    auto found = made.find({rows, kind});
    if (found != made.end())
        return found->second;
    const std::string name = sheetFile(rows, kind);
    ExcelBook book;
    book.create(1);
    fillSheet(*book.sheet(0), rows);
    if (kind == 0) {
        book.saveAs(name.c_str());
    } else {
        MExcel::ByteVector stream;
        book.streamBytes(stream);
        const MExcel::ByteVector stripped = withoutIndexAndDbCell(stream);
        MExcel::CompoundFile file;
        if (file.create(name) && file.makeFile("Workbook") == MExcel::CompoundFile::Success)
            file.writeFile("Workbook", stripped, stripped.size());
        file.close();
    }
    return made.emplace(std::make_pair(rows, kind), name).first->second;
}

void removePreparedSheets()
{
    for (int rows : {10000, 65536})
        for (int kind : {0, 1})
            std::filesystem::remove(sheetFile(rows, kind));
}

// The peak resident size of this process in KB (VmHWM). The maxrss that
// wait4 reports for a child cannot serve: Linux carries the parent's
// maxrss over into a forked child, even across exec.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Runs a program, waits for it and returns what it wrote to its output, or
// "" when it failed.
std::string runChild(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "";
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "";
    return output;
}

void setSheetLabel(benchmark::State& state, int rows, int kind)
{
    state.SetLabel(std::to_string(rows) + (kind == 0 ? " rows, library" : " rows, LibreOffice-style"));
}

void BM_SheetLoad(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const std::string& file = preparedSheet(rows, kind);
    for (auto _ : state) {
        const std::size_t seen = importAttendance(file);
        if (seen == 0)
            state.SkipWithError("loading failed");
        benchmark::DoNotOptimize(seen);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    setSheetLabel(state, rows, kind);
}

void BM_SheetLoadPeak(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const std::string& file = preparedSheet(rows, kind);
    long peak = -1;
    for (auto _ : state)
        peak = std::atol(runChild({"/proc/self/exe", PeakLoadOption, file}).c_str());
    if (peak == 0)
        peak = -1;
    if (peak < 0)
        state.SkipWithError("the loading child failed");
    state.counters["peak_kb"] = static_cast<double>(peak);
    setSheetLabel(state, rows, kind);
}

void BM_SheetXlrd(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    const std::string& file = preparedSheet(rows, kind);
    const std::string script = std::string(MEXCEL_BENCH_DIR) + "/xlrd_read.py";
    for (auto _ : state) {
        // The script prints its best time in seconds and its peak in KB.
        const std::string output = runChild({"/usr/bin/python3", script, "--seconds", "3", file});
        double seconds = 0;
        long peak = 0;
        if (std::sscanf(output.c_str(), "%lf %ld", &seconds, &peak) != 2 || seconds <= 0) {
            state.SkipWithError("python3-xlrd failed");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["peak_kb"] = static_cast<double>(peak);
    }
    setSheetLabel(state, rows, kind);
}

void BM_SheetSave(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    ExcelBook book;
    if (!book.load(preparedSheet(rows, kind).c_str())) {
        state.SkipWithError("loading failed");
        return;
    }
    for (auto _ : state) {
        if (!book.saveAs(benchFile().c_str()))
            state.SkipWithError("saving failed");
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(benchFile()));
    std::filesystem::remove(benchFile());
    setSheetLabel(state, rows, kind);
}

void BM_SheetFwrite(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    std::vector<char> bytes;
    {
        ExcelBook book;
        book.load(preparedSheet(rows, kind).c_str());
        book.saveAs(benchFile().c_str());
        std::ifstream in(benchFile(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        std::FILE* out = std::fopen(benchFile().c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            state.SkipWithError("fwrite failed");
        if (out)
            std::fclose(out);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove(benchFile());
    setSheetLabel(state, rows, kind);
}

// One timed call per repetition: the time of fn() alone, with prepare()
// (building the book, removing the file) outside it.
template <typename Prepare, typename Timed>
void timeOnce(benchmark::State& state, Prepare prepare, Timed timed)
{
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        const bool done = timed();
        const auto stop = std::chrono::steady_clock::now();
        if (!done)
            state.SkipWithError("writing failed");
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

void BM_SheetFirstSave(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::unique_ptr<ExcelBook> book;
    timeOnce(
        state,
        [&] {
            book = std::make_unique<ExcelBook>();
            book->create(1);
            fillSheet(*book->sheet(0), rows);
            std::filesystem::remove(benchFile());
        },
        [&] { return book->saveAs(benchFile().c_str()); });
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(benchFile()));
    std::filesystem::remove(benchFile());
    state.SetLabel(std::to_string(rows) + " rows, fresh book");
}

void BM_SheetFirstFwrite(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<char> bytes;
    {
        ExcelBook book;
        book.create(1);
        fillSheet(*book.sheet(0), rows);
        book.saveAs(benchFile().c_str());
        std::ifstream in(benchFile(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    timeOnce(
        state, [&] { std::filesystem::remove(benchFile()); },
        [&] {
            std::FILE* out = std::fopen(benchFile().c_str(), "wb");
            const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
            return out && std::fclose(out) == 0 && written;
        });
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove(benchFile());
    state.SetLabel(std::to_string(rows) + " rows, new file");
}

void firstSaveArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"rows"})->Arg(10000)->Iterations(1)->Repetitions(9)->UseManualTime();
    benchmark->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void sheetArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"rows", "kind"});
    for (int rows : {10000, 65536})
        for (int kind : {0, 1})
            benchmark->Args({rows, kind});
    benchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ExportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportThenImportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SheetLoad)->Apply(sheetArguments);
BENCHMARK(BM_SheetXlrd)->Apply(sheetArguments)->Iterations(1)->UseManualTime();
BENCHMARK(BM_SheetLoadPeak)->Apply(sheetArguments)->Iterations(1);
BENCHMARK(BM_SheetSave)->Apply(sheetArguments);
BENCHMARK(BM_SheetFwrite)->Apply(sheetArguments);
BENCHMARK(BM_SheetFirstSave)->Apply(firstSaveArguments);
BENCHMARK(BM_SheetFirstFwrite)->Apply(firstSaveArguments);

int main(int argc, char** argv)
{
    // The child of BM_SheetLoadPeak: load, read every cell, print the peak.
    if (argc == 3 && std::strcmp(argv[1], PeakLoadOption) == 0) {
        if (importAttendance(argv[2]) == 0)
            return 1;
        std::printf("%ld\n", peakKilobytes());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removePreparedSheets();
    return 0;
}
