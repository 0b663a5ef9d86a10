#pragma once

#include "Book.h"

#include <QString>

#include <optional>

// The book file "*.vellix": an SQLite database with one table for the book's
// values and one for the chapters, recognisable by its application id and
// carrying its format version in user_version.
namespace bookfile {

// "VELX": the shared-mime-info magic for books matches it too.
inline constexpr quint32 kApplicationId = 0x56454C58;
inline constexpr int kFormatVersion = 1;
inline const QString kSuffix = QStringLiteral("vellix");

// Reads a book. A file that is missing, not a Vellix book, damaged or of a
// newer format gives nothing and a Chinese message naming the file and the
// reason in *error. *origin receives the origin stored by Save (empty when
// there is none).
std::optional<BookContent> Load(const QString& path, QString* error, QString* origin = nullptr);

// Writes the book in one transaction into a new file beside path, then puts
// it in path's place: a crash or a full disk leaves the previous file whole.
// origin, when given, is kept with the book (a recovery file names the book
// file it stands in for). False and a Chinese message on failure, and when
// a signal a CInterruptGuard noted comes before the file takes path's place.
bool Save(const QString& path, const BookContent& book, QString* error,
          const QString& origin = QString());

} // namespace bookfile
