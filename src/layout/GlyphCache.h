#pragma once

#include "BookFont.h"
#include "CarriedFont.h"

#include <QString>
#include <QStringView>

#include <array>
#include <map>
#include <set>

// The glyphs of a text as a package of the book would carry them, for the
// preview and a page drawn on the command line: a text's characters are
// rendered once and kept, so laying a chapter out again after typing renders
// only what is new. The glyph of a character does not depend on which others
// a package carries, so the pixels are the reader's.
class GlyphCache {
public:
    // The carried font for text under the book's choice, or null when the
    // phone's font draws everything (or no font file can be read).
    CarriedFontPtr FontFor(QStringView text, BookFont font, PhoneCharset charset,
                           const QString& fontFile);

private:
    BookFont m_font = BookFont::Phone;
    QString m_strFontFile;
    std::map<char32_t, std::array<CarriedFont::Glyph, CarriedFont::kSizeCount>> m_glyphs;
    std::set<char32_t> m_missing;
    std::array<int, CarriedFont::kSizeCount> m_lineHeights{};
};
