#pragma once

#include "CarriedFont.h"

#include <QStringView>

// The glyph widths the layout measures with: on the phone the reader asks the
// MIDP Font, here a table of a typical phone font stands in for it. Three
// sizes, as the reader cycles them (small, medium, large). CJK and everything
// from U+2E80 on is full width (as wide as the font is high); Latin is
// proportional, from a table of advances in sixteenths of the height; other
// characters below U+2E80 take an average Latin width. A surrogate pair is
// one full-width glyph: its high half carries the width, its low half none.
// With a carried font (the book's own glyphs), its characters take their
// carried advances, and an embedded font's lines its own height.
class PhoneFont {
public:
    enum Size { kSmall = 0, kMedium = 1, kLarge = 2 };
    static constexpr int kSizeCount = 3;

    explicit PhoneFont(int size = kMedium, CarriedFontPtr carried = nullptr);

    int size() const { return m_nSize; }
    // The line height in pixels: 12, 14 or 16.
    int height() const { return m_nHeight; }
    int charWidth(char16_t c) const;
    int pairWidth(char16_t high, char16_t low) const;
    // The carried glyph of code at this size, null when the phone's font draws it.
    const CarriedFont::Glyph* carriedGlyph(char32_t code) const;
    // The carried glyphs of this size, null without a carried font.
    const CarriedFont::Face* carriedFace() const;
    const CarriedFontPtr& carried() const { return m_carried; }
    int stringWidth(QStringView text) const;

    // The size's name as the window shows it: 小, 中, 大.
    static QString SizeName(int size);

private:
    int m_nSize;
    int m_nHeight;
    // Widths of U+0000 .. U+007F at this size.
    unsigned char m_ascii[128];
    int m_nOther;
    CarriedFontPtr m_carried;
};
