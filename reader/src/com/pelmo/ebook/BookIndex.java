package com.pelmo.ebook;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * The package's table of contents, the resource "index": elements of a
 * two-byte big-endian length and that many UTF-8 bytes, in the order header
 * "0", book name, entry count, one record "number,size,title" per entry,
 * comment. An index beyond BookLimits (which the builder never makes) is
 * refused before it can exhaust the heap.
 */
public class BookIndex {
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

    /** Reads a whole index; a truncated, malformed or oversized one gives an IOException. */
    public static BookIndex read(InputStream in) throws IOException {
        BookIndex index = new BookIndex();
        byte[] header = element(in, true);
        if (header.length != 1 || header[0] != '0') {
            throw new IOException("index header");
        }
        byte[] name = element(in, true);
        byte[] countElement = element(in, true);
        int count = number(countElement, 0, countElement.length);
        // Every book lists at least its final notice entry.
        if (count < 1 || count > BookLimits.MAX_ENTRIES) {
            throw new IOException("index count");
        }
        int heap = withText(count * BookLimits.ENTRY_HEAP_BYTES, name.length);
        index.name = Utf8.decode(name, 0, name.length);
        index.numbers = new int[count];
        index.sizes = new int[count];
        index.titles = new String[count];
        for (int i = 0; i < count; i++) {
            byte[] record = element(in, true);
            int first = comma(record, 0);
            int second = first < 0 ? -1 : comma(record, first + 1);
            if (second < 0) {
                throw new IOException("index record");
            }
            index.numbers[i] = number(record, 0, first);
            index.sizes[i] = number(record, first + 1, second);
            if (index.sizes[i] > BookLimits.MAX_RECORDED_SIZE) {
                throw new IOException("index size");
            }
            int titleBytes = record.length - second - 1;
            heap = withText(heap, titleBytes);
            index.titles[i] = Utf8.decode(record, second + 1, titleBytes);
        }
        // The comment comes last; an index cut off just before it still reads.
        byte[] comment = element(in, false);
        if (comment == null) {
            index.comment = "";
        } else {
            withText(heap, comment.length);
            index.comment = Utf8.decode(comment, 0, comment.length);
        }
        return index;
    }

    /** The heap the index needs with textBytes more of text; refused over the index's share. */
    private static int withText(int heap, int textBytes) throws IOException {
        heap += textBytes * BookLimits.HEAP_BYTES_PER_TEXT_BYTE;
        if (heap > BookLimits.INDEX_HEAP_BYTES) {
            throw new IOException("index too large");
        }
        return heap;
    }

    /** One element's bytes; null at a clean end of the stream when the element is optional. */
    private static byte[] element(InputStream in, boolean required) throws IOException {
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
        return bytes;
    }

    /** A number typed by the user: plain decimal digits only, as in the index. */
    static int number(String s) throws IOException {
        int length = s.length();
        byte[] b = new byte[length];
        for (int i = 0; i < length; i++) {
            char c = s.charAt(i);
            // Anything but ASCII is no digit, whatever its low byte.
            b[i] = c < 128 ? (byte) c : 0;
        }
        return number(b, 0, length);
    }

    private static int comma(byte[] b, int from) {
        for (int i = from; i < b.length; i++) {
            if (b[i] == ',') {
                return i;
            }
        }
        return -1;
    }

    /** Plain decimal digits only, as the index writes them: b[start .. end). */
    private static int number(byte[] b, int start, int end) throws IOException {
        int length = end - start;
        if (length <= 0 || length > 9) {
            throw new IOException("index number");
        }
        int value = 0;
        for (int i = start; i < end; i++) {
            int c = b[i];
            if (c < '0' || c > '9') {
                throw new IOException("index number");
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }
}
