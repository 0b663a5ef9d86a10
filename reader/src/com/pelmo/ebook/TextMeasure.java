package com.pelmo.ebook;

/** The width of a character in pixels; on the phone, the font's charWidth. */
public interface TextMeasure {
    int charWidth(char c);
}
