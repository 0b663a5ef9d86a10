#pragma once

#include <QString>

#include <optional>

// Which glyphs draw a book's text on the phone. Phone: the phone's own font
// (the package carries none). Embedded: every character of the package's
// chapters is carried, rendered on the computer at each text size. Auto:
// only the characters the phones' character set lacks are carried; the
// phone's font draws the rest.
enum class BookFont { Phone, Embedded, Auto };

// The characters a preset's phones have.
enum class PhoneCharset { Gb2312, Complete };

namespace bookfont {
// The stored and typed form: phone, embedded, auto.
QString Key(BookFont font);
// The key's choice (case-insensitive), none for an unknown key.
std::optional<BookFont> FromKey(const QString& key);
} // namespace bookfont
