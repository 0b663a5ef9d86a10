package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;
import javax.microedition.lcdui.Graphics;

/**
 * The glyphs the package carries in its entry "font", at one text size: the
 * characters and their advances stay in the heap (three bytes a glyph, at most
 * CarriedFont::kMaxGlyphs of them), the 1-bit cells are read when a page needs
 * them, in one forward pass in the entry's order, into a buffer of fixed size
 * (more passes when a page needs more than it holds). A cell's set pixels are
 * drawn as runs with fillRect, which every MIDP 1.0 phone draws alike.
 */
public final class CarriedGlyphs {
    static final String ENTRY = "/font";
    static final int SIZES = 3;
    static final int CELL_BUFFER = 8192;

    /** Whether lines take the glyphs' height rather than the phone font's. */
    public final boolean ownLineHeight;
    public final int lineHeight;
    private final int rowBytes;
    private final int cellBytes;
    /** Characters of the basic plane, ascending; then pairs (high << 16 | low), ascending. */
    private final char[] chars;
    private final int[] pairs;
    private final byte[] advances;
    /** Where this size's cells start in the entry. */
    private final int cellsStart;

    private final byte[] cells;
    /** Glyph indices whose cells are in the buffer, ascending: loaded[i] at cells[i * cellBytes]. */
    private int[] loaded = new int[64];
    private int loadedCount;
    private final byte[] scratch = new byte[256];

    private CarriedGlyphs(InputStream in, int size) throws IOException {
        boolean own = read(in) == 1;
        int[] height = new int[SIZES];
        int[] rows = new int[SIZES];
        int[] bmp = new int[SIZES];
        int[] pair = new int[SIZES];
        for (int s = 0; s < SIZES; s++) {
            height[s] = read(in);
            rows[s] = read(in);
            bmp[s] = read(in) << 8 | read(in);
            pair[s] = read(in) << 8 | read(in);
        }
        int at = 1 + 6 * SIZES;
        for (int s = 0; s < size; s++) {
            int count = bmp[s] + pair[s];
            at += skip(in, 2 * bmp[s] + 4 * pair[s] + count + count * height[s] * rows[s]);
        }
        ownLineHeight = own;
        lineHeight = height[size];
        rowBytes = rows[size];
        cellBytes = lineHeight * rowBytes;
        chars = new char[bmp[size]];
        for (int i = 0; i < chars.length; i++) {
            chars[i] = (char) (read(in) << 8 | read(in));
        }
        pairs = new int[pair[size]];
        for (int i = 0; i < pairs.length; i++) {
            pairs[i] = read(in) << 24 | read(in) << 16 | read(in) << 8 | read(in);
        }
        advances = new byte[chars.length + pairs.length];
        readFully(in, advances, 0, advances.length);
        cellsStart = at + 2 * chars.length + 4 * pairs.length + advances.length;
        cells = new byte[Math.max(cellBytes, CELL_BUFFER - CELL_BUFFER % Math.max(1, cellBytes))];
    }

    /** The package's glyphs at size (0 small .. 2 large), or null when it carries none. */
    static CarriedGlyphs open(Class owner, int size) throws IOException {
        InputStream in = owner.getResourceAsStream(ENTRY);
        if (in == null) {
            return null;
        }
        try {
            return new CarriedGlyphs(in, size);
        } finally {
            in.close();
        }
    }

    /** The glyph of c, -1 when the phone's font draws it. */
    public int find(char c) {
        int low = 0;
        int high = chars.length - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (chars[mid] < c) {
                low = mid + 1;
            } else if (chars[mid] > c) {
                high = mid - 1;
            } else {
                return mid;
            }
        }
        return -1;
    }

    /** The glyph of a surrogate pair, -1 when the phone's font draws it. */
    public int findPair(char high, char low) {
        int key = high << 16 | low;
        for (int i = 0; i < pairs.length; i++) {
            if (pairs[i] == key) {
                return chars.length + i;
            }
        }
        return -1;
    }

    public int advance(int glyph) {
        return advances[glyph] & 0xFF;
    }

    /** The glyph of text[i] (with text[i + 1] when they are a pair), -1 for none. */
    int glyphAt(char[] text, int i, int end) {
        char c = text[i];
        if (c >= '\uD800' && c <= '\uDBFF' && i + 1 < end && text[i + 1] >= '\uDC00' && text[i + 1] <= '\uDFFF') {
            return findPair(c, text[i + 1]);
        }
        return find(c);
    }

    /**
     * Makes the cells of glyphs[from ..) readable (ascending, no repeats),
     * as many as the buffer holds, reading the entry forward from the first;
     * returns the index after the last one loaded.
     */
    int load(Class owner, int[] glyphs, int from, int count) throws IOException {
        int room = cells.length / Math.max(1, cellBytes);
        int to = Math.min(count, from + room);
        if (loaded.length < to - from) {
            loaded = new int[to - from];
        }
        loadedCount = 0;
        InputStream in = owner.getResourceAsStream(ENTRY);
        if (in == null) {
            throw new IOException("no font");
        }
        try {
            int at = 0;
            for (int i = from; i < to; i++) {
                int offset = cellsStart + glyphs[i] * cellBytes;
                skip(in, offset - at);
                readFully(in, cells, loadedCount * cellBytes, cellBytes);
                at = offset + cellBytes;
                loaded[loadedCount++] = glyphs[i];
            }
        } finally {
            in.close();
        }
        return to;
    }

    /** Forgets the cells read, so the next page reads its own. */
    void unload() {
        loadedCount = 0;
    }

    /** Draws glyph at (x, y) when its cell is loaded; false when it is not. */
    boolean draw(Graphics g, int glyph, int x, int y) {
        int low = 0;
        int high = loadedCount - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            if (loaded[mid] < glyph) {
                low = mid + 1;
            } else if (loaded[mid] > glyph) {
                high = mid - 1;
            } else {
                drawCell(g, mid * cellBytes, advance(glyph), x, y);
                return true;
            }
        }
        return false;
    }

    private void drawCell(Graphics g, int cell, int width, int x, int y) {
        for (int row = 0; row < lineHeight; row++) {
            int base = cell + row * rowBytes;
            int run = -1;
            for (int col = 0; col <= width; col++) {
                boolean set = col < width && (cells[base + (col >> 3)] & (0x80 >> (col & 7))) != 0;
                if (set && run < 0) {
                    run = col;
                } else if (!set && run >= 0) {
                    g.fillRect(x + run, y + row, col - run, 1);
                    run = -1;
                }
            }
        }
    }

    private static int read(InputStream in) throws IOException {
        int b = in.read();
        if (b < 0) {
            throw new IOException("font entry too short");
        }
        return b;
    }

    /** Phones return short reads: loops until len bytes came. */
    private static void readFully(InputStream in, byte[] buf, int off, int len) throws IOException {
        while (len > 0) {
            int r = in.read(buf, off, len);
            if (r < 0) {
                throw new IOException("font entry too short");
            }
            off += r;
            len -= r;
        }
    }

    /** Passes over count bytes by reading them: a phone's skip may stop short or not move at all. */
    private int skip(InputStream in, int count) throws IOException {
        int left = count;
        while (left > 0) {
            int r = in.read(scratch, 0, Math.min(left, scratch.length));
            if (r < 0) {
                throw new IOException("font entry too short");
            }
            left -= r;
        }
        return count;
    }
}
