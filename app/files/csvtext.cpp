/*
 * Splits a list line into fields and joins fields into a numbered line.
 */
#include "files/csvtext.h"

namespace CsvText {

QStringList readFields(const QString& line, int columns)
{
    QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    while (fields.size() > columns)
        fields.removeLast();
    // An empty line splits into one empty field, which has size 0 and gets no blank.
    if (!fields.isEmpty() && fields.first().size() == 1)
        fields.first().prepend(QLatin1Char(' '));
    return fields;
}

QString writeLine(int rowNumber, const QStringList& fields)
{
    QString line = QString::number(rowNumber);
    for (const QString& field : fields)
        line += QLatin1Char(';') + field;
    return line;
}

} // namespace CsvText
