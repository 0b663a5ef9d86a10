/*
 * Sorts errno values into the coarser causes and throws them, keeping the original number in the
 * exception for a more exact message.
 */
#include "FileException.h"

#include <cerrno>

CFileException::Cause CFileException::OsErrorToCause(int osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ENOSPC:
    // A used-up quota and the file-size limit count as a full disk.
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EWOULDBLOCK:
        return sharingViolation;
    case EIO:
        return hardIO;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    // EINTR from a stopped read or write ends up here, as does EXDEV from a rename.
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(int osError, const QString& fileName) {
    throw CFileException(OsErrorToCause(osError), osError, fileName);
}
