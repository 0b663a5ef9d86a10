#pragma once

#include <QString>

// The files and folders the program makes for itself beside the user's files
// (a make's working folder, a book file being written): each is locked for as
// long as a process uses it, so that a later run can tell what a killed run
// left and remove exactly that.
namespace leftovers {

// An exclusive lock (flock) on a working file, or on the file .vellix-lock in
// a working folder, held until the object goes. A lock that children may inherit stays held while a
// tool the make started still runs in the folder after the make itself was killed.
class CLock {
public:
    enum class Children { Inherit, DoNotInherit };
    CLock(const QString& path, Children children);
    ~CLock();
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    bool IsHeld() const { return m_nFd >= 0; }

private:
    int m_nFd = -1;
};

// Remove from folder what an earlier run left under the program's own
// working names: a make's working folders (.vellix-make-XXXXXX,
// .vellix-volumes-XXXXXX) in an output folder, and files being written
// (WorkingFileTemplate) beside the file they are to replace. Only entries of
// that kind made by this user (never a link), locked by no process and
// unchanged for a minute (the moment between making one and locking it) go;
// what cannot be removed is left alone. Return how many were removed.
int RemoveMakeLeftovers(const QString& folder);
int RemoveFileLeftovers(const QString& folder);

// The mkstemp template of a file written beside path to take its place
// (.NAME.XXXXXX for a book file NAME.vellix, .NAME.vellix.XXXXXX for any
// other): the name RemoveFileLeftovers knows.
QString WorkingFileTemplate(const QString& path);

// The user's folder that holds a working path: the path without the trailing
// working folders of the program (a make inside a volume make's folder is
// shown as in the output folder).
QString UserFolder(const QString& path);

} // namespace leftovers
