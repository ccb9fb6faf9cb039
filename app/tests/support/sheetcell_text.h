#pragma once

// Lets QCOMPARE print the plain sheet cells of the workbook import and export.

#include "files/xlsmapping.h"

#include <QMetaType>
#include <QtTest>

Q_DECLARE_METATYPE(XlsMapping::SheetCell)

namespace QTest {
template <>
inline char* toString(const XlsMapping::SheetCell& cell)
{
    using XlsMapping::SheetCell;
    QString text;
    switch (cell.type) {
    case SheetCell::Undefined: text = "undefined"; break;
    case SheetCell::Int: text = QString("int %1").arg(cell.number); break;
    case SheetCell::Double: text = QString("double %1").arg(cell.number, 0, 'g', 17); break;
    case SheetCell::Text: text = "text '" + QString::fromLatin1(cell.text) + "'"; break;
    case SheetCell::WideText: text = "wide '" + cell.wideText + "'"; break;
    }
    return qstrdup(text.toUtf8().constData());
}
} // namespace QTest
