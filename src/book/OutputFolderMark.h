#pragma once

#include <QString>

// How a book file keeps its output folder so that a received book cannot
// send packages anywhere: a folder inside the book's folder is stored
// relative to it (it moves with the book), and the file records, as a hash,
// which machine and user saved it where with that folder. A folder that
// leaves the book's folder is used without asking only when that record
// matches: same machine (its machine id), same user, the file at the place it
// was saved, the folder unchanged.
namespace outputfoldermark {

// The form a folder is stored in by a book file saved at bookPath: relative
// to the book file's folder when it lies inside it, else as it is.
QString StoredForm(const QString& folder, const QString& bookPath);

// The record of this machine and user saving storedFolder in the book file
// at bookPath; empty when the machine has no id (nothing then is trusted).
QString Mark(const QString& bookPath, const QString& storedFolder);

// Whether the window must ask before using storedFolder of the book file at
// bookPath (basePath: the book file the folder is relative to, bookPath
// unless the file stands in for another): it leaves the book's folder
// (absolute, "..", or a link out of it) and mark is not this user's record.
bool NeedsConsent(const QString& bookPath, const QString& basePath, const QString& storedFolder,
                  const QString& mark);

} // namespace outputfoldermark
