#pragma once

// Set-up shared by the tests of the main window OlVe.
//
// OlVe keeps its settings in <program base name>.ini beside the executable,
// which for a test is the test executable itself. Every test removes that file
// before it builds a window (and after), so nothing leaks between tests and
// nothing of the user's own settings is read.

#include "resources/resources_init.h"
#include "window/appstyle.h"
#include "window/olve.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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

// A main window built as on a first start: no settings file, the program-wide
// flags at zero. start() in a test's init(), stop() in its cleanup().
class FreshWindow
{
public:
    void start()
    {
        removeOlveSettings();
        loadingData = false;
        recordFormatPreferred = false;
        window = std::make_unique<OlVe>();
    }
    void stop()
    {
        window.reset();
        loadingData = false;
        removeOlveSettings();
    }
    OlVe* operator->() const { return window.get(); }
    OlVe& operator*() const { return *window; }

private:
    std::unique_ptr<OlVe> window;
};

// What the window tests share: a folder for their files and the main window,
// built afresh for every test function. A test class derives from QObject
// and this bench, calls startWindowTests() in its initTestCase(),
// window.start() in init() and window.stop() in cleanup().
class WindowTestBench
{
protected:
    // The application set up as main() does it; false when the folder is missing.
    bool startWindowTests()
    {
        initOlveTestApplication();
        return dir.isValid();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FreshWindow window;
};
