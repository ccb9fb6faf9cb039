// Loading big attendance lists through the main window, each beside the
// time to only read the same data without the window:
//   ';'-text  : loadFile of a .csv   vs  reading its lines and splitting them,
//               and vs the same lines put into a bare QStandardItemModel
//               (the items alone, no window: what the model itself costs)
//   workbook  : loadFile of an .xls  vs  the library's load and every cell taken
//   record    : loadFile of an .mtr  vs  every key read with a plain QSettings
// A list of 10,000 and one of 100,000 rows (a workbook sheet holds at most
// 65,536 rows, so its big case is a full sheet, whose lines are read and
// split as text too). The players are spread over four leagues.

#include "files/csvtext.h"
#include "files/xlscells.h"
#include "files/xlsmapping.h"
#include "olve_test_env.h"
#include "settings_keys.h"
#include "window/olve.h"
#include "window_bench_main.h"

#include "book/excelbook.h"

#include <QApplication>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

// The main window grants this name access to its internals.
class OlVeTester
{
public:
    OlVeTester()
    {
        removeOlveSettings();
        window = std::make_unique<OlVe>();
    }
    ~OlVeTester()
    {
        window.reset();
        removeOlveSettings();
    }

    bool load(const QString& fileName) { return window->loadFile(fileName); }
    int rows() const { return window->attendanceModel->rowCount(); }
    // The attendance list, whichever tab is current.
    bool saveXls(const QString& fileName)
    {
        currentDock = 0;
        return window->saveXls(fileName);
    }
    bool saveRecord(const QString& fileName) { return window->saveRecord(fileName); }

private:
    std::unique_ptr<OlVe> window;
};

namespace {

constexpr int sheetRowLimit = 65536;

// Made on first use, gone before the application (see main).
std::unique_ptr<OlVeTester> tester;

OlVeTester& window()
{
    if (!tester)
        tester = std::make_unique<OlVeTester>();
    return *tester;
}

QString listPath(int rows, const char* suffix)
{
    return benchDir().filePath(QStringLiteral("list%1.%2").arg(rows).arg(QLatin1String(suffix)));
}

// The list of `rows` players as ';'-text, written once.
QString textList(int rows)
{
    const QString path = listPath(rows, "csv");
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (int i = 1; i <= rows; ++i)
        out << i << ";Hráč" << i << ";Jiří;" << 1950 + i % 50 << ";TJ Sokol;" << 1 + i % 4 << '\n';
    return path;
}

// The same list as a workbook or a record file, written by the window.
QString savedList(int rows, const char* suffix)
{
    const QString path = listPath(rows, suffix);
    if (QFile::exists(path))
        return path;
    OlVeTester& w = window();
    w.load(textList(rows));
    const bool saved = QLatin1String(suffix) == QLatin1String("xls") ? w.saveXls(path) : w.saveRecord(path);
    return saved ? path : QString();
}

void loadIntoWindow(benchmark::State& state, const QString& path)
{
    OlVeTester& w = window();
    const int rows = int(state.range(0));
    for (auto _ : state) {
        if (!w.load(path) || w.rows() != rows)
            state.SkipWithError("loading failed");
    }
    state.counters["rows"] = rows;
}

int sheetRows(int rows)
{
    return std::min(rows, sheetRowLimit);
}

constexpr int columns = 6;

// Every line of a ';'-text list split into its fields, as the reader splits them.
template <typename Take>
void readFields(const QString& path, Take take)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        take(CsvText::readFields(in.readLine(), columns));
}

void BM_ReadAndSplitText(benchmark::State& state)
{
    const QString path = textList(int(state.range(0)));
    for (auto _ : state) {
        int fields = 0;
        readFields(path, [&fields](const QStringList& line) { fields += line.size(); });
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadAndSplitText)->Arg(10000)->Arg(sheetRowLimit)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadTextIntoBareModel(benchmark::State& state)
{
    const QString path = textList(int(state.range(0)));
    for (auto _ : state) {
        QStandardItemModel model(0, columns);
        readFields(path, [&model](const QStringList& line) {
            QList<QStandardItem*> items;
            for (const QString& field : line)
                items << new QStandardItem(field);
            items.first()->setCheckable(true);
            items.first()->setCheckState(Qt::Unchecked);
            model.appendRow(items);
        });
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ReadTextIntoBareModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadTextIntoWindow(benchmark::State& state)
{
    loadIntoWindow(state, textList(int(state.range(0))));
}
BENCHMARK(BM_LoadTextIntoWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadWorkbookCells(benchmark::State& state)
{
    const QString path = savedList(sheetRows(int(state.range(0))), "xls");
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        MExcel::ExcelBook book;
        if (!book.load(name.constData()))
            state.SkipWithError("loading failed");
        int rows = 0;
        if (MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0))) {
            QVector<XlsMapping::SheetCell> cells;
            // Column 0 and the six attendance columns, as the import takes them.
            const std::size_t used = std::min(sheet->columnCount(), std::size_t(columns) + 1);
            for (std::size_t r = 0; r < sheet->rowCount(); ++r) {
                cells.clear();
                for (std::size_t c = 0; c < used; ++c)
                    cells << XlsCells::fromLibrary(*sheet->cell(r, c));
                rows += XlsMapping::importedRow(cells, columns).has_value();
            }
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadWorkbookCells)->Arg(10000)->Arg(sheetRowLimit)->Unit(benchmark::kMillisecond);

void BM_LoadWorkbookIntoWindow(benchmark::State& state)
{
    loadIntoWindow(state, savedList(sheetRows(int(state.range(0))), "xls"));
}
BENCHMARK(BM_LoadWorkbookIntoWindow)->Arg(10000)->Arg(sheetRowLimit)->Unit(benchmark::kMillisecond);

void BM_ReadRecordKeys(benchmark::State& state)
{
    readEveryKey(state, savedList(int(state.range(0)), "mtr"), benchDir().path());
}
BENCHMARK(BM_ReadRecordKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadRecordIntoWindow(benchmark::State& state)
{
    loadIntoWindow(state, savedList(int(state.range(0)), "mtr"));
}
BENCHMARK(BM_LoadRecordIntoWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { tester.reset(); });
}
