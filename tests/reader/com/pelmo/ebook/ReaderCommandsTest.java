package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertTrue;

import java.util.ArrayList;
import java.util.List;
import javax.microedition.lcdui.Alert;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Form;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.TextBox;
import javax.microedition.midlet.MIDlet;
import javax.microedition.rms.RecordStore;
import javax.microedition.rms.RecordStoreFullException;
import org.junit.Before;
import org.junit.Test;

/** Bookmarks, the keypad menu and the end of a volume, on the stand-in phone. */
public class ReaderCommandsTest {
    /** The phone and its helpers. */
    final FormBookTest phone = new FormBookTest();

    @Before
    public void freshPhone() throws Exception {
        FormBookTest.resetPhone();
        MIDlet.properties.clear();
    }

    void start() throws Exception {
        phone.start();
    }

    javax.microedition.lcdui.Displayable current() {
        return phone.current();
    }

    javax.microedition.lcdui.List contents() {
        return phone.contents();
    }

    Canvas canvas() {
        return phone.canvas();
    }

    List<String> screen() {
        return phone.screen();
    }

    int page() {
        return phone.page();
    }

    static String where(List<String> screen) {
        return FormBookTest.where(screen);
    }

    static String body(List<String> screen) {
        return FormBookTest.body(screen);
    }

    static void writeBook(String name, String comment, String... titlesAndTexts) throws Exception {
        FormBookTest.writeBook(name, comment, titlesAndTexts);
    }

    static String distinctText(int length) {
        return FormBookTest.distinctText(length);
    }

    javax.microedition.lcdui.List list() {
        return (javax.microedition.lcdui.List) current();
    }

    /** Opens chapter e (from the list) on page p, counted from 1. */
    void read(int e, int p) {
        contents().select(e);
        for (int i = 1; i < p; i++) {
            canvas().press(Canvas.KEY_DOWN);
        }
        assertEquals(p, page());
    }

    /** The first words of the page shown, as its bookmark names it. */
    String firstWords() {
        String b = body(screen());
        return b.substring(0, Math.min(Bookmarks.WORDS, b.length()));
    }

    @Test
    public void bookmarksAreAddedListedFollowedDeletedAndKept() throws Exception {
        writeBook("书", "", "第一章", distinctText(3000), "第二章", distinctText(2000), "站长提示", "吸烟有害健康！");
        start();
        read(1, 3);
        List<String> secondOnThree = screen();
        String secondWords = firstWords();
        canvas().press(Canvas.KEY_NUM1); // the key
        assertEquals("书签", list().getTitle());
        assertEquals(List.of("在此页加书签"), list().items());
        list().select(0);
        assertEquals(List.of("在此页加书签", "第二章：" + secondWords), list().items());
        list().select(0); // the same page again: still one bookmark
        assertEquals(2, list().size());

        list().choose("返回");
        canvas().choose("目录");
        read(0, 5);
        List<String> firstOnFive = screen();
        String firstWords = firstWords();
        canvas().choose("书签"); // the soft key
        list().select(0);
        assertEquals("in the order of the book",
            List.of("在此页加书签", "第一章：" + firstWords, "第二章：" + secondWords), list().items());
        assertEquals(1, list().getSelectedIndex());

        list().select(2);
        assertEquals(secondOnThree, screen());
        canvas().press(Canvas.KEY_NUM1);
        list().select(1);
        assertEquals(firstOnFive, screen());

        // Kept across runs, and deleted for good.
        phone.midlet.destroy();
        start();
        current().choose("继续阅读");
        canvas().press(Canvas.KEY_NUM1);
        assertEquals(3, list().size());
        list().setSelectedIndex(1, true);
        list().choose("删除");
        assertEquals(List.of("在此页加书签", "第二章：" + secondWords), list().items());
        list().setSelectedIndex(0, true);
        list().choose("删除"); // the first item is no bookmark: nothing deleted
        assertEquals(2, list().size());
        start();
        current().choose("继续阅读");
        canvas().press(Canvas.KEY_NUM1);
        assertEquals(List.of("在此页加书签", "第二章：" + secondWords), list().items());
        list().select(1);
        assertEquals(secondOnThree, screen());
    }

    @Test
    public void aFullListOrAFullStoreIsToldAndNothingThrown() throws Exception {
        writeBook("书", "", "第一章", distinctText(20000));
        start();
        contents().select(0);
        for (int i = 0; i < Bookmarks.MAX; i++) {
            canvas().press(Canvas.KEY_NUM1);
            list().select(0);
            list().choose("返回");
            canvas().press(Canvas.KEY_DOWN);
        }
        canvas().press(Canvas.KEY_NUM1);
        list().select(0);
        Alert alert = (Alert) current();
        assertEquals("书签已满（最多" + Bookmarks.MAX + "个），请先删除一些。", alert.getString());
        phone.display.dismissAlert();
        assertEquals(Bookmarks.MAX + 1, list().size());

        // A store that is full keeps the bookmark for this run and says so, each time.
        list().setSelectedIndex(1, true);
        list().choose("删除");
        list().choose("返回");
        canvas().press(Canvas.KEY_DOWN);
        RecordStore.failure = new RecordStoreFullException();
        for (int attempt = 0; attempt < 2; attempt++) {
            canvas().press(Canvas.KEY_NUM1);
            list().select(0);
            alert = (Alert) current();
            assertTrue(alert.getString(), alert.getString().startsWith("手机存储空间已满，无法保存书签。"));
            phone.display.dismissAlert();
            assertEquals(Bookmarks.MAX + 1, list().size());
            list().choose("返回");
        }
        RecordStore.failure = null;
        start();
        current().choose("继续阅读");
        canvas().press(Canvas.KEY_NUM1);
        assertEquals("the one kept only for that run is gone", 1 + Bookmarks.MAX - 1, list().size());
    }

    @Test
    public void bookmarksOfAnotherFormOrBeyondTheBookAreLeftOut() {
        Bookmarks marks = new Bookmarks();
        marks.add(0, 10, "一二三");
        marks.add(5, 0, "出界");
        marks.add(1, 0, "𠮷很长很长很长很长很长很长很长很长的一句话");
        byte[] bytes = marks.toBytes();
        Bookmarks read = Bookmarks.fromBytes(bytes, 2);
        assertEquals(2, read.count);
        assertEquals("𠮷很长很长很长很长很长很长很长".substring(0, Bookmarks.WORDS), read.words[1]);
        assertEquals(1, Bookmarks.fromBytes(java.util.Arrays.copyOf(bytes, 20), 2).count);
        bytes[0] = 9;
        assertEquals(0, Bookmarks.fromBytes(bytes, 2).count);
    }

    /** The menu's items as drawn over the page. */
    List<String> menuItems() {
        List<String> drawn = screen();
        List<String> items = new ArrayList<>();
        for (String s : drawn) {
            if (s.matches("[1-8] .*")) {
                items.add(s);
            }
        }
        return items;
    }

    @Test
    public void theKeypadMenuReachesEveryCommand() throws Exception {
        Object[][] cases = {
            // the keys after 0, what they lead to
            { new int[] { Canvas.KEY_NUM1 }, "page" },
            { new int[] { Canvas.KEY_NUM0 }, "page" },
            { new int[] { Canvas.KEY_NUM2 }, "contents" },
            { new int[] { Canvas.KEY_NUM3 }, "bookmarks" },
            { new int[] { Canvas.KEY_NUM4 }, "jump" },
            { new int[] { Canvas.KEY_NUM5 }, "size" },
            { new int[] { Canvas.KEY_NUM6 }, "night" },
            { new int[] { Canvas.KEY_NUM7 }, "keys" },
            { new int[] { Canvas.KEY_NUM8 }, "exit" },
            { new int[] { Canvas.KEY_DOWN, Canvas.KEY_DOWN, Canvas.KEY_SELECT }, "bookmarks" },
            { new int[] { Canvas.KEY_UP, Canvas.KEY_SELECT }, "exit" },
            { new int[] { Canvas.KEY_UP, Canvas.KEY_DOWN, Canvas.KEY_SELECT }, "page" },
        };
        for (Object[] c : cases) {
            FormBookTest.resetPhone();
            writeBook("书", "", "第一章", distinctText(3000), "第二章", "短");
            start();
            read(0, 2);
            List<String> before = screen();
            canvas().press(Canvas.KEY_NUM0);
            assertEquals(List.of("1 阅读", "2 目录", "3 书签", "4 跳转", "5 字号", "6 夜间", "7 按键说明", "8 退出"),
                menuItems());
            for (int key : (int[]) c[0]) {
                canvas().press(key);
            }
            String what = (String) c[1];
            switch (what) {
                case "page":
                    assertEquals(before, screen());
                    canvas().press(Canvas.KEY_DOWN); // the keys turn pages again
                    assertEquals(3, page());
                    break;
                case "contents":
                    assertEquals("书", contents().getTitle());
                    break;
                case "bookmarks":
                    assertEquals("书签", list().getTitle());
                    break;
                case "jump":
                    assertTrue(current() instanceof TextBox);
                    break;
                case "size":
                    assertNotEquals(where(before), where(screen()));
                    break;
                case "night":
                    assertEquals(0x000000, canvas().paintNow().background);
                    break;
                case "keys":
                    assertTrue(((Form) current()).text().contains("0：菜单"));
                    break;
                default:
                    assertTrue(phone.midlet.isDestroyed());
            }
        }
    }

    @Test
    public void aTapOnTheTitleBarOpensTheMenuAndATapChooses() throws Exception {
        Canvas.pointerEvents = true;
        writeBook("书", "", "第一章", distinctText(3000));
        start();
        read(0, 2);
        List<String> before = screen();
        int w = Canvas.screenWidth;
        int h = Canvas.screenHeight;
        canvas().tap(w / 2, 3);
        assertEquals(8, menuItems().size());
        assertEquals("the page is not turned", before.subList(0, 2), screen().subList(0, 2));
        canvas().tap(1, h - 1); // outside the items: closed, nothing done
        assertEquals(before, screen());
        canvas().tap(w / 2, 3);
        // Eight rows, each the medium font's height and two, in the middle of the screen.
        int row = 14 + 2;
        canvas().tap(w / 2, (h - 8 * row) / 2 + 5 * row + row / 2); // the sixth: 夜间
        assertEquals(0x000000, canvas().paintNow().background);
    }

    @Test
    public void theEndOfAVolumeNamesTheNext() throws Exception {
        writeBook("书 (1/3)", "简介", "第一章", distinctText(100), "站长提示", "吸烟有害健康！");
        MIDlet.properties.put("Vellix-Volume", "1/3");
        MIDlet.properties.put("Vellix-Next-Volume", "书 (2/3)");
        start();
        contents().choose("简介");
        assertTrue(((Form) current()).text(), ((Form) current()).text().contains("第1卷，共3卷"));
        current().choose("目录");
        read(1, 1);
        List<String> last = screen();
        canvas().press(Canvas.KEY_DOWN);
        List<String> drawn = screen();
        String end = String.join("", drawn.subList(last.size(), drawn.size()));
        assertEquals("本卷完。下一卷：书 (2/3)", end);
        canvas().press(Canvas.KEY_DOWN); // nowhere further
        assertEquals(drawn, screen());
        canvas().press(Canvas.KEY_UP);
        assertEquals(last, screen());

        // The last volume (and a whole book) ends as before.
        MIDlet.properties.remove("Vellix-Next-Volume");
        canvas().press(Canvas.KEY_DOWN);
        assertEquals(last, screen());
    }
}
