package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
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

    /** Runs vellix-make on chapters that are all one empty file, with these titles and options. */
    static Made make(String fileName, List<String> titles, String... options) throws Exception {
        File empty = folder.newFile();
        List<String> command = new ArrayList<>(Arrays.asList(System.getenv("VELLIX_MAKE"), "--book-name", NAME,
            "--file-name", fileName, "--template", System.getenv("VELLIX_TEMPLATE"), "--output-dir",
            folder.getRoot().getPath()));
        command.addAll(Arrays.asList(options));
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

    /** The contents of a package as the reader reads them from its archive. */
    static class PackageContents extends BookIndex {
        final JarFile jar;

        PackageContents(JarFile jar) {
            this.jar = jar;
        }

        @Override
        protected InputStream resource(String path) {
            ZipEntry entry = jar.getEntry(path.substring(1));
            try {
                return entry == null ? null : jar.getInputStream(entry);
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        }
    }

    /** The package's contents, its first and last entries read as text. */
    static BookIndex open(String fileName) throws IOException {
        try (JarFile jar = new JarFile(new File(folder.getRoot(), fileName + ".jar"))) {
            BookIndex index = new PackageContents(jar);
            index.open();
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

        // One more, and the reader gets the contents in groups, in the same one package.
        titles.add("");
        made = make("more", titles);
        assertEquals(made.output, 0, made.status);
        BookIndex grouped = open("more");
        assertEquals(entries + 1, grouped.count());
        assertEquals("第1-100章", grouped.groupTitles[0]);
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
        assertEquals(null, index.groupTitles);

        // Beyond, the contents go in groups, and a group holds no title that long.
        titles.set(0, titles.get(0) + "x");
        made = make("over", titles);
        assertEquals(1, made.status);
        assertTrue(made.output, made.output.startsWith("第1个目录的标题太长"));
        assertTrue(!new File(folder.getRoot(), "over.jar").exists());
    }

    /** Entry e's text in the package. */
    static String text(JarFile jar, BookIndex index, int e) throws IOException {
        try (InputStream in = jar.getInputStream(jar.getEntry(index.resourceName(e).substring(1)))) {
            return ChapterTextTest.readAll(new ChapterText(in), 512);
        }
    }

    @Test
    public void threeThousandChaptersInOnePackage() throws Exception {
        // Ten volumes of 300 chapters, the volume's heading before each title.
        List<String> titles = new ArrayList<>();
        for (int c = 1; c <= 3000; c++) {
            titles.add("第" + ((c - 1) / 300 + 1) + "卷 远行 第" + c + "章 风起云涌之时");
        }
        Made made = make("long", titles, "--preset", "android");
        assertEquals(made.output, 0, made.status);
        assertTrue(!new File(folder.getRoot(), "long_2.jar").exists());
        try (JarFile jar = new JarFile(new File(folder.getRoot(), "long.jar"))) {
            BookIndex index = new PackageContents(jar);
            index.open();
            assertEquals(3001, index.count());
            assertEquals(31, index.groupTitles.length);
            assertEquals(Arrays.asList("第1卷 远行 第1-100章", "第1卷 远行 第101-200章", "第1卷 远行 第201-300章",
                "第2卷 远行 第301-400章"), Arrays.asList(index.groupTitles).subList(0, 4));
            assertEquals("站长提示", index.groupTitles[30]);
            // One group held: entry 1749 by its title and its text.
            assertEquals(titles.get(1749), index.title(1749));
            assertEquals(100, index.titles.length);
            assertTrue(text(jar, index, 1749).length() > 0);
            // The plain index is there too, whole.
            assertNotNull(jar.getEntry("index"));
        }

        // Without volume headings: ranges.
        titles.replaceAll(t -> t.substring(t.indexOf("第", 1)));
        made = make("ranges", titles, "--preset", "android");
        assertEquals(made.output, 0, made.status);
        BookIndex ranges = open("ranges");
        assertEquals("第2901-3000章", ranges.groupTitles[29]);
        assertEquals(31, ranges.groupTitles.length);
    }
}
