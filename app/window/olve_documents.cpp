// OlVe: the document commands of the File menu, loading and saving by file
// suffix, and the ';'-separated text reader and writer.

#include "window/olve.h"

#include "files/csvtext.h"
#include "files/documentkind.h"
#include "files/regularfile.h"
#include "widgets/detachedfill.h"
#include "widgets/itemeditors.h"
#include "widgets/mspiderwidget.h"
#include "widgets/mteammatchesdelegate.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCodec>
#include <QTextStream>

#include <cerrno>
#include <cstring>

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

} // namespace

void OlVe::commitEdits()
{
    commitOpenItemEditors({this});
    // The match-sheet dialog is a window of its own.

    for (QTableView* view : qAsConst(groupViews)) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (auto* delegate = qobject_cast<MTeamMatchesDelegate*>(view->itemDelegateForColumn(column)))
                delegate->commitOpenSheet();
        }
    }
    for (MSpiderWidget* spider : qAsConst(spiders))
        spider->commitEdits();
}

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
    const QString fileName
        = QFileDialog::getOpenFileName(this, tr("Open file"), QStringLiteral("."),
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
    fileError = FileError::none();

    // Only a regular file is a document: a FIFO would block the program, a
    // device such as /dev/zero never end. Every reader reads the file whole
    // before it changes anything, so a file it refuses leaves the current
    // document, its name and its modified mark as they were.
    const DocumentKind kind = documentKind(fileName, nativeSuffix);
    bool loaded = RegularFile::check(fileName, &fileError);
    if (loaded) {
        switch (kind) {
        case DocumentKind::Record: loaded = loadRecord(fileName); break;
        case DocumentKind::Workbook: loaded = loadXls(fileName); break;
        case DocumentKind::Text: loaded = loadCsv(fileName); break;
        }
    }
    if (!loaded) {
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
    QString message = tr("Loading canceled");
    if (fileError.isSet())
        message += QStringLiteral(": ") + fileErrorText(fileError);
    fileError = FileError::none();
    statusBar()->showMessage(message, statusTimeout);
    QApplication::restoreOverrideCursor();
}

QString OlVe::fileErrorText(const FileError& error) const
{
    switch (error.problem) {
    case FileProblem::None: return QString();
    case FileProblem::NotRegularFile: return tr("not a regular file");
    case FileProblem::Damaged: return tr("the file is damaged or of another kind");
    case FileProblem::TooManyRows: return tr("a workbook holds at most 65,535 rows");
    case FileProblem::Protected: return tr("the workbook is protected with a password");
    case FileProblem::TextTooLong: return tr("a workbook cell holds at most 65,535 characters");
    case FileProblem::NotStorable: return tr("a workbook cannot hold this data");
    case FileProblem::System: break;
    }
    switch (error.systemError) {
    case ENOSPC: return tr("no space left on device");
    case EACCES:
    case EPERM: return tr("permission denied");
    case EROFS: return tr("the file system is read-only");
    case EFBIG: return tr("the file is too large");
    case EISDIR: return tr("it is a folder");
    case ENOENT: return tr("no such file");
    case EDQUOT: return tr("the disk quota is exceeded");
    case EIO: return tr("input/output error");
    default:
        return tr("system error %1 (%2)")
            .arg(QString::number(error.systemError), QString::fromLocal8Bit(std::strerror(error.systemError)));
    }
}

bool OlVe::loadCsv(const QString& fileName)
{
    QByteArray content;
    if (!RegularFile::readAll(fileName, &content, &fileError))
        return false;
    loadingData = true;
    QTextStream in(&content, QIODevice::ReadOnly);
    readCsv(in, fileEncoding);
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
    commitEdits();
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
    commitEdits();
    const QString recordFilter = QStringLiteral("%1 (*.%2)").arg(nativeDescription, nativeSuffix);
    QString selectedFilter = recordFormatPreferred ? recordFilter : QString();
    QString fileName = QFileDialog::getSaveFileName(
        this, tr("Save file as"), QStringLiteral("."),
        tr("CSV file (*.csv);;%1 (*.%2);;Text (*.txt);;M$ Office - Excel (*.xls)").arg(nativeDescription, nativeSuffix),
        &selectedFilter);
    if (fileName.isEmpty())
        return false;
    fileName = withExtension(fileName, filterExtension(selectedFilter));
    return saveFile(fileName);
}

bool OlVe::saveFile(const QString& fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fileError = FileError::none();
    errno = 0;

    const DocumentKind kind = documentKind(fileName, nativeSuffix);
    bool saved = false;
    switch (kind) {
    case DocumentKind::Record: saved = saveRecord(fileName); break;
    case DocumentKind::Workbook: saved = saveXls(fileName); break;
    case DocumentKind::Text: saved = saveCsv(fileName); break;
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
    QString message = tr("Saving canceled");
    if (fileError.isSet())
        message += QStringLiteral(": ") + fileErrorText(fileError);
    fileError = FileError::none();
    statusBar()->showMessage(message, statusTimeout);
    QApplication::restoreOverrideCursor();
}

bool OlVe::saveCsv(const QString& fileName)
{
    // QSaveFile replaces the previous file only once everything is written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        fileError = QFileInfo(fileName).isDir() ? FileError::system(EISDIR) : FileError::fromDevice(file);
        return false;
    }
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
        fileError = FileError::fromDevice(file);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        fileError = FileError::fromDevice(file);
        return false;
    }
    return true;
}
