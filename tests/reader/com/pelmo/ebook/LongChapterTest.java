package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Font;
import org.junit.Test;

/**
 * The largest chapters a book may hold (200000 bytes before conversion) on a
 * 240 x 320 phone: every page as the whole-text layout has it, with the heap
 * the reader holds while the chapter is open bounded by the screen, not by
 * the chapter's length.
 */
public class LongChapterTest {
    static final int LIMIT = 200000;
    static final Charset GB18030 = Charset.forName("GB18030");
    /** What a 240 x 320 phone may let a book hold while a chapter is open, page table aside. */
    static final int HELD_BOUND = 8 * 1024;
    /** The aim for the whole reader with the largest chapter open on a 240 x 320 phone. */
    static final int TOTAL_BOUND = 48 * 1024;

    FormBook midlet;

    /** Text of exactly bytes bytes in GB18030, from sentences repeated; "\r\n" ends paragraphs. */
    static String prose(int bytes, String... sentences) {
        StringBuilder b = new StringBuilder();
        int size = 0;
        for (int n = 0; ; n++) {
            String part = sentences[n % sentences.length] + (n % 5 == 4 ? "\r\n" : "");
            int length = part.getBytes(GB18030).length;
            if (size + length > bytes) {
                break;
            }
            b.append(part);
            size += length;
        }
        while (size < bytes) {
            b.append(sentences[0].charAt(0));
            size += String.valueOf(sentences[0].charAt(0)).getBytes(GB18030).length;
        }
        assertEquals(bytes, b.toString().getBytes(GB18030).length);
        return b.toString();
    }

    static String latin(int bytes) {
        return prose(bytes, "Somewhere in la Mancha, in a place whose name I do not care to remember, ",
            "a gentleman lived not long ago, one of those who has a lance and ancient shield on a shelf. ",
            "Supercalifragilisticexpialidocious-and-then-some! ", "(Twice, if needed.) ");
    }

    static String chinese(int bytes) {
        return prose(bytes, "天地玄黄，宇宙洪荒。", "日月盈昃，辰宿列张。", "他说：“我们明天再走吧。”", "寒来暑往，秋收冬藏……");
    }

    /** The lines page p shows: the whole-text layout's, empty lines not drawn. */
    static List<String> expected(WholeTextLayout whole, String text, int p, int linesPerPage) {
        List<String> lines = new ArrayList<>(ChapterPagesTest.expected(whole, text, p, linesPerPage));
        lines.removeIf(String::isEmpty);
        return lines;
    }

    /** Opens the chapter and checks every page forward to the end and back; the heap held, page table aside. */
    long readThrough(String text) throws Exception {
        FormBookTest.resetPhone();
        Canvas.screenWidth = 240;
        Canvas.screenHeight = 320;
        FormBookTest.writeBook("书", "", "长的一章", text);
        midlet = new FormBook();
        midlet.start();
        Display display = Display.getDisplay(midlet);
        ((javax.microedition.lcdui.List) display.getCurrent()).select(0);
        Canvas canvas = (Canvas) display.getCurrent();

        Font font = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_MEDIUM);
        Font header = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_SMALL);
        int linesPerPage = (Canvas.screenHeight - header.getHeight() - 2) / font.getHeight();
        WholeTextLayout whole = WholeTextLayout.wrap(text.toCharArray(), text.length(), Canvas.screenWidth - 4,
            new TextMeasure() {
                public int charWidth(char c) {
                    return font.charWidth(c);
                }

                public int pairWidth(char high, char low) {
                    return font.charWidth(high) + font.charWidth(low);
                }
            });
        int pages = whole.pageCount(linesPerPage);
        assertTrue(pages > 10);

        long held = 0;
        for (int p = 0; p < pages; p++) {
            List<String> screen = canvas.paintNow().texts;
            assertEquals((p + 1) + "/" + pages, FormBookTest.where(screen));
            assertEquals("page " + (p + 1), expected(whole, text, p, linesPerPage), screen.subList(2, screen.size()));
            if (p == pages / 2) {
                held = HeldHeap.of(midlet);
            }
            canvas.press(Canvas.KEY_DOWN);
        }
        assertEquals("the last entry's last page stays", pages + "/" + pages,
            FormBookTest.where(canvas.paintNow().texts));
        for (int p = pages - 1; p >= 0; p--) {
            List<String> screen = canvas.paintNow().texts;
            assertEquals((p + 1) + "/" + pages, FormBookTest.where(screen));
            assertEquals("page " + (p + 1), expected(whole, text, p, linesPerPage), screen.subList(2, screen.size()));
            canvas.press(Canvas.KEY_UP);
        }
        System.out.println(text.length() + " characters, " + pages + " pages: " + held + " bytes held");
        assertTrue("held " + held + " bytes, over " + TOTAL_BOUND, held < TOTAL_BOUND);
        // The page table is one int per page, and grows by half when full.
        return held - 8L * pages;
    }

    @Test
    public void theLargestChaptersPageAsTheWholeTextInLittleHeap() throws Exception {
        for (String text : new String[] { latin(LIMIT), chinese(LIMIT), latin(LIMIT / 20), chinese(LIMIT / 20) }) {
            long held = readThrough(text);
            assertTrue(text.length() + " characters: held " + held + " bytes beside the page table, over " + HELD_BOUND,
                held < HELD_BOUND);
        }
    }

    @Test
    public void theHeapMeasureSeesAWholeChapterHeld() {
        // What the reader held before it read a page at a time: the text and an int per line.
        Object[] whole = { new char[100000], new int[8000] };
        assertEquals(12 + 4 * 2 + 12 + 200000 + 12 + 32000, HeldHeap.of(whole));
    }
}
