// OlVe: the document commands of the File menu, loading and saving by file
// suffix, and the ';'-separated text reader and writer.

#include "window/olve.h"

#include "files/csvtext.h"
#include "files/documentkind.h"
#include "files/workbookfile.h"
#include "widgets/detachedfill.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCodec>
#include <QTextStream>

namespace {

const int statusTimeout = 2000;

// The codec of an encoding name; UTF-8 for a name that no codec answers to
// (a hand-edited settings file).
QTextCodec* codecFor(const QString& name)
{
    if (QTextCodec* codec = QTextCodec::codecForName(name.toLatin1()))
        return codec;
    return QTextCodec::codecForName("UTF-8");
}

// True when the file can be opened for reading now.
bool opensForReading(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

void OlVe::newFile()
{
    if (!maybeSave())
        return;
    clear();
    setCurrentFile(QString());
    resizeAttendanceView();
    tabWidget->setCurrentIndex(tabNames.indexOf(tr("Main")));
}

void OlVe::open()
{
    if (!maybeSave())
        return;
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Open file"), QStringLiteral("."),
        tr("All (*.xls *.csv *.%2 *.txt);;M$ Office - Excel (*.xls);;Text CSV (*.csv);;"
           "%1 (*.%2);;Text (*.txt)")
            .arg(nativeDescription, nativeSuffix));
    if (!fileName.isEmpty())
        loadFile(fileName);
}

void OlVe::openRecentFile()
{
    if (!maybeSave())
        return;
    if (const auto* action = qobject_cast<const QAction*>(sender()))
        loadFile(action->data().toString());
}

bool OlVe::loadFile(const QString& fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // A file that cannot be opened leaves the current document as it is.
    const DocumentKind kind = documentKind(fileName, nativeSuffix);
    const bool opens = kind == DocumentKind::Workbook ? WorkbookFile::opensAsWorkbook(fileName)
                                                      : opensForReading(fileName);
    if (!opens) {
        loadingCanceled();
        return false;
    }

    clear();
    bool loaded = false;
    switch (kind) {
    case DocumentKind::Record:
        loaded = loadRecord(fileName);
        break;
    case DocumentKind::Workbook:
        loaded = loadXls(fileName);
        break;
    case DocumentKind::Text:
        loaded = loadCsv(fileName);
        break;
    }
    if (!loaded) {
        // The document is emptied by now; under the old name a Save would
        // overwrite that file with nothing.
        setCurrentFile(QString());
        loadingCanceled();
        return false;
    }

    QApplication::restoreOverrideCursor();
    setCurrentFile(fileName);
    statusBar()->showMessage(tr("File loaded"), statusTimeout);
    updateCounts();
    updateLeagueCounts();
    // An attendance list is shown where it lives; a record file has made the
    // tab of its last stage current itself.
    if (kind != DocumentKind::Record)
        tabWidget->setCurrentIndex(tabNames.indexOf(tr("Main")));
    return true;
}

void OlVe::loadingCanceled()
{
    statusBar()->showMessage(tr("Loading canceled"), statusTimeout);
    QApplication::restoreOverrideCursor();
}

bool OlVe::loadCsv(const QString& fileName)
{
    loadingData = true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        loadingData = false;
        return false;
    }
    QTextStream in(&file);
    readCsv(in, fileEncoding);
    file.close();
    loadingData = false;
    resizeAttendanceView();
    return true;
}

void OlVe::readCsv(QTextStream& in, const QString& codecName)
{
    clear();
    in.setCodec(codecFor(codecName));
    const DetachedFill fill(attendanceModel, attendanceProxy, attendanceView);
    while (!in.atEnd())
        appendAttendanceRow(CsvText::readFields(in.readLine(), attendanceModel->columnCount()));
}

bool OlVe::save()
{
    if (saveNeedsFileName(curFile, documentKind(curFile, nativeSuffix), writesFinalOrder()))
        return saveAs();
    return saveFile(curFile);
}

bool OlVe::writesFinalOrder() const
{
    return currentDock + 1 == tabNames.size();
}

bool OlVe::saveAs()
{
    const QString recordFilter = QStringLiteral("%1 (*.%2)").arg(nativeDescription, nativeSuffix);
    QString selectedFilter = recordFormatPreferred ? recordFilter : QString();
    QString fileName = QFileDialog::getSaveFileName(
        this, tr("Save file as"), QStringLiteral("."),
        tr("CSV file (*.csv);;%1 (*.%2);;Text (*.txt);;M$ Office - Excel (*.xls)")
            .arg(nativeDescription, nativeSuffix),
        &selectedFilter);
    if (fileName.isEmpty())
        return false;
    fileName = withExtension(fileName, filterExtension(selectedFilter));
    return saveFile(fileName);
}

bool OlVe::saveFile(const QString& fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const DocumentKind kind = documentKind(fileName, nativeSuffix);
    bool saved = false;
    switch (kind) {
    case DocumentKind::Record:
        saved = saveRecord(fileName);
        break;
    case DocumentKind::Workbook:
        saved = saveXls(fileName);
        break;
    case DocumentKind::Text:
        saved = saveCsv(fileName);
        break;
    }
    if (!saved) {
        savingCanceled();
        return false;
    }
    QApplication::restoreOverrideCursor();

    // An export (of a record's tournament, or of the final order) does not
    // replace the current document.
    if (savedFileBecomesCurrent(kind, documentKind(curFile, nativeSuffix), writesFinalOrder()))
        setCurrentFile(fileName);
    statusBar()->showMessage(tr("File saved"), statusTimeout);
    return true;
}

void OlVe::savingCanceled()
{
    statusBar()->showMessage(tr("Saving canceled"), statusTimeout);
    QApplication::restoreOverrideCursor();
}

bool OlVe::saveCsv(const QString& fileName)
{
    // QSaveFile replaces the previous file only once everything is written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec(codecFor(fileEncoding));

    // The Final Order tab writes the final order; every other tab the
    // attendance list, whose Position gives way to the row number.
    const bool finalOrder = writesFinalOrder();
    const QStandardItemModel* model = finalOrder ? finalOrderModel : attendanceModel;
    const int firstColumn = finalOrder ? 0 : 1;

    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList fields;
        for (int column = firstColumn; column < model->columnCount(); ++column)
            fields << model->index(row, column).data(Qt::DisplayRole).toString();
        out << CsvText::writeLine(row + 1, fields) << '\n';
    }
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
