// The updater program MDownloader: one updater window for the main program's
// project, which checks the update server at once. "-quiet" as the first
// argument keeps the window hidden. A signal that ends the program (SIGTERM,
// SIGINT, SIGHUP) first removes the partial file of a running download.

#include "resources/resources_init.h"
#include "updater/mdownloader.h"
#include "updater/plastique_style.h"
#include "updater/program_environment.h"
#include "updater/updater_program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    initMDownloaderResources();
    QApplication app(argc, argv);
    applyPlastiqueStyle();

    // Lives until the program ends; a successful installation quits the
    // application, and closing the window ends it as the last window.
    auto* downloader = new MDownloader(nullptr, Qt::WindowFlags(), true);
    Updater::prepareUpdaterProgram(downloader);
    if (Updater::showsWindow(QCoreApplication::arguments()))
        downloader->show();
    return app.exec();
}
