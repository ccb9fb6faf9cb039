/*
 * Decides from names and flags alone, without looking at the disk, which format a file has and how
 * saving it affects the current document.
 */
#include "files/documentkind.h"

#include <QFileInfo>

DocumentKind documentKind(const QString& fileName, const QString& nativeSuffix)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(nativeSuffix, Qt::CaseInsensitive) == 0)
        return DocumentKind::Record;
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return DocumentKind::Workbook;
    return DocumentKind::Text;
}

QString filterExtension(const QString& filter)
{
    // For "Text CSV (*.csv)" right(5) gives ".csv)" and left(4) ".csv", so this fits extensions of
    // three letters only.
    return filter.right(5).left(4);
}

QString withExtension(const QString& fileName, const QString& extension)
{
    if (fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + extension;
}

bool savedFileBecomesCurrent(DocumentKind saved, DocumentKind current, bool finalOrder)
{
    if (saved == DocumentKind::Record)
        return true;
    return current != DocumentKind::Record && !finalOrder;
}

bool saveNeedsFileName(const QString& currentFile, DocumentKind current, bool finalOrder)
{
    return currentFile.isEmpty() || (finalOrder && current != DocumentKind::Record);
}
