// A machine without the Plastique style plugin: the program starts in Fusion,
// the Style menu checks Fusion, and Fusion is kept across a restart.

#include "window/olve.h"

#include "olve_test_env.h"

#include <QActionGroup>
#include <QApplication>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStyleFactory::keys().contains("plastique", Qt::CaseInsensitive),
                 "the style plugins are still found");
        // Another style first, so that the fallback has to replace it.
        QApplication::setStyle(QStyleFactory::create("Windows"));
        QCOMPARE(QApplication::style()->objectName().toLower(), QString("windows"));
        initOlveTestApplication();
        removeOlveSettings();
    }
    void cleanupTestCase() { removeOlveSettings(); }

    void startupStyleFallsBackToFusion() { QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion")); }

    void fusionIsCheckedAndKept()
    {
        {
            OlVe w;
            QVERIFY(w.styleActions.value("Fusion"));
            QCOMPARE(w.styleGroup->checkedAction(), w.styleActions.value("Fusion"));
            QVERIFY(w.close());
        }
        QCOMPARE(QSettings(olveSettingsPath(), QSettings::IniFormat).value("Style").toString(), QString("Fusion"));

        // A settings file from a machine that had the plugin: the key names
        // no style here, so nothing is checked and Fusion stays.
        QSettings(olveSettingsPath(), QSettings::IniFormat).setValue("Style", "plastique");
        OlVe again;
        QCOMPARE(again.styleGroup->checkedAction(), nullptr);
        QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
    }
};

int main(int argc, char* argv[])
{
    // Plugins are looked up in the library paths only; an empty folder hides
    // the style plugins (the platform plugin is linked in or found by
    // QT_QPA_PLATFORM_PLUGIN_PATH).
    QTemporaryDir noPlugins;
    const QStringList pluginPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({noPlugins.path()});
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
            pluginPaths.isEmpty() ? QByteArray() : (pluginPaths.first() + QStringLiteral("/platforms")).toLocal8Bit());
    QApplication app(argc, argv);
    OlVeTester tester;
    return QTest::qExec(&tester, argc, argv);
}

#include "tst_nostyleplugin.moc"
