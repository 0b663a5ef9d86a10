#pragma once

#include "ReaderLanguage.h"

#include <QByteArray>
#include <QStringList>

// The reader's own words (menus, prompts, key help) in the languages other
// than Chinese, which the reader holds itself. A package of such a book
// carries them as the entry "words": UTF-8, one a line in the reader's
// order, "|" for a line break inside one, "^" where the reader fills in a
// value.
namespace readerwords {

inline const QString kEntryName = QStringLiteral("words");

// The words in the reader's order; empty for Chinese.
QStringList Words(ReaderLanguage language);

// The entry's bytes; empty for Chinese, whose package carries no entry.
QByteArray Entry(ReaderLanguage language);

} // namespace readerwords
