import com.pelmo.ebook.BookIndex;
import com.pelmo.ebook.Bookmarks;
import com.pelmo.ebook.ChapterPages;
import com.pelmo.ebook.TextMeasure;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import java.util.zip.DeflaterOutputStream;
import java.util.zip.InflaterInputStream;

/**
 * The largest chapter a book may hold (200000 bytes before conversion) on a
 * 240 x 320 phone, with the reader's own classes: the time to open it (lay
 * out every page and show the first) and to turn a page, beside the bare read
 * of the same entry, as ratios; and the heap held while it is open, beside a
 * chapter a tenth as long, against the aim of 48 KB.
 *
 * The entry is deflated as the archive tool stores it, and every read
 * inflates it again, as a phone's resource stream does.
 *
 * Then the same size of chapter made by vellix-make with the embedded font
 * (its characters GB2312's whole first level, as many glyphs as a novel's
 * chapter may need) and read by the reader on the bench's phone
 * (phone/): the heap the reader holds with the carried font against the
 * chapter's 48 KB plus the font's 32 KB, beside the same package without its
 * font; and the time to draw a page with the carried glyphs against the
 * phone's font, as a ratio (aim: at most 3).
 *
 * Then the heap the contents hold, for a book of 300 chapters (the index
 * held whole) beside one of 3000 (too long for that: the list of groups and
 * one group's titles), against the grouped contents' bound.
 *
 * Run through the bench_reader script beside this class, which starts the JVM
 * with a serial collector and no thread-local allocation buffers, so that the
 * heap held can be read after a full collection.
 */
public final class ReaderBench {
    static final int LIMIT = 200000;
    static final int ROUNDS = 21;
    static final int AIM = 48 * 1024;
    /** The carried glyphs' heap budget, beside the chapter's. */
    static final int FONT_AIM = 32 * 1024;
    static final double DRAW_AIM = 3;
    /** Pages drawn, each once and new, for the time to draw a page. */
    static final int DRAWN_PAGES = 120;
    static final String COMMON = "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过天去能对"
        + "小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些所同日手又行意动";
    /** A 240 x 320 screen with the medium font: 14 pixels high, CJK as wide, the rest half; a header of 14. */
    static final int WIDTH = 240 - 4;
    static final int LINES_PER_PAGE = (320 - 14) / 14;
    static final TextMeasure FONT = new TextMeasure() {
        public int charWidth(char c) {
            return c >= 0x2E80 ? 14 : 7;
        }

        public int pairWidth(char high, char low) {
            return charWidth(high) + charWidth(low);
        }
    };

    static volatile Object keep;

    /** BookLimits.h's kContentsHeapBytes: the list of groups and one group. */
    static final int CONTENTS_AIM = 64 * 1024;

    /** A package's contents served from memory. */
    static final class Contents extends BookIndex {
        final Map<String, byte[]> files;

        Contents(Map<String, byte[]> files) {
            this.files = files;
        }

        @Override
        protected InputStream resource(String path) {
            byte[] b = files.get(path);
            return b == null ? null : ReaderBench.open(b);
        }
    }

    static void element(ByteArrayOutputStream out, String text) {
        byte[] b = text.getBytes(StandardCharsets.UTF_8);
        out.write(b.length >> 8);
        out.write(b.length & 0xFF);
        out.write(b, 0, b.length);
    }

    /**
     * The contents files of a book of `chapters` chapters titled like a
     * novel's, as the make writes them: the index, and with more than 1000
     * chapters (beyond what the reader holds whole) the groups, ranges of 100,
     * deflated as the archive holds them.
     */
    static Map<String, byte[]> contents(int chapters) throws IOException {
        Map<String, byte[]> files = new HashMap<>();
        ByteArrayOutputStream index = new ByteArrayOutputStream();
        ByteArrayOutputStream list = new ByteArrayOutputStream();
        ByteArrayOutputStream group = new ByteArrayOutputStream();
        for (String e : new String[] { "0", "长篇小说", String.valueOf(chapters + 1) }) {
            element(index, e);
            element(list, e.equals("0") ? "1" : e);
        }
        element(list, String.valueOf((chapters + 99) / 100 + 1));
        for (int e = 0; e <= chapters; e++) {
            String title = e == chapters ? "站长提示" : "第" + (e + 1) + "章 风起云涌之时";
            String record = e + "," + 20000 + "," + title;
            element(index, record);
            element(group, record);
            if ((e + 1) % 100 == 0 || e >= chapters - 1) {
                int first = e == chapters ? e : e - e % 100;
                element(list, (e - first + 1) + "," + (e == chapters ? title : "第" + (first + 1) + "-" + (e + 1) + "章"));
                files.put("/group" + (files.size()), deflate(group.toByteArray()));
                group.reset();
            }
        }
        element(index, "");
        element(list, "");
        if (chapters <= 1000) {
            files.clear();
        } else {
            files.put("/groups", deflate(list.toByteArray()));
        }
        files.put("/index", deflate(index.toByteArray()));
        return files;
    }

    /** The contents opened, and the last entry's group held. */
    static BookIndex openContents(Map<String, byte[]> files) throws IOException {
        BookIndex index = new Contents(files);
        index.open();
        index.title(index.count() - 2);
        return index;
    }

    interface Step {
        Object run() throws IOException;
    }

    /**
     * A novel-like chapter of the given size in GB18030: sentences of
     * characters drawn at random from alphabet (so that it deflates as prose
     * does, not as a repeated line), some Latin words, CR LF paragraphs.
     */
    static String chapter(int limit, String alphabet) {
        Charset gb = Charset.forName("GB18030");
        String[] words = { "the", "road", "was", "long", "and", "quiet" };
        java.util.Random random = new java.util.Random(7);
        StringBuilder b = new StringBuilder();
        int bytes = 0;
        for (int n = 0; ; n++) {
            StringBuilder part = new StringBuilder();
            if (n % 9 == 8) {
                part.append(words[random.nextInt(words.length)]).append(' ').append(words[random.nextInt(words.length)]);
            } else {
                for (int k = 4 + random.nextInt(12); k > 0; k--) {
                    part.append(alphabet.charAt(random.nextInt(alphabet.length())));
                }
            }
            part.append(n % 3 == 2 ? "。" : "，").append(n % 11 == 10 ? "\r\n" : "");
            int size = part.toString().getBytes(gb).length;
            if (bytes + size > limit) {
                break;
            }
            b.append(part);
            bytes += size;
        }
        return b.toString();
    }

    /** GB2312's first level (3755 characters), half the draws, the common ones the other half. */
    static String novelAlphabet() {
        Charset gb = Charset.forName("GB2312");
        StringBuilder rare = new StringBuilder();
        for (int high = 0xB0; high <= 0xD7; high++) {
            for (int low = 0xA1; low <= (high == 0xD7 ? 0xF9 : 0xFE); low++) {
                rare.append(new String(new byte[] { (byte) high, (byte) low }, gb));
            }
        }
        StringBuilder common = new StringBuilder();
        while (common.length() < rare.length()) {
            common.append(COMMON);
        }
        return common.append(rare).toString();
    }

    /** The entry as the archive holds it. */
    static byte[] deflate(byte[] entry) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (DeflaterOutputStream z = new DeflaterOutputStream(out)) {
            z.write(entry);
        }
        return out.toByteArray();
    }

    static InputStream open(byte[] deflated) {
        return new InflaterInputStream(new ByteArrayInputStream(deflated));
    }

    /** Reads the entry to its end in the reader's block size, and nothing else. */
    static long bareRead(byte[] deflated) throws IOException {
        long total = 0;
        byte[] block = new byte[512];
        try (InputStream in = open(deflated)) {
            int r;
            while ((r = in.read(block, 0, block.length)) >= 0) {
                total += r;
            }
        }
        return total;
    }

    static ChapterPages openChapter(byte[] deflated) throws IOException {
        ChapterPages pages = new ChapterPages(WIDTH, LINES_PER_PAGE, FONT);
        try (InputStream in = open(deflated)) {
            pages.layOut(in);
        }
        try (InputStream in = open(deflated)) {
            pages.show(in, 0);
        }
        return pages;
    }

    /** Turns from the first page to the last, one page at a time; the number of turns. */
    static int turnThrough(ChapterPages pages, byte[] deflated) throws IOException {
        for (int p = 1; p < pages.pageCount(); p++) {
            try (InputStream in = open(deflated)) {
                pages.show(in, p);
            }
        }
        return pages.pageCount() - 1;
    }

    /**
     * Median times in microseconds of the steps, run in turn in every round,
     * so that the load of the machine weighs on each alike.
     */
    static double[] times(Step... steps) throws IOException {
        long[][] nanos = new long[steps.length][ROUNDS];
        for (int i = 0; i < ROUNDS; i++) {
            for (int k = 0; k < steps.length; k++) {
                long start = System.nanoTime();
                keep = steps[k].run();
                nanos[k][i] = System.nanoTime() - start;
                keep = null;
            }
        }
        double[] medians = new double[steps.length];
        for (int k = 0; k < steps.length; k++) {
            Arrays.sort(nanos[k]);
            medians[k] = nanos[k][ROUNDS / 2] / 1000.0;
        }
        return medians;
    }

    static long used() {
        Runtime runtime = Runtime.getRuntime();
        return runtime.totalMemory() - runtime.freeMemory();
    }

    /** The heap in use once garbage is gone: the least seen over a few full collections. */
    static long settle() {
        long least = Long.MAX_VALUE;
        for (int i = 0; i < 5; i++) {
            System.gc();
            least = Math.min(least, used());
        }
        return least;
    }

    /** Heap one result of the step holds once garbage is gone, in bytes. */
    static long held(Step step) throws IOException {
        final int copies = 256; // many, so the collector's noise averages out
        Object[] results = new Object[copies];
        long before = settle();
        for (int i = 0; i < copies; i++) {
            results[i] = step.run();
        }
        keep = results;
        long after = settle();
        keep = null;
        return (after - before) / copies;
    }

    /**
     * Makes the chapter into a package with vellix-make and the embedded
     * font, and lays its entries out in two book folders: one as made, one
     * without the font (the phone's font draws everything).
     */
    static Path[] makeBooks(Path work, String text) throws IOException, InterruptedException {
        Path txt = work.resolve("chapter.txt");
        Files.write(txt, text.getBytes(StandardCharsets.UTF_8));
        List<String> command = List.of(System.getProperty("vellix.make"), "--book-name", "字体", "--file-name",
            "bench", "--font", "embedded", "--template", System.getProperty("vellix.template"), "--title",
            "第一章 风起", txt.toString());
        Process make = new ProcessBuilder(command).directory(work.toFile()).redirectErrorStream(true).start();
        String said = new String(make.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (!make.waitFor(600, TimeUnit.SECONDS) || make.exitValue() != 0) {
            throw new IOException("vellix-make failed: " + said);
        }
        Path[] books = { work.resolve("carried"), work.resolve("phone") };
        for (Path book : books) {
            Files.createDirectories(book);
        }
        try (JarFile jar = new JarFile(work.resolve("bench.jar").toFile())) {
            for (JarEntry entry : java.util.Collections.list(jar.entries())) {
                String name = entry.getName();
                if (name.contains("/") || name.endsWith(".png")) {
                    continue;
                }
                byte[] bytes;
                try (InputStream in = jar.getInputStream(entry)) {
                    bytes = in.readAllBytes();
                }
                for (Path book : books) {
                    if (book == books[0] || !name.equals("font")) {
                        Files.write(book.resolve(name), bytes);
                    }
                }
            }
        }
        return books;
    }

    /** A phone of its own reading the book folder: the reader's classes, the bench's phone, the book. */
    static ClassLoader phone(Path book) throws IOException {
        URL[] urls = { Path.of(System.getProperty("vellix.reader")).toUri().toURL(),
            Path.of(System.getProperty("vellix.phone")).toUri().toURL(), book.toUri().toURL() };
        return new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
    }

    static Object reader(ClassLoader phone) throws Exception {
        return phone.loadClass("com.pelmo.ebook.PageProbe").getConstructor().newInstance();
    }

    /**
     * The heap one reader holds with the chapter open and its first page
     * drawn: the median of three counts, the first count of a fresh phone
     * being thrown off by what its first readers leave behind.
     */
    static long heldByReader(ClassLoader phone) throws Exception {
        reader(phone); // its classes loaded, the phone font's bitmaps of the first page made
        final int copies = 8;
        long[] counts = new long[3];
        for (int k = 0; k < counts.length; k++) {
            Object[] readers = new Object[copies];
            long before = settle();
            for (int i = 0; i < copies; i++) {
                readers[i] = reader(phone);
            }
            keep = readers;
            long after = settle();
            keep = null;
            counts[k] = (after - before) / copies;
        }
        Arrays.sort(counts);
        return counts[1];
    }

    /**
     * Median times in microseconds to draw a page new to each reader, the
     * readers taking turns page by page; the page is turned to untimed.
     */
    static double[] drawTimes(Object[] readers, int pages) throws Exception {
        long[][] nanos = new long[readers.length][pages];
        for (int p = 0; p < pages; p++) {
            for (int k = 0; k < readers.length; k++) {
                Class<?> type = readers[k].getClass();
                type.getMethod("turn").invoke(readers[k]);
                Method paint = type.getMethod("paint");
                long start = System.nanoTime();
                keep = paint.invoke(readers[k]);
                nanos[k][p] = System.nanoTime() - start;
                keep = null;
            }
        }
        double[] medians = new double[readers.length];
        for (int k = 0; k < readers.length; k++) {
            Arrays.sort(nanos[k]);
            medians[k] = nanos[k][pages / 2] / 1000.0;
        }
        return medians;
    }

    static void carriedFont() throws Exception {
        String text = chapter(LIMIT, novelAlphabet());
        Path work = Files.createTempDirectory("bench-reader");
        Path[] books = makeBooks(work, text);
        ClassLoader carried = phone(books[0]);
        ClassLoader phoneFont = phone(books[1]);
        long withFont = heldByReader(carried);
        long without = heldByReader(phoneFont);
        drawTimes(new Object[] { reader(carried), reader(phoneFont) }, DRAWN_PAGES); // warm up the JIT
        double[] draw = drawTimes(new Object[] { reader(carried), reader(phoneFont) }, DRAWN_PAGES);
        long distinct = text.codePoints().filter(c -> c > 0x7F).distinct().count();
        System.out.printf("carried font: a chapter of %d bytes with %d distinct non-ASCII characters, font entry of %d "
            + "bytes%n", LIMIT, distinct, Files.size(books[0].resolve("font")));
        System.out.printf("held by the reader with the chapter open: carried font %d bytes, phone font %d bytes "
            + "(the font's share %d); aim: under %d + %d, %s%n", withFont, without, withFont - without, AIM, FONT_AIM,
            withFont < AIM + FONT_AIM ? "met" : "MISSED");
        System.out.printf("draw a new page (median of %d): carried font %6.0f us, phone font %6.0f us, ratio %.2f "
            + "(aim: at most %.0f) %s%n", DRAWN_PAGES, draw[0], draw[1], draw[0] / draw[1], DRAW_AIM,
            draw[0] / draw[1] <= DRAW_AIM ? "met" : "MISSED");
    }

    public static void main(String[] args) throws Exception {
        String text = chapter(LIMIT, COMMON);
        byte[] entry = text.getBytes(StandardCharsets.UTF_16LE);
        byte[] deflated = deflate(entry);
        byte[] shortDeflated = deflate(chapter(LIMIT / 10, COMMON).getBytes(StandardCharsets.UTF_16LE));
        ChapterPages pages = openChapter(deflated);
        int turns = pages.pageCount() - 1;

        for (int i = 0; i < 5; i++) { // warm up the JIT
            bareRead(deflated);
            turnThrough(openChapter(deflated), deflated);
        }
        double[] t = times(() -> bareRead(deflated), () -> openChapter(deflated), () -> turnThrough(pages, deflated));
        double bare = t[0];
        double open = t[1];
        double turn = t[2] / turns;
        long held = held(() -> openChapter(deflated));
        long shortHeld = held(() -> openChapter(shortDeflated));
        int shortPages = openChapter(shortDeflated).pageCount();
        long marksHeld = held(() -> {
            Bookmarks marks = new Bookmarks();
            for (int i = 0; i < Bookmarks.MAX; i++) {
                marks.add(i, i, text.substring(i * Bookmarks.WORDS, (i + 1) * Bookmarks.WORDS));
            }
            return marks;
        });

        System.out.printf("chapter: %d bytes in GB18030, %d characters, entry of %d bytes (%d deflated), "
            + "%d pages on a 240 x 320 screen%n", LIMIT, text.length(), entry.length, deflated.length,
            pages.pageCount());
        System.out.printf("bare read of the entry:  %8.0f us%n", bare);
        System.out.printf("open (lay out, show):    %8.0f us, ratio to the bare read %.2f%n", open, open / bare);
        System.out.printf("turn a page (average):   %8.0f us, ratio to the bare read %.2f%n", turn, turn / bare);
        System.out.printf("held while open: %d bytes (aim: under %d) %s; a chapter a tenth as long (%d pages): "
            + "%d bytes%n", held, AIM, held < AIM ? "met" : "MISSED", shortPages, shortHeld);
        System.out.printf("held by a full list of bookmarks (%d): %d bytes%n", Bookmarks.MAX, marksHeld);

        carriedFont();

        Map<String, byte[]> small = contents(300);
        Map<String, byte[]> large = contents(3000);
        long smallHeld = held(() -> openContents(small));
        long largeHeld = held(() -> openContents(large));
        System.out.printf("contents held: 300 chapters (index whole) %d bytes, 3000 chapters (grouped) %d bytes; "
            + "aim: both under %d, %s%n", smallHeld, largeHeld, CONTENTS_AIM,
            smallHeld < CONTENTS_AIM && largeHeld < CONTENTS_AIM ? "met" : "MISSED");
    }
}
