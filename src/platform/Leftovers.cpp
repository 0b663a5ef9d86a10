#include "Leftovers.h"

#include "File.h"
#include "Trace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leftovers {

namespace {

// A working path younger than this may be one a running process has just
// made and not locked yet.
constexpr time_t kSettleSeconds = 60;

const QRegularExpression& MakeFolderNames() {
    static const QRegularExpression names(
        QStringLiteral("^\\.vellix-(make|volumes)-[A-Za-z0-9]{6}$"));
    return names;
}

const QRegularExpression& WorkingFileNames() {
    static const QRegularExpression names(QStringLiteral("^\\..+\\.vellix\\.[A-Za-z0-9]{6}$"));
    return names;
}

// Opens a path of the expected kind without following a link and without
// waiting (a FIFO of that name does not block); -1 when it is not one.
int OpenKind(const QByteArray& path, bool folder) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                                                (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file whose lock stands for a working folder's: the folder's own lock
// is the output folder lock of a make into it (a volume's make).
QString LockPath(const QString& path, bool folder) {
    return folder ? path + QStringLiteral("/.vellix-lock") : path;
}

int RemoveLeftovers(const QString& folder, const QRegularExpression& names, bool folders) {
    const QStringList candidates = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& name : candidates) {
        if (!names.match(name).hasMatch())
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QByteArray osPath = CFile::OsPath(path);
        const int fd = OpenKind(osPath, folders);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool stale = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                           st.st_mtime + kSettleSeconds < ::time(nullptr);
        ::close(fd);
        if (!stale)
            continue;
        // Held while it is removed, so that no other run takes it up
        // meanwhile; a folder killed before its lock file was made has none.
        const int lock = OpenKind(CFile::OsPath(LockPath(path, folders)), false);
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        const bool gone =
            folders ? QDir(path).removeRecursively() : ::unlink(osPath.constData()) == 0;
        if (gone)
            ++removed;
        else
            Trace(QStringLiteral("File ") + path + QStringLiteral(" cannot be removed\n"));
        if (lock >= 0)
            ::close(lock);
    }
    return removed;
}

} // namespace

CLock::CLock(const QString& path, Children children) {
    struct stat st {};
    if (::lstat(CFile::OsPath(path).constData(), &st) != 0)
        return;
    const bool folder = S_ISDIR(st.st_mode);
    const QByteArray lockPath = CFile::OsPath(LockPath(path, folder));
    // The make's tool keeps the lock with it if the make is killed.
    const int inherit = children == Children::Inherit ? 0 : O_CLOEXEC;
    int fd = folder ? ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | inherit, 0600)
                    : ::open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | inherit);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    m_nFd = fd;
}

CLock::~CLock() {
    if (m_nFd >= 0)
        ::close(m_nFd);
}

int RemoveMakeLeftovers(const QString& folder) {
    return RemoveLeftovers(folder, MakeFolderNames(), true);
}

int RemoveFileLeftovers(const QString& folder) {
    return RemoveLeftovers(folder, WorkingFileNames(), false);
}

QString WorkingFileTemplate(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString suffix = QStringLiteral(".vellix");
    return info.absolutePath() + QStringLiteral("/.") + name +
           (name.endsWith(suffix) ? QString() : suffix) + QStringLiteral(".XXXXXX");
}

QString UserFolder(const QString& path) {
    QString folder = QDir::cleanPath(path);
    while (MakeFolderNames().match(folder.section(QLatin1Char('/'), -1)).hasMatch())
        folder = folder.section(QLatin1Char('/'), 0, -2);
    return folder;
}

} // namespace leftovers
