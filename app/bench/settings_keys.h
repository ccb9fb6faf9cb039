#pragma once

// The plain-QSettings peer of the record loads: every key of a record file
// read with a QSettings of its own, as fast as QSettings alone goes.
//
// QSettings keeps the parsed content of a file it has seen, so each round
// reads a fresh copy; writing that copy is not timed.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

#include <benchmark/benchmark.h>

inline void readEveryKey(benchmark::State& state, const QString& fileName, const QString& folder)
{
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no record file");
        return;
    }
    const QByteArray content = source.readAll();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = QDir(folder).filePath(QStringLiteral("keys%1.ini").arg(++round));
        {
            QFile file(copy);
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
        state.ResumeTiming();
        {
            QSettings settings(copy, QSettings::IniFormat);
            int values = 0;
            for (const QString& key : settings.allKeys())
                values += settings.value(key).isValid();
            benchmark::DoNotOptimize(values);
        }
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}
