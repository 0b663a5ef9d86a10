package com.pelmo.ebook;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.fail;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import org.junit.Test;

public class BookIndexTest {
    /** The elements as the make writes them: two-byte big-endian length, UTF-8. */
    static byte[] index(String... elements) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        for (String e : elements) {
            byte[] b = e.getBytes(StandardCharsets.UTF_8);
            out.write(b.length >> 8);
            out.write(b.length & 0xFF);
            out.write(b, 0, b.length);
        }
        return out.toByteArray();
    }

    static BookIndex read(byte[] bytes) throws IOException {
        return BookIndex.read(new ByteArrayInputStream(bytes));
    }

    @Test
    public void readsTheWorkedExampleByteForByte() throws IOException {
        byte[] bytes = {
            0x00, 0x01, 0x30,
            0x00, 0x04, 0x54, 0x65, 0x73, 0x74,
            0x00, 0x01, 0x32,
            0x00, 0x08, 0x30, 0x2C, 0x31, 0x34, 0x2C, 0x43, 0x68, 0x31,
            0x00, 0x11, 0x31, 0x2C, 0x34, 0x34, 0x2C, (byte) 0xE7, (byte) 0xAB, (byte) 0x99, (byte) 0xE9,
            (byte) 0x95, (byte) 0xBF, (byte) 0xE6, (byte) 0x8F, (byte) 0x90, (byte) 0xE7, (byte) 0xA4, (byte) 0xBA,
            0x00, 0x00 };
        BookIndex index = read(bytes);
        assertEquals("Test", index.name);
        assertEquals(2, index.count());
        assertArrayEquals(new int[] { 0, 1 }, index.numbers);
        assertArrayEquals(new int[] { 14, 44 }, index.sizes);
        assertArrayEquals(new String[] { "Ch1", "站长提示" }, index.titles);
        assertEquals("", index.comment);
        assertEquals("/1", index.resourceName(1));
    }

    @Test
    public void titleIsEverythingAfterTheSecondComma() throws IOException {
        String beyondBmp = new String(Character.toChars(0x20BB7)); // 𠮷, four UTF-8 bytes
        BookIndex index = read(index("0", "书名", "3", "0,100,第一章，开始", "1,8,a, b,,c ", "2,10," + beyondBmp + "字",
            "简介：一本书"));
        assertEquals("书名", index.name);
        assertArrayEquals(new String[] { "第一章，开始", "a, b,,c ", beyondBmp + "字" }, index.titles);
        assertEquals("简介：一本书", index.comment);
    }

    @Test
    public void shortReadsReadTheSameIndex() throws IOException {
        // Phones' archive streams may hand out a few bytes per read.
        byte[] bytes = index("0", "书名", "2", "0,100,第一章，开始", "1,8," + repeat('长', 300), "简介：" + repeat('字', 200));
        BookIndex whole = read(bytes);
        for (int step : new int[] { 1, 3, 512 }) {
            BookIndex trickled = BookIndex.read(new ChapterTextTest.Trickle(bytes, step));
            assertEquals(whole.name, trickled.name);
            assertArrayEquals(whole.numbers, trickled.numbers);
            assertArrayEquals(whole.sizes, trickled.sizes);
            assertArrayEquals(whole.titles, trickled.titles);
            assertEquals(whole.comment, trickled.comment);
        }
    }

    @Test
    public void entryNumbersNameTheResources() throws IOException {
        BookIndex index = read(index("0", "b", "2", "7,4,x", "12,4,y", ""));
        assertEquals("/7", index.resourceName(0));
        assertEquals("/12", index.resourceName(1));
    }

    @Test
    public void emptyTitleAndMissingCommentAreAccepted() throws IOException {
        BookIndex index = read(index("0", "b", "1", "0,2,"));
        assertEquals("", index.titles[0]);
        assertEquals("", index.comment);
    }

    static String repeat(char c, int n) {
        char[] chars = new char[n];
        java.util.Arrays.fill(chars, c);
        return new String(chars);
    }

    /** An index of count entries whose titles hold titleBytes ASCII bytes together. */
    static byte[] limitIndex(int count, int titleBytes, int size) {
        String[] elements = new String[count + 4];
        elements[0] = "0";
        elements[1] = "b";
        elements[2] = Integer.toString(count);
        for (int i = 0; i < count; i++) {
            int bytes = titleBytes / count + (i < titleBytes % count ? 1 : 0);
            elements[3 + i] = i + "," + size + "," + repeat('t', bytes);
        }
        elements[3 + count] = "";
        return index(elements);
    }

    static boolean accepted(byte[] bytes) {
        try {
            read(bytes);
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    /** The limits the builder checks too, at their edges (see BookLimits). */
    @Test
    public void sharedLimitsAtTheirEdges() {
        int perEntry = BookLimits.ENTRY_HEAP_BYTES;
        int perByte = BookLimits.HEAP_BYTES_PER_TEXT_BYTE;
        // The name "b" is the only text: entries alone fill the heap.
        int most = (BookLimits.INDEX_HEAP_BYTES - perByte) / perEntry;
        assertEquals(true, accepted(limitIndex(most, 0, 4)));
        assertEquals(false, accepted(limitIndex(most + 1, 0, 4)));
        assertEquals(false, accepted(limitIndex(BookLimits.MAX_ENTRIES + 1, 0, 4)));
        // Text that fills the heap to the byte, and one byte more.
        int title = (BookLimits.INDEX_HEAP_BYTES - 10 * perEntry) / perByte - 1;
        assertEquals(true, accepted(limitIndex(10, title, 4)));
        assertEquals(false, accepted(limitIndex(10, title + 1, 4)));
        // The largest entry the builder can write, and a bigger one.
        assertEquals(true, accepted(limitIndex(1, 0, BookLimits.MAX_RECORDED_SIZE)));
        assertEquals(false, accepted(limitIndex(1, 0, BookLimits.MAX_RECORDED_SIZE + 1)));
    }

    @Test
    public void damagedIndexesAreRefused() {
        byte[] good = index("0", "b", "2", "0,4,x", "1,44,y", "c");
        byte[][] damaged = {
            new byte[0],
            index("1", "b", "1", "0,4,x", ""),                 // wrong header
            index("0", "b", "x", "0,4,x", ""),                 // count not a number
            index("0", "b", "-1", ""),                         // signed count
            index("0", "b", "99999", ""),                      // count beyond any index
            index("0", "b", "0", ""),                          // not even the notice entry
            index("0", "b", "2", "0,4,x", ""),                 // one record short
            index("0", "b", "1", "0;4;x", ""),                 // no commas
            index("0", "b", "1", "0,4", ""),                   // one comma
            index("0", "b", "1", ",4,x", ""),                  // empty number
            index("0", "b", "1", "0, 4,x", ""),                // blank in a number
            java.util.Arrays.copyOf(good, good.length - 6),    // cut inside a record
            java.util.Arrays.copyOf(good, 4),                  // cut inside a length
        };
        for (int i = 0; i < damaged.length; i++) {
            try {
                read(damaged[i]);
                fail("damaged index " + i + " was accepted");
            } catch (IOException expected) {
                // a message on the phone instead of a crash
            }
        }
    }
}
