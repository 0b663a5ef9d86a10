#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Asked before a make replaces files in the output folder that are not
// packages of ours (names: the files' names in folder). Returns why the make
// does not replace them, or nothing to let it. Without one the make refuses.
// One that waits for an answer may raise MakeInterrupted when the make is
// stopped meanwhile.
using ReplaceConsent = std::function<QString(const QString& folder, const QStringList& names)>;

// The folder that receives a book's NAME.jar and NAME.jad, locked for as long
// as the object lives: makes into one folder, from any number of windows and
// command lines, take turns, so a pair (or a set of volumes) is never mixed
// from two makes.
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

    // A finished file and the name it takes in this folder.
    struct Placement {
        QString from;
        QString name;
    };

    // Raises MakeRefused when files of these names are there that are not
    // packages of ours and consent does not let the make replace them.
    void CheckReplace(const QStringList& names, const ReplaceConsent& consent) const;

    // Moves the finished files to their names: all of them replace the
    // earlier files, or none does (the ones placed are taken back and the
    // earlier files put back when one cannot be placed). Raises MakeRefused
    // naming the file that could not be placed and why.
    void Install(const std::vector<Placement>& files) const;

private:
    QString Path(const QString& name) const;

    QString m_strFolder;
    int m_nLock = -1;
};
