#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The folder the window keeps its chapter files in and makes its books in.
// Started in a folder of the user's choosing, that folder; started from a
// desktop menu, which leaves the program in the home folder (or the root
// folder), a folder of the program's own under the user's data folder, so
// chapter files never litter the home folder. A second window started the
// same way takes the next folder no window has locked, and keeps that lock
// from the moment it chose the folder, so that no other start can take it.
// The file whose lock makes a working folder one window's.
inline constexpr char kFolderLockName[] = ".vellix.lock";

// That lock for `folder`, not yet taken. A lock left by a process that is
// gone is taken over.
std::unique_ptr<QLockFile> NewFolderLock(const QString& folder);

class CWorkingFolder {
public:
    // Chooses between `current` and a folder under `dataFolder`; false when
    // the program's own folder cannot be made or locked (ErrorText says why).
    bool Choose(const QString& current, const QString& home, const QString& dataFolder);

    // Chooses from the process's current folder, the home folder and the
    // application's data folder, and makes the chosen folder current.
    bool Enter();

    QString Path() const { return m_path; }
    QString ErrorText() const { return m_error; }
    // The chosen folder's lock, held, when the program's own folder was
    // chosen; null when the window must lock a folder of the user's itself.
    std::unique_ptr<QLockFile> TakeLock() { return std::move(m_lock); }

private:
    QString m_path;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
};
