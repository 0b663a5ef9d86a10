package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.jar.JarFile;
import java.util.zip.ZipEntry;
import org.junit.ClassRule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/**
 * Books at the edge of the limits the builder and the reader share, made by
 * vellix-make and opened by the reader's own classes; one step further, the
 * make refuses them.
 */
public class LimitsEndToEndTest {
    /** "站长提示", the title of the final notice entry, in UTF-8. */
    static final int NOTICE_TITLE_BYTES = 12;
    static final String NAME = "b";

    @ClassRule
    public static TemporaryFolder folder = new TemporaryFolder();

    static class Made {
        int status;
        String output;
    }

    /** Runs vellix-make on chapters that are all one empty file, with these titles. */
    static Made make(String fileName, List<String> titles) throws Exception {
        File empty = folder.newFile();
        List<String> command = new ArrayList<>(Arrays.asList(System.getenv("VELLIX_MAKE"), "--book-name", NAME,
            "--file-name", fileName, "--template", System.getenv("VELLIX_TEMPLATE"), "--output-dir",
            folder.getRoot().getPath()));
        for (String title : titles) {
            command.add("--title");
            command.add(title);
            command.add(empty.getPath());
        }
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        Made made = new Made();
        made.output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue("vellix-make finishes", process.waitFor(300, TimeUnit.SECONDS));
        made.status = process.exitValue();
        return made;
    }

    static BookIndex open(String fileName) throws IOException {
        try (JarFile jar = new JarFile(new File(folder.getRoot(), fileName + ".jar"))) {
            BookIndex index;
            try (InputStream in = jar.getInputStream(jar.getEntry("index"))) {
                index = BookIndex.read(in);
            }
            for (int i : new int[] { 0, index.count() - 1 }) {
                ZipEntry entry = jar.getEntry(index.resourceName(i).substring(1));
                assertNotNull(entry);
                try (InputStream in = jar.getInputStream(entry)) {
                    assertTrue(ChapterTextTest.readAll(new ChapterText(in), 512).length() > 0);
                }
            }
            return index;
        }
    }

    static int textHeap(int titleBytes) {
        return BookLimits.HEAP_BYTES_PER_TEXT_BYTE * (NAME.length() + NOTICE_TITLE_BYTES + titleBytes);
    }

    @Test
    public void mostChaptersTheReaderOpens() throws Exception {
        int entries = (BookLimits.INDEX_HEAP_BYTES - textHeap(0)) / BookLimits.ENTRY_HEAP_BYTES;
        List<String> titles = new ArrayList<>();
        for (int i = 0; i < entries - 1; i++) {
            titles.add("");
        }
        Made made = make("most", titles);
        assertEquals(made.output, 0, made.status);
        assertEquals(entries, open("most").count());

        titles.add("");
        made = make("more", titles);
        assertEquals(1, made.status);
        assertTrue(made.output, made.output.startsWith("目录太大:" + entries + "个目录"));
        assertTrue(!new File(folder.getRoot(), "more.jar").exists());
    }

    @Test
    public void titlesThatFillTheReadersHeap() throws Exception {
        int chapters = 3;
        int titleBytes = (BookLimits.INDEX_HEAP_BYTES - (chapters + 1) * BookLimits.ENTRY_HEAP_BYTES - textHeap(0))
            / BookLimits.HEAP_BYTES_PER_TEXT_BYTE;
        List<String> titles = new ArrayList<>();
        for (int i = 0; i < chapters; i++) {
            int bytes = titleBytes / chapters + (i < titleBytes % chapters ? 1 : 0);
            titles.add(BookIndexTest.repeat((char) ('a' + i), bytes));
        }
        Made made = make("full", titles);
        assertEquals(made.output, 0, made.status);
        BookIndex index = open("full");
        assertEquals(titles, Arrays.asList(index.titles).subList(0, chapters));

        titles.set(0, titles.get(0) + "x");
        made = make("over", titles);
        assertEquals(1, made.status);
        assertTrue(made.output, made.output.startsWith("目录太大:"));
        assertTrue(!new File(folder.getRoot(), "over.jar").exists());
    }
}
