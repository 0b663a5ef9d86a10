/*
 * Converts a font choice to its stored key and back; FromKey compares with what Key returns, so
 * both directions share one spelling of each choice.
 */
#include "BookFont.h"

QString bookfont::Key(BookFont font) {
    switch (font) {
    case BookFont::Embedded:
        return QStringLiteral("embedded");
    case BookFont::Auto:
        return QStringLiteral("auto");
    case BookFont::Phone:
        break;
    }
    return QStringLiteral("phone");
}

std::optional<BookFont> bookfont::FromKey(const QString& key) {
    for (BookFont font : {BookFont::Phone, BookFont::Embedded, BookFont::Auto}) {
        if (key.compare(Key(font), Qt::CaseInsensitive) == 0)
            return font;
    }
    return std::nullopt;
}
