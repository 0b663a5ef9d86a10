#pragma once

#include "Book.h"
#include "BookLimits.h"
#include "BookFileFault.h"

#include <QString>

#include <functional>
#include <optional>

// The book file "*.vellix": an SQLite database with one table for the book's
// values and one for the chapters, recognisable by its application id and
// carrying its format version in user_version.
namespace bookfile {

// "VELX": the shared-mime-info magic for books matches it too.
inline constexpr quint32 kApplicationId = 0x56454C58;
inline constexpr int kFormatVersion = 1;
inline const QString kSuffix = QStringLiteral("vellix");

// The largest book file read: several times the longest books people keep.
inline constexpr qint64 kMaxFileBytes = booklimits::kMaxBookFileBytes;

// Told as a load goes: the work done so far of the whole (the file's bytes
// read, then its chapters). Returning false stops the load.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Why a book of `chapters` chapters cannot be kept: more than the reader
// holds (booklimits::kMaxChapters).
BookFileFault TooManyChapters(qint64 chapters);

// Reads a book. A book file from elsewhere is data, never a program: only a
// regular file is opened, it is read whole into memory and examined there
// (nothing is ever made beside it), and it must hold exactly the two tables a
// save writes, no view, trigger or other entry, with every chapter and value
// within what the make accepts. A file that is missing, unreadable, not a
// Vellix book, incomplete, damaged, of a newer format or beyond those bounds
// gives nothing and the fault, naming the file, in *error. A signal (InterruptSignal) or the
// progress function stops the load the same way. *origin receives the origin stored by Save (empty
// when there is none).
std::optional<BookContent> Load(const QString& path, BookFileFault* error,
                                QString* origin = nullptr, const Progress& progress = {});

// Writes the book in one transaction into a new file beside path, then puts
// it in path's place: a crash, a full disk or a signal leaves the previous
// file whole. A book Load would refuse (too many or too long chapters, a
// title with a control character, too large a file) is refused unwritten.
// origin, when given, is kept with the book (a recovery file names the book
// file it stands in for). False and the fault on failure, and when a signal
// a CInterruptGuard noted comes before the file takes path's place.
bool Save(const QString& path, const BookContent& book, BookFileFault* error,
          const QString& origin = QString());

// Brings a file Save wrote, holding held (with heldOrigin), to book (with
// origin) in one transaction: only the chapters whose title or text differ
// at their position are written, the rows past the book's end removed, and
// the values rewritten when they differ; nothing is written when nothing
// differs. A crash or a failure leaves the file as it was (a journal beside
// it until Settle or SQLite's next open puts the old pages back; Load
// refuses the file meanwhile). *chaptersWritten receives how many chapters
// were written. False and the fault on failure, also when the file is gone.
bool Update(const QString& path, const BookContent& held, const QString& heldOrigin,
            const BookContent& book, const QString& origin, int* chaptersWritten,
            BookFileFault* error);

// Puts back the file an Update cut short by a crash left part written, so
// that it is as the last whole write left it. False and the fault when that
// fails.
bool Settle(const QString& path, BookFileFault* error);

} // namespace bookfile
