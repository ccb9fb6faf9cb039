#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryFile;

namespace Updater {

// Why a downloaded build must not be installed: its SHA-256 digest `received`
// is not the `published` one. Empty when they match.
QString digestMismatch(const QByteArray& received, const QByteArray& published, const QString& buildName);

// Makes the whole download `download` executable (0755) and puts it in place
// of `target` by one rename, so that the installed program is either the old
// one or the new one, never missing. Takes the download over: it is closed
// and deleted, and its file removed when the rename fails. False with the
// system's reason in `error` when the rename fails.
bool installBuild(QTemporaryFile* download, const QString& target, QString* error);

// Starts the installed program `path` detached, by path and with no
// arguments: nothing is split at blanks or handed to a shell.
bool startInstalledProgram(const QString& path);

} // namespace Updater
