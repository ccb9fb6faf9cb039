#ifndef MEXCEL_BOOKERROR_H
#define MEXCEL_BOOKERROR_H

// Why the last load, loadStream, save or saveAs of an ExcelBook failed
// (ExcelBook::lastError); None after a success.

namespace MExcel {

enum class BookError {
    None,
    CannotOpen,          // the system refused to open or create the file (see lastSystemError),
                         // or there is no file to save into
    NotCompoundDocument, // the file is no compound document
    DamagedDocument,     // its tables, directory or "Workbook" stream cannot be read whole
    PasswordProtected,   // the workbook is encrypted with a password
    NoSheet,             // a book without sheets cannot be saved
    TextTooLong,         // a text is longer than a shared string holds (65535 characters)
    NumberNotFinite,     // a number is NaN or infinite
    DuplicateSheetName,  // two sheet names are equal ignoring case
    InvalidSheetName,    // a sheet name BIFF8 cannot hold
    WriteFailed,         // writing the file failed (see lastSystemError)
};

} // namespace MExcel

#endif // MEXCEL_BOOKERROR_H
