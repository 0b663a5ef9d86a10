/*
 * Supplies the character widths and line height that layout and painting share, modelled on a
 * phone's system font. The constructor scales an ASCII table to the chosen size and may attach a
 * carried font. Width lookups ask the carried glyphs first and fall back to the table or to fixed
 * rules by character range.
 */
#include "PhoneFont.h"

#include <QCoreApplication>
#include <QString>

namespace {
// Line heights of the three sizes, as common Series 40 / Sony Ericsson
// system fonts have them.
constexpr int kHeights[PhoneFont::kSizeCount] = {12, 14, 16};

// Advances of the printable ASCII characters (U+0020 .. U+007E) in
// sixteenths of the line height, after a typical phone sans-serif.
constexpr unsigned char kAsciiSixteenths[95] = {
    5,  5,  6,  10, 9,  13, 11, 3,  5,  5,  7,  10, 4,
    6,  4,  6,                                          // space ! " # $ % & ' ( ) * + , - . /
    9,  9,  9,  9,  9,  9,  9,  9,  9,  9,              // 0-9
    4,  4,  10, 10, 10, 8,  14,                         // : ; < = > ? @
    10, 10, 10, 11, 9,  8,  11, 11, 4,  7,  10, 8,  13, // A-M
    11, 12, 9,  12, 10, 9,  9,  11, 10, 14, 10, 9,  9,  // N-Z
    5,  6,  5,  10, 8,  5,                              // [ \ ] ^ _ `
    8,  9,  8,  9,  8,  5,  9,  9,  4,  4,  8,  4,  13, // a-m
    9,  9,  9,  9,  6,  7,  5,  9,  8,  12, 8,  8,  7,  // n-z
    6,  4,  6,  10};                                    // { | } ~
// Any other character below U+2E80: an average Latin letter.
constexpr int kOtherSixteenths = 9;

// Rounds to the nearest pixel, at least 1: "A" has 10 sixteenths, so at height 14 it gets (140 +
// 8) / 16 = 9.
int Scaled(int sixteenths, int height) {
    return qMax(1, (sixteenths * height + 8) / 16);
}
} // namespace

PhoneFont::PhoneFont(int size, CarriedFontPtr carried)
    : m_nSize(qBound(0, size, kSizeCount - 1)), m_nHeight(kHeights[m_nSize]),
      m_carried(std::move(carried)) {
    // An empty carried font is dropped, so it cannot change the line height and later checks need
    // only test the pointer.
    if (m_carried && m_carried->isEmpty())
        m_carried.reset();
    // Only the line height follows the carried font; widths of characters it lacks still scale
    // with the phone's own height.
    if (m_carried && m_carried->ownLineHeight)
        m_nHeight = m_carried->faces[size_t(m_nSize)].lineHeight;
    for (int c = 0; c < 128; ++c) {
        // Control characters draw nothing; the layout skips CR and ends lines at LF.
        m_ascii[c] =
            c < 0x20 || c == 0x7F ? 0 : Scaled(kAsciiSixteenths[c - 0x20], kHeights[m_nSize]);
    }
    m_nOther = Scaled(kOtherSixteenths, kHeights[m_nSize]);
}

const CarriedFont::Face* PhoneFont::carriedFace() const {
    return m_carried ? &m_carried->faces[size_t(m_nSize)] : nullptr;
}

const CarriedFont::Glyph* PhoneFont::carriedGlyph(char32_t code) const {
    return m_carried ? carriedFace()->find(code) : nullptr;
}

int PhoneFont::pairWidth(char16_t high, char16_t low) const {
    if (const CarriedFont::Glyph* glyph = carriedGlyph(QChar::surrogateToUcs4(high, low)))
        return glyph->advance;
    // For a pair that is not carried, the high half counts as a full-width character and the low
    // half as 0, so at height 16 the pair takes 16 pixels.
    return charWidth(high) + charWidth(low);
}

int PhoneFont::charWidth(char16_t c) const {
    if (const CarriedFont::Glyph* glyph = carriedGlyph(c))
        return glyph->advance;
    if (c < 128)
        return m_ascii[c];
    // Must precede the test below, which low surrogates would also pass, doubling a pair's width.
    if (c >= 0xDC00 && c <= 0xDFFF)
        return 0;
    if (c >= 0x2E80)
        return kHeights[m_nSize];
    return m_nOther;
}

int PhoneFont::stringWidth(QStringView text) const {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Pairs are joined as in linebreak::NextLine, so a string measures the same here as in the
        // layout.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            width += pairWidth(text[i].unicode(), text[i + 1].unicode());
            ++i;
        } else {
            width += charWidth(text[i].unicode());
        }
    }
    return width;
}

QString PhoneFont::SizeName(int size) {
    static const char* const names[kSizeCount] = {QT_TRANSLATE_NOOP("PhoneFont", "小"),
                                                  QT_TRANSLATE_NOOP("PhoneFont", "中"),
                                                  QT_TRANSLATE_NOOP("PhoneFont", "大")};
    // Translated at each call, so the name follows the translators installed at that time; size is
    // clamped as in the constructor.
    return QCoreApplication::translate("PhoneFont", names[qBound(0, size, kSizeCount - 1)]);
}
