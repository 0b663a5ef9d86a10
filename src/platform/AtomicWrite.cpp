#include "AtomicWrite.h"

#include "File.h"
#include "FileException.h"
#include "Interrupt.h"
#include "Leftovers.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The umask, read without changing it for longer than the call.
mode_t CreatedMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all bytes to fd; the error number, or 0.
int WriteAll(int fd, const char* p, qint64 count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR && InterruptSignal() == 0)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        p += n;
        count -= n;
    }
    return 0;
}

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QString spelled = path;
    spelled.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(spelled);
    // Writing through a link replaces the file it leads to, not the link.
    const QString target = info.exists()      ? info.canonicalFilePath()
                           : info.isSymLink() ? info.symLinkTarget()
                                              : info.absoluteFilePath();
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetPath.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe has no place to take: written into directly.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes);
        file.Close();
        return;
    }

    const QFileInfo targetInfo(target);
    leftovers::RemoveFileLeftovers(targetInfo.absolutePath());
    QByteArray temporary = QFile::encodeName(leftovers::WorkingFileTemplate(target));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        CFileException::ThrowOsError(errno, path);
    // Held while it is written: a later run sees that it is no leftover.
    const leftovers::CLock lock(QFile::decodeName(temporary),
                                leftovers::CLock::Children::DoNotInherit);
    int error = WriteAll(fd, bytes.constData(), bytes.size());
    if (error == 0 && ::fchmod(fd, exists ? old.st_mode & 07777 : CreatedMode()) != 0)
        error = errno;
    // The owner too, where the process may give it (as root); else it is ours.
    if (error == 0 && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // A signal noted meanwhile ends the work: nothing is put in place after it.
    if (error == 0 && InterruptSignal() != 0)
        error = EINTR;
    if (error == 0 && ::rename(temporary.constData(), targetPath.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        CFileException::ThrowOsError(error, path);
    }
    // The rename itself lasts once the folder is synced; some file systems
    // cannot sync a folder, and the file is in place either way.
    const int folder = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}
