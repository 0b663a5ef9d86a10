#pragma once

#include "CarriedFont.h"

#include <QString>

#include <vector>

// Renders the glyphs a package carries from a desktop font file (FreeType,
// 1-bit, hinted for the pixel size), at the reader's three text sizes.
namespace glyphrender {

// The line heights of the three sizes: a carried font's own, and the phone
// font's, which glyphs drawn among the phone's must keep. Glyphs are set
// two pixels smaller than their lines.
int LineHeight(int size, bool ownLineHeight);

// The installed font fontconfig picks for Simplified Chinese; empty when
// none has Chinese characters.
QString DefaultFontFile();

struct Rendered {
    CarriedFont font;
    // Codes the font file has no glyph for: the phone's font draws them.
    std::vector<char32_t> missing;
    // Nothing could be rendered: the file is no font FreeType reads.
    bool unreadable = false;
};

// Gives every cell of a face the row length of its widest glyph (cells
// come a row per byte-width of their own advance).
void Align(CarriedFont::Face& face);

// The glyphs of codes (ascending, no duplicates; line ends and other
// control characters are left out) from fontFile.
Rendered Render(const QString& fontFile, const std::vector<char32_t>& codes, bool ownLineHeight);

} // namespace glyphrender
