package com.pelmo.ebook;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * The package's table of contents, the resource "index": elements of a
 * two-byte big-endian length and that many UTF-8 bytes, in the order header
 * "0", book name, entry count, one record "number,size,title" per entry,
 * comment.
 */
public class BookIndex {
    /** More entries than a 10000-byte index can hold means the count is damaged. */
    static final int MAX_ENTRIES = 5000;

    public String name;
    public String comment;
    /** Per entry: the number that names its resource, its recorded size, its title. */
    public int[] numbers;
    public int[] sizes;
    public String[] titles;

    public int count() {
        return titles.length;
    }

    /** The resource that holds entry i. */
    public String resourceName(int i) {
        return "/" + numbers[i];
    }

    /** Reads a whole index; a truncated or malformed one gives an IOException. */
    public static BookIndex read(InputStream in) throws IOException {
        BookIndex index = new BookIndex();
        if (!"0".equals(element(in, true))) {
            throw new IOException("index header");
        }
        index.name = element(in, true);
        int count = number(element(in, true));
        // Every book lists at least its final notice entry.
        if (count < 1 || count > MAX_ENTRIES) {
            throw new IOException("index count");
        }
        index.numbers = new int[count];
        index.sizes = new int[count];
        index.titles = new String[count];
        for (int i = 0; i < count; i++) {
            String record = element(in, true);
            int first = record.indexOf(',');
            int second = first < 0 ? -1 : record.indexOf(',', first + 1);
            if (second < 0) {
                throw new IOException("index record");
            }
            index.numbers[i] = number(record.substring(0, first));
            index.sizes[i] = number(record.substring(first + 1, second));
            index.titles[i] = record.substring(second + 1);
        }
        // The comment comes last; an index cut off just before it still reads.
        String comment = element(in, false);
        index.comment = comment == null ? "" : comment;
        return index;
    }

    /** One element; null at a clean end of the stream when the element is optional. */
    private static String element(InputStream in, boolean required) throws IOException {
        int high = in.read();
        if (high < 0 && !required) {
            return null;
        }
        int low = in.read();
        if (high < 0 || low < 0) {
            throw new EOFException();
        }
        int length = (high << 8) | low;
        byte[] bytes = new byte[length];
        int done = 0;
        while (done < length) {
            int r = in.read(bytes, done, length - done);
            if (r < 0) {
                throw new EOFException();
            }
            done += r;
        }
        return Utf8.decode(bytes, 0, length);
    }

    /** Plain decimal digits only, as the index writes them. */
    static int number(String s) throws IOException {
        int length = s.length();
        if (length == 0 || length > 9) {
            throw new IOException("index number");
        }
        int value = 0;
        for (int i = 0; i < length; i++) {
            char c = s.charAt(i);
            if (c < '0' || c > '9') {
                throw new IOException("index number");
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }
}
