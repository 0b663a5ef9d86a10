package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.InputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.Map;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Form;
import javax.microedition.midlet.MIDlet;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/**
 * A book made with --reader-language en by vellix-make, read on the stand-in
 * phone from its own archive: the reader's words are English, the book's
 * texts are the book's.
 */
public class ReaderLanguageEndToEndTest {
    @Rule
    public TemporaryFolder folder = new TemporaryFolder();

    /** Makes the book and puts its entries where the phone reads them, its manifest where it looks. */
    JarFile make(String... options) throws Exception {
        List<String> command = new ArrayList<>(List.of(System.getenv("VELLIX_MAKE"), "--book-name", "A Book",
            "--file-name", "book", "--template", System.getenv("VELLIX_TEMPLATE"), "--output-dir",
            folder.getRoot().getPath()));
        command.addAll(List.of(options));
        EndToEndTest.makeBook(folder.getRoot(), command, List.of("One", "Two"),
            List.of("The first chapter.", ""), 120);
        JarFile jar = new JarFile(new File(folder.getRoot(), "book.jar"));
        FormBookTest.resetPhone();
        MIDlet.properties.clear();
        for (Enumeration<JarEntry> e = jar.entries(); e.hasMoreElements();) {
            JarEntry entry = e.nextElement();
            if (!entry.isDirectory() && !entry.getName().contains("/") && !entry.getName().endsWith(".png")) {
                try (InputStream in = jar.getInputStream(entry)) {
                    Files.write(FormBookTest.BOOK.resolve(entry.getName()), in.readAllBytes());
                }
            }
        }
        for (Map.Entry<Object, Object> a : jar.getManifest().getMainAttributes().entrySet()) {
            MIDlet.properties.put(a.getKey().toString(), a.getValue().toString());
        }
        return jar;
    }

    static int fills(String word) {
        return word.length() - word.replace("^", "").length();
    }

    @Test
    public void anEnglishBookHasAnEnglishReader() throws Exception {
        List<String> chinese = new ArrayList<>();
        Words.load(null);
        for (int i = 0; i < Word.COUNT; i++) {
            chinese.add(Words.get(i));
        }
        try (JarFile jar = make("--reader-language", "en")) {
            byte[] words = jar.getInputStream(jar.getEntry("words")).readAllBytes();
            Words.load(new ByteArrayInputStream(words));
            for (int i = 0; i < Word.COUNT; i++) {
                String w = Words.get(i);
                assertFalse("word " + i + " is English: " + w, w.codePoints().anyMatch(c -> c >= 0x2E80));
                assertEquals("word " + i + " fills in as much as " + chinese.get(i), fills(chinese.get(i)), fills(w));
            }
        }

        FormBookTest phone = new FormBookTest();
        phone.start();
        assertEquals(List.of("Read", "Continue reading", "About", "Exit"), phone.contents().commandLabels());
        assertEquals(List.of("One", "Two", EndToEndTest.NOTICE_TITLE), phone.contents().items());
        phone.contents().choose("About");
        assertTrue(((Form) phone.current()).text().contains("(This book has no description.)"));
        phone.current().choose("Contents");
        phone.contents().select(2);
        assertEquals("the notice is the book's", EndToEndTest.NOTICE, FormBookTest.body(phone.screen()));
        phone.canvas().press(Canvas.KEY_NUM0);
        assertTrue(phone.screen().containsAll(List.of("1 Read", "3 Bookmarks", "8 Exit")));
        phone.canvas().press(Canvas.KEY_NUM7);
        assertTrue(((Form) phone.current()).text().contains("0: menu"));
        phone.current().choose("Back");
        phone.canvas().choose("Bookmarks");
        assertEquals(List.of("Add a bookmark here"), ((javax.microedition.lcdui.List) phone.current()).items());
    }

    @Test
    public void aChineseBookCarriesNoWordsAndNoNewAttributes() throws Exception {
        for (String[] options : new String[][] { {}, { "--reader-language", "zh" } }) {
            try (JarFile jar = make(options)) {
                assertNull(jar.getEntry("words"));
                List<String> names = new ArrayList<>();
                for (Object name : jar.getManifest().getMainAttributes().keySet()) {
                    names.add(name.toString());
                }
                assertTrue(names.toString(), names.stream().noneMatch(n -> n.startsWith("Vellix-")));
            }
            FormBookTest phone = new FormBookTest();
            phone.start();
            assertEquals(List.of("阅读", "继续阅读", "简介", "退出"), phone.contents().commandLabels());
        }
    }
}
