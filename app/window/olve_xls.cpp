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

using WorkbookFile::libraryFileName;
using XlsCells::toLibrary;
using XlsMapping::SheetCell;

bool OlVe::loadXls(const QString& fileName)
{
    // The library opens the file for reading only, so a write-protected
    // workbook loads as any other; it tells why it refuses one, reading the
    // file once.
    MExcel::ExcelBook book;
    if (!book.load(libraryFileName(fileName).constData())) {
        fileError = WorkbookFile::bookError(book.lastError(), book.lastSystemError());
        if (!fileError.isSet())
            fileError = FileError::of(FileProblem::Damaged);
        return false;
    }
    // A compound document without a readable "Workbook" stream holds no
    // list: it is refused, not shown as an empty one.
    const MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0));
    if (!sheet) {
        fileError = FileError::of(FileProblem::Damaged);
        return false;
    }

    loadingData = true;
    clear();
    {
        const DetachedFill fill(attendanceModel, attendanceProxy, attendanceView);
        XlsCells::readRows(*sheet, attendanceModel->columnCount(),
                           [this](const QStringList& texts) { appendAttendanceRow(texts); });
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
            fileError = WorkbookFile::bookError(book.lastError(), book.lastSystemError());
            return false;
        }
    } // the book closes its file here
    return file.commit(&fileError);
}
