#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Turns a text file's bytes into text. Unless the caller names the encoding:
// a byte-order mark decides; else valid UTF-8 holding no NUL is UTF-8; else
// UTF-16 without a mark is known by where its zero bytes fall; else uchardet
// decides among East Asian and Unicode encodings; else GB18030. A byte that does not decode, or a
// NUL, refuses the whole file: nothing is dropped, replaced or cut off.
namespace textdecode {

// The largest file read whole.
inline constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

struct Result {
    QString text;           // when accepted
    QByteArray encoding;    // the encoding used, or tried when refused
    QString refusal;        // empty when accepted; names the file, the encoding and the line
    qsizetype line = 0;     // when refused for a byte: the 1-based line of the first bad one
    bool nul = false;       // refused for a NUL
    bool cancelled = false; // stopped by the caller's progress function

    bool ok() const { return refusal.isEmpty(); }
};

// The encoding the bytes would be read with when none is named.
QByteArray DetectEncoding(const QByteArray& bytes);

// Decodes in the named encoding (any name iconv knows), or the detected one
// when `encoding` is empty. `fileName` only names the file in a refusal.
Result DecodeText(const QByteArray& bytes, const QString& fileName,
                  const QByteArray& encoding = {});

// Told after each block read: the bytes read so far in this pass and the
// file's size (detection may read a file twice). Returning false stops the
// read: the result is then cancelled and holds no text.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Reads a file and decodes it, block by block; a file over kMaxFileBytes is
// refused unread. Raises CFileException when the file cannot be opened or
// read.
Result ReadTextFile(const QString& path, const QByteArray& encoding = {},
                    const Progress& progress = {});

} // namespace textdecode
