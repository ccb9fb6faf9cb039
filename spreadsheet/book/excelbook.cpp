// The document: creating, loading and saving, the sheet list and the names.
// Turning grids into records and placing them in the stream is in
// excelbook_save.cpp.
#include "book/excelbook.h"

#include "base/utf16units.h"
#include "biff/substream.h"
#include "book/gridfiller.h"
#include "book/sheetname.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace MExcel {

namespace {

const std::string StreamName = "Workbook";
constexpr std::size_t NewFontCount = 4;
constexpr std::size_t NewXfCount = 21;
constexpr std::size_t NewStyleCount = 6;
// The sheet type of a BOUNDSHEET that describes a worksheet.
constexpr std::uint8_t WorksheetSheetType = 0;

template <typename Char>
void setName(ShortString& target, const Char* name)
{
    if constexpr (std::is_same_v<Char, char>)
        target.setText(name);
    else
        target.setWideText(name);
}

template <typename Char>
bool copyName(const ShortString& name, Char* buffer)
{
    const Char* own = nullptr;
    if constexpr (std::is_same_v<Char, char>)
        own = name.text();
    else
        own = name.wideText();
    if (!own || !buffer)
        return false;
    std::char_traits<Char>::copy(buffer, own, std::char_traits<Char>::length(own) + 1);
    return true;
}

} // namespace

ExcelBook::ExcelBook() = default;

ExcelBook::ExcelBook(const char* fileName)
{
    load(fileName);
}

ExcelBook::~ExcelBook()
{
    if (file.isOpen())
        file.close();
}

ExcelBook::ExcelBook(const ExcelBook& other)
    : globals(other.globals), worksheets(other.worksheets), sheets(other.sheets)
{
    for (ExcelSheet& sheet : sheets)
        sheet.book = this;
}

ExcelBook& ExcelBook::operator=(const ExcelBook& other)
{
    if (this == &other)
        return *this;
    globals = other.globals;
    worksheets = other.worksheets;
    sheets = other.sheets;
    for (ExcelSheet& sheet : sheets)
        sheet.book = this;
    return *this;
}

void ExcelBook::create(int sheetCount)
{
    globals = Workbook();
    worksheets.clear();
    globals.fonts.assign(NewFontCount, Workbook::Font());
    globals.xfs.assign(NewXfCount, Workbook::XF());
    globals.styles.assign(NewStyleCount, Workbook::Style());
    globals.boundSheets.assign(1, Workbook::BoundSheet());
    worksheets.emplace_back();
    buildSheetObjects();
    for (int i = 1; i < sheetCount; ++i)
        addSheet(-1);
}

bool ExcelBook::load(const char* fileName)
{
    if (file.isOpen())
        file.close();
    if (!fileName)
        return finish(BookError::CannotOpen);
    // Read-only: a write-protected workbook loads; save() asks for write
    // access when it needs it.
    if (!file.open(std::string(fileName), std::ios_base::in))
        return finishFromStore(BookError::CannotOpen);
    ByteVector bytes;
    const int read = file.readFile(StreamName, bytes);
    // A document without the stream is a book without sheets; a stream that
    // is there but cannot be read whole is a damaged document.
    if (read != CompoundFile::Success && read != CompoundFile::StreamNotFound) {
        finishFromStore(BookError::DamagedDocument);
        file.close();
        return false;
    }
    if (!loadStream(bytes.data(), bytes.size())) {
        // A refused file is closed, so that no later save() writes into it.
        file.close();
        return false;
    }
    return true;
}

bool ExcelBook::loadStream(const std::uint8_t* bytes, std::size_t size)
{
    // The records of a book protected with a password are encrypted: such a
    // book is refused and stays as it was.
    if (Workbook::isPasswordProtected(bytes, bytes ? size : 0))
        return finish(BookError::PasswordProtected);
    globals = Workbook();
    worksheets.clear();
    std::vector<SheetGrid> grids;
    parseStream(bytes, bytes ? size : 0, grids);

    // Only worksheets are loaded. BOUNDSHEET records of other kinds of sheet
    // (charts, macro sheets, modules), and those beyond the worksheets
    // found, have nothing to describe and are dropped; a worksheet without
    // one gets one with a free generated name.
    std::vector<Workbook::BoundSheet>& bound = globals.boundSheets;
    bound.erase(std::remove_if(bound.begin(), bound.end(),
                               [](const Workbook::BoundSheet& b) { return b.sheetType != WorksheetSheetType; }),
                bound.end());
    if (globals.boundSheets.size() > worksheets.size())
        globals.boundSheets.resize(worksheets.size());
    for (int k = 1; globals.boundSheets.size() < worksheets.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Sheet%d", k);
        if (nameTaken(name))
            continue;
        globals.boundSheets.emplace_back();
        globals.boundSheets.back().name.setText(name);
    }
    buildSheetObjects();
    for (std::size_t i = 0; i < sheets.size() && i < grids.size(); ++i)
        sheets[i].grid = std::move(grids[i]);
    return finish(BookError::None);
}

std::size_t ExcelBook::parseStream(const std::uint8_t* bytes, std::size_t size, std::vector<SheetGrid>& grids)
{
    std::size_t p = 0;
    // The cell texts of the shared strings, made once for all sheets (anew
    // should the globals come again).
    std::optional<SharedStringTexts> strings;
    strings.emplace(globals.sst);
    while (size - p >= Record::HeaderSize && codeAt(bytes, size, p) == RecordCode::Bof) {
        BOF scratch;
        scratch.read(bytes + p, size - p);
        std::size_t consumed = 0;
        if (scratch.type == BOF::WorkbookGlobals) {
            strings.reset();
            consumed = globals.read(bytes + p, size - p);
            strings.emplace(globals.sst);
        } else if (scratch.type == BOF::Worksheet) {
            // The cell records go straight into the sheet's grid as they are
            // read: a sheet never holds its records and its cells at once.
            worksheets.emplace_back();
            grids.emplace_back();
            GridFiller filler(grids.back(), *strings);
            consumed = worksheets.back().read(bytes + p, size - p, &filler);
        } else {
            // A chart sheet, macro sheet or module: passed over whole, so
            // that the worksheets behind it load.
            consumed = substreamExtent(bytes + p, size - p);
        }
        if (consumed == 0)
            break;
        p += consumed;
    }
    return p;
}

std::size_t ExcelBook::writeStream(std::uint8_t* buffer)
{
    std::size_t written = globals.write(buffer);
    for (Worksheet& worksheet : worksheets)
        written += worksheet.write(buffer + written);
    return written;
}

void ExcelBook::buildSheetObjects()
{
    sheets.clear();
    sheets.reserve(worksheets.size());
    for (std::size_t i = 0; i < worksheets.size(); ++i)
        sheets.push_back(ExcelSheet(this, i));
}

bool ExcelBook::save()
{
    if (!file.isOpen())
        return finish(BookError::CannotOpen);
    ByteVector bytes;
    if (const BookError refused = buildStream(bytes); refused != BookError::None)
        return finish(refused);
    // A loaded file is open for reading only until its first save.
    if (!file.makeWritable())
        return finishFromStore(BookError::CannotOpen);
    if (file.writeFile(StreamName, bytes, bytes.size()) != CompoundFile::Success)
        return finishFromStore(BookError::WriteFailed);
    return finish(BookError::None);
}

bool ExcelBook::saveAs(const char* fileName)
{
    if (file.isOpen())
        file.close();
    if (!fileName)
        return finish(BookError::CannotOpen);
    // The stream is made before the file is created: a document the library
    // refuses to write leaves a file already at that path untouched.
    ByteVector bytes;
    if (const BookError refused = buildStream(bytes); refused != BookError::None)
        return finish(refused);
    if (!file.create(std::string(fileName)))
        return finishFromStore(BookError::CannotOpen);
    if (file.makeFile(StreamName) != CompoundFile::Success
        || file.writeFile(StreamName, bytes, bytes.size()) != CompoundFile::Success)
        return finishFromStore(BookError::WriteFailed);
    return finish(BookError::None);
}

bool ExcelBook::finish(BookError outcome, int errorNumber)
{
    error = outcome;
    systemError = outcome == BookError::None ? 0 : errorNumber;
    return outcome == BookError::None;
}

// The store's reason for its last failure, with the errno behind it.
bool ExcelBook::finishFromStore(BookError fallback)
{
    switch (file.lastFailure()) {
    case CompoundFile::Failure::CannotOpen: return finish(BookError::CannotOpen, file.lastSystemError());
    case CompoundFile::Failure::NotCompoundDocument: return finish(BookError::NotCompoundDocument);
    case CompoundFile::Failure::Damaged: return finish(BookError::DamagedDocument, file.lastSystemError());
    case CompoundFile::Failure::WriteFailed: return finish(BookError::WriteFailed, file.lastSystemError());
    case CompoundFile::Failure::None: break;
    }
    return finish(fallback);
}

// --- sheets --------------------------------------------------------------------

std::size_t ExcelBook::sheetCount() const
{
    return worksheets.size();
}

ExcelSheet* ExcelBook::sheet(std::size_t index)
{
    return index < sheets.size() ? &sheets[index] : nullptr;
}

ExcelSheet* ExcelBook::sheet(int index)
{
    return index < 0 ? nullptr : sheet(static_cast<std::size_t>(index));
}

ExcelSheet* ExcelBook::sheet(const char* name)
{
    return findSheet(name);
}

ExcelSheet* ExcelBook::sheet(const wchar_t* name)
{
    return findSheet(name);
}

template <typename Char>
ExcelSheet* ExcelBook::findSheet(const Char* name)
{
    if (!name)
        return nullptr;
    for (std::size_t i = 0; hasName(i); ++i)
        if (sameName(globals.boundSheets[i].name, name))
            return &sheets[i];
    return nullptr;
}

template <typename Char>
bool ExcelBook::nameTaken(const Char* name) const
{
    for (const Workbook::BoundSheet& boundSheet : globals.boundSheets)
        if (sameName(boundSheet.name, name))
            return true;
    return false;
}

ExcelSheet* ExcelBook::addSheet(int index)
{
    if (index < -1 || index > static_cast<int>(sheets.size()))
        return nullptr;
    for (std::size_t k = sheets.size() + 1;; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Sheet%zu", k);
        if (!nameTaken(name))
            return insertSheet(name, index);
    }
}

ExcelSheet* ExcelBook::addSheet(const char* name, int index)
{
    return insertSheet(name, index);
}

ExcelSheet* ExcelBook::addSheet(const wchar_t* name, int index)
{
    return insertSheet(name, index);
}

template <typename Char>
ExcelSheet* ExcelBook::insertSheet(const Char* name, int index)
{
    if (!isValidSheetName(name) || nameTaken(name))
        return nullptr;
    if (index < -1 || index > static_cast<int>(sheets.size()))
        return nullptr;
    const std::size_t position = index == -1 ? sheets.size() : static_cast<std::size_t>(index);
    globals.boundSheets.insert(globals.boundSheets.begin() + position, Workbook::BoundSheet());
    worksheets.insert(worksheets.begin() + position, Worksheet());
    sheets.insert(sheets.begin() + position, ExcelSheet(this, position));
    for (std::size_t i = position + 1; i < sheets.size(); ++i)
        sheets[i].index = i;
    setName(globals.boundSheets[position].name, name);
    worksheets[position].window2.options &= ~Worksheet::Window2::SheetSelected;
    return &sheets[position];
}

bool ExcelBook::deleteSheet(std::size_t index)
{
    if (index >= globals.boundSheets.size())
        return false;
    globals.boundSheets.erase(globals.boundSheets.begin() + index);
    if (index < worksheets.size())
        worksheets.erase(worksheets.begin() + index);
    if (index < sheets.size()) {
        sheets.erase(sheets.begin() + index);
        for (std::size_t i = index; i < sheets.size(); ++i)
            sheets[i].index = i;
    }
    return true;
}

bool ExcelBook::deleteSheet(int index)
{
    return index >= 0 && deleteSheet(static_cast<std::size_t>(index));
}

bool ExcelBook::deleteSheet(const char* name)
{
    ExcelSheet* found = findSheet(name);
    return found && deleteSheet(found->index);
}

bool ExcelBook::deleteSheet(const wchar_t* name)
{
    ExcelSheet* found = findSheet(name);
    return found && deleteSheet(found->index);
}

// --- names -----------------------------------------------------------------------

bool ExcelBook::hasName(std::size_t index) const
{
    return index < sheets.size() && index < globals.boundSheets.size();
}

const char* ExcelBook::sheetName(std::size_t index) const
{
    return hasName(index) ? globals.boundSheets[index].name.text() : nullptr;
}

const wchar_t* ExcelBook::wideSheetName(std::size_t index) const
{
    return hasName(index) ? globals.boundSheets[index].name.wideText() : nullptr;
}

bool ExcelBook::sheetName(std::size_t index, char* buffer) const
{
    return hasName(index) && copyName(globals.boundSheets[index].name, buffer);
}

bool ExcelBook::sheetName(std::size_t index, wchar_t* buffer) const
{
    return hasName(index) && copyName(globals.boundSheets[index].name, buffer);
}

template <typename Char>
bool ExcelBook::setSheetName(std::size_t index, const Char* name)
{
    if (!hasName(index) || !isValidSheetName(name) || nameTaken(name))
        return false;
    setName(globals.boundSheets[index].name, name);
    return true;
}

bool ExcelBook::renameSheet(std::size_t index, const char* name)
{
    return setSheetName(index, name);
}

bool ExcelBook::renameSheet(std::size_t index, const wchar_t* name)
{
    return setSheetName(index, name);
}

bool ExcelBook::renameSheet(int index, const char* name)
{
    return index >= 0 && setSheetName(static_cast<std::size_t>(index), name);
}

bool ExcelBook::renameSheet(int index, const wchar_t* name)
{
    return index >= 0 && setSheetName(static_cast<std::size_t>(index), name);
}

bool ExcelBook::renameSheet(const char* oldName, const char* newName)
{
    ExcelSheet* found = findSheet(oldName);
    return found && setSheetName(found->index, newName);
}

bool ExcelBook::renameSheet(const wchar_t* oldName, const wchar_t* newName)
{
    ExcelSheet* found = findSheet(oldName);
    return found && setSheetName(found->index, newName);
}

} // namespace MExcel
