/*
 * Decides which folder a window works in and makes it the current one. A folder the user started
 * in is taken as it is, without a lock; a start from the home or root folder goes through numbered
 * folders under the data folder until one can be locked. That lock stays with the object until
 * TakeLock hands it on.
 */
#include "app/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>

namespace {

// A desktop launcher gives no folder of its own: the program starts in the
// home folder, or in the root folder when started by a session service.
bool IsLauncherFolder(const QString& current, const QString& home) {
    // Canonical paths are compared so that a home folder reached through a symbolic link is still
    // recognised.
    const QDir dir(current);
    return dir.isRoot() || dir.canonicalPath() == QDir(home).canonicalPath();
}

// More windows than this at once is a runaway, not a user.
constexpr int kMaxFolders = 100;

} // namespace

std::unique_ptr<QLockFile> NewFolderLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(kFolderLockName)));
    // Zero turns off expiry by age, so a window open for hours keeps its lock; QLockFile still
    // detects an owner process that has died.
    lock->setStaleLockTime(0);
    return lock;
}

bool CWorkingFolder::Choose(const QString& current, const QString& home,
                            const QString& dataFolder) {
    m_error.clear();
    // Gives up a lock from an earlier choice, which would otherwise make that folder look taken.
    m_lock.reset();
    if (!IsLauncherFolder(current, home)) {
        m_path = current;
        return true;
    }
    for (int n = 1; n <= kMaxFolders; ++n) {
        // The first folder is "work", the next "work-2", and so on up to "work-100".
        const QString path =
            QDir(dataFolder)
                .filePath(n == 1 ? QStringLiteral("work") : QStringLiteral("work-%1").arg(n));
        if (!QDir().mkpath(path)) {
            // Read at once, before another call can change errno.
            const int error = errno;
            m_error = QCoreApplication::translate("WorkingFolder", "无法建立工作目录 %1：%2")
                          .arg(QDir::toNativeSeparators(path), qt_error_string(error));
            return false;
        }
        // A folder whose lock is held belongs to another window.
        std::unique_ptr<QLockFile> lock = NewFolderLock(path);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_path = path;
            return true;
        }
        // LockFailedError means another window holds the folder, so the next number is tried;
        // other errors end the search.
        if (lock->error() != QLockFile::LockFailedError) {
            m_error = QCoreApplication::translate("WorkingFolder", "无法锁定工作目录 %1：%2")
                          .arg(QDir::toNativeSeparators(path),
                               lock->error() == QLockFile::PermissionError
                                   ? QCoreApplication::translate("WorkingFolder", "没有写入权限")
                                   : QCoreApplication::translate("WorkingFolder", "未知错误"));
            return false;
        }
    }
    m_error = QCoreApplication::translate("WorkingFolder",
                                          "已有 %1 个 Vellix 窗口在 %2 中工作，请先关闭一些。")
                  .arg(kMaxFolders)
                  .arg(QDir::toNativeSeparators(dataFolder));
    return false;
}

bool CWorkingFolder::Enter() {
    if (!Choose(QDir::currentPath(), QDir::homePath(),
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
        return false;
    if (!QDir::setCurrent(m_path)) {
        const int error = errno;
        m_error = QCoreApplication::translate("WorkingFolder", "无法进入工作目录 %1：%2")
                      .arg(QDir::toNativeSeparators(m_path), qt_error_string(error));
        return false;
    }
    return true;
}
