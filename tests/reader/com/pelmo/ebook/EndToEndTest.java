package com.pelmo.ebook;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.jar.Attributes;
import java.util.jar.JarFile;
import java.util.zip.ZipEntry;
import org.junit.BeforeClass;
import org.junit.ClassRule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/**
 * Makes a book with vellix-make from the built template, then reads the
 * archive the way the phone does: "index" and the entries through the
 * reader's own classes.
 */
public class EndToEndTest {
    static final Charset GB18030 = Charset.forName("GB18030");
    static final String BEYOND_BMP = new String(Character.toChars(0x20BB7)); // 𠮷
    static final String EMOJI = new String(Character.toChars(0x1F600));
    static final String BOOK = "测试之书";
    static final String COMMENT = "一本测试用的书, 含逗号";
    static final String NOTICE_TITLE = "站长提示";
    static final String NOTICE = "吸烟有害健康！请讲公德！请尊重他人生命权！";
    static final int LIMIT = BookLimits.MAX_CHAPTER_BYTES;

    @ClassRule
    public static TemporaryFolder folder = new TemporaryFolder();

    static final List<String> titles = new ArrayList<>();
    static final List<String> texts = new ArrayList<>();
    static File jarFile;
    static File jadFile;

    /** A chapter whose GB18030 form with CR LF line breaks is exactly the make's limit. */
    static String largestChapter() {
        StringBuilder b = new StringBuilder();
        int bytes = 0;
        for (int n = 1; ; n++) {
            String line = "第" + n + "行：天地玄黄，宇宙洪荒。Some ASCII text as well. " + BEYOND_BMP + "\r\n";
            int size = line.getBytes(GB18030).length;
            if (bytes + size > LIMIT) {
                break;
            }
            b.append(line);
            bytes += size;
        }
        while (bytes < LIMIT) {
            b.append('x');
            bytes++;
        }
        return b.toString();
    }

    @BeforeClass
    public static void makeTheBook() throws Exception {
        String make = System.getenv("VELLIX_MAKE");
        String template = System.getenv("VELLIX_TEMPLATE");
        assertNotNull("VELLIX_MAKE names vellix-make", make);
        assertNotNull("VELLIX_TEMPLATE names ebook.jar", template);

        titles.add("第一章 开始");
        texts.add("天地玄黄，宇宙洪荒。\n日月盈昃，辰宿列张。\n");
        titles.add("第二章, 逗号,在标题里");
        texts.add("Hello, world!\nA line of Latin words to wrap.");
        titles.add("空的一章");
        texts.add("");
        titles.add(BEYOND_BMP + "野家 " + EMOJI);
        texts.add("补充平面的字：" + BEYOND_BMP + " 和 " + EMOJI + "。");
        titles.add("最长的一章");
        String largest = largestChapter();
        assertEquals(LIMIT, largest.getBytes(GB18030).length);
        texts.add(largest);

        makeBook(folder.getRoot(), new ArrayList<>(List.of(make, "--book-name", BOOK, "--file-name", "testbook",
            "--comment", COMMENT, "--template", template, "--output-dir", folder.getRoot().getPath())),
            titles, texts, 120);
        jarFile = new File(folder.getRoot(), "testbook.jar");
        jadFile = new File(folder.getRoot(), "testbook.jad");
    }

    /**
     * Writes the chapters as UTF-8 files in folder, runs vellix-make with the
     * command given and each chapter under its title, and returns what it said;
     * the make must succeed.
     */
    static String makeBook(File folder, List<String> command, List<String> titles, List<String> texts,
            int seconds) throws IOException, InterruptedException {
        for (int i = 0; i < titles.size(); i++) {
            Path chapter = folder.toPath().resolve("chapter" + i + ".txt");
            Files.write(chapter, texts.get(i).getBytes(StandardCharsets.UTF_8));
            command.add("--title");
            command.add(titles.get(i));
            command.add(chapter.toString());
        }
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue("vellix-make finishes", process.waitFor(seconds, TimeUnit.SECONDS));
        assertEquals("vellix-make says:\n" + output, 0, process.exitValue());
        return output;
    }

    static BookIndex readIndex(JarFile jar) throws IOException {
        ZipEntry entry = jar.getEntry("index");
        assertNotNull("the archive holds index", entry);
        try (InputStream in = jar.getInputStream(entry)) {
            return BookIndex.read(in);
        }
    }

    static String lf(String text) {
        return text.replace("\r\n", "\n");
    }

    @Test
    public void indexListsTheBookAsItWentIn() throws IOException {
        try (JarFile jar = new JarFile(jarFile)) {
            BookIndex index = readIndex(jar);
            assertEquals(BOOK, index.name);
            assertEquals(COMMENT, index.comment);
            List<String> expected = new ArrayList<>(titles);
            expected.add(NOTICE_TITLE);
            assertArrayEquals(expected.toArray(), index.titles);
            for (int i = 0; i < index.count(); i++) {
                assertEquals(i, index.numbers[i]);
            }
        }
    }

    @Test
    public void entriesReadBackAsTheTextsThatWentIn() throws IOException {
        try (JarFile jar = new JarFile(jarFile)) {
            BookIndex index = readIndex(jar);
            for (int i = 0; i < index.count(); i++) {
                ZipEntry entry = jar.getEntry(index.resourceName(i).substring(1));
                assertNotNull("the archive holds entry " + i, entry);
                String read;
                try (InputStream in = jar.getInputStream(entry)) {
                    read = ChapterTextTest.readAll(new ChapterText(in), 1000);
                }
                assertEquals("size of entry " + i, entry.getSize() + 2, index.sizes[i]);
                if (i == titles.size()) {
                    assertEquals(NOTICE, read);
                } else if (texts.get(i).isEmpty()) {
                    assertTrue("an empty chapter shows the greeting", read.trim().length() > 0);
                } else {
                    assertEquals("text of entry " + i, lf(texts.get(i)), lf(read));
                }
            }
        }
    }

    @Test
    public void largestChapterLaysOutIntoPages() throws IOException {
        try (JarFile jar = new JarFile(jarFile)) {
            BookIndex index = readIndex(jar);
            ZipEntry entry = jar.getEntry(index.resourceName(titles.size() - 1).substring(1));
            ChapterPages pages = new ChapterPages(172, 12, LineBreakerTest.FONT);
            try (InputStream in = jar.getInputStream(entry)) {
                pages.layOut(in);
            }
            assertTrue(pages.pageCount() > 100);
            assertEquals("every character", entry.getSize() / 2, pages.pageStart(pages.pageCount()));
            int last = pages.pageCount() - 1;
            try (InputStream in = jar.getInputStream(entry)) {
                pages.show(in, last);
            }
            assertEquals(last, pages.page());
        }
    }

    @Test
    public void archiveIsAMidletSuiteOfTheTemplate() throws IOException {
        try (JarFile jar = new JarFile(jarFile)) {
            assertNotNull(jar.getEntry("com/pelmo/ebook/FormBook.class"));
            assertNotNull(jar.getEntry("ebook.png"));
            Attributes main = jar.getManifest().getMainAttributes();
            assertEquals(BOOK, main.getValue("MIDlet-Name"));
            assertEquals(BOOK + ",ebook.png , com.pelmo.ebook.FormBook", main.getValue("MIDlet-1"));
            assertEquals("CLDC-1.0", main.getValue("MicroEdition-Configuration"));
            assertEquals("MIDP-1.0", main.getValue("MicroEdition-Profile"));
        }
        String jad = new String(Files.readAllBytes(jadFile.toPath()), StandardCharsets.UTF_8);
        assertTrue(jad, jad.contains("MIDlet-Jar-Size: " + jarFile.length() + "\n"));
        assertTrue(jad, jad.contains("MIDlet-Jar-URL:testbook.jar\n"));
    }
}
