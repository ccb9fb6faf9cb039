#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

namespace Updater {

// "linux" followed by the last two characters of the machine name that
// `uname -m` printed, line ends removed: x86_64 gives "linux64", i686 gives
// "linux86". Nothing printed gives "linux" alone.
QString platformTagFromUname(const QByteArray& unameOutput);

// Runs `uname -m` in the given process, waits for it to end and returns its
// standard output; empty when the command cannot run.
QByteArray runUnameMachine(QProcess* process);

} // namespace Updater
