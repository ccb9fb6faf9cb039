// The updater's rules that need no window: sizes and speeds, the platform tag,
// the version file, digest files, announced sizes, the build size limit, the
// server address, the language and the command line.

#include "updater/build_digest.h"
#include "updater/build_size_limit.h"
#include "updater/download_size.h"
#include "updater/file_writing.h"
#include "updater/format_size.h"
#include "updater/platform_tag.h"
#include "updater/program_environment.h"
#include "updater/update_server.h"
#include "updater/version_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Sets (or unsets) an environment variable for its lifetime.
class EnvironmentOverride
{
public:
    // The initialisers read the old state before the body changes it. wasSet is kept beside saved
    // because qgetenv gives an empty array for an unset variable and for an empty one.
    EnvironmentOverride(const char* variable, bool set, const QByteArray& value)
        : name(variable), wasSet(qEnvironmentVariableIsSet(variable)), saved(qgetenv(variable))
    {
        if (set)
            qputenv(variable, value);
        else
            qunsetenv(variable);
    }
    // Puts back exactly what was there, an unset variable as unset and not as empty. Two overrides
    // of one variable must end in the reverse order of their start, which block scope gives.
    ~EnvironmentOverride()
    {
        if (wasSet)
            qputenv(name, saved);
        else
            qunsetenv(name);
    }

private:
    // Only the pointer is kept, so the text must outlive the object; the tests pass string
    // literals.
    const char* name;
    bool wasSet;
    QByteArray saved;
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its table. QFETCH finds a column by name and type, so both must match what addColumn
// declared. A test declared outside the private slots would not run.
class TestUpdateRules : public QObject
{
    Q_OBJECT

private slots:
    void formatSize_data();
    void formatSize();
    void downloadSpeed_data();
    void downloadSpeed();
    void platformTag_data();
    void platformTag();
    void latestVersion_data();
    void latestVersion();
    void buildFileName();
    void sizeFromEtag_data();
    void sizeFromEtag();
    void announcedSizeDecidesCompleteness_data();
    void announcedSizeDecidesCompleteness();
    void buildSizeLimit_data();
    void buildSizeLimit();
    void defaultBuildSizeLimit();
    void failedWriteGivesTheSystemsReason();
    void serverAddress_data();
    void serverAddress();
    void noServerConfigured();
    void publishedDigest_data();
    void publishedDigest();
    void startupCheckSwitch_data();
    void startupCheckSwitch();
    void language_data();
    void language();
    void appDirFromProgramPath();
    void showsWindow_data();
    void showsWindow();
};

// A value moves to the next unit only when it is greater than 1024, not when it equals it. The
// rows sit on both sides of that edge.
void TestUpdateRules::formatSize_data()
{
    QTest::addColumn<bool>("perSecond");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << false << 0.0 << "0.00 B";
    QTest::newRow("1024 stays bytes") << false << 1024.0 << "1024.00 B";
    // 1025 / 1024 is 1.00098, which two decimals show as 1.00.
    QTest::newRow("1025 becomes kB") << false << 1025.0 << "1.00 kB";
    QTest::newRow("1536") << false << 1536.0 << "1.50 kB";
    // The flag only adds "/s"; the steps between units are the same as for a size.
    QTest::newRow("per second") << true << 2048.0 << "2.00 kB/s";
    // One division gives exactly 1024, which is not above the edge, so there is no second one. A
    // single byte more gives 1024.00098 and is divided again, to 1.00 MB.
    QTest::newRow("1 MiB stays kB") << false << 1048576.0 << "1024.00 kB";
    QTest::newRow("just over 1 MiB") << false << 1048577.0 << "1.00 MB";
    QTest::newRow("1000 B/s") << true << 1000.0 << "1000.00 B/s";
    // As a double the largest qint64 rounds up to 2^63. Six divisions by 1024 take away 2^60 and
    // leave 8, so the units have to reach EB.
    QTest::newRow("largest 64-bit size") << false << double(std::numeric_limits<qint64>::max()) << "8.00 EB";
}

void TestUpdateRules::formatSize()
{
    QFETCH(bool, perSecond);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Updater::formatSize(perSecond, value), expected);
}

// previous is the speed reported before. It comes back when the elapsed time cannot be divided by.
void TestUpdateRules::downloadSpeed_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("previous");
    QTest::addColumn<qint64>("expected");

    // Whole bytes per millisecond first, then times 1000.
    QTest::newRow("1500 B in 1 s") << qint64(1500) << qint64(1000) << qint64(0) << qint64(1000);
    // 999 / 1000 is 0 in whole numbers, so a slow transfer shows no speed at all. In the row
    // above, 1500 / 1000 is 1, hence 1000 and not 1500.
    QTest::newRow("999 B in 1 s") << qint64(999) << qint64(1000) << qint64(0) << qint64(0);
    QTest::newRow("2 MB in 2 s") << qint64(2000000) << qint64(2000) << qint64(0) << qint64(1000000);
    // Zero milliseconds would be a division by zero, so the earlier 77 stays.
    QTest::newRow("no whole millisecond yet") << qint64(1500) << qint64(0) << qint64(77) << qint64(77);
    // Divided as it stands, this would give 1500 / -5 * 1000 = -300000, a negative speed.
    QTest::newRow("clock went back") << qint64(1500) << qint64(-5) << qint64(0) << qint64(0);
}

void TestUpdateRules::downloadSpeed()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, previous);
    QFETCH(qint64, expected);
    QCOMPARE(Updater::downloadSpeed(bytes, elapsedMs, previous), expected);
}

// In these rows the tag is "linux" and the last two characters of the output once its line end is
// gone.
void TestUpdateRules::platformTag_data()
{
    QTest::addColumn<QByteArray>("unameOutput");
    QTest::addColumn<QString>("expected");

    QTest::newRow("x86_64") << QByteArray("x86_64\n") << "linux64";
    QTest::newRow("i686") << QByteArray("i686\n") << "linux86";
    QTest::newRow("no line end") << QByteArray("x86_64") << "linux64";
    // An unknown machine is not refused: the last two characters of "armv7l" give a tag for which
    // a version file simply has no line.
    QTest::newRow("other machine") << QByteArray("armv7l\n") << "linux7l";
    // With no output the bare "linux" remains, a tag that still matches platform lines; the
    // version file table has a row for that.
    QTest::newRow("nothing printed") << QByteArray() << "linux";
}

void TestUpdateRules::platformTag()
{
    QFETCH(QByteArray, unameOutput);
    QFETCH(QString, expected);
    QCOMPARE(Updater::platformTagFromUname(unameOutput), expected);
}

// A line reads tag-program-updater. The line is found by the tag, then the fields are taken by
// position and each is judged by itself, so one can be refused while the other is used.
void TestUpdateRules::latestVersion_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("updater");

    // All four versions differ, so taking the wrong line or the wrong field shows up in the
    // result.
    const QByteArray two = "linux86-1.1.6-1.1.4\nlinux64-1.1.5-1.1.3\n";
    QTest::newRow("64-bit line") << two << "linux64"
                                 << "1.1.5"
                                 << "1.1.3";
    QTest::newRow("32-bit line") << two << "linux86"
                                 << "1.1.6"
                                 << "1.1.4";
    // A carriage return stays on the last field, which is then no plain version.
    QTest::newRow("carriage returns stay on the last field")
        << QByteArray("linux86-1.1.6-1.1.4\r\nlinux64-1.1.5-1.1.3\r\n") << "linux64"
        << "1.1.5" << QString();
    // QString() is the null string that stands for "no version"; the test tells it from an empty
    // one.
    QTest::newRow("no line for the platform")
        << QByteArray("linux86-1.1.6-1.1.4\n") << "linux64" << QString() << QString();
    QTest::newRow("empty file") << QByteArray() << "linux64" << QString() << QString();
    // The program's field is there and counts; only the updater's is missing.
    QTest::newRow("too few fields") << QByteArray("linux64-1.1.5\n") << "linux64"
                                    << "1.1.5" << QString();
    QTest::newRow("tag alone") << QByteArray("linux64\n") << "linux64" << QString() << QString();
    // The first line contains the tag, so it wins. Split at the dashes it is "# old", "linux64"
    // and "builds", and the second and third fields are returned although they are no versions.
    QTest::newRow("matched anywhere in the line")
        << QByteArray("# old-linux64-builds\nlinux64-1.1.5-1.1.3\n") << "linux64"
        << "linux64"
        << "builds";
    // A match that ignored case would stop at the first line and return 9 for both.
    QTest::newRow("case-sensitive") << QByteArray("LINUX64-9-9\nlinux64-1.1.5-1.1.3\n") << "linux64"
                                    << "1.1.5"
                                    << "1.1.3";
    QTest::newRow("first matching line wins") << QByteArray("linux64-1.2.0-1.2.0\nlinux64-1.1.5-1.1.3\n") << "linux64"
                                              << "1.2.0"
                                              << "1.2.0";
    // "linux" is part of both lines, so the first one decides, here the one for linux86.
    QTest::newRow("bare tag matches the first platform line") << two << "linux"
                                                              << "1.1.6"
                                                              << "1.1.4";
    // Only plain versions: anything else would end up in a file name.
    QTest::newRow("blanks are refused, not trimmed")
        << QByteArray("linux64- 1.1.5 -1.1.3\n") << "linux64" << QString() << "1.1.3";
    QTest::newRow("slash") << QByteArray("linux64-x/OlVe-1.1.3\n") << "linux64" << QString() << "1.1.3";
    // The slashes alone are enough to refuse the field; the program's version before it is still
    // used.
    QTest::newRow("slash in the updater's field") << QByteArray("linux64-1.1.5-../../x\n") << "linux64"
                                                  << "1.1.5" << QString();
    // Dots are allowed characters, but a field of nothing but dots is refused, since "." and ".."
    // name directories.
    QTest::newRow("dot") << QByteArray("linux64-.-.\n") << "linux64" << QString() << QString();
    QTest::newRow("two dots") << QByteArray("linux64-..-...\n") << "linux64" << QString() << QString();
    // The empty field must keep its place. If the split dropped it, 1.1.3 would move up and be
    // taken for the program's version.
    QTest::newRow("empty field") << QByteArray("linux64--1.1.3\n") << "linux64" << QString() << "1.1.3";
    // A leading dot is accepted as long as something other than dots follows.
    QTest::newRow("letters, digits, '.' and '_'") << QByteArray("linux64-2.0_rc1-.hidden\n") << "linux64"
                                                  << "2.0_rc1"
                                                  << ".hidden";
    QTest::newRow("backslash and colon") << QByteArray("linux64-a\\b-c:d\n") << "linux64" << QString() << QString();
    // The two bytes are one letter in UTF-8. It is a letter to Unicode, but only ASCII letters
    // count here.
    QTest::newRow("non-ASCII letter") << QByteArray("linux64-1.1.\xc5\xa1-1\n") << "linux64" << QString() << "1";
}

void TestUpdateRules::latestVersion()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, tag);
    QFETCH(QString, program);
    QFETCH(QString, updater);

    // The last argument picks the field: true for the program's version, false for the updater's.
    const QString forProgram = Updater::latestVersion(data, tag, true);
    const QString forUpdater = Updater::latestVersion(data, tag, false);
    // QCOMPARE holds a null and an empty QString to be equal, so these two checks need the isNull
    // ones after them.
    QCOMPARE(forProgram, program);
    QCOMPARE(forUpdater, updater);
    // "No version" is a null string, never an empty one.
    QCOMPARE(forProgram.isNull(), program.isNull());
    QCOMPARE(forUpdater.isNull(), updater.isNull());
}

// Name, tag and version are joined by underscores; the last argument is appended as it is, so an
// extension has to bring its own dot.
void TestUpdateRules::buildFileName()
{
    QCOMPARE(Updater::buildFileName("OlVe", "linux64", "1.1.5", ""), QString("OlVe_linux64_1.1.5"));
    QCOMPARE(Updater::buildFileName("MDownloader", "linux64", "1.1.3", ""), QString("MDownloader_linux64_1.1.3"));
    QCOMPARE(Updater::buildFileName("OlVe", "linux86", "2.0", ".bin"), QString("OlVe_linux86_2.0.bin"));
}

// The size is read as the hexadecimal number in the second field between dashes: 3e8 is 3 * 256 +
// 14 * 16 + 8 = 1000. A result of 0 means that no size could be read.
void TestUpdateRules::sizeFromEtag_data()
{
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("inode-size-time") << QByteArray("\"2a1f-3e8-5f3b2c10\"") << qint64(1000);
    QTest::newRow("without quotes") << QByteArray("2a1f-3e8-5f3b2c10") << qint64(1000);
    // The W/ mark and the opening quote fall into the first field, which is not read. Hexadecimal
    // 10 is 16.
    QTest::newRow("weak tag") << QByteArray("W/\"1-10-2\"") << qint64(16);
    // Here the size is the last field, so the closing quote has to go before the number is read.
    QTest::newRow("two fields") << QByteArray("\"5f3b2c10-3e8\"") << qint64(1000);
    // This needs more than 32 bits, so a conversion through int would lose it.
    QTest::newRow("large size") << QByteArray("\"1-1a2b3c4d5e-2\"") << qint64(0x1a2b3c4d5e);
    QTest::newRow("no dash") << QByteArray("\"3e8\"") << qint64(0);
    QTest::newRow("empty second field") << QByteArray("\"abc-\"") << qint64(0);
    QTest::newRow("not hexadecimal") << QByteArray("\"1-zz-2\"") << qint64(0);
    // A size of zero cannot be told from an unreadable tag.
    QTest::newRow("zero") << QByteArray("\"1-0-2\"") << qint64(0);
    QTest::newRow("missing header") << QByteArray() << qint64(0);
    // An offset and a time, no size: the guess is wrong, which is why it
    // only ever drives the progress display.
    QTest::newRow("Apache-style tag") << QByteArray("\"5e1-5a3b1234\"") << qint64(0x5a3b1234);
}

void TestUpdateRules::sizeFromEtag()
{
    QFETCH(QByteArray, etag);
    QFETCH(qint64, expected);
    QCOMPARE(Updater::sizeFromEtag(etag), expected);
}

// The header value comes as a QVariant. It becomes a byte count or -1 for "not announced", and
// that count is what the received bytes are compared with.
void TestUpdateRules::announcedSizeDecidesCompleteness_data()
{
    QTest::addColumn<QVariant>("contentLength");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<bool>("complete");

    QTest::newRow("Content-Length, all there") << QVariant(qint64(1000)) << qint64(1000) << qint64(1000) << true;
    QTest::newRow("Content-Length, short") << QVariant(qint64(1000)) << qint64(500) << qint64(1000) << false;
    // The count must match exactly; one byte too many is as wrong as too few.
    QTest::newRow("Content-Length, too long") << QVariant(qint64(1000)) << qint64(1001) << qint64(1000) << false;
    // With -1 there is nothing to compare with, so whatever arrived counts as complete.
    QTest::newRow("nothing announced") << QVariant() << qint64(123) << qint64(-1) << true;
    QTest::newRow("not a number") << QVariant(QString("many")) << qint64(5) << qint64(-1) << true;
    // Zero is a real announcement and must not be confused with -1: after it, only an empty body
    // is complete.
    QTest::newRow("empty body announced") << QVariant(qint64(0)) << qint64(0) << qint64(0) << true;
}

void TestUpdateRules::announcedSizeDecidesCompleteness()
{
    QFETCH(QVariant, contentLength);
    QFETCH(qint64, received);
    QFETCH(qint64, announced);
    QFETCH(bool, complete);

    QCOMPARE(Updater::announcedSize(contentLength), announced);
    QCOMPARE(Updater::isCompleteDownload(received, announced), complete);
}

// A text that is not a positive decimal number gives the fallback, so a mistyped setting neither
// removes the limit nor blocks every build.
void TestUpdateRules::buildSizeLimit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("limit");

    const qint64 fallback = 256 * 1024 * 1024;
    QTest::newRow("unset") << QByteArray() << fallback;
    QTest::newRow("a number") << QByteArray("1048576") << qint64(1048576);
    QTest::newRow("blanks around") << QByteArray(" 4096\n") << qint64(4096);
    QTest::newRow("zero") << QByteArray("0") << fallback;
    QTest::newRow("negative") << QByteArray("-5") << fallback;
    // The text is taken whole or not at all. Reading just the leading digits would set a limit of
    // ten bytes.
    QTest::newRow("with a unit") << QByteArray("10M") << fallback;
    QTest::newRow("hexadecimal") << QByteArray("0x100") << fallback;
    // Above the largest qint64, 9223372036854775807, so the conversion fails and the fallback is
    // used.
    QTest::newRow("too large for 64 bits") << QByteArray("99999999999999999999") << fallback;
}

void TestUpdateRules::buildSizeLimit()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, limit);
    QCOMPARE(Updater::buildSizeLimitFrom(text, 256 * 1024 * 1024), limit);
    // The limit is the largest size allowed: a build of exactly that many bytes passes, one byte
    // more does not.
    QVERIFY(!Updater::exceedsBuildSizeLimit(limit, limit));
    QVERIFY(Updater::exceedsBuildSizeLimit(limit + 1, limit));
}

// The inner block ends the first override before the second begins, so the two never overlap.
void TestUpdateRules::defaultBuildSizeLimit()
{
    QCOMPARE(Updater::defaultMaximumBuildSize(), qint64(256) * 1024 * 1024);
    {
        EnvironmentOverride lowered("OLVE_UPDATE_MAX_BYTES", true, "65536");
        QCOMPARE(Updater::maximumBuildSize(), qint64(65536));
    }
    // Unset on purpose: a value in the environment the tests are run from would otherwise replace
    // the default.
    EnvironmentOverride unset("OLVE_UPDATE_MAX_BYTES", false, QByteArray());
    QCOMPARE(Updater::maximumBuildSize(), Updater::defaultMaximumBuildSize());
}

void TestUpdateRules::failedWriteGivesTheSystemsReason()
{
    // /dev/full fails every write as a full disk does.
    QFile full("/dev/full");
    // writeAll gets the bare descriptor, not the QFile, so the file has to stay open until it
    // returns.
    QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(Updater::writeAll(full.handle(), QByteArray(1000, 'x')), QString("No space left on device"));

    QTemporaryDir temp;
    QFile file(temp.filePath("written"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // An empty reason means that all bytes were written.
    QCOMPARE(Updater::writeAll(file.handle(), "all of it"), QString());
    file.close();
    // "all of it" is 9 bytes; the size is asked for after the close, from the file itself.
    QCOMPARE(file.size(), qint64(9));
}

void TestUpdateRules::serverAddress_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("expected"); // empty: the build's default

    // The default depends on how the program was built, so the row leaves the address empty and
    // the test fills in the real one.
    QTest::newRow("unset: the build's default") << false << QByteArray() << QString();
    // Blanks are trimmed first; what is left is empty and counts as not set.
    QTest::newRow("blank: the build's default") << true << QByteArray("   ") << QString();
    QTest::newRow("override") << true << QByteArray("http://127.0.0.1:8123/") << "http://127.0.0.1:8123/";
    QTest::newRow("trailing slash added")
        << true << QByteArray("https://127.0.0.1:8443/updates") << "https://127.0.0.1:8443/updates/";
    QTest::newRow("blanks trimmed") << true << QByteArray(" http://127.0.0.1:1/ ") << "http://127.0.0.1:1/";
}

void TestUpdateRules::serverAddress()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);

    QString address;
    {
        // The variable is changed just for this one call and is back to its old value before the
        // default is read.
        const EnvironmentOverride override("OLVE_UPDATE_SERVER", set, environment);
        address = Updater::updateServerAddress();
    }

    // The default build has none; one built with a server has an address.
    const QString defaultAddress = Updater::defaultUpdateServer();
    // A default must have the same form as an adjusted override, with a slash at its end.
    QVERIFY(defaultAddress.isEmpty() || defaultAddress.endsWith('/'));
    QCOMPARE(address, expected.isEmpty() ? defaultAddress : expected);
}

// Covers both answers, which is only possible without a default: with one, the unset variable
// would still leave a server configured.
void TestUpdateRules::noServerConfigured()
{
    if (!Updater::defaultUpdateServer().isEmpty())
        QSKIP("built with an update server");
    {
        const EnvironmentOverride override("OLVE_UPDATE_SERVER", false, QByteArray());
        QVERIFY(!Updater::updateServerConfigured());
    }
    const EnvironmentOverride override("OLVE_UPDATE_SERVER", true, "https://127.0.0.1:8443/");
    QVERIFY(Updater::updateServerConfigured());
}

void TestUpdateRules::publishedDigest_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expectedHex"); // empty: no digest

    // Two valid digests, so that a result taken from the wrong line differs from the expected one.
    const QByteArray hex = QCryptographicHash::hash("build", QCryptographicHash::Sha256).toHex();
    const QByteArray other = QCryptographicHash::hash("other", QCryptographicHash::Sha256).toHex();
    QTest::newRow("text mode, two blanks") << hex + "  OlVe_linux64_1.1.5\n" << hex;
    QTest::newRow("binary mode") << hex + " *OlVe_linux64_1.1.5\n" << hex;
    QTest::newRow("no line end") << hex + "  OlVe_linux64_1.1.5" << hex;
    QTest::newRow("carriage return") << hex + "  OlVe_linux64_1.1.5\r\n" << hex;
    // The digest is returned as bytes, and toHex writes small letters, so capitals in the file
    // make no difference.
    QTest::newRow("capital hex digits") << hex.toUpper() + "  OlVe_linux64_1.1.5\n" << hex;
    // Only the part after the last slash is compared with the build's name. Without a slash, as in
    // "xOlVe" below, the whole name has to match.
    QTest::newRow("run from another folder") << hex + "  builds/OlVe_linux64_1.1.5\n" << hex;
    QTest::newRow("one line per file") << other + "  OlVe_linux86_1.1.5\n" + hex + "  OlVe_linux64_1.1.5\n" << hex;
    QTest::newRow("another file only") << other + "  OlVe_linux86_1.1.5\n" << QByteArray();
    QTest::newRow("name only ends like the build") << hex + "  xOlVe_linux64_1.1.5\n" << QByteArray();
    QTest::newRow("name followed by more") << hex + "  OlVe_linux64_1.1.5.old\n" << QByteArray();
    // Two characters stand between digest and name: a blank, then a blank or an asterisk. With a
    // single blank the line is refused.
    QTest::newRow("one blank") << hex + " OlVe_linux64_1.1.5\n" << QByteArray();
    // SHA-256 has 32 bytes, so 64 digits are needed; 63 are refused rather than filled up.
    QTest::newRow("digest too short") << hex.left(63) + "  OlVe_linux64_1.1.5\n" << QByteArray();
    // The length stays at 64, so only the check of the digits can refuse this line.
    QTest::newRow("not hexadecimal") << "g" + hex.mid(1) + "  OlVe_linux64_1.1.5\n" << QByteArray();
    QTest::newRow("digest alone") << hex + "\n" << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // A server may answer with a page instead of the file; it must give no digest rather than a
    // wrong one.
    QTest::newRow("HTML page") << QByteArray("<html><body>Not found</body></html>\n") << QByteArray();
}

void TestUpdateRules::publishedDigest()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expectedHex);
    // The name searched for is the same in all rows. No digest is an empty array, whose toHex is
    // empty too and so equals the empty column.
    QCOMPARE(Updater::publishedDigest(text, "OlVe_linux64_1.1.5").toHex(), expectedHex);
    QCOMPARE(Updater::digestFileName("OlVe_linux64_1.1.5"), QString("OlVe_linux64_1.1.5.sha256"));
}

// The variable switches the check off, so the column holds the opposite of what is set. Unset,
// empty and "0" leave the check on.
void TestUpdateRules::startupCheckSwitch_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("unset") << false << QByteArray() << true;
    QTest::newRow("empty") << true << QByteArray() << true;
    QTest::newRow("0") << true << QByteArray("0") << true;
    QTest::newRow("1") << true << QByteArray("1") << false;
    // The value need not be a number, so a plain conversion to int, which gives 0 for this text,
    // would not do.
    QTest::newRow("yes") << true << QByteArray("yes") << false;
}

void TestUpdateRules::startupCheckSwitch()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, enabled);

    const EnvironmentOverride override("OLVE_NO_UPDATE_CHECK", set, value);
    QCOMPARE(Updater::startupUpdateCheckEnabled(), enabled);
}

// Czech locales give "cs", with or without a country; the other rows, the empty name among them,
// fall back to "en".
void TestUpdateRules::language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Czech") << "cs_CZ"
                           << "cs";
    QTest::newRow("Czech without country") << "cs"
                                           << "cs";
    QTest::newRow("German") << "de_DE"
                            << "en";
    QTest::newRow("English") << "en_US"
                             << "en";
    QTest::newRow("C locale") << "C"
                              << "en";
    QTest::newRow("Slovak is not Czech") << "sk_SK"
                                         << "en";
    QTest::newRow("nothing") << ""
                             << "en";
}

void TestUpdateRules::language()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(Updater::downloaderLanguage(locale), expected);
}

void TestUpdateRules::appDirFromProgramPath()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The temporary folder may itself be reached through a link. The expected paths have to be
    // resolved like the returned ones, or they would differ.
    const QString home = QDir(temp.path()).canonicalPath();
    QVERIFY(QDir(home).mkpath("app dir"));
    QVERIFY(QDir(home).mkpath("links"));
    // The folder has a blank in its name, which must come through unchanged.
    const QString program = home + "/app dir/MDownloader";
    QFile programFile(program);
    QVERIFY(programFile.open(QIODevice::WriteOnly));
    // An empty file is enough: it has to exist, not to run.
    programFile.close();
    QVERIFY(QFile::link(program, home + "/links/updater"));

    QCOMPARE(Updater::appDirFromProgramPath(program), home + "/app dir/");
    // A link is followed to the program's real directory.
    QCOMPARE(Updater::appDirFromProgramPath(home + "/links/updater"), home + "/app dir/");
    QCOMPARE(Updater::appDirFromProgramPath(home + "/app dir/../app dir/MDownloader"), home + "/app dir/");
    // A name that is no existing file (found through the search path): empty.
    QCOMPARE(Updater::appDirFromProgramPath(home + "/app dir/missing"), QString());
    // A bare name is no path to the program: nothing of that name lies in the current folder, and
    // the search path is not consulted.
    QCOMPARE(Updater::appDirFromProgramPath("no-such-program-here"), QString());
    QCOMPARE(Updater::appDirFromProgramPath(QString()), QString());
}

// Only "-quiet", spelled exactly so and placed right after the program's name, hides the window.
void TestUpdateRules::showsWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");

    QTest::newRow("no arguments") << QStringList{"MDownloader"} << true;
    QTest::newRow("-quiet") << QStringList{"MDownloader", "-quiet"} << false;
    QTest::newRow("-quiet and more") << QStringList{"MDownloader", "-quiet", "x"} << false;
    QTest::newRow("capitals") << QStringList{"MDownloader", "-QUIET"} << true;
    QTest::newRow("second argument") << QStringList{"MDownloader", "x", "-quiet"} << true;
    QTest::newRow("other option") << QStringList{"MDownloader", "--quiet"} << true;
    // Without even a program name there is no second element to look at, so the length must be
    // checked first.
    QTest::newRow("empty list") << QStringList{} << true;
}

void TestUpdateRules::showsWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    QCOMPARE(Updater::showsWindow(arguments), shown);
}

QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_update_rules.moc"
