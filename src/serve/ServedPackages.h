#pragma once

#include "FileException.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

// One made package as it is served, read whole when serving starts: no
// request ever reaches the file system.
struct ServedPackage {
    QString book;     // the book's file name: the same for each of its volumes
    QString fileName; // without extension: BOOK, or BOOK_2 for a volume
    QString bookName; // the descriptor's MIDlet-Name
    QByteArray descriptor;
    QByteArray archive;
    QDateTime modified; // the archive file's
};

namespace servedpackages {

// Far more than any phone installs; keeps a stray huge file out of memory.
inline constexpr qint64 kMaxArchiveBytes = qint64(64) << 20;

// Why a package cannot be served.
struct Problem {
    enum class Kind {
        Missing,      // path: not there; make it first
        NotOurs,      // path: not a package a make of ours wrote
        CannotOpen,   // path
        CannotRead,   // path, error (the system's)
        TooLarge,     // path, limit bytes
        SizeMismatch, // path (.jad) states `stated` bytes, otherPath (.jar) has `actual`
        NoneInFolder, // path (the folder) holds no package of ours
    };
    Kind kind = Kind::Missing;
    QString path;
    QString otherPath;
    CFileException error;
    qint64 stated = 0;
    qint64 actual = 0;
    qint64 limit = 0;
};

// The packages the last make of `fileName` left in `folder`: FILE.jad and
// FILE.jar, or its volumes FILE_1 … FILE_N (N from the first volume's name
// "NAME (1/N)"); when both are there, the set whose first archive is newer.
// Each must be a package of ours whose descriptor gives its archive's size.
// Empty with *problem saying why when there is none or one cannot be served.
std::vector<ServedPackage> Read(const QString& folder, const QString& fileName, Problem* problem);

// Every book's packages in `folder` (a descriptor of ours, and the set Read
// takes for its book), grouped by book in the order of their file names. A
// book that cannot be served is left out and its problem added to
// *skipped; empty with *problem set when no book can be. `stopped`, asked
// before each book, ends the read (empty, no problem) when it says so: a
// folder may hold many books.
std::vector<ServedPackage> ReadFolder(const QString& folder, std::vector<Problem>* skipped,
                                      Problem* problem,
                                      const std::function<bool(int done, int total)>& stopped = {});

} // namespace servedpackages
