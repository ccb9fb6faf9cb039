#pragma once

// The ';'-separated text format of attendance lists and final orders:
// one record per line, no header, no quoting.

#include <QString>
#include <QStringList>

namespace CsvText {

// The fields of one line as they go into the first `columns` columns of the
// attendance list. Empty fields are kept, fields beyond `columns` dropped, and
// a Position (field 0) of exactly one character gets a blank in front, so that
// text sorting puts " 5" before "10".
QStringList readFields(const QString& line, int columns);

// One line without its line end: the 1-based row number, then every field,
// each preceded by ';'.
QString writeLine(int rowNumber, const QStringList& fields);

} // namespace CsvText
