#include "updater/updater_program.h"

#include "updater/mdownloader.h"
#include "updater/qt_translation.h"
#include "updater/termination_signals.h"

#include <csignal>

namespace Updater {

void prepareUpdaterProgram(MDownloader* downloader)
{
    // A write past a file size limit then fails like one on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    installQtTranslation(downloader->language());

    auto* terminations = new TerminationSignals(downloader);
    QObject::connect(terminations, &TerminationSignals::received, downloader, [downloader](int signalNumber) {
        downloader->cancelDownload();
        TerminationSignals::endBy(signalNumber);
    });
}

} // namespace Updater
