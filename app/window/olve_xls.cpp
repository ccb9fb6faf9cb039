// OlVe: import and export of Excel workbooks (.xls) through the spreadsheet
// library. Which cell becomes which text is decided in xlsmapping.cpp; this
// file moves the values between the library's cells and the models.

#include "window/olve.h"

#include "files/workbookfile.h"
#include "files/xlscells.h"
#include "files/xlsmapping.h"
#include "widgets/detachedfill.h"

#include "book/excelbook.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

using WorkbookFile::libraryFileName;
using XlsCells::fromLibrary;
using XlsCells::toLibrary;
using XlsMapping::SheetCell;

bool OlVe::loadXls(const QString& fileName)
{
    const WorkbookFile::ReadableBook readable(fileName);
    MExcel::ExcelBook book;
    if (!book.load(readable.libraryName().constData())) {
        // The library tells why; the file is read once.
        switch (book.lastError()) {
        case MExcel::BookError::PasswordProtected:
            fileError = FileError::of(FileProblem::Protected);
            break;
        case MExcel::BookError::CannotOpen:
            fileError = FileError::system(book.lastSystemError());
            break;
        default:
            fileError = FileError::of(FileProblem::Damaged);
            break;
        }
        if (!fileError.isSet())
            fileError = FileError::of(FileProblem::Damaged);
        return false;
    }
    // A compound document without a readable "Workbook" stream holds no
    // list: it is refused, not shown as an empty one.
    MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0));
    if (!sheet) {
        fileError = FileError::of(FileProblem::Damaged);
        return false;
    }

    loadingData = true;
    clear();
    {
        const DetachedFill fill(attendanceModel, attendanceProxy, attendanceView);
        const int columns = attendanceModel->columnCount();
        // Column 0 marks a player row; the attendance columns follow it.
        const std::size_t used = std::min(sheet->columnCount(), std::size_t(columns) + 1);
        QVector<SheetCell> cells;
        for (std::size_t r = 0; r < sheet->rowCount(); ++r) {
            cells.clear();
            for (std::size_t c = 0; c < used; ++c)
                cells << fromLibrary(*sheet->cell(r, c));
            if (const std::optional<QStringList> texts = XlsMapping::importedRow(cells, columns))
                appendAttendanceRow(*texts);
        }
    }

    loadingData = false;
    resizeAttendanceView();
    return true;
}

bool OlVe::saveXls(const QString& fileName)
{
    // The Final Order tab exports the final order, every other tab the
    // attendance list.
    const QStandardItemModel* model = writesFinalOrder() ? finalOrderModel : attendanceModel;

    // The book is written beside the file and replaces it only when complete,
    // so a failed export keeps the previous file.
    WorkbookFile::Replacement file(fileName);
    if (!file.begin(&fileError))
        return false;
    {
        MExcel::ExcelBook book;
        book.create(1);
        if (MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0))) {
            for (int i = 0; i < model->rowCount(); ++i) {
                QStringList texts;
                for (int j = 0; j < model->columnCount(); ++j)
                    texts << model->index(i, j).data(Qt::DisplayRole).toString();
                const QVector<SheetCell> cells = XlsMapping::exportedRow(i + 1, texts);
                for (int c = 0; c < cells.size(); ++c) {
                    MExcel::ExcelCell* cell = sheet->cell(std::size_t(i), std::size_t(c));
                    // A list longer than a sheet's rows is not cut short.
                    if (!cell) {
                        fileError = FileError::of(FileProblem::TooManyRows);
                        return false;
                    }
                    toLibrary(cells[c], *cell);
                }
            }
        }
        if (!book.saveAs(libraryFileName(file.temporaryName()).constData())) {
            fileError = FileError::fromErrno();
            return false;
        }
    } // the book closes its file here
    return file.commit(&fileError);
}
