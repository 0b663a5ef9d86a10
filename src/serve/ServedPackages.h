#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One made package as it is served, read whole when serving starts: no
// request ever reaches the file system.
struct ServedPackage {
    QString fileName; // without extension: BOOK, or BOOK_2 for a volume
    QString bookName; // the descriptor's MIDlet-Name
    QByteArray descriptor;
    QByteArray archive;
};

namespace servedpackages {

// Far more than any phone installs; keeps a stray huge file out of memory.
inline constexpr qint64 kMaxArchiveBytes = qint64(64) << 20;

// The packages the last make of `fileName` left in `folder`: FILE.jad and
// FILE.jar, or its volumes FILE_1 … FILE_N (N from the first volume's name
// "NAME (1/N)"); when both are there, the set whose first archive is newer.
// Each must be a package of ours whose descriptor gives its archive's size.
// Empty with *error saying why when there is none or one cannot be served.
std::vector<ServedPackage> Read(const QString& folder, const QString& fileName, QString* error);

} // namespace servedpackages
