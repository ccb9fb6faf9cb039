#pragma once

// The name under which a tournament that has turned into a record is kept.

#include <QString>
#include <functional>

// `path` with the suffix of its file name replaced by `suffix`
// ("/data/csv/list.csv" -> "/data/csv/list.mtr"); a file name without a
// suffix gets one ("players" -> "players.mtr"). The directory part stays.
QString withSuffix(const QString& path, const QString& suffix);

// withSuffix(), but never the name of another file that already exists:
// then " (2)", " (3)", ... go before the suffix ("list (2).mtr"), so that a
// later Save cannot overwrite a record of an earlier tournament.
QString freeRecordName(const QString& path, const QString& suffix, const std::function<bool(const QString&)>& exists);
