package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertSame;
import static org.junit.Assert.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.lang.reflect.Field;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import org.junit.Before;
import org.junit.Test;

/**
 * A book too long for the reader to hold every title: the contents show its
 * groups, then a group's chapters, and the heap they take stays under one
 * bound however many chapters there are.
 */
public class GroupedContentsTest {
    FormBook midlet;
    Display display;

    @Before
    public void freshPhone() throws IOException {
        FormBookTest.resetPhone();
    }

    static String title(int chapter, int titleChars) {
        StringBuilder b = new StringBuilder("第" + chapter + "章 ");
        while (b.length() < titleChars) {
            b.append('风');
        }
        return b.toString();
    }

    /**
     * Writes a book of `chapters` chapters and the notice with its index and
     * its groups as the make writes them: ranges of 100, then the notice's
     * group. The entries are short texts naming their chapter.
     */
    static void writeGroupedBook(int chapters, int titleChars) throws IOException {
        List<String> index = new ArrayList<>(List.of("0", "长篇", String.valueOf(chapters + 1)));
        List<String> groups = new ArrayList<>();
        ByteArrayOutputStream group = new ByteArrayOutputStream();
        int groupCount = 0;
        for (int e = 0; e <= chapters; e++) {
            boolean notice = e == chapters;
            String title = notice ? "站长提示" : title(e + 1, titleChars);
            byte[] entry = (notice ? "吸烟有害健康！" : "正文" + (e + 1)).getBytes(StandardCharsets.UTF_16LE);
            Files.write(FormBookTest.BOOK.resolve(String.valueOf(e)), entry);
            String record = e + "," + (entry.length + 2) + "," + title;
            index.add(record);
            group.write(BookIndexTest.index(record));
            boolean full = (e + 1) % 100 == 0 || e == chapters - 1;
            if (full || notice) {
                int first = notice ? e : e - e % 100;
                groups.add((e - first + 1) + "," + (notice ? title : "第" + (first + 1) + "-" + (e + 1) + "章"));
                Files.write(FormBookTest.BOOK.resolve("group" + groupCount++), group.toByteArray());
                group.reset();
            }
        }
        index.add("");
        Files.write(FormBookTest.BOOK.resolve("index"), BookIndexTest.index(index.toArray(new String[0])));
        List<String> list = new ArrayList<>(List.of("1", "长篇", String.valueOf(chapters + 1),
            String.valueOf(groups.size())));
        list.addAll(groups);
        list.add("一部很长的书");
        Files.write(FormBookTest.BOOK.resolve("groups"), BookIndexTest.index(list.toArray(new String[0])));
    }

    void start() throws Exception {
        midlet = new FormBook();
        midlet.start();
        display = Display.getDisplay(midlet);
    }

    javax.microedition.lcdui.List list() {
        return (javax.microedition.lcdui.List) display.getCurrent();
    }

    List<String> screen() {
        return ((Canvas) display.getCurrent()).paintNow().texts;
    }

    @Test
    public void groupsThenTheirChapters() throws Exception {
        writeGroupedBook(3000, 12);
        start();
        javax.microedition.lcdui.List groups = list();
        assertEquals("长篇", groups.getTitle());
        assertEquals(31, groups.size());
        assertEquals(Arrays.asList("第1-100章", "第101-200章"), groups.items().subList(0, 2));
        assertEquals(Arrays.asList("第2901-3000章", "站长提示"), groups.items().subList(29, 31));

        groups.select(1);
        assertEquals("第101-200章", list().getTitle());
        assertEquals(100, list().size());
        assertEquals(title(101, 12), list().items().get(0));
        list().select(99);
        assertEquals(title(200, 12), screen().get(1));
        assertEquals("正文200", FormBookTest.body(screen()));

        // On past the group's end, then back to the contents: the new group, at the chapter.
        ((Canvas) display.getCurrent()).press(Canvas.KEY_NUM6);
        assertEquals(title(201, 12), screen().get(1));
        display.getCurrent().choose("目录");
        assertEquals("第201-300章", list().getTitle());
        assertEquals(0, list().getSelectedIndex());
        list().choose("目录");
        assertSame(groups, list());
        assertEquals(2, groups.getSelectedIndex());

        // The last group holds the notice alone.
        groups.select(30);
        assertEquals(Arrays.asList("站长提示"), list().items());
        list().choose("阅读");
        assertEquals("吸烟有害健康！", FormBookTest.body(screen()));
    }

    @Test
    public void thePlaceComesBackInItsGroup() throws Exception {
        writeGroupedBook(3000, 12);
        start();
        list().select(25);
        list().select(7);
        midlet.destroyApp(true);

        start();
        assertTrue(((javax.microedition.lcdui.Form) display.getCurrent()).text().contains("上次读到：" + title(2508, 12)));
        display.getCurrent().choose("继续阅读");
        assertEquals(title(2508, 12), screen().get(1));
    }

    /** Bookmarks name chapters of groups other than the one held, and lead back to them. */
    @Test
    public void bookmarksInSeveralGroups() throws Exception {
        writeGroupedBook(3000, 12);
        start();
        list().select(25);
        list().select(7);
        ((Canvas) display.getCurrent()).press(Canvas.KEY_NUM1);
        list().select(0);
        list().choose("返回");
        display.getCurrent().choose("目录");
        list().choose("目录");
        list().select(5);
        list().select(3);
        ((Canvas) display.getCurrent()).press(Canvas.KEY_NUM1);
        list().select(0);
        assertEquals(Arrays.asList("在此页加书签", title(504, 12) + "：正文504", title(2508, 12) + "：正文2508"),
            list().items());

        list().select(2);
        assertEquals(title(2508, 12), screen().get(1));
        assertEquals("正文2508", FormBookTest.body(screen()));
        display.getCurrent().choose("目录");
        assertEquals("第2501-2600章", list().getTitle());
        assertEquals(7, list().getSelectedIndex());
    }

    /** What the contents hold: the index and the lists. */
    long contentsHeap() throws Exception {
        Object[] held = new Object[3];
        String[] fields = { "index", "contents", "group" };
        for (int i = 0; i < fields.length; i++) {
            Field f = FormBook.class.getDeclaredField(fields[i]);
            f.setAccessible(true);
            held[i] = f.get(midlet);
        }
        return HeldHeap.of(held);
    }

    @Test
    public void theContentsHeapHasOneBoundWhateverTheLength() throws Exception {
        int bound = BookLimits.GROUP_HEAP_BYTES + BookLimits.GROUP_LIST_HEAP_BYTES;
        long[] heaps = new long[2];
        int[] lengths = { 300, 5400 };
        for (int k = 0; k < lengths.length; k++) {
            FormBookTest.resetPhone();
            // Titles near the longest a group of 100 holds.
            writeGroupedBook(lengths[k], 30);
            start();
            list().select(1);
            list().select(99);
            // Into the next group while the last group's list was shown.
            ((Canvas) display.getCurrent()).press(Canvas.KEY_NUM6);
            display.getCurrent().choose("目录");
            heaps[k] = contentsHeap();
            assertTrue(lengths[k] + " chapters: " + heaps[k] + " bytes", heaps[k] < bound);
        }
        // The list of groups grows with the book, and nothing else does.
        assertTrue(heaps[1] - heaps[0] < 54 * (BookLimits.ENTRY_HEAP_BYTES + 2 * 20));
    }
}
