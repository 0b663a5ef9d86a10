#pragma once

#include <QString>

// How a book file keeps its output folder so that a received book cannot
// send packages anywhere: a folder inside the book's folder is stored
// relative to it (it moves with the book), and the file carries a mark: a
// keyed MAC, under a secret of this user's that never leaves the user's data
// folder, of where the book file really is and the folder it names. A folder
// that leaves the book's folder (by its path or through a link) is used
// without asking only when the mark is this user's own for the file where it
// lies now; nobody without the secret can make one.
namespace outputfoldermark {

// The form a folder is stored in by a book file saved at bookPath: relative
// to the book file's folder when it lies inside it, else as it is.
QString StoredForm(const QString& folder, const QString& bookPath);

// The mark of this user saving storedFolder in the book file at bookPath
// (origin: the book file a recovery file stands in for, else empty); empty
// when the user's secret can be neither read nor made (nothing is then
// trusted).
QString Mark(const QString& bookPath, const QString& origin, const QString& storedFolder);

// Whether the window must ask before using storedFolder of the book file
// read from bookPath (its own path on this machine, never one read from the
// file): mark is not this user's for it, and either the file stands in for
// another (origin) or the folder, every link resolved, is not inside the
// book file's folder.
bool NeedsConsent(const QString& bookPath, const QString& origin, const QString& storedFolder,
                  const QString& mark);

// The folder with every link resolved, also where the last part of it does
// not exist yet: the folder a make would write into.
QString Resolved(const QString& folder);

} // namespace outputfoldermark
