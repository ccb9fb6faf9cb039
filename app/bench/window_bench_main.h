#pragma once

// main() of the benchmarks that drive the main window: offscreen unless
// QT_QPA_PLATFORM says otherwise, and no version check, so nothing waits for
// the network. `teardown` runs while the application still exists: a window
// outliving it cannot be destroyed cleanly, and the files of a run would
// stay behind.

#include "olve_test_env.h"

#include <QApplication>

#include <functional>

#include <benchmark/benchmark.h>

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
    return 0;
}
