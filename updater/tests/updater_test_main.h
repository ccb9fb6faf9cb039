#pragma once

// The start of every updater test binary: it runs alike wherever it is
// started, outside CTest too, whatever the language, locale, display and
// temporary folder of the desktop it is started on.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

namespace UpdaterTest {

// Before the application exists: the system locale is read once, when first
// asked, and the platform plugin when the application starts. Without a
// display the widgets are drawn offscreen.
inline void prepareEnvironment(const QByteArray &locale)
{
    qputenv("LC_ALL", locale);
    qputenv("LANG", locale);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Once the application exists: temporary files (and those of the programs
// the test starts) go to a folder that can be written, beside the test
// binary when the usual one is missing or read-only.
inline void useWritableTemporaryFolder()
{
    const QFileInfo usual(QDir::tempPath());
    if (usual.isDir() && usual.isWritable())
        return;
    const QString beside = QCoreApplication::applicationFilePath() + QStringLiteral(".tmp");
    QDir().mkpath(beside);
    qputenv("TMPDIR", QFile::encodeName(beside));
}

} // namespace UpdaterTest

// QSKIP with a reason alone: Qt's own macro takes a second, unused argument,
// and a call without it is not standard C++ (clang warns under -Wpedantic).
#define UPDATER_SKIP(reason)                                                                                 \
    do {                                                                                                     \
        QTest::qSkip(reason, __FILE__, __LINE__);                                                            \
        return;                                                                                              \
    } while (false)

// QTEST_MAIN and QTEST_GUILESS_MAIN with the environment above, in English.
#define UPDATER_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        UpdaterTest::prepareEnvironment("C.UTF-8");                                                          \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        UpdaterTest::useWritableTemporaryFolder();                                                           \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#define UPDATER_TEST_GUILESS_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        UpdaterTest::prepareEnvironment("C.UTF-8");                                                          \
        QCoreApplication app(argc, argv);                                                                    \
        UpdaterTest::useWritableTemporaryFolder();                                                           \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
