// Plays a tournament from a list of 17 players to the final order and saves a
// picture of every stage, first in English and then in Czech, plus single
// brackets of 2, 4 and 8 players with short and long names. The pictures are
// for looking at the program, not for comparing: nothing here checks them.

#include "modal_driver.h"
#include "olve_test_env.h"
#include "tournament_driver.h"
#include "widgets/grouptable.h"
#include "widgets/mgrouppreviewdialog.h"
#include "widgets/mspiderwidget.h"
#include "window/olve.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace {

// Each entry already holds two fields of the CSV line, joined by its separator. There are 40
// entries, so the largest run uses each once; a longer list would start over from the first.
const QStringList playerNames{"Novák;Jan",
                              "Svobodová-Dvořáková;Alžběta",
                              "Černý;Petr",
                              "Procházka;Tomáš",
                              "Kučera;Jiří",
                              "Veselá;Eva",
                              "Horák;Karel",
                              "Němcová;Božena",
                              "Marek;Ondřej",
                              "Pospíšil;Lukáš",
                              "Hájek;Martin",
                              "Jelínek;Vojtěch",
                              "Růžička;Adam",
                              "Beneš;Filip",
                              "Fiala;Jakub",
                              "Sedláček;Matěj",
                              "Doležal;Vít",
                              "Král;Ivo",
                              "Zeman;Oto",
                              "Kolář;Šimon",
                              "Navrátilová;Kateřina",
                              "Čermák;Luboš",
                              "Urban;Radek",
                              "Vaněk;Emil",
                              "Blažek;Pavel",
                              "Kříž;Roman",
                              "Kovář;Dan",
                              "Bartoš;Aleš",
                              "Vlček;Jindřich",
                              "Polák;Zdeněk",
                              "Musil;Oldřich",
                              "Šimek;Igor",
                              "Holub;Ctibor",
                              "Konečná;Věra",
                              "Malý;Jan",
                              "Štěpánek;Milan",
                              "Krejčí;Hynek",
                              "Richter;Bedřich",
                              "Pešek;Lumír",
                              "Mach;Jaroslav"};

// Lets the window draw and settle before it is pictured.
void settle()
{
    // qWait() keeps the event loop running, so pending layout and paint events are handled; a
    // plain sleep would leave them waiting.
    QTest::qWait(150);
}

// A failed write is reported and returned, not fatal, so the callers can collect the result and go
// on to the next picture.
bool save(QWidget* widget, const QString& path)
{
    settle();
    if (widget->grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

// The main window lets its tester reach its members; this driver is one.
class OlVeTester
{
public:
    // The directory must exist already; main() creates it before building this object.
    explicit OlVeTester(const QString& directory) : out(directory) { }

    // The tag becomes part of every file name, so each run needs its own or it overwrites the
    // pictures of another. The limit is the largest group size set in the window.
    bool tournament(const QString& language, int players, const QString& tag, int limit = 8);
    bool brackets();

private:
    QString file(const QString& name) const { return out + QLatin1Char('/') + name + QStringLiteral(".png"); }
    void enterMatch(OlVe& w, int group, int row, int column, bool saveSheet, const QString& sheetName);

    QString out;
};

// Enters one three-set match through the editor dialog. The winner depends only on the cell, so
// results vary across a group but are the same in every run.
void OlVeTester::enterMatch(OlVe& w, int group, int row, int column, bool saveSheet, const QString& sheetName)
{
    // Cell (0, 1) has the sum 1 and goes to the upper player; cell (1, 2) has the sum 3 and goes
    // to the lower one.
    const bool upperWins = (row + column) % 3 != 0;
    // An upper win reads 11:6, 11:9, 11:8, which is 3:0 in sets; otherwise it reads 6:11, 11:9,
    // 8:11, which is 1:2.
    const SetScores sets{{upperWins ? 11 : 6, upperWins ? 6 : 11}, {11, 9}, {upperWins ? 11 : 8, upperWins ? 8 : 11}};
    enterMatchThroughEditor(w.groupViews.value(group), w.teamMatchModel(group, row, column), row, column, sets,
                            [&](QDialog* dialog) {
                                if (saveSheet)
                                    save(dialog, sheetName);
                            });
}

// Each play() asks the window for the next stage, so pictures, scores and calls must keep this
// order. A list that cannot be written or loaded ends the run at once, while a failed picture only
// turns the result false.
bool OlVeTester::tournament(const QString& language, int players, const QString& tag, int limit)
{
    bool ok = true;
    FreshWindow fresh;
    fresh.start();
    OlVe& w = *fresh;
    w.changeLanguage(w.languageActions.value(language));
    w.infoPanel->groupMaxSpin->setValue(limit);
    w.resize(1100, 800);
    w.show();

    const QString list = out + QStringLiteral("/players_%1.csv").arg(tag);
    QFile csv(list);
    if (!csv.open(QIODevice::WriteOnly))
        return false;
    // The remainder keeps the two digits between 60 and 99, so the year field runs from 1960 to
    // 1999 and then repeats.
    for (int i = 0; i < players; ++i)
        csv.write(QString("%1;%2;19%3;TJ Sokol;1\n")
                      .arg(i + 1)
                      .arg(playerNames.at(i % playerNames.size()))
                      .arg(60 + i % 40)
                      .toUtf8());
    // Closing flushes the buffered lines to disk before loadFile() opens the same path.
    csv.close();
    if (!w.loadFile(list))
        return false;
    for (int row = 0; row < w.attendanceModel->rowCount(); ++row)
        w.attendanceModel->item(row, 0)->setCheckState(Qt::Checked);
    // With &= the picture is taken even after an earlier failure; a short-circuiting && would skip
    // it.
    ok &= save(&w, file("main_" + tag));

    ModalDriver driver;
    // The handler has to be registered before play(), because a modal dialog holds that call until
    // it is closed.
    driver.expect<MGroupPreviewDialog>([&](MGroupPreviewDialog* preview) {
        ok &= save(preview, file("preview_" + tag));
        preview->accept();
    });
    w.play();

    // Every match but the last one of the last group, to show the refusal.
    const int lastGroup = w.teamsModels.size() - 1;
    for (int group = 0; group < w.teamsModels.size(); ++group) {
        // Only cells above the diagonal are entered, since the editor writes the mirror cell
        // itself; a group of 4 takes 6 matches. The one left out is row 0 against the last column
        // of the last group.
        const int n = groupPlayers(*w.teamsModels[group]);
        for (int row = 0; row < n; ++row)
            for (int column = row + 1; column < n; ++column)
                if (!(group == lastGroup && row == 0 && column == n - 1))
                    enterMatch(w, group, row, column, group == 0 && row == 0 && column == 1, file("sheet_" + tag));
    }
    ok &= save(&w, file("groups_incomplete_" + tag));
    // With one match still open, play() is expected to answer with a message box, which is
    // pictured and closed here.
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        ok &= save(box, file("message_groups_" + tag));
        box->accept();
    });
    w.play();
    const int n = groupPlayers(*w.teamsModels[lastGroup]);
    // In a group of one, cell (0, n - 1) would be the diagonal, which has no match sheet.
    if (n > 1)
        enterMatch(w, lastGroup, 0, n - 1, false, QString());
    ok &= save(&w, file("groups_" + tag));

    w.play();
    ok &= save(&w, file("spiders_empty_" + tag));
    // The last bracket is left empty on purpose for the next refusal: of three brackets, 0 and 1
    // are filled. With no brackets the loop does not run.
    for (int bracket = 0; bracket + 1 < w.spiders.size(); ++bracket)
        typeScores(w.spiders[bracket], QStringLiteral("31"), QStringLiteral("13"));
    ok &= save(&w, file("spiders_" + tag));
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        ok &= save(box, file("message_spiders_" + tag));
        box->accept();
    });
    w.play();
    if (!w.spiders.isEmpty())
        typeScores(w.spiders.last(), QStringLiteral("21"), QStringLiteral("21"));
    // No play() comes between the last scores and this picture.
    ok &= save(&w, file("final_" + tag));
    // Tab titles are translated, so the tab is looked up by the title in the current language, not
    // by the English word.
    w.tabWidget->setCurrentIndex(w.tabNames.indexOf(w.tr("Spiders")));
    ok &= save(&w, file("spiders_done_" + tag));

    w.setWindowModified(false);
    fresh.stop();
    return ok;
}

// Pictures the bracket widget alone, without the main window: three sizes with two name lengths,
// each empty and filled, make twelve files.
bool OlVeTester::brackets()
{
    bool ok = true;
    for (int n : {2, 4, 8}) {
        for (bool longNames : {false, true}) {
            QStringList keys;
            // The running number keeps the keys of one bracket distinct.
            for (int i = 0; i < n; ++i)
                keys << (longNames ? QString("Svobodová-Dvořáková Alžběta %1").arg(i + 1)
                                   : QString("Bo %1").arg(i + 1));
            MSpiderWidget bracket(keys, nullptr);
            bracket.setFirstPosition(5);
            bracket.show();
            // Four long names give bracket4_long_empty.png and bracket4_long.png.
            const QString name = QString("bracket%1_%2").arg(n).arg(longNames ? "long" : "short");
            ok &= save(&bracket, file(name + "_empty"));
            typeScores(&bracket, QStringLiteral("21"), QStringLiteral("12"));
            ok &= save(&bracket, file(name));
        }
    }
    return ok;
}

int main(int argc, char* argv[])
{
    // No update server is asked: its failure box would stop the pictures.
    qputenv("OLVE_NO_UPDATE_CHECK", "1");
    QApplication app(argc, argv);
    initOlveTestApplication();
    // The first argument names the target directory; without one it is "screenshots" below the
    // working directory.
    const QString out = QDir(app.arguments().value(1, QStringLiteral("screenshots"))).absolutePath();
    // mkpath() also succeeds when the directory exists, so a repeated run replaces the earlier
    // pictures.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }
    OlVeTester shots(out);
    bool ok = shots.tournament(QStringLiteral("English"), 17, QStringLiteral("English"));
    ok &= shots.tournament(QStringLiteral("Czech"), 17, QStringLiteral("Czech"));
    // Enough players for more brackets than the tab can show at once.
    ok &= shots.tournament(QStringLiteral("English"), 40, QStringLiteral("English40"));
    // One group wider than the window.
    ok &= shots.tournament(QStringLiteral("English"), 30, QStringLiteral("English30wide"), 30);
    ok &= shots.brackets();
    // The directory is printed even after a failure; only the exit code tells whether every step
    // succeeded.
    std::printf("%s\n", qPrintable(out));
    return ok ? 0 : 1;
}
