// Linked into every Qt Test executable of the project: before main() runs,
// it gives the test the environment it was written for, so that a binary
// started straight from a developer's shell behaves as it does under CTest,
// whatever the desktop's language, display or temporary folder.
//
// - English texts and C number formats: LC_ALL=C.UTF-8 (Qt reads the system
//   locale from the environment, QCoreApplication hands it to setlocale(),
//   and the programs pick their language from it); LANGUAGE would add other
//   languages to Qt's list of UI languages, so it goes.
// - Always offscreen: a test needs no display and never depends on one.
// - A dialog left open fails its test after 30 s instead of hanging; Qt Test
//   attaches no debugger to a crash.
// - No update check at start, and the update server a closed loopback port,
//   whatever the developer's own variables say; no size limit of theirs.
// - A TMPDIR that cannot be written is replaced by a folder beside the test
//   executable (in the build tree), which is created when missing.
// A test that needs something else (a Czech desktop, a server of its own, a
// missing TMPDIR) sets it itself, in main() or in the test function.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace {

void setWhenUnset(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

bool isWritableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

void useWritableTemporaryFolder()
{
    const QString configured = qEnvironmentVariable("TMPDIR");
    if (configured.isEmpty() ? isWritableFolder(QStringLiteral("/tmp")) : isWritableFolder(configured))
        return;
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString beside = QFileInfo(executable).absolutePath() + QStringLiteral("/test-tmp");
    if (QDir().mkpath(beside))
        qputenv("TMPDIR", QFile::encodeName(beside));
}

void setUpTestEnvironment()
{
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setWhenUnset("QTEST_FUNCTION_TIMEOUT", "30000");
    setWhenUnset("QTEST_DISABLE_STACK_DUMP", "1");
    qputenv("OLVE_NO_UPDATE_CHECK", "1");
    qputenv("OLVE_UPDATE_SERVER", "http://127.0.0.1:9/");
    qunsetenv("OLVE_UPDATE_MAX_BYTES");
    useWritableTemporaryFolder();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(setUpTestEnvironment)
