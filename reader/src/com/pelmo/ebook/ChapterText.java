package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;

/**
 * An entry's text, decoded from UTF-16LE without byte-order mark as it is read
 * in small blocks: neither the raw bytes nor the whole text are ever held. A
 * trailing odd byte is dropped.
 */
public class ChapterText {
    static final int BLOCK = 512;

    private final InputStream in;
    private final byte[] block = new byte[BLOCK];
    /** block[next .. end) is read but not yet decoded. */
    private int next;
    private int end;

    public ChapterText(InputStream in) {
        this.in = in;
    }

    /** Decodes up to len characters into buf from off: how many, 0 only at the end of the entry. */
    public int read(char[] buf, int off, int len) throws IOException {
        int n = 0;
        while (n < len && fill()) {
            int stop = n + Math.min(len - n, (end - next) >> 1);
            for (; n < stop; n++, next += 2) {
                buf[off + n] = (char) ((block[next] & 0xFF) | (block[next + 1] & 0xFF) << 8);
            }
        }
        return n;
    }

    /** Passes over count characters; false when the entry ends first. */
    public boolean skip(int count) throws IOException {
        while (count > 0 && fill()) {
            int k = Math.min(count, (end - next) >> 1);
            next += 2 * k;
            count -= k;
        }
        return count <= 0;
    }

    /** Makes at least one whole character readable; false at the end of the entry. */
    private boolean fill() throws IOException {
        while (end - next < 2) {
            // A character may be split between two reads: keep its first byte.
            int kept = end - next;
            if (kept > 0) {
                block[0] = block[next];
            }
            next = 0;
            end = kept;
            int r = in.read(block, kept, BLOCK - kept);
            if (r < 0) {
                return false;
            }
            end += r;
        }
        return true;
    }
}
