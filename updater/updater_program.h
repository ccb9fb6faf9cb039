#pragma once

class MDownloader;

namespace Updater {

// What the updater program sets up around its window, beyond the widget:
// Qt's own translation in the widget's language, failed writes that report
// an error instead of ending the process (SIGXFSZ ignored), and SIGTERM,
// SIGINT and SIGHUP that first cancel the running download, removing its
// partial file, and then end the program by the same signal.
void prepareUpdaterProgram(MDownloader* downloader);

} // namespace Updater
