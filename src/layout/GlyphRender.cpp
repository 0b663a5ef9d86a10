/*
 * Turns characters of a font file into 1-bit cells with FreeType, and finds a default file through
 * fontconfig. Render sorts out codes the file lacks, then for each size sets the pixel size, works
 * out one baseline, draws each remaining code with RenderGlyph and evens out the rows with Align.
 * Line heights derive from PhoneFont, so cells match the lines the layout counts with.
 */
#include "GlyphRender.h"

#include "PhoneFont.h"

#include <QFile>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace {
// Owns the FreeType handles for one Render call, so early returns release them too. The face goes
// first because it belongs to the library.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Surrogate halves are rejected besides control characters, as they are no characters by
// themselves.
bool Drawn(char32_t code) {
    return code >= 0x20 && code != 0x7F && !(code >= 0xD800 && code <= 0xDFFF);
}

// The glyph of code in a cell of lineHeight rows and the glyph's advance.
CarriedFont::Glyph RenderGlyph(FT_Face face, char32_t code, int lineHeight, int baseline) {
    CarriedFont::Glyph glyph;
    glyph.code = code;
    // A glyph that fails to load keeps advance 0 and an empty cell; Align later gives it a blank
    // one.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    // FreeType's advance is in 64ths of a pixel, rounded here: 672 (10.5 pixels) gives (672 + 32)
    // >> 6 = 11. The cap is 255 because the package entry stores an advance in one byte.
    glyph.advance = qBound(0, int((slot->advance.x + 32) >> 6), 255);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int rowBytes = (glyph.advance + 7) / 8;
    glyph.cell = QByteArray(lineHeight * rowBytes, '\0');
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // bitmap_top counts upwards from the baseline: with baseline 15 and bitmap_top 12 the
        // first bitmap row lands on cell row 3. Rows outside the line are cut off.
        const int y = baseline - slot->bitmap_top + int(row);
        if (y < 0 || y >= lineHeight)
            continue;
        const unsigned char* source = bitmap.buffer + qptrdiff(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = slot->bitmap_left + int(col);
            // Pixels left of the origin or beyond the advance are dropped, since the cell has no
            // room for them.
            if (x < 0 || x >= glyph.advance || !((source[col / 8] >> (7 - col % 8)) & 1))
                continue;
            glyph.cell[y * rowBytes + x / 8] =
                char(uchar(glyph.cell[y * rowBytes + x / 8]) | (0x80 >> (x % 8)));
        }
    }
    return glyph;
}

} // namespace

void glyphrender::Align(CarriedFont::Face& face) {
    // Starting at 1 keeps rowBytes above zero even for a face that is empty or holds only glyphs
    // of no width.
    int rowBytes = 1;
    for (const CarriedFont::Glyph& g : face.glyphs)
        rowBytes = qMax(rowBytes, (g.advance + 7) / 8);
    face.rowBytes = rowBytes;
    for (CarriedFont::Glyph& g : face.glyphs) {
        const int own = (g.advance + 7) / 8;
        if (own == rowBytes && g.cell.size() == face.lineHeight * rowBytes)
            continue;
        QByteArray cell(face.lineHeight * rowBytes, '\0');
        // Rows move apart as they widen: from 1 to 2 bytes, row 3 goes from byte 3 to byte 6. A
        // glyph of advance 0 has no rows to copy.
        for (int y = 0; y < face.lineHeight && own > 0; ++y)
            memcpy(cell.data() + y * rowBytes, g.cell.constData() + y * own, size_t(own));
        g.cell = cell;
    }
}

int glyphrender::LineHeight(int size, bool ownLineHeight) {
    // Size 0 gives 12 + 2 = 14 for a carried font's own lines and 12 among the phone's.
    return PhoneFont(size).height() + (ownLineHeight ? 2 : 0);
}

QString glyphrender::DefaultFontFile() {
    if (!FcInit())
        return QString();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString file;
    if (match) {
        FcChar8* path = nullptr;
        FcCharSet* chars = nullptr;
        // The best match may still be a Latin font when no Chinese one is installed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, 0x4E2D))
            file = QFile::decodeName(reinterpret_cast<const char*>(path));
        // The path belongs to the match, so it is decoded into a QString before this releases it.
        FcPatternDestroy(match);
    }
    return file;
}

glyphrender::Rendered glyphrender::Render(const QString& fontFile,
                                          const std::vector<char32_t>& codes, bool ownLineHeight) {
    Rendered rendered;
    rendered.font.ownLineHeight = ownLineHeight;
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Face(ft.library, QFile::encodeName(fontFile).constData(), 0, &ft.face) != 0) {
        rendered.unreadable = true;
        return rendered;
    }
    std::vector<char32_t> drawn;
    for (char32_t code : codes) {
        if (!Drawn(code))
            continue;
        // Index 0 is the font's placeholder for characters it does not have.
        if (FT_Get_Char_Index(ft.face, code) == 0)
            rendered.missing.push_back(code);
        else
            drawn.push_back(code);
    }
    for (int s = 0; s < CarriedFont::kSizeCount; ++s) {
        CarriedFont::Face& face = rendered.font.faces[size_t(s)];
        face.lineHeight = LineHeight(s, ownLineHeight);
        FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(face.lineHeight - 2));
        const int ascent = int(ft.face->size->metrics.ascender >> 6);
        const int descent = int(-ft.face->size->metrics.descender >> 6);
        // Centres ascent plus descent in the line: height 18, ascent 14 and descent 2 give (18 -
        // 16) / 2 + 14 = 15. For a font taller than the line the first term turns negative, and
        // RenderGlyph cuts what sticks out.
        const int baseline = (face.lineHeight - ascent - descent) / 2 + ascent;
        face.glyphs.reserve(drawn.size());
        for (char32_t code : drawn)
            face.glyphs.push_back(RenderGlyph(ft.face, code, face.lineHeight, baseline));
        Align(face);
    }
    return rendered;
}
