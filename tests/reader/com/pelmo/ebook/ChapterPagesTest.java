package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;
import static org.junit.Assert.fail;

import com.pelmo.ebook.ChapterTextTest.Trickle;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import org.junit.Test;

public class ChapterPagesTest {
    static final TextMeasure FONT = LineBreakerTest.FONT;

    static byte[] entry(String text) {
        return text.getBytes(StandardCharsets.UTF_16LE);
    }

    /** The visible lines of the page shown. */
    static List<String> shown(ChapterPages pages) {
        List<String> lines = new ArrayList<>();
        for (int i = 0; i < pages.lineCount(); i++) {
            lines.add(new String(pages.chars(), pages.lineStart(i), pages.lineEnd(i) - pages.lineStart(i)));
        }
        return lines;
    }

    /** The visible lines of page p when the whole text is laid out at once. */
    static List<String> expected(WholeTextLayout layout, String text, int p, int linesPerPage) {
        List<String> lines = new ArrayList<>();
        for (int i = p * linesPerPage; i < Math.min(layout.lineCount(), (p + 1) * linesPerPage); i++) {
            lines.add(text.substring(layout.lineStart(i), layout.lineEnd(i)));
        }
        return lines;
    }

    /** Lays text out and reads every page, each through a stream handing out step bytes at a time. */
    static void assertPagesMatch(String text, int width, int linesPerPage, int step) throws IOException {
        String where = "width " + width + ", " + linesPerPage + " lines, read size " + step + ": \"" + text + "\"";
        byte[] entry = entry(text);
        WholeTextLayout whole = WholeTextLayout.wrap(text.toCharArray(), text.length(), width, FONT);
        ChapterPages pages = new ChapterPages(width, linesPerPage, FONT);
        pages.layOut(new Trickle(entry, step));
        assertEquals(where, whole.pageCount(linesPerPage), pages.pageCount());
        for (int p = 0; p <= pages.pageCount(); p++) {
            assertEquals(where, whole.pageStart(p, linesPerPage), pages.pageStart(p));
        }
        for (int p = pages.pageCount() - 1; p >= 0; p--) {
            pages.show(new Trickle(entry, step), p);
            assertEquals(where + ", page " + p, expected(whole, text, p, linesPerPage), shown(pages));
        }
    }

    @Test
    public void pagesReadABlockAtATimeAreThePagesOfTheWholeText() throws IOException {
        Random random = new Random(17);
        int[] alphabet = ("的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会"
            + "abcdefghij klmnop qrstuvwxyz     ，。、！？」…,.;!\r\n𠮷").codePoints().toArray();
        int[] steps = { 1, 3, ChapterText.BLOCK, 1 << 20 };
        for (int round = 0; round < 300; round++) {
            StringBuilder b = new StringBuilder();
            int length = random.nextInt(round < 250 ? 400 : 5000);
            for (int i = 0; i < length; i++) {
                b.appendCodePoint(alphabet[random.nextInt(alphabet.length)]);
            }
            assertPagesMatch(b.toString(), 12 + random.nextInt(200), 1 + random.nextInt(15), steps[round % 4]);
        }
        // A paragraph longer than what is read in one go, a line longer than the look-ahead.
        StringBuilder word = new StringBuilder();
        while (word.length() < 3 * ChapterPages.MAX_LINE) {
            word.append("abcdefghijklmnopqrstuvwxyz");
        }
        assertPagesMatch("一 " + word + " 二。", 172, 12, 100);
        assertPagesMatch("", 172, 12, 100);
    }

    /** Screens of 128 x 160, 176 x 208 and 240 x 320 phones, and a very narrow one: text width and lines per page. */
    static final int[][] SCREENS = { { 124, 11 }, { 172, 14 }, { 236, 20 }, { 30, 3 } };

    /** A chapter as an import makes them: indented paragraphs of Chinese prose, now and then Latin and blank lines. */
    static String chapter(Random random, int length) {
        String common = "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过天去能对小多然";
        String[] marks = { "，", "。", "！", "？", "……", "：“", "”", "、" };
        String lineEnd = random.nextBoolean() ? "\n" : "\r\n";
        StringBuilder b = new StringBuilder(length + 64);
        while (b.length() < length) {
            b.append("\u3000\u3000");
            for (int n = 10 + random.nextInt(300); n > 0; n--) {
                int kind = random.nextInt(40);
                if (kind < 4) {
                    b.append(marks[random.nextInt(marks.length)]);
                } else if (kind == 4) {
                    b.append(" Vellix 2026 ");
                } else if (kind == 5 && random.nextInt(20) == 0) {
                    b.append("𠮷");
                } else {
                    b.append(common.charAt(random.nextInt(common.length())));
                }
            }
            b.append("。").append(lineEnd);
            if (random.nextInt(8) == 0) {
                b.append(lineEnd);
            }
        }
        // Never half a pair: the entry holds only whole characters.
        b.setLength(Character.isHighSurrogate(b.charAt(length - 1)) ? length - 1 : length);
        return b.toString();
    }

    /**
     * Texts whose end falls where the text read in one go ends: there the
     * line end must still count from the text's start.
     */
    @Test
    public void textsEndingAtTheEdgeOfWhatIsReadLayOutAsTheWholeText() throws IOException {
        List<String> texts = new ArrayList<>();
        texts.add("\n".repeat(1024));
        texts.add("\r\n".repeat(1024));
        texts.add(chapter(new Random(3054), 3054));
        String prose = chapter(new Random(7), 4 * ChapterPages.MAX_LINE + 40);
        String latin = "Somewhere in la Mancha, in a place whose name I do not care to remember, ".repeat(40);
        for (int edge = ChapterPages.MAX_LINE; edge <= 4 * ChapterPages.MAX_LINE; edge += ChapterPages.MAX_LINE) {
            for (int d = -2; d <= 2; d++) {
                texts.add(prose.substring(0, edge + d));
                texts.add(latin.substring(0, edge + d));
                texts.add("\n".repeat(edge + d));
                String head = prose.substring(0, edge + d - 1);
                texts.add(head + "\r\n"); // CR LF across the edge
                texts.add(head + "𠮷"); // a surrogate pair across the edge
                texts.add(head + "\r\n" + prose.substring(0, 30));
                texts.add(head + "𠮷" + prose.substring(0, 30));
            }
        }
        for (String text : texts) {
            for (int[] screen : SCREENS) {
                assertPagesMatch(text, screen[0], screen[1], 512);
            }
            assertPagesMatch(text, 172, 14, 3);
        }
    }

    /** Realistic chapters, several thousand of them, as a seeded run. */
    @Test
    public void realisticChaptersLayOutAsTheWholeText() throws IOException {
        Random random = new Random(5000);
        for (int round = 0; round < 5000; round++) {
            String text = chapter(random, 200 + random.nextInt(6000));
            int[] screen = SCREENS[round % SCREENS.length];
            byte[] entry = entry(text);
            String where = "chapter " + round + ", width " + screen[0] + ", " + screen[1] + " lines";
            WholeTextLayout whole = WholeTextLayout.wrap(text.toCharArray(), text.length(), screen[0], FONT);
            ChapterPages pages = new ChapterPages(screen[0], screen[1], FONT);
            pages.layOut(new Trickle(entry, 4096));
            assertEquals(where, whole.pageCount(screen[1]), pages.pageCount());
            for (int p = 0; p <= pages.pageCount(); p++) {
                assertEquals(where + ", page start " + p, whole.pageStart(p, screen[1]), pages.pageStart(p));
            }
            // Every page of every tenth chapter is read; the last page of every one.
            for (int p = round % 10 == 0 ? 0 : pages.pageCount() - 1; p < pages.pageCount(); p++) {
                pages.show(new Trickle(entry, 4096), p);
                assertEquals(where + ", page " + p, expected(whole, text, p, screen[1]), shown(pages));
            }
        }
    }

    @Test
    public void pagesMapOffsetsBothWays() throws IOException {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 95; i++) {
            b.append("一二三四五\n"); // one line each at width 60
        }
        ChapterPages pages = new ChapterPages(60, 10, FONT);
        pages.layOut(new Trickle(entry(b.toString()), 64));
        assertEquals(10, pages.pageCount());
        for (int page = 0; page < 10; page++) {
            int start = pages.pageStart(page);
            assertEquals(page * 10 * 6, start);
            assertEquals(page, pages.pageOf(start));
            assertEquals(page, pages.pageOf(start + 5));
            pages.show(new Trickle(entry(b.toString()), 64), page);
            assertEquals(page, pages.page());
            assertEquals("read up to the page's end", Math.min((page + 1) * 60, 570) * 100 / 570, pages.percentRead());
        }
        assertEquals(9, pages.pageOf(b.length()));
        assertEquals(100, pages.percentRead());

        ChapterPages empty = new ChapterPages(60, 10, FONT);
        empty.layOut(new Trickle(new byte[0], 1));
        assertEquals(1, empty.pageCount());
        assertEquals(0, empty.pageOf(0));
        empty.show(new Trickle(new byte[0], 1), 0);
        assertEquals(0, empty.lineCount());
        assertEquals(100, empty.percentRead());
    }

    @Test
    public void aPositionSurvivesAChangeOfTextSize() throws IOException {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 2000; i++) {
            b.append((char) ('一' + i % 500));
        }
        byte[] entry = entry(b.toString());
        ChapterPages small = new ChapterPages(120, 12, FONT);
        small.layOut(new Trickle(entry, 512));
        int top = small.pageStart(7);
        ChapterPages large = new ChapterPages(72, 8, FONT);
        large.layOut(new Trickle(entry, 512));
        int page = large.pageOf(top);
        assertTrue(large.pageStart(page) <= top);
        assertTrue(top < large.pageStart(page + 1));
    }

    @Test
    public void aZeroWidthRunIsCutIntoBoundedLines() throws IOException {
        // Only what measures nothing can fill a line past the look-ahead; the page still shows what the pass counted.
        char[] run = new char[3 * ChapterPages.MAX_LINE + 5];
        Arrays.fill(run, '\r');
        String text = "一" + new String(run) + "二";
        ChapterPages pages = new ChapterPages(60, 2, FONT);
        pages.layOut(new Trickle(entry(text), 7));
        for (int p = 0; p < pages.pageCount(); p++) {
            pages.show(new Trickle(entry(text), 7), p);
            int lines = pages.lineCount();
            assertTrue(pages.lineStart(lines) - pages.lineStart(0) <= 2 * ChapterPages.MAX_LINE);
        }
        assertEquals(text.length(), pages.pageStart(pages.pageCount()));
    }

    @Test
    public void anEntryThatChangedUnderneathIsDamaged() throws IOException {
        String text = "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。寒来暑往，秋收冬藏。";
        ChapterPages pages = new ChapterPages(36, 2, FONT);
        pages.layOut(new Trickle(entry(text), 5));
        int last = pages.pageCount() - 1;
        int start = pages.pageStart(last);
        String[] changes = { text.substring(0, text.length() - 1), "短",
            text.substring(0, start) + "\n".repeat(text.length() - start) }; // as long, but more lines
        for (String changed : changes) {
            try {
                pages.show(new Trickle(entry(changed), 5), last);
                fail("read the last page of \"" + changed + "\"");
            } catch (IOException expected) {
                assertEquals(-1, pages.page());
            }
        }
    }
}
