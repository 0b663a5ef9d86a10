#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// A chapter's working file in the working folder: ".//%d.dat" with the
// chapter index, holding the text in the ANSI code page with CR LF line
// breaks, no byte-order mark and no terminator.
namespace chapterfile {

inline constexpr qint64 kMaxChapterBytes = 200000;

// No text of more UTF-8 bytes is within kMaxChapterBytes stored: a character
// takes at most one and a half times as many bytes in UTF-8 as stored (three
// against two for most Chinese ones; a line break one against two).
inline constexpr qint64 kMaxChapterUtf8Bytes = kMaxChapterBytes / 2 * 3;

// The bytes of a text in UTF-8, as a book file stores it, without
// converting it.
qint64 Utf8Bytes(QStringView text);

QString Name(int index);
// Name(index) in the OS form, built without allocating: a step at the top
// of a large book renames thousands of files.
struct OsName {
    explicit OsName(int index);
    const char* c_str() const { return text; }
    char text[24];
};

// The text with every line break (CR LF, LF, a lone CR, or a line or
// paragraph separator) as CR LF.
QString WithCrLf(const QString& text);
// The same into `out`, whose memory is used again.
void WithCrLf(const QString& text, QString& out);
// The file form of an editor text: WithCrLf, then the ANSI code page.
QByteArray Encode(const QString& text);
// An upper bound of Encode(text).size() that needs no conversion: a line
// break takes two bytes, any other ASCII character one, anything else at
// most four. Most chapters are far below the limit by this bound alone.
qint64 StoredSizeBound(QStringView text);
// Whether StoredSizeBound(text) is at most `limit`; counted only when the
// text is long enough to be over it (no unit takes more than four bytes).
bool WithinBound(QStringView text, qint64 limit);
// The editor form of a file's bytes: CR LF becomes a plain line break.
QString Decode(const QByteArray& bytes);

// Create or truncate the file and write the text; raises CFileException.
// The window writes through CWorkingFiles, which keeps the files in step
// with the book.
void Write(int index, const QString& text);
// Read the whole file, which must exist; raises CFileException.
QString Read(int index);

} // namespace chapterfile
