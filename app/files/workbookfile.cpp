#include "files/workbookfile.h"

#include "store/compoundfile.h"
#include "biff/workbook.h"
#include "files/filereplacement.h"
#include "files/memoryfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace WorkbookFile {

QByteArray libraryFileName(const QString& fileName)
{
    return QFile::encodeName(fileName);
}

ReadableBook::ReadableBook(const QString& fileName)
    : name(libraryFileName(fileName))
{
    // The write test must not create a file that is missing.
    QFile file(fileName);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError || !copy.create(content))
        return;
    name = libraryFileName(copy.path());
}

bool opensAsWorkbook(const QString& fileName)
{
    const ReadableBook book(fileName);
    MExcel::CompoundFile store;
    if (!store.open(std::string(book.libraryName().constData())))
        return false;
    // The library refuses to load a workbook protected with a password.
    MExcel::ByteVector stream;
    store.readFile("Workbook", stream);
    return !MExcel::Workbook::isPasswordProtected(stream.data(), stream.size());
}

Replacement::Replacement(const QString& fileName)
    : target(FileReplacement::linkTarget(fileName))
{
}

Replacement::~Replacement()
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

bool Replacement::begin()
{
    const QFileInfo info(target);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    mode_t mode;
    if (!FileReplacement::replacementMode(target, &mode))
        return false;

    QTemporaryFile file(FileReplacement::temporaryTemplate(target));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    temporary = file.fileName();
    file.close();
    return ::chmod(libraryFileName(temporary).constData(), mode) == 0;
}

bool Replacement::commit()
{
    if (temporary.isEmpty())
        return false;
    // The content reaches the disk before it takes the target's name.
    QFile written(temporary);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
        return false;
    written.close();
    if (!FileReplacement::moveOver(temporary, target))
        return false;
    temporary.clear();
    return true;
}

} // namespace WorkbookFile
