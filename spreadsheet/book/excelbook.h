#ifndef MEXCEL_EXCELBOOK_H
#define MEXCEL_EXCELBOOK_H

// A spreadsheet document (".xls": BIFF8 records in the stream "Workbook" of a
// compound document). The grids of the sheets are the document's content:
// loading fills them from the cell records, saving rebuilds every worksheet
// and the shared string table from them.
//
// Pointers handed out point into the book: a sheet pointer stays valid until
// a sheet is added or deleted, or the book is loaded, created or destroyed; a
// cell pointer until that cell is erased or its sheet is destroyed (the
// sheet deleted, or the book loaded, created or destroyed), whatever other
// cells are asked for or added; a text pointer of a cell until that cell is
// given another value, cleared or erased, or its sheet is destroyed.
//
// File names go to the system as the bytes given, whatever the locale.
// lastError() and lastSystemError() tell why a load or save failed.
// Sheet names are narrow (one byte per character, Latin-1) or wide; names of
// different kinds never compare equal.

#include "base/lebytes.h"
#include "biff/workbook.h"
#include "biff/worksheet.h"
#include "book/bookerror.h"
#include "book/excelcell.h"
#include "book/excelsheet.h"
#include "book/sheetgrid.h"
#include "store/compoundfile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel {

class ExcelBook
{
public:
    // An empty book: no file open, no sheets.
    ExcelBook();
    // The same, then a load of the file (its result is not kept).
    explicit ExcelBook(const char* fileName);
    // Closes the file if one is open.
    ~ExcelBook();
    // A copy holds the same document but no open file: save it with saveAs.
    ExcelBook(const ExcelBook& other);
    ExcelBook& operator=(const ExcelBook& other);

    // A new document with default globals and the sheets "Sheet1" onward
    // (at least one sheet). The open file, if any, is not touched.
    void create(int sheetCount);
    // Opens the compound document for reading only and reads its "Workbook"
    // stream; a write-protected file loads. False, and the book unchanged,
    // when the file cannot be opened as a compound document, when its tables,
    // directory or "Workbook" stream cannot be read whole, or when the
    // workbook is protected with a password (that file is closed again); a
    // document without the stream loads as a book without sheets. The file
    // stays open for a later save(). lastError() tells why a load failed.
    bool load(const char* fileName);
    // Writes the document into the open file as the stream "Workbook",
    // reopening a loaded file for writing first. False when no file is open
    // (CannotOpen), the file cannot be opened for writing (CannotOpen, with
    // the errno), the document holds what BIFF8 cannot (see streamBytes) or
    // the store could not write it (WriteFailed).
    bool save();
    // Creates the file as a new compound document and saves into it. A
    // document that cannot be written is refused before the file is created,
    // so an existing file of that name stays as it was.
    bool saveAs(const char* fileName);

    // Why the last load, loadStream, save or saveAs failed; None after a
    // success.
    BookError lastError() const { return error; }
    // The errno of the system call (open, read, write, truncate) behind the
    // last failure; 0 when the failure was not a system call's.
    int lastSystemError() const { return systemError; }

    std::size_t sheetCount() const;
    // Null when the index is not below the sheet count.
    ExcelSheet* sheet(std::size_t index);
    ExcelSheet* sheet(int index);
    // The first sheet whose name of the same kind is equal; null when none.
    ExcelSheet* sheet(const char* name);
    ExcelSheet* sheet(const wchar_t* name);

    // Adds a sheet named "Sheet%d" with the first free number from
    // sheetCount() + 1, at index (-1 appends).
    ExcelSheet* addSheet(int index = -1);
    // Null, and nothing changed, when the name is no valid sheet name (see
    // book/sheetname.h), a sheet already bears it, or the index is neither -1
    // nor 0 to sheetCount().
    ExcelSheet* addSheet(const char* name, int index = -1);
    ExcelSheet* addSheet(const wchar_t* name, int index = -1);

    bool deleteSheet(std::size_t index);
    bool deleteSheet(int index);
    bool deleteSheet(const char* name);
    bool deleteSheet(const wchar_t* name);

    // The name owned by the book; null when it is of the other kind or the
    // index is out of range.
    const char* sheetName(std::size_t index) const;
    const wchar_t* wideSheetName(std::size_t index) const;
    // Copies the name with its terminator when it is of the buffer's kind.
    bool sheetName(std::size_t index, char* buffer) const;
    bool sheetName(std::size_t index, wchar_t* buffer) const;

    // False when the index is out of range, the new name is no valid sheet
    // name, or any sheet, this one included, already bears it.
    bool renameSheet(std::size_t index, const char* name);
    bool renameSheet(std::size_t index, const wchar_t* name);
    bool renameSheet(int index, const char* name);
    bool renameSheet(int index, const wchar_t* name);
    bool renameSheet(const char* oldName, const char* newName);
    bool renameSheet(const wchar_t* oldName, const wchar_t* newName);

    // Record level, for tools and tests: parses a "Workbook" stream held in
    // memory as load() does after reading it (any bytes are safe). False, and
    // the book unchanged, for the stream of a book protected with a password.
    bool loadStream(const std::uint8_t* bytes, std::size_t size);
    // The "Workbook" stream that save() would store: records rebuilt from
    // the grids, positions fixed. False for what BIFF8 cannot hold, and
    // save() then writes nothing: a book without sheets (NoSheet), a sheet
    // name that is not valid (InvalidSheetName, see book/sheetname.h), two
    // sheet names equal ignoring case, narrow and wide alike
    // (DuplicateSheetName), a number that is NaN or infinite
    // (NumberNotFinite), a text longer than a shared string holds, 65535
    // characters (TextTooLong).
    bool streamBytes(ByteVector& bytes);
    // The records as they stand (after loading, or after streamBytes/save).
    // A loaded worksheet keeps its records but not its cell records, whose
    // values are in the grid; a loaded shared string table keeps its counts
    // and flags but not the characters of the strings that cells took, whose
    // texts the cells hold.
    const Workbook& globalRecords() const { return globals; }
    const std::vector<Worksheet>& worksheetRecords() const { return worksheets; }

private:
    friend class ExcelSheet;

    // Reads the records; the cells of worksheet i go into grids[i].
    std::size_t parseStream(const std::uint8_t* bytes, std::size_t size, std::vector<SheetGrid>& grids);
    std::size_t writeStream(std::uint8_t* buffer);
    void buildSheetObjects();
    // Refuses what BIFF8 cannot hold (see buildStream).
    BookError gridsToRecords();
    BookError checkSheetNames() const;
    // Fills in the stream positions that BOUNDSHEET and INDEX records hold
    // (fixed-size fields, so no record size changes); returns the stream size.
    std::size_t fixStreamPositions();
    void fixBoundSheetPositions(const std::vector<std::size_t>& sheetStarts);
    // Returns the stream size; sheetStarts receives where each worksheet begins.
    std::size_t fixIndexPositions(std::size_t globalsSize, std::vector<std::size_t>& sheetStarts);

    // True when the index is that of a sheet and of its name.
    bool hasName(std::size_t index) const;
    template <typename Char>
    ExcelSheet* findSheet(const Char* name);
    template <typename Char>
    bool nameTaken(const Char* name) const;
    template <typename Char>
    ExcelSheet* insertSheet(const Char* name, int index);
    template <typename Char>
    bool setSheetName(std::size_t index, const Char* name);

    // Records the outcome of a load or save; returns whether it succeeded.
    bool finish(BookError outcome, int errorNumber = 0);
    bool finishFromStore(BookError fallback);
    BookError buildStream(ByteVector& bytes);

    CompoundFile file;
    BookError error = BookError::None;
    int systemError = 0;
    Workbook globals;
    std::vector<Worksheet> worksheets;
    std::vector<ExcelSheet> sheets;
};

} // namespace MExcel

#endif // MEXCEL_EXCELBOOK_H
