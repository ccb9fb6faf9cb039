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
    loadingData = true;
    clear();

    const WorkbookFile::ReadableBook readable(fileName);
    MExcel::ExcelBook book;
    if (!book.load(readable.libraryName().constData())) {
        loadingData = false;
        return false;
    }

    // A book without sheets (no "Workbook" stream) imports nothing.
    if (MExcel::ExcelSheet* sheet = book.sheet(std::size_t(0))) {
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
    if (!file.begin())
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
                    // A list longer than a sheet's 65536 rows is not cut short.
                    if (!cell)
                        return false;
                    toLibrary(cells[c], *cell);
                }
            }
        }
        if (!book.saveAs(libraryFileName(file.temporaryName()).constData()))
            return false;
    } // the book closes its file here
    return file.commit();
}
