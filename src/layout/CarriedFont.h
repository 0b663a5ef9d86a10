#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Glyphs a package carries for the reader to draw with, at each of its three
// text sizes: per size a line height and, per character, an advance and a
// 1-bit cell of lineHeight rows (rowBytes bytes each, the leftmost pixel in
// the top bit). The reader draws a cell's set pixels as runs with fillRect,
// and the preview draws the same runs, so both show the same pixels.
//
// The entry "font" (big-endian):
//   u1 flags (1: lines are the font's height; 0: the phone font's)
//   per size: u1 lineHeight, u1 rowBytes, u2 bmpCount, u2 pairCount
//   per size: bmpCount x u2 char (ascending), pairCount x (u2 high, u2 low)
//             (ascending), count x u1 advance, count x (lineHeight x rowBytes)
//             cells, in the order of the keys.
class CarriedFont {
public:
    static constexpr int kSizeCount = 3;
    // The reader keeps three bytes per glyph of the size shown (key and
    // advance) and reads cells into a buffer of kCellBufferBytes: with at
    // most kMaxGlyphs glyphs that stays within 32 KB of heap.
    static constexpr int kMaxGlyphs = 7000;
    static constexpr int kCellBufferBytes = 8192;

    struct Glyph {
        char32_t code = 0;
        int advance = 0;
        QByteArray cell; // lineHeight x rowBytes
    };
    struct Face {
        int lineHeight = 0;
        int rowBytes = 0;
        std::vector<Glyph> glyphs; // ascending by code
        const Glyph* find(char32_t code) const;
        bool pixel(const Glyph& glyph, int x, int y) const;
    };

    // Whether lines take the carried font's height (embedded) or the
    // phone font's (only the characters the phone lacks are carried).
    bool ownLineHeight = true;
    std::array<Face, kSizeCount> faces;

    bool isEmpty() const;
    int glyphCount() const; // the largest size's
    QByteArray entry() const;
    // The entry read back; none when it is not one.
    static std::optional<CarriedFont> FromEntry(const QByteArray& bytes);
};

using CarriedFontPtr = std::shared_ptr<const CarriedFont>;
