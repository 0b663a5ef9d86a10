#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The program's "ANSI code page" is GB18030: every GBK text reads and writes
// exactly as under GBK, and every other Unicode character has a form too, so
// no typed character is ever lost.
namespace codepage {

inline constexpr const char* kAnsi = "GB18030";

// Converts bytes between two encodings that iconv knows. Returns nothing when
// the input is not valid in `from` or an encoding is unknown.
std::optional<QByteArray> Convert(const QByteArray& bytes, const char* from, const char* to);

// Decodes bytes that arrive in blocks (a file read piece by piece) straight
// into one QString, so that they are never all held at once.
class Decoder {
public:
    explicit Decoder(const char* from);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Whether iconv knows the encoding.
    bool isValid() const;
    // Appends the text of the `size` bytes to `text` (reserve room first to
    // spare reallocations). Returns how many bytes it used: all, or fewer
    // when a character is cut off at the end and `last` is false (those bytes
    // must come again with the next block), or when a byte does not decode:
    // bad() is then true and that byte is the first one not used.
    qsizetype decode(const char* bytes, qsizetype size, bool last, QString& text);
    bool bad() const { return m_bad; }

private:
    void* m_cd;
    bool m_utf8;
    bool m_bad = false;
};

// Decodes bytes of `from` straight into `text`, whose memory is used again
// (no page of it is new when it is big enough already). False when the bytes
// are not valid in `from` or the encoding is unknown.
bool DecodeInto(const QByteArray& bytes, const char* from, QString& text);

// Whether iconv knows the encoding name.
bool IsKnownEncoding(const QByteArray& name);

// UTF-8 bytes with every ill-formed sequence as one U+FFFD, as the JDK
// reads them (a manifest, for one): the longest start of a character that
// cannot go on, and a surrogate's three-byte form as a whole.
QString FromUtf8Replacing(const QByteArray& bytes);

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// The length in bytes of the text's ANSI form, without keeping the form; a
// character that has none counts as the longest form, 4 bytes.
qint64 AnsiLength(const QString& text);

} // namespace codepage
