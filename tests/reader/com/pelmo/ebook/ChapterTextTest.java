package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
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

    static String text(ChapterText t) {
        return new String(t.chars, 0, t.length);
    }

    static final String SAMPLE = "第一章\r\nHello, world! 𠮷\r\n\r\n完。";

    @Test
    public void decodesUtf16LeWhateverTheReadSizes() throws IOException {
        byte[] bytes = SAMPLE.getBytes(StandardCharsets.UTF_16LE);
        for (int step : new int[] { 1, 3, ChapterText.BLOCK, bytes.length }) {
            ChapterText t = ChapterText.read(new Trickle(bytes, step), SAMPLE.length());
            assertEquals("read size " + step, SAMPLE, text(t));
        }
    }

    @Test
    public void theHintSizesTheOnlyArrayWhenItIsRight() throws IOException {
        byte[] bytes = SAMPLE.getBytes(StandardCharsets.UTF_16LE);
        ChapterText t = ChapterText.read(new ByteArrayInputStream(bytes), SAMPLE.length());
        assertEquals(SAMPLE.length(), t.chars.length);
    }

    @Test
    public void aWrongOrMissingHintStillReadsTheWholeText() throws IOException {
        StringBuilder big = new StringBuilder();
        while (big.length() < 5000) {
            big.append("长文本 text ");
        }
        String expected = big.toString();
        byte[] bytes = expected.getBytes(StandardCharsets.UTF_16LE);
        for (int hint : new int[] { 0, 1, 100, expected.length() * 3, Integer.MAX_VALUE / 2, -5 }) {
            ChapterText t = ChapterText.read(new ByteArrayInputStream(bytes), hint);
            assertEquals("hint " + hint, expected, text(t));
            assertTrue("hint " + hint, t.chars.length <= Math.max(ChapterText.MAX_HINT, 2 * expected.length()));
        }
    }

    @Test
    public void oddTrailingByteAndEmptyEntry() throws IOException {
        ChapterText odd = ChapterText.read(new ByteArrayInputStream(new byte[] { 0x41, 0x00, 0x42 }), 1);
        assertEquals("A", text(odd));
        ChapterText empty = ChapterText.read(new ByteArrayInputStream(new byte[0]), 0);
        assertEquals(0, empty.length);
    }
}
