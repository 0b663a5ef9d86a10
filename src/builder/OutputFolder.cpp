#include "OutputFolder.h"

#include "File.h"
#include "Interrupt.h"
#include "MakeRefused.h"
#include "PackageCheck.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CFileException Failure(int osError, const QString& name) {
    return CFileException(CFileException::OsErrorToCause(osError), osError, name);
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

bool IsFolder(const QString& name) {
    struct stat st {};
    return ::lstat(CFile::OsPath(name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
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
        throw Refusal(MakeOutcome::Kind::FolderUnusable,
                      [&](MakeOutcome& o) { o.fileError = Failure(errno, folder); });
    while (::flock(m_nLock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(m_nLock);
            throw Refusal(MakeOutcome::Kind::FolderUnlockable,
                          [&](MakeOutcome& o) { o.fileError = Failure(error, folder); });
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
            throw Refusal(MakeOutcome::Kind::OutputIsTemplate, [&](MakeOutcome& o) {
                o.names = QStringList{name};
                o.file = templatePath;
            });
    }
}

void COutputFolder::CheckReplace(const QStringList& names, const ReplaceConsent& consent) const {
    QStringList foreign;
    for (const QString& name : names) {
        const QString path = Path(name);
        if (Exists(path) && !packagecheck::IsOurPackage(path))
            foreign << name;
    }
    if (foreign.isEmpty())
        return;
    if (!consent)
        throw Refusal(MakeOutcome::Kind::ForeignFiles, [&](MakeOutcome& o) {
            o.folder = m_strFolder;
            o.names = foreign;
        });
    if (const QString why = consent(m_strFolder, foreign); !why.isEmpty())
        throw Refusal(MakeOutcome::Kind::ReplaceDeclined, [&](MakeOutcome& o) {
            o.folder = m_strFolder;
            o.names = foreign;
            o.detail = why;
        });
}

void COutputFolder::Install(const std::vector<Placement>& files) const {
    QStringList names;
    for (const Placement& file : files)
        names << file.name;
    // The earlier file of a name waits beside it under a hidden name until
    // every new file is in place.
    auto kept = [this](const QString& name) {
        return Path(QLatin1Char('.') + name + QStringLiteral(".vellix-old"));
    };
    struct Placed {
        QString name;
        bool hadEarlier;
    };
    std::vector<Placed> placed;
    // Takes back every file placed, last first; what could not be undone.
    auto rollBack = [&] {
        std::vector<MakeOutcome::Left> left;
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            const QString target = Path(it->name);
            if (it->hadEarlier) {
                if (const int error = Move(kept(it->name), target))
                    left.push_back({it->name, Failure(error, target), kept(it->name)});
            } else if (const int error = Remove(target)) {
                left.push_back({it->name, Failure(error, target), QString()});
            }
        }
        return left;
    };
    for (const Placement& file : files) {
        const QString target = Path(file.name);
        // A folder in the way is never moved aside: the move below fails on it.
        const bool hadEarlier = Exists(target) && !IsFolder(target);
        int error = hadEarlier ? Move(target, kept(file.name)) : 0;
        // An earlier file set aside goes back whether or not the new one
        // came; a new file where there was none is taken back only once there.
        if (error == 0 && hadEarlier)
            placed.push_back({file.name, true});
        if (error == 0 && (error = Move(file.from, target)) == 0 && !hadEarlier)
            placed.push_back({file.name, false});
        if (error != 0) {
            throw Refusal(MakeOutcome::Kind::InstallFailed, [&](MakeOutcome& o) {
                o.fileError = Failure(error, target);
                o.names = names;
                o.left = rollBack();
            });
        }
    }
    for (const Placed& file : placed) {
        if (file.hadEarlier && Remove(kept(file.name)) != 0)
            Trace(QStringLiteral("File ") + kept(file.name) +
                  QStringLiteral(" cannot be removed\n"));
    }
}
