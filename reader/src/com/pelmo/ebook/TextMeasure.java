package com.pelmo.ebook;

/** The width of a character in pixels; on the phone, the font's charWidth or a carried glyph's. */
public interface TextMeasure {
    int charWidth(char c);

    /** The width of a surrogate pair, one character outside the basic plane. */
    int pairWidth(char high, char low);
}
