// Exporting and re-importing an attendance list of 1,000 and 10,000 rows
// through MExcel::ExcelBook, as the main window does: the row number as an
// integer and the six columns (position, last name, first name, year, club,
// league) as wide text; importing opens the file and reads every cell.
//
// With MEXCEL_BENCH_KEEP_DIR set, the exported files are also left there as
// attendance-<rows>.xls, for timing other readers on the same files
// (xlrd_read.py).

#include "book/excelbook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using MExcel::ExcelBook;
using MExcel::ExcelCell;
using MExcel::ExcelSheet;

namespace {

const std::string& benchFile()
{
    static const std::string name =
        (std::filesystem::temp_directory_path() / ("mexcel-workbook-bench-" + std::to_string(::getpid()) + ".xls"))
            .string();
    return name;
}

const wchar_t* const LastNames[] = {L"Novák", L"Dvořák", L"Černý", L"Procházka", L"Kučera", L"Veselý", L"Horák",
                                    L"Němec", L"Pokorný", L"Marek", L"Růžička", L"Kříž"};
const wchar_t* const FirstNames[] = {L"Jiří", L"Jan", L"Petr", L"Šárka", L"Lucie", L"Ondřej", L"Tomáš", L"Eliška"};
const wchar_t* const Clubs[] = {L"TJ Sokol Řevnice", L"SK Žďár nad Sázavou", L"ŠK Ústí", L"TJ Slavoj Čelákovice",
                                L"Klub přátel Čeňku"};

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
            const ExcelCell* cell = sheet->cell(r, c);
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
        std::filesystem::copy_file(benchFile(), std::filesystem::path(dir) / ("attendance-" + std::to_string(rows) + ".xls"),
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

} // namespace

BENCHMARK(BM_ExportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportThenImportAttendance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
