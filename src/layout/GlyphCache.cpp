/*
 * Builds the carried font for a text and keeps rendered glyphs between calls, so that a later call
 * renders only codes it has not met. FontFor collects the text's codes, passes the unknown ones to
 * glyphrender::Render, stores each result at its own row length, and assembles a fresh CarriedFont
 * from the store. The stored glyphs hold for one font choice and one file; a change of either
 * empties them.
 */
#include "GlyphCache.h"

#include "GlyphRender.h"
#include "PhoneCharset.h"

#include <vector>

CarriedFontPtr GlyphCache::FontFor(QStringView text, BookFont font, PhoneCharset charset,
                                   const QString& fontFile) {
    if (font == BookFont::Phone)
        return nullptr;
    const QString file = fontFile.isEmpty() ? glyphrender::DefaultFontFile() : fontFile;
    if (font != m_font || file != m_strFontFile) {
        m_glyphs.clear();
        m_missing.clear();
        m_font = font;
        m_strFontFile = file;
    }
    if (file.isEmpty())
        return nullptr;
    std::set<char32_t> codes;
    phonecharset::Collect(text, font, charset, codes);
    std::vector<char32_t> fresh;
    for (char32_t code : codes) {
        if (!m_glyphs.count(code) && !m_missing.count(code))
            fresh.push_back(code);
    }
    const bool own = font == BookFont::Embedded;
    // Zero heights mean nothing was rendered yet, so Render runs even without fresh codes, to
    // learn the line heights.
    if (!fresh.empty() || m_lineHeights[0] == 0) {
        const glyphrender::Rendered rendered = glyphrender::Render(file, fresh, own);
        if (rendered.unreadable)
            return nullptr;
        m_missing.insert(rendered.missing.begin(), rendered.missing.end());
        for (int s = 0; s < CarriedFont::kSizeCount; ++s) {
            const CarriedFont::Face& face = rendered.font.faces[size_t(s)];
            m_lineHeights[size_t(s)] = face.lineHeight;
            for (const CarriedFont::Glyph& glyph : face.glyphs) {
                // Cells kept a row per byte-width of their own advance.
                CarriedFont::Glyph& kept = m_glyphs[glyph.code][size_t(s)];
                kept = glyph;
                // Render pads a batch's cells to its widest glyph, which differs from batch to
                // batch. Advance 9 takes 2 bytes a row here, and pixel x = 9 is bit 0x40 of the
                // second.
                const int own = (glyph.advance + 7) / 8;
                kept.cell = QByteArray(face.lineHeight * own, '\0');
                for (int y = 0; y < face.lineHeight; ++y) {
                    for (int x = 0; x < glyph.advance; ++x) {
                        if (face.pixel(glyph, x, y))
                            kept.cell[y * own + x / 8] =
                                char(uchar(kept.cell[y * own + x / 8]) | (0x80 >> (x % 8)));
                    }
                }
            }
        }
    }
    auto carried = std::make_shared<CarriedFont>();
    carried->ownLineHeight = own;
    for (int s = 0; s < CarriedFont::kSizeCount; ++s) {
        CarriedFont::Face& face = carried->faces[size_t(s)];
        face.lineHeight = m_lineHeights[size_t(s)];
        for (char32_t code : codes) {
            const auto at = m_glyphs.find(code);
            if (at != m_glyphs.end())
                face.glyphs.push_back(at->second[size_t(s)]);
        }
        // The set yields codes ascending, as Face::find expects; the cells now get one row length
        // for this text.
        glyphrender::Align(face);
    }
    return carried;
}
