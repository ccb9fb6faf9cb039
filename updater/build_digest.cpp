/*
 * Picks one build's digest out of `sha256sum` output, checking each line by fixed positions: 64
 * digits, two mark characters, then the name.
 */
#include "updater/build_digest.h"

#include <QList>

namespace Updater {

namespace {

const int hexDigestLength = 64;

// Needed because QByteArray::fromHex() skips characters that are not hexadecimal instead of
// failing, which would yield a shorter digest.
bool isHexDigits(const QByteArray& text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

QString digestFileName(const QString& buildFileName)
{
    return buildFileName + QStringLiteral(".sha256");
}

QByteArray publishedDigest(const QByteArray& digestText, const QString& buildFileName)
{
    const QByteArray wanted = buildFileName.toUtf8();
    for (QByteArray line : digestText.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // "<64 hex digits><blank><blank or '*'><file name>"
        if (line.size() <= hexDigestLength + 2 || line.at(hexDigestLength) != ' ')
            continue;
        // Index 65 exists, since the size check above lets through only lines of at least 67
        // bytes.
        const char mode = line.at(hexDigestLength + 1);
        if (mode != ' ' && mode != '*')
            continue;
        const QByteArray name = line.mid(hexDigestLength + 2);
        if (name != wanted && !name.endsWith('/' + wanted))
            continue;
        const QByteArray hex = line.left(hexDigestLength);
        // The first line naming the build decides: if its digest is malformed, later lines are not
        // tried.
        return isHexDigits(hex) ? QByteArray::fromHex(hex) : QByteArray();
    }
    return QByteArray();
}

} // namespace Updater
