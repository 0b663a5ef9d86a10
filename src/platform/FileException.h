#pragma once

#include <QString>

// A file error raised by CFile: the cause, the OS error number and the file's
// name. The window and the command line word it (fileerrorwords::Message).
class CFileException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(Cause cause, int osError, const QString& fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    // Maps an errno value to a cause.
    static Cause OsErrorToCause(int osError);
    // Throws the exception for errno value osError on fileName.
    [[noreturn]] static void ThrowOsError(int osError, const QString& fileName);

    Cause m_cause = none;
    int m_lOsError = 0;
    QString m_strFileName;
};
