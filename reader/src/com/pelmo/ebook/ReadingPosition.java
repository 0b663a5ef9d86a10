package com.pelmo.ebook;

/**
 * What the reader remembers between runs: the entry and the text offset at the
 * top of the page, the text size and the colours. Offsets rather than page
 * numbers, so a position survives a change of text size.
 *
 * It also spaces the writes out: a record store write can take a good part of
 * a second on an old phone, yet a reader killed without notice should lose no
 * more than a few pages.
 */
public class ReadingPosition {
    static final int VERSION = 1;
    static final int BYTES = 11;
    /** Record store names may hold at most 32 characters. */
    static final int MAX_STORE_NAME = 32;

    /** A change is written when this many are waiting... */
    static final int SAVE_AFTER_CHANGES = 4;
    /** ...or when the last write is this many milliseconds old. */
    static final long SAVE_AFTER_MILLIS = 3000;

    public static final int SMALL = 0;
    public static final int MEDIUM = 1;
    public static final int LARGE = 2;

    /** -1 until the reader has opened an entry. */
    public int entry = -1;
    public int offset;
    public int textSize = MEDIUM;
    public boolean night;

    /** Changes since the last write, and the time of that write (0 before the first). */
    private int unsaved;
    private long savedAt;

    public byte[] toBytes() {
        byte[] b = new byte[BYTES];
        b[0] = (byte) VERSION;
        putInt(b, 1, entry);
        putInt(b, 5, offset);
        b[9] = (byte) textSize;
        b[10] = (byte) (night ? 1 : 0);
        return b;
    }

    /** A page turn or a setting changed at time now: whether to write now. */
    boolean changed(long now) {
        unsaved++;
        return unsaved >= SAVE_AFTER_CHANGES || now - savedAt >= SAVE_AFTER_MILLIS;
    }

    /** A write was tried at time now; a failed one is not tried again sooner. */
    void written(long now) {
        unsaved = 0;
        savedAt = now;
    }

    /** The position a record holds, or null for a record of another form. */
    public static ReadingPosition fromBytes(byte[] b) {
        if (b == null || b.length != BYTES || b[0] != VERSION) {
            return null;
        }
        ReadingPosition p = new ReadingPosition();
        p.entry = getInt(b, 1);
        p.offset = getInt(b, 5);
        p.textSize = b[9];
        p.night = b[10] != 0;
        if (p.entry < -1 || p.offset < 0 || p.textSize < SMALL || p.textSize > LARGE) {
            return null;
        }
        return p;
    }

    /**
     * The record store of a book: its name when that fits, otherwise its start
     * and a hash of the whole name, so that long names sharing a start differ.
     */
    public static String storeName(String bookName) {
        if (bookName.length() > 0 && bookName.length() <= MAX_STORE_NAME) {
            return bookName;
        }
        String hash = Integer.toHexString(bookName.hashCode());
        int keep = MAX_STORE_NAME - 1 - hash.length();
        if (keep > bookName.length()) {
            keep = bookName.length();
        }
        if (keep > 0 && bookName.charAt(keep - 1) >= '\uD800' && bookName.charAt(keep - 1) <= '\uDBFF') {
            keep--; // never half a surrogate pair
        }
        return bookName.substring(0, keep) + "~" + hash;
    }

    private static void putInt(byte[] b, int at, int v) {
        b[at] = (byte) (v >> 24);
        b[at + 1] = (byte) (v >> 16);
        b[at + 2] = (byte) (v >> 8);
        b[at + 3] = (byte) v;
    }

    private static int getInt(byte[] b, int at) {
        return ((b[at] & 0xFF) << 24) | ((b[at + 1] & 0xFF) << 16) | ((b[at + 2] & 0xFF) << 8) | (b[at + 3] & 0xFF);
    }
}
