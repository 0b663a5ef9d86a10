package com.pelmo.ebook;

/**
 * A book's bookmarks, in the order of the book: each an entry, the text
 * offset at the top of the page marked and that page's first words. Kept as
 * one record beside the place.
 */
public final class Bookmarks {
    public static final int MAX = 30;
    /** The words that name a bookmark, at most. */
    public static final int WORDS = 16;
    private static final int VERSION = 1;

    public int count;
    final int[] entries = new int[MAX];
    final int[] offsets = new int[MAX];
    final String[] words = new String[MAX];

    /**
     * Adds a bookmark in its place in the book: where it went, -1 when the
     * list is full. A page marked again keeps its one bookmark.
     */
    public int add(int entry, int offset, String first) {
        int at = 0;
        while (at < count && (entries[at] < entry || entries[at] == entry && offsets[at] < offset)) {
            at++;
        }
        if (at < count && entries[at] == entry && offsets[at] == offset) {
            return at;
        }
        if (count == MAX) {
            return -1;
        }
        System.arraycopy(entries, at, entries, at + 1, count - at);
        System.arraycopy(offsets, at, offsets, at + 1, count - at);
        System.arraycopy(words, at, words, at + 1, count - at);
        entries[at] = entry;
        offsets[at] = offset;
        int n = Math.min(first.length(), WORDS);
        if (n > 0 && first.charAt(n - 1) >= '\uD800' && first.charAt(n - 1) <= '\uDBFF') {
            n--; // never half a surrogate pair
        }
        words[at] = first.substring(0, n);
        count++;
        return at;
    }

    void delete(int at) {
        count--;
        System.arraycopy(entries, at + 1, entries, at, count - at);
        System.arraycopy(offsets, at + 1, offsets, at, count - at);
        System.arraycopy(words, at + 1, words, at, count - at);
        words[count] = null;
    }

    /** Version, count, then per bookmark: entry, offset (four bytes each), the words' length and UTF-16 units. */
    byte[] toBytes() {
        int size = 2;
        for (int i = 0; i < count; i++) {
            size += 9 + 2 * words[i].length();
        }
        byte[] b = new byte[size];
        b[0] = VERSION;
        b[1] = (byte) count;
        int at = 2;
        for (int i = 0; i < count; i++) {
            at = putInt(b, at, entries[i]);
            at = putInt(b, at, offsets[i]);
            String w = words[i];
            b[at++] = (byte) w.length();
            for (int k = 0; k < w.length(); k++) {
                b[at++] = (byte) (w.charAt(k) >> 8);
                b[at++] = (byte) w.charAt(k);
            }
        }
        return b;
    }

    /**
     * The bookmarks a record holds within a book of entryCount entries; a
     * record of another form gives none, one outside the book is left out.
     */
    static Bookmarks fromBytes(byte[] b, int entryCount) {
        Bookmarks marks = new Bookmarks();
        try {
            if (b[0] != VERSION) {
                return marks;
            }
            int n = b[1];
            int at = 2;
            for (int i = 0; i < n && i < MAX; i++) {
                int entry = getInt(b, at);
                int offset = getInt(b, at + 4);
                int length = b[at + 8];
                at += 9;
                char[] w = new char[length];
                for (int k = 0; k < length; k++, at += 2) {
                    w[k] = (char) ((b[at] & 0xFF) << 8 | (b[at + 1] & 0xFF));
                }
                if (entry >= 0 && entry < entryCount && offset >= 0) {
                    marks.add(entry, offset, new String(w, 0, length));
                }
            }
        } catch (RuntimeException e) {
            // cut short or damaged: what was read so far
        }
        return marks;
    }

    private static int putInt(byte[] b, int at, int v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            b[at++] = (byte) (v >> shift);
        }
        return at;
    }

    private static int getInt(byte[] b, int at) {
        return (b[at] & 0xFF) << 24 | (b[at + 1] & 0xFF) << 16 | (b[at + 2] & 0xFF) << 8 | (b[at + 3] & 0xFF);
    }
}
