package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import javax.imageio.ImageIO;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;
import org.junit.BeforeClass;
import org.junit.ClassRule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/**
 * A book made with the embedded font, read by the reader on the stand-in
 * phone: the page it draws with the carried glyphs equals, pixel for pixel in
 * the text area, the page vellix-make --render-page draws as the preview does.
 */
public class CarriedFontTest {
    static final String TITLE = "第一章 风起";
    /** Chinese, full-width and Latin text with short and long lines, all in the system's Chinese font. */
    static final String TEXT;

    static {
        StringBuilder b = new StringBuilder();
        String[] lines = { "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。", "他说：“我们明天再走吧！”（ＡＢＣ１２３）",
            "The quick brown fox jumps over the lazy dog, twice.", "寒来暑往，秋收冬藏。闰余成岁，律吕调阳。云腾致雨，露结为霜。" };
        for (int i = 0; i < 40; i++) {
            b.append(lines[i % lines.length]).append(i % 3 == 0 ? "\n\n" : "\n");
        }
        TEXT = b.toString();
    }

    @ClassRule
    public static TemporaryFolder folder = new TemporaryFolder();

    static String make;
    static File chapter;

    static void run(List<String> command) throws Exception {
        Process p = new ProcessBuilder(command).directory(folder.getRoot()).redirectErrorStream(true).start();
        String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue("vellix-make did not end", p.waitFor(120, TimeUnit.SECONDS));
        assertEquals(command + ": " + out, 0, p.exitValue());
    }

    @BeforeClass
    public static void makeTheBook() throws Exception {
        make = System.getenv("VELLIX_MAKE");
        String template = System.getenv("VELLIX_TEMPLATE");
        assertNotNull("VELLIX_MAKE names vellix-make", make);
        chapter = folder.newFile("chapter.txt");
        Files.write(chapter.toPath(), TEXT.getBytes(StandardCharsets.UTF_8));
        run(List.of(make, "--book-name", "字体", "--file-name", "font", "--font", "embedded", "--template", template,
            "--title", TITLE, chapter.getPath()));
        FormBookTest.resetPhone();
        // The archive's entries where the stand-in phone finds its resources.
        try (JarFile jar = new JarFile(new File(folder.getRoot(), "font.jar"))) {
            for (Enumeration<JarEntry> e = jar.entries(); e.hasMoreElements();) {
                JarEntry entry = e.nextElement();
                String name = entry.getName();
                if (name.contains("/") || name.endsWith(".png")) {
                    continue;
                }
                try (InputStream in = jar.getInputStream(entry)) {
                    Files.write(FormBookTest.BOOK.resolve(name), in.readAllBytes());
                }
            }
        }
        assertTrue("the package carries its font", Files.exists(FormBookTest.BOOK.resolve("font")));
    }

    /** The reader's page p (from 0) at the text size, as the stand-in phone draws it. */
    static Graphics readerPage(int width, int height, int size, int page) throws Exception {
        javax.microedition.rms.RecordStore.clearAll();
        Canvas.screenWidth = width;
        Canvas.screenHeight = height;
        FormBook midlet = new FormBook();
        midlet.start();
        Display display = Display.getDisplay(midlet);
        ((javax.microedition.lcdui.List) display.getCurrent()).select(0);
        Canvas canvas = (Canvas) display.getCurrent();
        // The sizes cycle from medium: large, small, medium.
        for (int s = ReadingPosition.MEDIUM; s != size; s = (s + 1) % 3) {
            canvas.press(Canvas.KEY_STAR);
        }
        for (int p = 0; p < page; p++) {
            canvas.press(Canvas.KEY_NUM8);
        }
        return canvas.paintNow();
    }

    @Test
    public void readerPageIsThePreviewsPixelForPixel() throws Exception {
        String[] sizes = { "small", "medium", "large" };
        int[][] cases = { // width, height, text size, page
            { 128, 160, 1, 0 }, { 176, 208, 0, 2 }, { 240, 320, 2, 1 }, { 240, 320, 1, 3 } };
        for (int[] c : cases) {
            String label = c[0] + "x" + c[1] + " " + sizes[c[2]] + " page " + (c[3] + 1);
            File png = new File(folder.getRoot(), "page.png");
            run(List.of(make, "--book-name", "字体", "--file-name", "font", "--font", "embedded", "--title", TITLE,
                chapter.getPath(), "--render-page", "1:" + (c[3] + 1), "--screen", c[0] + "x" + c[1],
                "--text-size", sizes[c[2]], png.getPath()));
            BufferedImage preview = ImageIO.read(png);
            assertEquals(label, c[0], preview.getWidth());
            Graphics g = readerPage(c[0], c[1], c[2], c[3]);
            int header = 12 + 2;
            int inked = 0;
            for (int y = header; y < c[1]; y++) {
                for (int x = 0; x < c[0]; x++) {
                    int expected = preview.getRGB(x, y) & 0xFFFFFF;
                    assertEquals(label + " at " + x + "," + y, Integer.toHexString(expected),
                        Integer.toHexString(g.pixel(x, y)));
                    inked += expected == 0 ? 1 : 0;
                }
            }
            assertTrue(label + " shows text", inked > 200);
            assertTrue(label + ": the phone's font drew nothing", g.texts.size() == 2);
        }
    }
}
