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

// Text decoded from bytes: the whole text, or, when a byte does not decode,
// the text before it and that byte's offset.
struct Decoded {
    QString text;
    qsizetype badOffset = -1; // -1: every byte decoded
};

// Decodes bytes straight into a QString (one pass, no intermediate form).
// Returns nothing when iconv does not know the encoding.
std::optional<Decoded> Decode(const QByteArray& bytes, const char* from);

// Whether iconv knows the encoding name.
bool IsKnownEncoding(const QByteArray& name);

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

} // namespace codepage
