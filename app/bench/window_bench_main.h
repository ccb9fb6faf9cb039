#pragma once

// main() of the benchmarks that drive the main window: offscreen unless
// QT_QPA_PLATFORM says otherwise, and no version check, so nothing waits for
// the network. `teardown` runs while the application still exists: a window
// outliving it cannot be destroyed cleanly; the folder of the run's files
// (benchDir) goes after it, so that nothing stays behind.

#include "olve_test_env.h"

#include <QApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

inline std::unique_ptr<QTemporaryDir>& benchDirHolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// The folder of a run's files, made on first use.
inline QTemporaryDir& benchDir()
{
    std::unique_ptr<QTemporaryDir>& dir = benchDirHolder();
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    return *dir;
}

inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& teardown)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("OLVE_NO_UPDATE_CHECK", "1");
    QApplication app(argc, argv);
    initOlveTestApplication();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    teardown();
    benchDirHolder().reset();
    return 0;
}
