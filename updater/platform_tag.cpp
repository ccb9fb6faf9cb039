/*
 * Runs a process to its end and cuts its output down to a short tag.
 */
#include "updater/platform_tag.h"

#include <QProcess>
#include <QStringList>

namespace Updater {

QString platformTagFromUname(const QByteArray& unameOutput)
{
    QString machine = QString::fromLocal8Bit(unameOutput);
    machine.remove(QLatin1Char('\n'));
    return QStringLiteral("linux") + machine.right(2);
}

QByteArray runUnameMachine(QProcess* process)
{
    process->start(QStringLiteral("uname"), {QStringLiteral("-m")}, QIODevice::ReadWrite);
    // -1 waits without a time limit, so the calling thread blocks until the command ends.
    if (!process->waitForFinished(-1))
        return QByteArray();
    return process->readAllStandardOutput();
}

} // namespace Updater
