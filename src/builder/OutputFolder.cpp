#include "OutputFolder.h"

#include "File.h"
#include "Interrupt.h"
#include "MakeRefused.h"
#include "Trace.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Describe(int osError, const QString& name) {
    return CFileException(CFileException::OsErrorToCause(osError), osError, name).GetErrorMessage();
}

// rename(2); the error number, or 0.
int Move(const QString& from, const QString& to) {
    return ::rename(CFile::OsPath(from).constData(), CFile::OsPath(to).constData()) == 0 ? 0
                                                                                         : errno;
}

// unlink(2); the error number, or 0.
int Remove(const QString& name) {
    return ::unlink(CFile::OsPath(name).constData()) == 0 ? 0 : errno;
}

bool Exists(const QString& name) {
    struct stat st {};
    return ::lstat(CFile::OsPath(name).constData(), &st) == 0;
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(CFile::OsPath(a).constData(), &sa) == 0 &&
           ::stat(CFile::OsPath(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

COutputFolder::COutputFolder(const QString& folder) : m_strFolder(folder) {
    // The lock is the folder's own: no lock file is left behind, and the
    // system lets it go with the process, however that ends.
    m_nLock = ::open(CFile::OsPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nLock < 0)
        throw MakeRefused{QStringLiteral("无法使用输出目录: %1").arg(Describe(errno, folder))};
    while (::flock(m_nLock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(m_nLock);
            throw MakeRefused{QStringLiteral("无法锁定输出目录: %1").arg(Describe(error, folder))};
        }
        if (InterruptSignal()) {
            ::close(m_nLock);
            throw MakeInterrupted{};
        }
        // Another make is placing its package here; it ends in bounded time.
        const timespec pause{0, 50 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

COutputFolder::~COutputFolder() {
    ::close(m_nLock);
}

QString COutputFolder::Path(const QString& name) const {
    return m_strFolder + QLatin1Char('/') + name;
}

void COutputFolder::RefuseTemplate(const QString& templatePath, const QString& fileName) const {
    for (const QString& extension : {QStringLiteral(".jar"), QStringLiteral(".jad")}) {
        const QString name = fileName + extension;
        if (SameFile(templatePath, Path(name)))
            throw MakeRefused{
                QStringLiteral("%1 就是模板 %2，制作会把模板换掉，请换一个文件名或输出目录")
                    .arg(name, templatePath)};
    }
}

void COutputFolder::Install(const QString& archive, const QString& descriptor,
                            const QString& fileName) const {
    const QString jarName = fileName + QStringLiteral(".jar");
    const QString jadName = fileName + QStringLiteral(".jad");
    const QString jar = Path(jarName);
    const QString jad = Path(jadName);
    // The earlier archive waits here until the descriptor is in place too.
    const QString kept = Path(QLatin1Char('.') + jarName + QStringLiteral(".vellix-old"));
    const QString unchanged = QStringLiteral("原来的 %1 和 %2 没有改变。").arg(jarName, jadName);
    const QString failed = QStringLiteral("您此次制作不成功:");

    const bool hadJar = Exists(jar);
    if (hadJar) {
        if (const int error = Move(jar, kept))
            throw MakeRefused{failed + Describe(error, jar) + unchanged};
    }
    if (const int error = Move(archive, jar)) {
        if (hadJar)
            Move(kept, jar);
        throw MakeRefused{failed + Describe(error, jar) + unchanged};
    }
    if (const int error = Move(descriptor, jad)) {
        const QString reason = failed + Describe(error, jad);
        const int restore = hadJar ? Move(kept, jar) : Remove(jar);
        if (restore == 0)
            throw MakeRefused{reason + unchanged};
        if (hadJar)
            throw MakeRefused{reason +
                              QStringLiteral("新的 %1 已经放入，原来的 %1 放不回去(%2)，它在 %3。")
                                  .arg(jarName, Describe(restore, jar), kept)};
        throw MakeRefused{reason +
                          QStringLiteral("新的 %1 已经放入，但无法删除(%2)，它没有相应的 %3。")
                              .arg(jarName, Describe(restore, jar), jadName)};
    }
    if (hadJar && Remove(kept) != 0)
        Trace(QStringLiteral("File ") + kept + QStringLiteral(" cannot be removed\n"));
}
