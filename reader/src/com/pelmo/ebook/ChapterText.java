package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;

/**
 * One entry's text, decoded from UTF-16LE without byte-order mark while it is
 * read in small blocks, so that the raw bytes are never held: the text lives
 * in one char array, sized up front from the index.
 */
public class ChapterText {
    static final int BLOCK = 512;
    /** A chapter holds at most 200000 bytes before conversion; a larger hint is a damaged index. */
    static final int MAX_HINT = 1 << 18;

    /** The text is chars[0 .. length). */
    public final char[] chars;
    public final int length;

    private ChapterText(char[] chars, int length) {
        this.chars = chars;
        this.length = length;
    }

    /**
     * Reads the stream to its end. expectedChars is the size the index gives;
     * when it is wrong the array grows (or keeps unused room) instead of failing.
     * A trailing odd byte is dropped.
     */
    public static ChapterText read(InputStream in, int expectedChars) throws IOException {
        char[] text = new char[expectedChars > 0 && expectedChars <= MAX_HINT ? expectedChars : BLOCK];
        byte[] block = new byte[BLOCK];
        int n = 0;
        int low = -1;
        int r;
        while ((r = in.read(block, 0, BLOCK)) >= 0) {
            for (int i = 0; i < r; i++) {
                int b = block[i] & 0xFF;
                if (low < 0) {
                    low = b;
                    continue;
                }
                if (n == text.length) {
                    char[] bigger = new char[n + (n >> 1) + BLOCK];
                    System.arraycopy(text, 0, bigger, 0, n);
                    text = bigger;
                }
                text[n++] = (char) (low | (b << 8));
                low = -1;
            }
        }
        return new ChapterText(text, n);
    }
}
