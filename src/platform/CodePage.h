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

// Decodes bytes of `from` straight into text. Returns nothing when the bytes
// are not valid in `from` or the encoding is unknown.
std::optional<QString> Decode(const QByteArray& bytes, const char* from);
// The same into `text`, whose memory is used again (no page of it is new
// when it is big enough already); false instead of nothing.
bool DecodeInto(const QByteArray& bytes, const char* from, QString& text);

// Whether iconv knows the encoding name.
bool IsKnownEncoding(const QByteArray& name);

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// The length in bytes of the text's ANSI form, without keeping the form; a
// character that has none counts as the longest form, 4 bytes.
qint64 AnsiLength(const QString& text);

} // namespace codepage
