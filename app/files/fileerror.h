#pragma once

// Why a document could not be read or written, for the status message that
// follows "Loading canceled" or "Saving canceled". The window turns it into a
// translated text; a system error it has no text of its own for keeps the
// system's description.

#include <QString>

class QFileDevice;

enum class FileProblem {
    None,           // no reason known: the message stands alone
    System,         // a failed system call, told by `systemError`
    NotRegularFile, // a folder, FIFO, device or socket
    Damaged,        // the file is not what its suffix says, or is cut short
    TooManyRows,    // a workbook sheet takes 65,536 rows at most
    Protected,      // a workbook protected with a password
    TextTooLong,    // a workbook cell holds at most 65,535 characters
    NotStorable,    // other data that a workbook cannot hold
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int systemError = 0; // errno, for FileProblem::System

    static FileError none() { return {}; }
    static FileError of(FileProblem problem) { return {problem, 0}; }
    // The failed system call's errno; None when it is 0.
    static FileError system(int error);
    // errno as it stands now, right after a failed system call.
    static FileError fromErrno();
    // The system error behind a failed Qt file operation, as the device
    // recorded it when the call failed (later calls may have changed
    // errno); errno as it stands when the device names none.
    static FileError fromDevice(const QFileDevice& device);

    bool isSet() const { return problem != FileProblem::None; }
};

// A reason read before another replaces it: the first known one wins.
inline void keepFirst(FileError* kept, const FileError& found)
{
    if (kept && !kept->isSet())
        *kept = found;
}
