package com.pelmo.ebook;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

/**
 * The package's table of contents, the resource "index": elements of a
 * two-byte big-endian length and that many UTF-8 bytes, in the order header
 * "0", book name, entry count, one record "number,size,title" per entry,
 * comment. A book too long for the reader to hold every title has its
 * entries in groups as well: "groups" (header "1", book name, entry count,
 * group count, one record "count,title" per group, comment) and "groupG"
 * with group G's entry records; then only one group's titles are held at a
 * time. Contents beyond BookLimits (which the builder never makes) are
 * refused before they can exhaust the heap.
 */
public class BookIndex {
    public String name;
    public String comment;
    /**
     * Per entry held, from entry first on (every entry without groups): the
     * number that names its resource, its recorded size, its title.
     */
    public int[] numbers;
    public int[] sizes;
    public String[] titles;
    private int first;
    private int entries;
    /** With groups: where each group starts, and the end; null without. */
    private int[] groupStarts;
    public String[] groupTitles;
    /** The group whose entries are held; -1 for none. */
    private int held = -1;

    public int count() {
        return entries;
    }

    /** Entry e's title; empty when its group cannot be read. */
    public String title(int e) {
        try {
            hold(e);
            return titles[e - first];
        } catch (IOException x) {
            return "";
        }
    }

    /** The resource that holds entry e. */
    public String resourceName(int e) throws IOException {
        hold(e);
        return "/" + numbers[e - first];
    }

    /** The group of entry e. */
    public int groupOf(int e) {
        int g = 0;
        while (groupStarts[g + 1] <= e) {
            g++;
        }
        return g;
    }

    /** Group g's first entry; with g the group count, the entry count. */
    public int groupStart(int g) {
        return groupStarts[g];
    }

    /** Reads the contents the package holds: its groups when it has them, else its whole index. */
    public void open() throws IOException {
        InputStream in = resource("/groups");
        boolean grouped = in != null;
        if (!grouped) {
            in = resource("/index");
        }
        if (in == null) {
            throw new IOException("no index");
        }
        try {
            if (grouped) {
                readGroups(in);
            } else {
                readIndex(in);
            }
        } finally {
            in.close();
        }
    }

    /** A resource of the package; null when it is not there. */
    protected InputStream resource(String path) {
        return getClass().getResourceAsStream(path);
    }

    /** Holds the titles of group g, letting go of those held before. */
    public void holdGroup(int g) throws IOException {
        if (g == held) {
            return;
        }
        numbers = null;
        sizes = null;
        titles = null;
        held = -1;
        InputStream in = resource("/group" + g);
        if (in == null) {
            throw new IOException("no group");
        }
        try {
            records(in, groupStarts[g + 1] - groupStarts[g], 0, BookLimits.GROUP_HEAP_BYTES);
        } finally {
            in.close();
        }
        first = groupStarts[g];
        held = g;
    }

    private void hold(int e) throws IOException {
        if (groupStarts != null) {
            holdGroup(groupOf(e));
        }
    }

    /** Reads a whole index; a truncated, malformed or oversized one gives an IOException. */
    public static BookIndex read(InputStream in) throws IOException {
        BookIndex index = new BookIndex();
        index.readIndex(in);
        return index;
    }

    private void readIndex(InputStream in) throws IOException {
        byte[] name = start(in, '0');
        int heap = withText(0, name.length, BookLimits.INDEX_HEAP_BYTES);
        heap = records(in, entries, heap, BookLimits.INDEX_HEAP_BYTES);
        // The comment comes last; an index cut off just before it still reads.
        readComment(element(in, false), heap, BookLimits.INDEX_HEAP_BYTES);
    }

    private void readGroups(InputStream in) throws IOException {
        byte[] name = start(in, '1');
        byte[] countElement = element(in, true);
        int groups = number(countElement, 0, countElement.length);
        if (groups < 1 || groups > entries) {
            throw new IOException("index groups");
        }
        int budget = BookLimits.GROUP_LIST_HEAP_BYTES;
        int heap = withText(groups * BookLimits.ENTRY_HEAP_BYTES, name.length, budget);
        groupStarts = new int[groups + 1];
        groupTitles = new String[groups];
        for (int g = 0; g < groups; g++) {
            byte[] record = element(in, true);
            int comma = comma(record, 0);
            int size = comma < 0 ? 0 : number(record, 0, comma);
            groupStarts[g + 1] = groupStarts[g] + size;
            if (size < 1 || size > BookLimits.GROUP_ENTRIES || groupStarts[g + 1] > entries) {
                throw new IOException("index group");
            }
            heap = withText(heap, record.length - comma - 1, budget);
            groupTitles[g] = Utf8.decode(record, comma + 1, record.length - comma - 1);
        }
        if (groupStarts[groups] != entries) {
            throw new IOException("index groups");
        }
        readComment(element(in, true), heap, budget);
    }

    /** The header, the book name and the entry count; the name's bytes. */
    private byte[] start(InputStream in, char header) throws IOException {
        byte[] h = element(in, true);
        if (h.length != 1 || h[0] != header) {
            throw new IOException("index header");
        }
        byte[] name = element(in, true);
        byte[] countElement = element(in, true);
        entries = number(countElement, 0, countElement.length);
        // Every book lists at least its final notice entry.
        if (entries < 1 || entries > BookLimits.MAX_ENTRIES) {
            throw new IOException("index count");
        }
        this.name = Utf8.decode(name, 0, name.length);
        return name;
    }

    private void readComment(byte[] comment, int heap, int budget) throws IOException {
        if (comment == null) {
            this.comment = "";
        } else {
            withText(heap, comment.length, budget);
            this.comment = Utf8.decode(comment, 0, comment.length);
        }
    }

    /** Reads count entry records; the heap with their titles, refused over budget. */
    private int records(InputStream in, int count, int heap, int budget) throws IOException {
        heap += count * BookLimits.ENTRY_HEAP_BYTES;
        if (heap > budget) {
            throw new IOException("index too large");
        }
        numbers = new int[count];
        sizes = new int[count];
        titles = new String[count];
        for (int i = 0; i < count; i++) {
            byte[] record = element(in, true);
            int one = comma(record, 0);
            int second = one < 0 ? -1 : comma(record, one + 1);
            if (second < 0) {
                throw new IOException("index record");
            }
            numbers[i] = number(record, 0, one);
            sizes[i] = number(record, one + 1, second);
            if (sizes[i] > BookLimits.MAX_RECORDED_SIZE) {
                throw new IOException("index size");
            }
            int titleBytes = record.length - second - 1;
            heap = withText(heap, titleBytes, budget);
            titles[i] = Utf8.decode(record, second + 1, titleBytes);
        }
        return heap;
    }

    /** The heap the contents need with textBytes more of text; refused over budget. */
    private static int withText(int heap, int textBytes, int budget) throws IOException {
        heap += textBytes * BookLimits.HEAP_BYTES_PER_TEXT_BYTE;
        if (heap > budget) {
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
