#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Turns a text file's bytes into text. Unless the caller names the encoding:
// a byte-order mark decides; else valid UTF-8 holding no NUL is UTF-8; else
// UTF-16 without a mark is known by where its zero bytes fall; else uchardet
// decides among East Asian and Unicode encodings, windows-1251, KOI8-R and
// windows-1252 (never for bytes that are valid GB18030 or Big5); else GB18030. A NUL
// refuses the whole file. A byte that does not decode refuses it too, or, when
// the caller chooses, each undecodable sequence is replaced by U+FFFD and its
// place is told; nothing is ever dropped or cut off unsaid.
namespace textdecode {

// The largest file read whole.
inline constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

// What becomes of bytes that do not decode.
enum class BadBytes {
    Refuse,  // the file is refused, naming the line of the first
    Replace, // each undecodable sequence becomes U+FFFD, and its place is listed
};

// One undecodable sequence that was replaced.
struct BadPlace {
    qsizetype line = 0; // 1-based
    QByteArray bytes;   // the sequence (its first few bytes)
    QString before;     // a few characters of its line before and after it
    QString after;
};

// The places a Result lists; the rest are only counted.
inline constexpr qsizetype kMaxBadPlaces = 100;

// Why a text was refused.
struct Refusal {
    enum class Kind {
        None,
        Nul,             // a NUL on `line`: not a text file
        BadByte,         // a byte on `line` does not decode in `encoding`
        UnknownEncoding, // no converter knows `encoding`
        TooLarge,        // `size` bytes (-1: only known to be over kMaxFileBytes)
        Cancelled,       // the caller's progress function stopped it
    };
    Kind kind = Kind::None;
    QString file{}; // as the caller named it
    QByteArray encoding{};
    qsizetype line = 0;
    qint64 size = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

struct Result {
    QString text;           // when accepted
    QByteArray encoding;    // the encoding used, or tried when refused
    Refusal refusal;        // none when accepted
    qsizetype line = 0;     // when refused for a byte: the 1-based line of the first bad one
    bool nul = false;       // refused for a NUL
    bool cancelled = false; // stopped by the caller's progress function
    // With BadBytes::Replace: every sequence replaced, the first
    // kMaxBadPlaces of them listed.
    qsizetype badCount = 0;
    std::vector<BadPlace> badPlaces;

    bool ok() const { return !refusal; }
};

// The encoding the bytes would be read with when none is named.
QByteArray DetectEncoding(const QByteArray& bytes);

// Decodes in the named encoding (any name iconv knows), or the detected one
// when `encoding` is empty. `fileName` only names the file in a refusal.
Result DecodeText(const QByteArray& bytes, const QString& fileName, const QByteArray& encoding = {},
                  BadBytes badBytes = BadBytes::Refuse);

// Told after each block read: the bytes read so far in this pass and the
// file's size (detection may read a file twice). Returning false stops the
// read: the result is then cancelled and holds no text.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Reads a file and decodes it, block by block; a file over kMaxFileBytes is
// refused unread. Raises CFileException when the file cannot be opened or
// read.
Result ReadTextFile(const QString& path, const QByteArray& encoding = {},
                    const Progress& progress = {}, BadBytes badBytes = BadBytes::Refuse);

} // namespace textdecode
