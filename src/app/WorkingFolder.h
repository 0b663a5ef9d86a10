#pragma once

#include <QString>

// The folder the window keeps its chapter files in and makes its books in.
// Started in a folder of the user's choosing, that folder; started from a
// desktop menu, which leaves the program in the home folder (or the root
// folder), a folder of the program's own under the user's data folder, so
// chapter files never litter the home folder. A second window started the
// same way takes the next folder no window has locked.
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

private:
    QString m_path;
    QString m_error;
};
