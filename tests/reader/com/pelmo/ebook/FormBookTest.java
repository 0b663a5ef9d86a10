package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.microedition.lcdui.Alert;
import javax.microedition.lcdui.AlertType;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.lcdui.Form;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.TextBox;
import javax.microedition.lcdui.TextField;
import javax.microedition.rms.RecordStore;
import javax.microedition.rms.RecordStoreException;
import javax.microedition.rms.RecordStoreFullException;
import org.junit.Before;
import org.junit.Test;

/**
 * The MIDlet itself on a stand-in phone (tests/reader/midp): the book's files
 * lie in a folder on the class path, as they lie in the archive on a phone.
 */
public class FormBookTest {
    static final Path BOOK = Path.of(System.getProperty("vellix.bookdir"));

    FormBook midlet;
    Display display;
    /** The time the reader sees, in milliseconds: it moves only when a test moves it. */
    long clock = 1_000_000;

    @Before
    public void freshPhone() throws IOException {
        resetPhone();
    }

    /** A phone without records, with a 176 x 208 screen and keys only, and an empty book folder. */
    static void resetPhone() throws IOException {
        RecordStore.clearAll();
        javax.microedition.lcdui.Font.failure = null;
        Canvas.screenWidth = 176;
        Canvas.screenHeight = 208;
        Canvas.pointerEvents = false;
        Files.createDirectories(BOOK);
        try (var files = Files.list(BOOK)) {
            for (Path p : (Iterable<Path>) files::iterator) {
                Files.delete(p);
            }
        }
    }

    /** Writes "index" and the entries 0..n of a book: titles and texts alternate. */
    static void writeBook(String name, String comment, String... titlesAndTexts) throws IOException {
        List<String> elements = new ArrayList<>(List.of("0", name, String.valueOf(titlesAndTexts.length / 2)));
        for (int i = 0; i < titlesAndTexts.length; i += 2) {
            byte[] entry = titlesAndTexts[i + 1].getBytes(StandardCharsets.UTF_16LE);
            Files.write(BOOK.resolve(String.valueOf(i / 2)), entry);
            elements.add(i / 2 + "," + (entry.length + 2) + "," + titlesAndTexts[i]);
        }
        elements.add(comment);
        Files.write(BOOK.resolve("index"), BookIndexTest.index(elements.toArray(new String[0])));
    }

    /** Distinct characters, so that a character tells where in the text it is. */
    static String distinctText(int length) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < length; i++) {
            b.append((char) ('\u4E00' + i));
        }
        return b.toString();
    }

    void start() throws Exception {
        midlet = new FormBook() {
            @Override
            long now() {
                return clock;
            }
        };
        midlet.start();
        display = Display.getDisplay(midlet);
    }

    Displayable current() {
        return display.getCurrent();
    }

    javax.microedition.lcdui.List contents() {
        return (javax.microedition.lcdui.List) current();
    }

    Canvas canvas() {
        return (Canvas) current();
    }

    /** What the reading screen shows: "page/pages percent%", the title, then the lines. */
    List<String> screen() {
        return canvas().paintNow().texts;
    }

    /** "page/pages" of a screen. */
    static String where(List<String> screen) {
        return screen.get(0).substring(0, screen.get(0).indexOf(' '));
    }

    /** The page shown, counted from 1. */
    int page() {
        String where = where(screen());
        return Integer.parseInt(where.substring(0, where.indexOf('/')));
    }

    /** The number of pages of the entry shown. */
    int pages() {
        String where = where(screen());
        return Integer.parseInt(where.substring(where.indexOf('/') + 1));
    }

    static String body(List<String> screen) {
        return String.join("", screen.subList(2, screen.size()));
    }

    @Test
    public void opensOnTheListOfEntries() throws Exception {
        writeBook("测试之书", "一本书的简介", "第一章", "正文", "第二章, 逗号", "正文", "站长提示", "吸烟有害健康！");
        start();
        assertEquals("测试之书", contents().getTitle());
        assertEquals(Arrays.asList("第一章", "第二章, 逗号", "站长提示"), contents().items());
        assertTrue(contents().commandLabels().containsAll(Arrays.asList("阅读", "简介", "退出")));

        contents().choose("简介");
        assertTrue(((Form) current()).text().contains("一本书的简介"));
        current().choose("目录");
        contents().choose("退出");
        assertTrue(midlet.isDestroyed());
    }

    @Test
    public void pagesThroughAChapterAndOnIntoTheNext() throws Exception {
        String first = distinctText(500);
        writeBook("书", "", "第一章", first, "第二章", "短的一章", "站长提示", "吸烟有害健康！");
        start();
        contents().select(0);

        StringBuilder seen = new StringBuilder();
        List<String> page = screen();
        assertEquals("第一章", page.get(1));
        String pages = String.valueOf(pages());
        assertTrue("several pages", Integer.parseInt(pages) > 2);
        for (int p = 1; ; p++) {
            assertEquals(p + "/" + pages, where(page));
            seen.append(body(page));
            if (where(page).equals(pages + "/" + pages)) {
                assertEquals("all read", "100%", page.get(0).substring(page.get(0).indexOf(' ') + 1));
                break;
            }
            canvas().press(p % 2 == 0 ? Canvas.KEY_DOWN : Canvas.KEY_NUM8);
            page = screen();
        }
        assertEquals("every character once, in order", first, seen.toString());

        canvas().press(Canvas.KEY_DOWN);
        assertEquals(Arrays.asList("1/1 100%", "第二章", "短的一章"), screen());
        canvas().press(Canvas.KEY_UP);
        assertEquals(pages + "/" + pages, where(screen()));
        assertEquals("第一章", screen().get(1));

        canvas().press(Canvas.KEY_NUM6);
        assertEquals("第二章", screen().get(1));
        canvas().press(Canvas.KEY_NUM6);
        assertEquals("站长提示", screen().get(1));
        canvas().press(Canvas.KEY_NUM6); // the last entry: nowhere further
        assertEquals("站长提示", screen().get(1));
        canvas().press(Canvas.KEY_LEFT);
        canvas().press(Canvas.KEY_NUM4);
        assertEquals("1/" + pages, where(screen()));
        assertEquals("第一章", screen().get(1));
        canvas().press(Canvas.KEY_NUM2); // the first page of the first entry: nowhere back
        assertEquals("1/" + pages, where(screen()));
        canvas().press(-99); // a key without a game action does nothing
        assertEquals("1/" + pages, where(screen()));

        canvas().choose("按键说明");
        assertTrue(((Form) current()).text().contains("2/8"));
        current().choose("返回");
        assertEquals("1/" + pages, where(screen()));

        canvas().choose("目录");
        assertEquals(0, contents().getSelectedIndex());
    }

    @Test
    public void textSizeAndColoursKeepThePlace() throws Exception {
        String text = distinctText(3000);
        writeBook("书", "", "长的一章", text);
        start();
        contents().select(0);
        for (int i = 0; i < 5; i++) {
            canvas().press(Canvas.KEY_DOWN);
        }
        List<String> before = screen();
        char top = before.get(2).charAt(0);
        int lightBackground = canvas().paintNow().background;
        for (int press = 1; press <= 3; press++) {
            canvas().press(Canvas.KEY_STAR);
            List<String> after = screen();
            assertTrue("the top line's character " + top + " is on the page " + after, body(after).indexOf(top) >= 0);
            if (press < 3) {
                assertNotEquals("another size, another page count", where(before), where(after));
            }
        }
        assertEquals("three sizes and back", before, screen());

        canvas().press(Canvas.KEY_POUND);
        Graphics night = canvas().paintNow();
        assertNotEquals(lightBackground, night.background);
        assertEquals(before, night.texts);
        canvas().choose("日间/夜间");
        assertEquals(lightBackground, canvas().paintNow().background);
    }

    @Test
    public void remembersThePlaceAndTheSettingsAcrossRuns() throws Exception {
        writeBook("书", "", "第一章", "短", "第二章", distinctText(1200), "站长提示", "吸烟有害健康！");
        start();
        assertTrue("nothing to continue yet", current() instanceof javax.microedition.lcdui.List);
        contents().select(1);
        canvas().press(Canvas.KEY_STAR); // large text
        canvas().press(Canvas.KEY_POUND); // night
        canvas().press(Canvas.KEY_DOWN);
        canvas().press(Canvas.KEY_DOWN);
        List<String> reading = screen();
        canvas().choose("目录");
        assertEquals(1, contents().getSelectedIndex());
        contents().choose("退出");

        start();
        assertTrue(((Form) current()).text().contains("上次读到：第二章"));
        current().choose("继续阅读");
        assertEquals(reading, screen());
        assertEquals(0x000000, canvas().paintNow().background);

        // Pausing keeps the place too, without going back to the list.
        canvas().press(Canvas.KEY_DOWN);
        List<String> later = screen();
        midlet.pause();
        midlet.start();
        assertEquals(later, screen());
        start();
        current().choose("继续阅读");
        assertEquals(later, screen());
    }

    /** A new run after the phone dropped the reader without a word (no pauseApp, no destroyApp): 继续阅读. */
    void continueAfterADrop() throws Exception {
        start();
        assertTrue(((Form) current()).text().contains("上次读到："));
        current().choose("继续阅读");
    }

    @Test
    public void thePlaceOutlivesAReaderDroppedWithoutWarning() throws Exception {
        int[][] cases = {
            // pages turned, milliseconds before each turn, record writes, the page 继续阅读 comes back on
            { 3, 0, 1, 1 },     // three quick turns are not written yet (the chapter's opening is)...
            { 4, 0, 2, 5 },     // ...the fourth is
            { 11, 0, 3, 9 },    // and every fourth after it
            { 3, 1000, 2, 4 },  // the third comes three seconds after the last write
            { 5, 5000, 6, 6 },  // at a reader's pace every page is written
        };
        for (int[] c : cases) {
            resetPhone();
            writeBook("书", "", "第一章", distinctText(3000), "第二章", distinctText(100));
            start();
            contents().select(0);
            for (int turn = 0; turn < c[0]; turn++) {
                clock += c[1];
                canvas().press(Canvas.KEY_DOWN);
            }
            assertEquals(c[0] + 1, page());
            String what = Arrays.toString(c);
            assertEquals(what, c[2], RecordStore.writes);
            continueAfterADrop();
            assertEquals(what, "第一章", screen().get(1));
            assertEquals(what, c[3], page());
        }

        // A chapter change is written at once, whether by key or by paging past the end.
        canvas().press(Canvas.KEY_DOWN);
        canvas().press(Canvas.KEY_NUM6);
        continueAfterADrop();
        assertEquals(List.of("1/1 100%", "第二章"), screen().subList(0, 2));
        canvas().press(Canvas.KEY_UP);
        int last = pages();
        continueAfterADrop();
        assertEquals("第一章", screen().get(1));
        assertEquals(last, page());
    }

    @Test
    public void aStoreThatCannotBeWrittenIsToldOnceWhileReadingGoesOn() throws Exception {
        Object[][] cases = {
            // what the store throws on a write, the message
            { new RecordStoreFullException(), "手机存储空间已满，无法记住读到的位置。" },
            { new RecordStoreException("broken"), "手机的记录存储出错，无法记住读到的位置。" },
        };
        for (Object[] c : cases) {
            resetPhone();
            writeBook("书", "", "第一章", distinctText(3000), "第二章", distinctText(100));
            RecordStore.failure = (RecordStoreException) c[0];
            start(); // not even the book's store can be made
            contents().select(0);
            Alert alert = (Alert) current();
            assertTrue(alert.getString(), alert.getString().startsWith((String) c[1]));
            display.dismissAlert();
            assertEquals("reading goes on", "1/", where(screen()).substring(0, 2));

            // Told once: more failed writes, at page turns and a chapter change, go unsaid.
            for (int turn = 0; turn < 8; turn++) {
                canvas().press(Canvas.KEY_DOWN);
            }
            assertEquals(9, page());
            canvas().press(Canvas.KEY_NUM6);
            assertEquals("第二章", screen().get(1));

            // Once a write succeeds, the next failure is told again, over the screen the reader went to.
            RecordStore.failure = null;
            canvas().press(Canvas.KEY_NUM4);
            assertEquals("第一章", screen().get(1));
            RecordStore.failure = (RecordStoreException) c[0];
            canvas().choose("目录");
            alert = (Alert) current();
            assertTrue(alert.getString(), alert.getString().startsWith((String) c[1]));
            display.dismissAlert();
            assertEquals(0, contents().getSelectedIndex());

            // The phone pausing or ending the reader meets the failure silently.
            contents().select(1);
            midlet.pause();
            midlet.destroy();
            assertTrue(midlet.isDestroyed());
            RecordStore.failure = null;
            continueAfterADrop();
            assertEquals("the last place written", List.of("1/", "第一章"),
                List.of(where(screen()).substring(0, 2), screen().get(1)));
        }
    }

    @Test
    public void aLongBookNameStillGetsItsRecordStore() throws Exception {
        String name = "一个很长很长很长很长很长很长很长很长很长很长很长很长很长很长的书名";
        assertTrue(name.length() > 32);
        writeBook(name, "", "一", "正文");
        start();
        contents().select(0);
        canvas().choose("目录");
        midlet.destroy();
        start();
        assertTrue(current() instanceof Form);
        for (RecordStore store : RecordStore.all().values()) {
            assertFalse("closed after use", store.isOpen());
        }
    }

    @Test
    public void aDamagedOrMissingIndexGivesAMessage() throws Exception {
        writeBook("书", "", "一", "正文");
        byte[] index = Files.readAllBytes(BOOK.resolve("index"));
        Files.write(BOOK.resolve("index"), Arrays.copyOf(index, index.length - 6));
        start();
        assertEquals("提示", ((Form) current()).getTitle());
        assertTrue(((Form) current()).text().contains("目录"));
        assertEquals(List.of("退出"), current().commandLabels());
        current().choose("退出");
        assertTrue(midlet.isDestroyed());
        midlet.pause(); // a phone may still pause or destroy it
        midlet.destroy();

        Files.delete(BOOK.resolve("index"));
        start();
        assertEquals("提示", ((Form) current()).getTitle());
    }

    @Test
    public void aMissingEntryGivesAMessageAndTheListAgain() throws Exception {
        writeBook("书", "", "第一章", "正文", "第二章", "正文");
        Files.delete(BOOK.resolve("1"));
        start();
        contents().select(1);
        Alert alert = (Alert) current();
        assertEquals(AlertType.ERROR, alert.getType());
        assertTrue(alert.getString(), alert.getString().contains("第二章"));
        display.dismissAlert();
        assertTrue(current() instanceof javax.microedition.lcdui.List);

        // Reading on from the chapter before meets the same message, not a crash.
        contents().select(0);
        canvas().press(Canvas.KEY_DOWN);
        assertTrue(current() instanceof Alert);
    }

    @Test
    public void emptyEntryAndTinyScreen() throws Exception {
        writeBook("书", "", "空", "", "一", distinctText(50));
        Canvas.screenWidth = 20;
        Canvas.screenHeight = 20;
        start();
        contents().select(0);
        assertEquals(Arrays.asList("1/1 100%", "空"), screen());
        canvas().press(Canvas.KEY_DOWN);
        assertEquals("一", screen().get(1));
        assertEquals("one character per line, one line per page", 50, pages());
    }

    @Test
    public void runningOutOfMemoryTellsTheReaderInstead() throws Exception {
        writeBook("书", "", "第一章", distinctText(500), "第二章", "正文");
        start();
        javax.microedition.lcdui.Font.failure = new OutOfMemoryError();
        contents().select(1);
        Alert alert = (Alert) current();
        assertTrue(alert.getString(), alert.getString().contains("内存不足"));
        display.dismissAlert();

        javax.microedition.lcdui.Font.failure = null;
        contents().select(1);
        assertEquals("第二章", screen().get(1));

        // Each page is read again when it is shown, so turning may run out too.
        canvas().choose("目录");
        contents().select(0);
        javax.microedition.lcdui.Font.failure = new OutOfMemoryError();
        canvas().press(Canvas.KEY_DOWN);
        alert = (Alert) current();
        assertTrue(alert.getString(), alert.getString().contains("内存不足"));
        display.dismissAlert();
        assertTrue(current() instanceof javax.microedition.lcdui.List);
    }

    @Test
    public void anEntryThatFailsWhileItIsReadGivesAMessage() throws Exception {
        String[][] cases = {
            // what becomes of the entry, the message
            { "gone", "找不到“第一章”的内容" },
            { "shorter", "“第一章”的内容已损坏" },
        };
        for (String[] c : cases) {
            resetPhone();
            writeBook("书", "", "第一章", distinctText(500));
            start();
            contents().select(0);
            if (c[0].equals("gone")) {
                Files.delete(BOOK.resolve("0"));
            } else {
                Files.write(BOOK.resolve("0"), distinctText(100).getBytes(StandardCharsets.UTF_16LE));
            }
            canvas().press(Canvas.KEY_DOWN);
            Alert alert = (Alert) current();
            assertTrue(alert.getString(), alert.getString().startsWith(c[1]));
            display.dismissAlert();
            assertTrue(current() instanceof javax.microedition.lcdui.List);
        }
    }

    @Test
    public void tapsAndDragsTurnThePages() throws Exception {
        Canvas.pointerEvents = true;
        writeBook("书", "", "第一章", distinctText(3000), "第二章", "短的一章");
        start();
        contents().select(0);
        int w = Canvas.screenWidth;
        int h = Canvas.screenHeight;
        for (int p = 0; p < 5; p++) {
            canvas().press(Canvas.KEY_DOWN);
        }
        int[][] gestures = {
            // x0, y0, x1, y1 of the finger, then the pages it turns
            { w - 5, h / 2, w - 5, h / 2, 1 },               // tap at the right
            { w / 2, h - 5, w / 2, h - 5, 1 },               // tap at the bottom
            { 5, h / 2, 5, h / 2, -1 },                      // tap at the left
            { w / 2, 20, w / 2, 20, -1 },                    // tap at the top
            { w - 40, 20, w - 40, 20, -1 },                  // top right, above the diagonal between the corners
            { 40, h - 20, 40, h - 20, 1 },                   // bottom left, below it
            { w / 2 + 2, h / 2 + 2, w / 2 + 6, h / 2 + 5, 1 }, // a finger that wobbles still taps
            { w - 10, h / 2, 10, h / 2 + 20, 1 },            // drag leftwards: on
            { 10, 40, w - 10, 30, -1 },                      // drag rightwards: back
            { w / 2, 20, w / 2 + 10, h - 20, 0 },            // a drag down turns nothing
        };
        for (int[] g : gestures) {
            int before = page();
            canvas().drag(g[0], g[1], g[2], g[3]);
            assertEquals(Arrays.toString(g), before + g[4], page());
        }

        int before = page();
        canvas().release(w - 5, h / 2);
        assertEquals("a finger that came down elsewhere", before, page());

        for (int p = page(); p > 1; p--) {
            canvas().tap(5, h / 2);
        }
        canvas().tap(5, h / 2); // the first page of the first entry: nowhere back
        assertEquals(1, page());
        canvas().drag(10, 50, w - 10, 50);
        assertEquals(1, page());
        for (int p = page(); p < pages(); p++) {
            canvas().drag(w - 10, 50, 10, 50);
        }
        canvas().tap(w - 5, h - 5); // past the last page: the next entry
        assertEquals("第二章", screen().get(1));

        canvas().choose("按键说明");
        assertTrue(((Form) current()).text().contains("左右滑动"));
    }

    @Test
    public void withoutATouchScreenTheKeyHelpNamesKeysOnly() throws Exception {
        writeBook("书", "", "第一章", "正文");
        start();
        contents().select(0);
        canvas().choose("按键说明");
        assertFalse(((Form) current()).text().contains("滑动"));
    }

    TextBox jumpBox() {
        canvas().choose("跳转");
        return (TextBox) current();
    }

    @Test
    public void jumpsToAPageOrAPercentageOfTheChapter() throws Exception {
        String text = distinctText(3000);
        writeBook("书", "", "第一章", text);
        start();
        contents().select(0);
        int pages = pages();
        assertTrue(pages > 10);

        TextBox box = jumpBox();
        assertEquals(TextField.NUMERIC, box.getConstraints() & TextField.CONSTRAINT_MASK);
        assertTrue(box.getTitle(), box.getTitle().contains(String.valueOf(pages)));
        box.type("7");
        box.choose("到此页");
        assertEquals(7, page());
        String lastShown = screen().get(screen().size() - 1);
        int end = text.indexOf(lastShown.charAt(lastShown.length() - 1)) + 1;
        assertEquals("the share read beside the page", "7/" + pages + " " + end * 100 / text.length() + "%",
            screen().get(0));

        String[][] percentages = {
            // typed, a character on the page jumped to
            { "50", text.substring(1500, 1501) },
            { "0", text.substring(0, 1) },
            { "100", text.substring(2999) },
            { "33", text.substring(990, 991) },
        };
        for (String[] c : percentages) {
            box = jumpBox();
            box.type(c[0]);
            box.choose("到百分比");
            assertTrue(c[0] + "% shows " + c[1], body(screen()).contains(c[1]));
        }

        // The place jumped to is the place remembered.
        box = jumpBox();
        box.type(String.valueOf(pages - 1));
        box.choose("到此页");
        List<String> there = screen();
        canvas().choose("目录");
        contents().choose("继续阅读");
        assertEquals(there, screen());

        box = jumpBox();
        box.type("3");
        box.choose("取消");
        assertEquals(pages - 1, page());
    }

    @Test
    public void aJumpNowhereIsRefusedWithTheReason() throws Exception {
        writeBook("书", "", "第一章", distinctText(3000));
        start();
        contents().select(0);
        canvas().press(Canvas.KEY_DOWN);
        int pages = pages();
        String[][] refused = {
            // typed, command
            { "0", "到此页" },
            { String.valueOf(pages + 1), "到此页" },
            { "", "到此页" },
            { "-3", "到此页" },
            { "101", "到百分比" },
            { "", "到百分比" },
        };
        for (String[] c : refused) {
            TextBox box = jumpBox();
            box.type(c[0]);
            box.choose(c[1]);
            Alert alert = (Alert) current();
            assertTrue(alert.getString(), alert.getString().startsWith("“" + c[0] + "”不是"));
            assertTrue(alert.getString(), alert.getString().contains(c[1].equals("到此页") ? "1到" + pages : "0到100"));
            display.dismissAlert();
            assertEquals("back to the box to try again", box, current());
            box.choose("取消");
            assertEquals(2, page());
        }
    }
}
