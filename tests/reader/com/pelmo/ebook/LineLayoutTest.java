package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import org.junit.Test;

public class LineLayoutTest {
    /** A phone-like font: CJK 12 pixels, everything else 6, line breaks 0. */
    static final TextMeasure FONT = new TextMeasure() {
        public int charWidth(char c) {
            if (c == '\r' || c == '\n') {
                return 0;
            }
            return c >= 0x2E80 ? 12 : 6;
        }
    };

    static LineLayout wrap(String text, int width) {
        char[] chars = text.toCharArray();
        return LineLayout.wrap(chars, chars.length, width, FONT);
    }

    /** The visible text of every line. */
    static List<String> lines(String text, int width) {
        LineLayout layout = wrap(text, width);
        List<String> lines = new ArrayList<>();
        for (int i = 0; i < layout.lineCount(); i++) {
            lines.add(text.substring(layout.lineStart(i), layout.lineEnd(i)));
        }
        return lines;
    }

    static int width(String s) {
        int w = 0;
        for (char c : s.toCharArray()) {
            w += FONT.charWidth(c);
        }
        return w;
    }

    @Test
    public void wrapsAsAReaderExpects() {
        Object[][] cases = {
            // text, width in pixels, expected lines
            { "一二三四五六七", 36, new String[] { "一二三", "四五六", "七" } },                   // CJK breaks anywhere
            { "hello world again", 60, new String[] { "hello", "world", "again" } },          // words move whole
            { "ab cdefghijklmnop", 36, new String[] { "ab", "cdefgh", "ijklmn", "op" } },   // overlong word is cut
            { "一二三，四", 36, new String[] { "一二", "三，四" } },                               // comma never starts a line
            { "一二三。」四", 36, new String[] { "一二", "三。」", "四" } },                        // nor a run of marks
            { "say hello, you", 54, new String[] { "say", "hello,", "you" } },                // word and its comma move together
            { "中文English", 48, new String[] { "中文", "English" } },                         // Latin after CJK
            { "第一行\r\n第二行", 120, new String[] { "第一行", "第二行" } },                       // CR LF ends a line
            { "a\n\nb", 120, new String[] { "a", "", "b" } },                                // blank line kept
            { "abcd    \r\nx", 24, new String[] { "abcd", "x" } },                           // blanks at the edge vanish
            { "", 100, new String[0] },
        };
        for (Object[] c : cases) {
            List<String> expected = java.util.Arrays.asList((String[]) c[2]);
            assertEquals("wrapping \"" + c[0] + "\" to " + c[1], expected, lines((String) c[0], (Integer) c[1]));
        }
    }

    @Test
    public void surrogatePairStaysOnOneLine() {
        String pair = new String(Character.toChars(0x20BB7));
        // the pair measures 2 x 12 = 24; with 36 pixels only one CJK char fits before it
        List<String> lines = lines("一" + pair + "二", 30);
        assertEquals(java.util.Arrays.asList("一", pair, "二"), lines);
    }

    @Test
    public void everyLineFitsAndTheLinesCoverTheText() {
        Random random = new Random(11);
        String alphabet = "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会"
            + "abcdefghij klmnop qrstuvwxyz     ，。、！？」…,.;!\r\n";
        for (int round = 0; round < 200; round++) {
            StringBuilder b = new StringBuilder();
            int length = random.nextInt(400);
            for (int i = 0; i < length; i++) {
                b.append(alphabet.charAt(random.nextInt(alphabet.length())));
            }
            String text = b.toString();
            int width = 12 + random.nextInt(200);
            LineLayout layout = wrap(text, width);
            int covered = 0;
            for (int i = 0; i < layout.lineCount(); i++) {
                int start = layout.lineStart(i);
                assertEquals("lines follow each other", covered, start);
                covered = i + 1 < layout.lineCount() ? layout.lineStart(i + 1) : text.length();
                assertTrue("lines advance", covered > start);
                String visible = text.substring(start, layout.lineEnd(i));
                assertTrue("line \"" + visible + "\" fits " + width,
                    width(visible) <= width || visible.length() == 1);
            }
            assertEquals(text.length(), layout.lineCount() == 0 ? 0 : covered);
        }
    }

    @Test
    public void pagesMapOffsetsBothWays() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 95; i++) {
            b.append("一二三四五\n"); // one line each at width 60
        }
        LineLayout layout = wrap(b.toString(), 60);
        assertEquals(95, layout.lineCount());
        int linesPerPage = 10;
        assertEquals(10, layout.pageCount(linesPerPage));
        for (int page = 0; page < 10; page++) {
            int start = layout.pageStart(page, linesPerPage);
            assertEquals(page * 10 * 6, start);
            assertEquals(page, layout.pageOf(start, linesPerPage));
            assertEquals(page, layout.pageOf(start + 5, linesPerPage));
        }
        assertEquals(9, layout.pageOf(b.length(), linesPerPage));
        assertEquals(1, wrap("", 60).pageCount(linesPerPage));
        assertEquals(0, wrap("", 60).pageOf(0, linesPerPage));
    }

    @Test
    public void aPositionSurvivesAChangeOfTextSize() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 2000; i++) {
            b.append((char) ('一' + i % 500));
        }
        String text = b.toString();
        LineLayout small = wrap(text, 120);
        int top = small.pageStart(7, 12);
        LineLayout large = wrap(text, 72);
        int page = large.pageOf(top, 8);
        assertTrue(large.pageStart(page, 8) <= top);
        assertTrue(top < large.pageStart(page + 1, 8));
    }
}
