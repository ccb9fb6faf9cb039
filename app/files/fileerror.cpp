#include "files/fileerror.h"

#include <QFileDevice>

#include <cerrno>

FileError FileError::system(int error)
{
    if (error == 0)
        return none();
    return {FileProblem::System, error};
}

FileError FileError::fromErrno()
{
    return system(errno);
}

FileError FileError::fromDevice(const QFileDevice& device)
{
    // Qt keeps the system's text of the failure (qt_error_string of the
    // errno of the failed call), alone or after a text of its own. Where it
    // keeps none (QSaveFile's own checks, a write that QTextStream reports),
    // the failed call was the last one made, and errno tells.
    if (device.error() == QFileDevice::NoError)
        return fromErrno();
    const QString text = device.errorString();
    int found = 0;
    int foundLength = 0;
    for (int error = 1; error < 256; ++error) {
        const QString known = qt_error_string(error);
        if (known.size() > foundLength && text.endsWith(known)) {
            found = error;
            foundLength = known.size();
        }
    }
    return found ? system(found) : fromErrno();
}
