/*
 * Wraps one POSIX descriptor, which is -1 while nothing is open. Open obtains it, takes an
 * advisory lock and only then empties the file; reads and writes loop over partial results and
 * interruptions, and failures turn errno into a CFileException with the remembered name. Close
 * reports errors while Abort swallows them, and either one gives up the lock along with the
 * descriptor. The static functions work on names alone.
 */
#include "File.h"

#include "Interrupt.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray CFile::OsPath(const QString& fileName) {
    QString path = fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.toLocal8Bit();
}

// No destructor runs when this throws, so it relies on Open having closed the descriptor on its
// failure paths.
CFile::CFile(const QString& fileName, unsigned openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

// Abort, not Close: an exception leaving a destructor would end the program. Call Close first
// where a late write error matters.
CFile::~CFile() {
    Abort();
}

bool CFile::Open(const QString& fileName, unsigned openFlags, CFileException* error) {
    Abort();
    m_strFileName = fileName;
    // A child program must not inherit the descriptor: an flock lasts until the last copy is
    // closed.
    int flags = O_CLOEXEC;
    const unsigned access = openFlags & 0x3;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (openFlags & modeCreate)
        flags |= O_CREAT | O_TRUNC;
    const QByteArray path = OsPath(fileName);

    // Take the lock before truncating, so a file another Vellix process
    // holds is not cut short under it.
    int fd = ::open(path.constData(), flags & ~O_TRUNC, 0666);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(errno), errno, fileName);
        return false;
    }
    // A folder opens without error for reading, so it is turned away here rather than at the first
    // read.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, fileName);
        return false;
    }
    // A reader with shareCompat or shareDenyNone takes no lock and gets in even beside a writer.
    // Flags 0x1021 give access 1 and share 0x20: the write access wins and the lock is exclusive.
    const unsigned share = openFlags & 0x70;
    int lock = 0;
    if (share == shareExclusive || access != modeRead)
        lock = LOCK_EX;
    else if (share == shareDenyWrite || share == shareDenyRead)
        lock = LOCK_SH;
    // LOCK_NB refuses at once instead of waiting for the holder. The size may change until the
    // lock is held, so st is read again before the cut.
    if (lock && ::flock(fd, lock | LOCK_NB) != 0) {
        // Saved first, since close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (error)
            *error = CFileException(err == EWOULDBLOCK ? CFileException::sharingViolation
                                                       : CFileException::OsErrorToCause(err),
                                    err, fileName);
        return false;
    }
    // Only a file with bytes is cut: a truncation is a journal entry of its own.
    if ((flags & O_TRUNC) && S_ISREG(st.st_mode) && (::fstat(fd, &st) != 0 || st.st_size > 0) &&
        ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(err), err, fileName);
        return false;
    }
    m_hFile = fd;
    return true;
}

qint64 CFile::Read(void* buffer, qint64 count) {
    if (m_hFile < 0)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
    for (;;) {
        const ssize_t n = ::read(m_hFile, buffer, static_cast<size_t>(count));
        if (n >= 0)
            return n;
        // A pipe may keep a read waiting for ever: a signal the process
        // noted to end on ends the wait.
        if (errno != EINTR || InterruptSignal() != 0)
            CFileException::ThrowOsError(errno, m_strFileName);
    }
}

QByteArray CFile::ReadAll() {
    QByteArray bytes;
    char block[kFileBlockSize];
    // Read may return less than a block, so only 0 ends the loop: 10000 bytes of a plain file come
    // as 4096, 4096, 1808, then 0.
    for (qint64 n; (n = Read(block, sizeof block)) > 0;)
        bytes.append(block, n);
    return bytes;
}

// Starts at the current position of both files and leaves both open; when it raises, the blocks
// already written stay in the target.
void CFile::CopyTo(CFile& target) {
    char block[kFileBlockSize];
    for (qint64 n; (n = Read(block, sizeof block)) > 0;)
        target.Write(block, n);
}

void CFile::Write(const void* buffer, qint64 count) {
    if (m_hFile < 0)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const char* p = static_cast<const char*>(buffer);
    // write() may take only part: if 1000 of 4096 bytes go out, the next turn starts 1000 further
    // on with 3096 left.
    while (count > 0) {
        const ssize_t n = ::write(m_hFile, p, static_cast<size_t>(count));
        if (n < 0) {
            // An interruption with no noted signal is harmless and retried; with one, the error is
            // raised so that the caller can clean up.
            if (errno == EINTR && InterruptSignal() == 0)
                continue;
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        // Without this, a write that makes no progress would loop for ever.
        if (n == 0)
            throw CFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        p += n;
        count -= n;
    }
}

qint64 CFile::GetLength() const {
    struct stat st {};
    if (m_hFile < 0 || ::fstat(m_hFile, &st) != 0)
        CFileException::ThrowOsError(m_hFile < 0 ? EBADF : errno, m_strFileName);
    return st.st_size;
}

void CFile::Close() {
    if (m_hFile < 0)
        return;
    const int fd = m_hFile;
    // Forgotten before the close, so that after an error the destructor does not close the number
    // again, which may by then belong to another file.
    m_hFile = -1;
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Abort() {
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}

void CFile::Remove(const QString& fileName) {
    // The removal's error names no file, as the framework's does.
    if (::unlink(OsPath(fileName).constData()) != 0)
        CFileException::ThrowOsError(errno, QString());
}

void CFile::Rename(const QString& oldName, const QString& newName) {
    const QByteArray target = OsPath(newName);
    struct stat st {};
    // rename() would silently replace the target. lstat does not follow links, so even a dangling
    // link counts as existing.
    if (::lstat(target.constData(), &st) == 0)
        throw CFileException(CFileException::accessDenied, EEXIST, oldName);
    Replace(oldName, newName);
}

// Works within one file system only; across two, rename() fails with EXDEV and nothing is copied
// instead.
void CFile::Replace(const QString& oldName, const QString& newName) {
    if (::rename(OsPath(oldName).constData(), OsPath(newName).constData()) != 0)
        CFileException::ThrowOsError(errno, oldName);
}

void CFile::Replace(const char* oldPath, const char* newPath) {
    if (::rename(oldPath, newPath) != 0)
        CFileException::ThrowOsError(errno, QString::fromLocal8Bit(oldPath));
}
