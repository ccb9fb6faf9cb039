// OlVe: the current document, the recent-file entries of the File menu and
// the question asked before unsaved changes would be lost.

#include "window/olve.h"

#include "files/recentfiles.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

bool OlVe::maybeSave()
{
    // Text still in an editor is a change too: it is asked about and saved.
    commitEdits();
    if (!isWindowModified())
        return true;

    QMessageBox box(QMessageBox::Warning, applicationName,
                    tr("The data has been modified.\nDo you want to save changes?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(tr("&Yes"));
    box.button(QMessageBox::No)->setText(tr("&No"));
    box.button(QMessageBox::Cancel)->setText(tr("&Cancel"));

    switch (box.exec()) {
    case QMessageBox::Yes:
        // Saved only when the data is: on the Final Order tab a text or
        // workbook file is an export of the final order, which keeps the
        // document modified (only a record file saves it there).
        return save() && !isWindowModified();
    case QMessageBox::No: return true;
    default: return false;
    }
}

void OlVe::setCurrentFile(const QString& fileName)
{
    curFile = fileName;
    setWindowModified(false);

    QString shownName = tr("Untitled");
    if (!curFile.isEmpty()) {
        shownName = strippedName(curFile);
        recentFiles = RecentFiles::withFileOnTop(recentFiles, curFile);
        updateRecentFileActions();
    }
    setWindowTitle(tr("%1[*] - %2").arg(shownName, applicationName));
}

void OlVe::updateRecentFileActions()
{
    recentFiles = RecentFiles::existingOnly(recentFiles);

    for (int j = 0; j < MaxRecentFiles; ++j) {
        if (j < recentFiles.size()) {
            recentFileActs[j]->setText(tr("&%1 %2").arg(QString::number(j + 1), RecentFiles::menuName(recentFiles[j])));
            recentFileActs[j]->setData(recentFiles[j]);
            recentFileActs[j]->setVisible(true);
        } else {
            recentFileActs[j]->setVisible(false);
        }
    }
    separatorAct->setVisible(!recentFiles.isEmpty());
}

QString OlVe::strippedName(const QString& fullFileName) const
{
    return QFileInfo(fullFileName).fileName();
}
