// The updater program as the process tests drive it: set up as MDownloader's
// own start-up does, it checks the version, presses "&Download" itself once
// the version is known, and answers the first message box with Ok after
// printing its title and text ("box: <title>: <text>"), then ends with status
// 1. A build installed and started ends it with status 0. Before it ends it
// prints its peak memory ("peak-rss-kb <KiB>").

#include "resources/resources_init.h"
#include "updater/mdownloader.h"
#include "updater/updater_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    initMDownloaderResources();
    QApplication app(argc, argv);

    auto* downloader = new MDownloader(nullptr, Qt::WindowFlags(), false);
    Updater::prepareUpdaterProgram(downloader);
    QObject::connect(downloader, &MDownloader::gotVersion, downloader,
                     [downloader]() { QTimer::singleShot(0, downloader, &MDownloader::downloadPressed); });

    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&boxes]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxes.stop();
        printLine(QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(": ") + box->text());
        box->button(QMessageBox::Ok)->click();
        QTimer::singleShot(0, []() { QCoreApplication::exit(1); });
    });
    boxes.start(20);

    downloader->checkVersion();
    const int status = app.exec();
    printLine(QStringLiteral("peak-rss-kb %1").arg(peakResidentKiB()));
    return status;
}
