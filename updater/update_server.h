#pragma once

#include <QString>

namespace Updater {

// Where the update server lives. The build sets the default (the CMake cache
// variable OLVE_UPDATE_SERVER); a non-empty environment variable of the same
// name overrides it at run time, so that organisers and tests can point both
// programs at a server of their own. HTTPS is recommended: its certificate
// is checked as usual. Empty when no server is configured (the default
// build): then nothing is ever requested.
QString defaultUpdateServer();
QString updateServerAddress();
bool updateServerConfigured();

// The address as a base for relative paths: a trailing "/" is added when it
// is missing, surrounding blanks are dropped.
QString normalizedServerAddress(const QString& address);

// The main program checks the server at every start unless the environment
// variable OLVE_NO_UPDATE_CHECK is set to anything but "" or "0" (offline
// use; the automatic tests set it so that no window ever waits for the
// network).
bool startupUpdateCheckEnabled();

} // namespace Updater
