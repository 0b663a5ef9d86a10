package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import org.junit.Test;

public class ChapterTextTest {
    /** Hands out at most step bytes per read, as a phone's resource stream may. */
    static final class Trickle extends InputStream {
        private final byte[] data;
        private final int step;
        private int at;

        Trickle(byte[] data, int step) {
            this.data = data;
            this.step = step;
        }

        @Override
        public int read() {
            return at < data.length ? data[at++] & 0xFF : -1;
        }

        @Override
        public int read(byte[] b, int off, int len) {
            if (at >= data.length) {
                return -1;
            }
            int n = Math.min(Math.min(len, step), data.length - at);
            System.arraycopy(data, at, b, off, n);
            at += n;
            return n;
        }
    }

    /** Everything the text gives, asking for up to chunk characters at a time. */
    static String readAll(ChapterText text, int chunk) throws IOException {
        StringBuilder all = new StringBuilder();
        char[] buf = new char[chunk + 2];
        int n;
        while ((n = text.read(buf, 1, chunk)) > 0) {
            all.append(buf, 1, n);
        }
        assertEquals("still at the end", 0, text.read(buf, 0, chunk));
        return all.toString();
    }

    static final String SAMPLE = "第一章\r\nHello, world! 𠮷\r\n\r\n完。";

    @Test
    public void decodesUtf16LeWhateverTheReadSizes() throws IOException {
        byte[] bytes = SAMPLE.getBytes(StandardCharsets.UTF_16LE);
        for (int step : new int[] { 1, 3, ChapterText.BLOCK - 1, ChapterText.BLOCK, bytes.length }) {
            for (int chunk : new int[] { 1, 5, 1000 }) {
                String read = readAll(new ChapterText(new Trickle(bytes, step)), chunk);
                assertEquals("read size " + step + ", chunk " + chunk, SAMPLE, read);
            }
        }
    }

    @Test
    public void skipsWholeCharactersWhateverTheReadSizes() throws IOException {
        StringBuilder b = new StringBuilder();
        while (b.length() < 3 * ChapterText.BLOCK) {
            b.append(SAMPLE);
        }
        String text = b.toString();
        byte[] bytes = text.getBytes(StandardCharsets.UTF_16LE);
        for (int step : new int[] { 1, 7, ChapterText.BLOCK, bytes.length }) {
            for (int skip : new int[] { 0, 1, ChapterText.BLOCK / 2 + 1, text.length() - 1, text.length() }) {
                ChapterText t = new ChapterText(new Trickle(bytes, step));
                assertTrue(t.skip(skip));
                assertEquals("read size " + step + ", skip " + skip, text.substring(skip), readAll(t, 100));
            }
            assertFalse("past the end", new ChapterText(new Trickle(bytes, step)).skip(text.length() + 1));
        }
    }

    @Test
    public void oddTrailingByteAndEmptyEntry() throws IOException {
        assertEquals("A", readAll(new ChapterText(new ByteArrayInputStream(new byte[] { 0x41, 0x00, 0x42 })), 4));
        assertEquals("", readAll(new ChapterText(new ByteArrayInputStream(new byte[0])), 4));
        assertFalse(new ChapterText(new ByteArrayInputStream(new byte[] { 0x41 })).skip(1));
    }
}
