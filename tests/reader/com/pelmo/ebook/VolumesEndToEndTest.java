package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.File;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.jar.JarFile;
import java.util.zip.ZipEntry;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/**
 * Makes a book with vellix-make cut at 64 KB from the built template, then
 * reads every volume the way the phone does, through the reader's own
 * classes: each a book of its own within the limit, all of them together the
 * whole book.
 */
public class VolumesEndToEndTest {
    static final String BOOK = "分卷之书";
    static final long LIMIT = 64 * 1024;

    @Rule
    public TemporaryFolder folder = new TemporaryFolder();

    /** Random common CJK characters in lines: text that hardly deflates. */
    static String randomText(Random random, int characters) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < characters; i++) {
            b.append(i % 60 == 59 ? '\n' : (char) (0x4E00 + random.nextInt(20000)));
        }
        return b.toString();
    }

    @Test
    public void volumesWithinTheLimitReadBackAsTheBook() throws Exception {
        String make = System.getenv("VELLIX_MAKE");
        String template = System.getenv("VELLIX_TEMPLATE");
        assertNotNull("VELLIX_MAKE names vellix-make", make);
        assertNotNull("VELLIX_TEMPLATE names ebook.jar", template);

        Random random = new Random(11);
        List<String> titles = new ArrayList<>();
        List<String> texts = new ArrayList<>();
        List<String> command = new ArrayList<>(List.of(make, "--book-name", BOOK, "--file-name", "vol",
            "--template", template, "--output-dir", folder.getRoot().getPath(), "--max-jar-kb", "64"));
        for (int i = 0; i < 8; i++) {
            titles.add("第" + (i + 1) + "章");
            texts.add(randomText(random, 5000 + 1000 * i));
        }
        String output = EndToEndTest.makeBook(folder.getRoot(), command, titles, texts, 300);

        int volumes = 0;
        while (new File(folder.getRoot(), "vol_" + (volumes + 1) + ".jar").exists()) {
            volumes++;
        }
        assertTrue(output, volumes >= 2);
        assertTrue(output.contains("分成" + volumes + "个包"));

        List<String> readTitles = new ArrayList<>();
        List<String> readTexts = new ArrayList<>();
        for (int v = 1; v <= volumes; v++) {
            File jarFile = new File(folder.getRoot(), "vol_" + v + ".jar");
            assertTrue(jarFile + " is within the limit", jarFile.length() <= LIMIT);
            try (JarFile jar = new JarFile(jarFile)) {
                assertNotNull(jar.getEntry("com/pelmo/ebook/FormBook.class"));
                BookIndex index = EndToEndTest.readIndex(jar);
                String name = BOOK + " (" + v + "/" + volumes + ")";
                assertEquals(name, index.name);
                assertEquals(name, jar.getManifest().getMainAttributes().getValue("MIDlet-Name"));
                // It names itself among the volumes and the one after it.
                assertEquals(v + "/" + volumes, jar.getManifest().getMainAttributes().getValue("Vellix-Volume"));
                assertEquals(v < volumes ? BOOK + " (" + (v + 1) + "/" + volumes + ")" : null,
                    jar.getManifest().getMainAttributes().getValue("Vellix-Next-Volume"));
                // Its own chapters, then its own notice.
                assertEquals(EndToEndTest.NOTICE_TITLE, index.titles[index.count() - 1]);
                for (int i = 0; i < index.count(); i++) {
                    assertEquals(i, index.numbers[i]);
                    ZipEntry entry = jar.getEntry(index.resourceName(i).substring(1));
                    assertNotNull("volume " + v + " holds entry " + i, entry);
                    String read;
                    try (InputStream in = jar.getInputStream(entry)) {
                        read = ChapterTextTest.readAll(new ChapterText(in), 1000);
                    }
                    if (i == index.count() - 1) {
                        assertEquals(EndToEndTest.NOTICE, read);
                    } else {
                        readTitles.add(index.titles[i]);
                        readTexts.add(EndToEndTest.lf(read));
                    }
                }
            }
            String jad = new String(Files.readAllBytes(new File(folder.getRoot(), "vol_" + v + ".jad").toPath()),
                StandardCharsets.UTF_8);
            assertTrue(jad, jad.contains("MIDlet-Jar-URL:vol_" + v + ".jar\n"));
            assertTrue(jad, jad.contains("MIDlet-Jar-Size: " + jarFile.length() + "\n"));
        }
        assertEquals(titles, readTitles);
        assertEquals(texts, readTexts);
    }
}
