#pragma once

#include <QString>

// The folder that receives a book's NAME.jar and NAME.jad, locked for as long
// as the object lives: makes into one folder, from any number of windows and
// command lines, take turns, so a pair is never mixed from two makes.
class COutputFolder {
public:
    // Waits for the folder's lock. Raises MakeRefused when the folder cannot
    // be opened, MakeInterrupted when a signal is noted while waiting.
    explicit COutputFolder(const QString& folder);
    ~COutputFolder();
    COutputFolder(const COutputFolder&) = delete;
    COutputFolder& operator=(const COutputFolder&) = delete;

    // Raises MakeRefused when NAME.jar or NAME.jad of this folder is the
    // template file itself (the same file by device and inode, whatever the
    // path), which the package would replace.
    void RefuseTemplate(const QString& templatePath, const QString& fileName) const;

    // Moves the finished archive and descriptor to NAME.jar and NAME.jad:
    // both replace the earlier pair, or neither does (the earlier archive is
    // put back when the descriptor cannot be moved). Raises MakeRefused with
    // what happened when they could not be moved.
    void Install(const QString& archive, const QString& descriptor, const QString& fileName) const;

private:
    QString Path(const QString& name) const;

    QString m_strFolder;
    int m_nLock = -1;
};
