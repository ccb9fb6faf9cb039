#pragma once

// Set-up shared by the tests of the main window OlVe.
//
// OlVe keeps its settings in <program base name>.ini beside the executable,
// which for a test is the test executable itself. Every test removes that file
// before it builds a window (and after), so nothing leaks between tests and
// nothing of the user's own settings is read.

#include "appstyle.h"
#include "resources_init.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline QString olveSettingsPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QFileInfo(QCoreApplication::arguments().value(0)).baseName() + QStringLiteral(".ini");
}

inline void removeOlveSettings()
{
    QFile::remove(olveSettingsPath());
}

// What main() does before it builds the window: resources and start-up style.
inline void initOlveTestApplication()
{
    initOlveResources();
    installStartupStyle();
}
