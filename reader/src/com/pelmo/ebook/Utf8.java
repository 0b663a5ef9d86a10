package com.pelmo.ebook;

/**
 * UTF-8 decoding of our own: phones need not ship a UTF-8 decoder for
 * String(byte[], enc), and DataInputStream.readUTF cannot read four-byte
 * sequences.
 */
public final class Utf8 {
    /** Stands in for every malformed sequence. */
    public static final char REPLACEMENT = '\uFFFD';

    private Utf8() {}

    /** Decodes len bytes from off; characters above U+FFFF become surrogate pairs. */
    public static String decode(byte[] data, int off, int len) {
        // Never more UTF-16 units than bytes: 1 byte gives 1 unit, 4 bytes give 2.
        char[] out = new char[len];
        int n = 0;
        int i = off;
        int end = off + len;
        while (i < end) {
            int c = data[i++] & 0xFF;
            if (c < 0x80) {
                out[n++] = (char) c;
                continue;
            }
            int follow;
            int min;
            if (c >= 0xC2 && c <= 0xDF) {
                follow = 1;
                min = 0x80;
                c &= 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                follow = 2;
                min = 0x800;
                c &= 0x0F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                follow = 3;
                min = 0x10000;
                c &= 0x07;
            } else {
                out[n++] = REPLACEMENT;
                continue;
            }
            int got = 0;
            while (got < follow && i < end && (data[i] & 0xC0) == 0x80) {
                c = (c << 6) | (data[i++] & 0x3F);
                got++;
            }
            if (got < follow || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
                out[n++] = REPLACEMENT;
            } else if (c >= 0x10000) {
                c -= 0x10000;
                out[n++] = (char) (0xD800 + (c >> 10));
                out[n++] = (char) (0xDC00 + (c & 0x3FF));
            } else {
                out[n++] = (char) c;
            }
        }
        return new String(out, 0, n);
    }
}
