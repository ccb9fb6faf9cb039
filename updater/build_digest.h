#pragma once

#include <QByteArray>
#include <QString>

namespace Updater {

// Every build on the update server has a digest file beside it, named after
// the build with ".sha256" appended and written by `sha256sum`: one line per
// file, the SHA-256 digest in hexadecimal, a blank, a blank or '*', and the
// file name ("3a7b...e1  OlVe_linux64_1.1.5").
QString digestFileName(const QString& buildFileName);

// The 32-byte SHA-256 digest that digestText gives for buildFileName: from the
// first line whose file name is buildFileName, or ends in "/" + buildFileName
// (`sha256sum` run from another folder). Empty when no line names the build
// or its digest is not 64 hexadecimal digits.
QByteArray publishedDigest(const QByteArray& digestText, const QString& buildFileName);

} // namespace Updater
