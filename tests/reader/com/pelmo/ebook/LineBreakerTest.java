package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import org.junit.Test;

public class LineBreakerTest {
    /** A phone-like font: CJK 12 pixels, everything else 6, line breaks 0. */
    static final TextMeasure FONT = new TextMeasure() {
        public int charWidth(char c) {
            if (c == '\r' || c == '\n') {
                return 0;
            }
            return c >= 0x2E80 ? 12 : 6;
        }

        public int pairWidth(char high, char low) {
            return charWidth(high) + charWidth(low);
        }
    };

    /** Where the lines of the whole text start, by the reader's rules. */
    static List<Integer> starts(String text, int width) {
        char[] chars = text.toCharArray();
        List<Integer> starts = new ArrayList<>();
        for (int at = 0; at < chars.length; at = LineBreaker.nextLine(chars, at, chars.length, width, FONT)) {
            starts.add(at);
        }
        return starts;
    }

    /** The visible text of every line. */
    static List<String> lines(String text, int width) {
        char[] chars = text.toCharArray();
        List<Integer> starts = starts(text, width);
        List<String> lines = new ArrayList<>();
        for (int i = 0; i < starts.size(); i++) {
            int end = i + 1 < starts.size() ? starts.get(i + 1) : chars.length;
            lines.add(text.substring(starts.get(i), LineBreaker.visibleEnd(chars, starts.get(i), end)));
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
            List<Integer> starts = starts(text, width);
            char[] chars = text.toCharArray();
            for (int i = 0; i < starts.size(); i++) {
                int start = starts.get(i);
                int end = i + 1 < starts.size() ? starts.get(i + 1) : text.length();
                assertTrue("lines advance", end > start);
                String visible = text.substring(start, LineBreaker.visibleEnd(chars, start, end));
                assertTrue("line \"" + visible + "\" fits " + width,
                    width(visible) <= width || visible.length() == 1);
            }
        }
    }

    @Test
    public void anEndShortOfTheLimitIsFinal() {
        // What the reader relies on to wrap a text it reads a block at a time.
        Random random = new Random(5);
        String alphabet = "的一是了我不人abcdefghij  ，。」,.!\r\n" + new String(Character.toChars(0x20BB7));
        for (int round = 0; round < 2000; round++) {
            StringBuilder b = new StringBuilder();
            for (int i = random.nextInt(60); i > 0; i--) {
                b.append(alphabet.charAt(random.nextInt(alphabet.length())));
            }
            char[] text = b.toString().toCharArray();
            int width = 12 + random.nextInt(100);
            int whole = LineBreaker.nextLine(text, 0, text.length, width, FONT);
            for (int limit = 0; limit < text.length; limit++) {
                int end = LineBreaker.nextLine(text, 0, limit, width, FONT);
                assertTrue(end <= limit);
                if (end < limit) {
                    assertEquals("\"" + b + "\" cut at " + limit, whole, end);
                }
            }
        }
    }
}
