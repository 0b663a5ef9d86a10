#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The book a served package holds, read from its own entries with libzip:
// the "index" entry (book name, titles, sizes, comment) and the chapter
// entries (UTF-16LE). The package is untrusted: every read is bounded.
namespace packagebook {

struct Chapter {
    QByteArray entry; // the archive entry's name
    QString title;
};

struct Index {
    QString bookName;
    QString comment;
    // The book's chapters, in order; the final notice the make adds to each
    // package is not one of them.
    std::vector<Chapter> chapters;
};

// Far more than the reader's own limits allow; a larger entry is refused.
inline constexpr qint64 kMaxIndexBytes = 1 << 20;
inline constexpr qint64 kMaxChapterBytes = 4 << 20;

// The package's index; nothing when the archive or its index cannot be
// read or is not as a make writes it.
std::optional<Index> ReadIndex(const QByteArray& archive);

// One chapter's text as the book has it (line breaks as '\n'; the greeting
// an empty chapter carries on the phone is not the book's, so it reads
// empty); nothing when the entry cannot be read.
std::optional<QString> ReadChapter(const QByteArray& archive, const QByteArray& entry);

} // namespace packagebook
