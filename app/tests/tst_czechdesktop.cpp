// First start on a Czech desktop with no settings file: the window comes up
// in Czech with Czech, UTF-8 and Plastique checked, and keeps them.

#include "window/olve.h"

#include "olve_test_env.h"

#include <QApplication>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

class OlVeTester : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initOlveTestApplication();
        removeOlveSettings();
    }
    void cleanupTestCase() { removeOlveSettings(); }

    void firstStartInCzech()
    {
        QCOMPARE(QLocale::system().name(), QString("cs_CZ"));
        {
            OlVe w;
            QCOMPARE(w.language, QString("cs"));
            QVERIFY(w.languageActions.value("Czech")->isChecked());
            QVERIFY(w.codecActions.value("UTF-8")->isChecked());
            if (QStyleFactory::keys().contains("plastique"))
                QVERIFY(w.styleActions.value("plastique")->isChecked());
            QCOMPARE(w.tabWidget->tabText(0), QString("Prezence"));
            QCOMPARE(w.windowTitle(), QString("Bez názvu[*] - Olvenar"));
            QVERIFY(w.close());
        }
        QSettings settings(olveSettingsPath(), QSettings::IniFormat);
        QCOMPARE(settings.value("Language").toString(), QString("cs"));
    }
};

int main(int argc, char* argv[])
{
    // The desktop's language, as the session would set it.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    qputenv("LANG", "cs_CZ.UTF-8");
    QApplication app(argc, argv);
    OlVeTester tester;
    return QTest::qExec(&tester, argc, argv);
}

#include "tst_czechdesktop.moc"
