// Writes the seed inputs of the store fuzzer: documents of every layout the
// store produces, plus hand-made variants the store itself never writes;
// given a second directory, also seeds of the workbook fuzzer: "Workbook"
// streams whose cells share long strings or spread over whole rows.
// Usage: make_seeds STORE_DIRECTORY [WORKBOOK_DIRECTORY]

#include "book/excelbook.h"
#include "store/compoundfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using MExcel::ByteVector;
using MExcel::CompoundFile;

namespace {

ByteVector filled(std::size_t size, unsigned seed)
{
    ByteVector data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return data;
}

ByteVector load(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void save(const std::string& name, const ByteVector& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put32(ByteVector& bytes, std::size_t offset, std::int32_t value)
{
    MExcel::LeBytes::write(bytes, value, offset);
}

void saveStream(const std::string& name, MExcel::ExcelBook& book)
{
    ByteVector stream;
    if (book.streamBytes(stream))
        save(name, stream);
}

// Streams of at most 16 KB, the length the workbook fuzzer is run with.
void makeWorkbookSeeds(const std::string& out)
{
    using MExcel::ExcelBook;
    // One narrow string that crosses a CONTINUE piece and one wide string,
    // each shared by many cells of two sheets.
    {
        ExcelBook book;
        book.create(2);
        const std::string narrow(8300, 'n');
        const std::wstring wide(2300, L'\u0159');
        for (std::size_t i = 0; i < 40; ++i) {
            book.sheet(i % 2)->cell(i, i % 3)->setText(narrow.c_str());
            book.sheet(i % 2)->cell(i, 3)->setWideText(wide.c_str());
        }
        saveStream(out + "/long-shared-strings.bin", book);
    }
    // Rows that hold cells at columns 0 and 255 only, and rows filled across
    // all 256 columns (MULRK runs, numbers and texts side by side).
    {
        ExcelBook book;
        book.create(1);
        MExcel::ExcelSheet& sheet = *book.sheet(std::size_t(0));
        for (std::size_t r = 0; r < 64; ++r) {
            sheet.cell(r * 3, 0)->setInt(int(r));
            sheet.cell(r * 3, 255)->setDouble(r + 0.25);
        }
        for (std::size_t c = 0; c < 256; ++c) {
            sheet.cell(200, c)->setInt(int(c));
            if (c % 2)
                sheet.cell(201, c)->setText("x");
            else
                sheet.cell(201, c)->setDouble(c * 0.001);
        }
        saveStream(out + "/wide-rows.bin", book);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s STORE_DIRECTORY [WORKBOOK_DIRECTORY]\n", argv[0]);
        return 2;
    }
    if (argc == 3)
        makeWorkbookSeeds(argv[2]);
    const std::string out = argv[1];
    CompoundFile file;

    file.create(out + "/new-document.cfb");
    file.close();

    file.create(out + "/small-stream.cfb");
    file.makeFile("Workbook");
    file.writeFile("Workbook", filled(100, 1), 100);
    file.close();

    file.create(out + "/big-stream.cfb");
    file.makeFile("Workbook");
    file.writeFile("Workbook", filled(4100, 2), 4100);
    file.close();

    file.create(out + "/storages.cfb");
    file.makeFile("a\\b\\c");
    file.makeFile("a\\d");
    file.makeDirectory("e");
    file.makeFile("bb");
    file.makeFile("B");
    file.writeFile("a\\b\\c", filled(70, 3), 70);
    file.writeFile("a\\d", filled(4500, 4), 4500);
    file.writeFile("bb", filled(10, 5), 10);
    file.close();

    // More than 128 small blocks: a small-block table of two chained blocks.
    file.create(out + "/two-small-tables.cfb");
    for (int i = 0; i < 5; ++i) {
        const std::string name = "s" + std::to_string(i);
        file.makeFile(name);
        file.writeFile(name, filled(2000, static_cast<unsigned>(i)), 2000);
    }
    file.close();

    // Hand-made: a DIFAT block behind the 109 header slots. All 110 table
    // blocks are the same block 0, which the store never writes itself.
    ByteVector difat = load(out + "/small-stream.cfb");
    const std::size_t blocks = difat.size() / 512 - 1;
    put32(difat, 44, 110);
    for (int i = 0; i < 109; ++i)
        put32(difat, 76 + 4 * static_cast<std::size_t>(i), 0);
    put32(difat, 68, static_cast<std::int32_t>(blocks));
    put32(difat, 72, 1);
    difat.resize(difat.size() + 512, 0xFF);
    put32(difat, difat.size() - 512, 0);
    put32(difat, difat.size() - 4, -2);
    save(out + "/difat.cfb", difat);

    // Hand-made: an unused directory slot between used ones.
    ByteVector gap = load(out + "/storages.cfb");
    const std::size_t directory = 512 * 2;
    std::fill(gap.begin() + directory + 128, gap.begin() + directory + 256, 0);
    save(out + "/directory-gap.cfb", gap);
    return 0;
}
