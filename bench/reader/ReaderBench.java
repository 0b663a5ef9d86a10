import com.pelmo.ebook.Bookmarks;
import com.pelmo.ebook.ChapterPages;
import com.pelmo.ebook.TextMeasure;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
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
 * Run through the bench_reader script beside this class, which starts the JVM
 * with a serial collector and no thread-local allocation buffers, so that the
 * heap held can be read after a full collection.
 */
public final class ReaderBench {
    static final int LIMIT = 200000;
    static final int ROUNDS = 21;
    static final int AIM = 48 * 1024;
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

    interface Step {
        Object run() throws IOException;
    }

    /**
     * A novel-like chapter of the given size in GB18030: sentences of common
     * Chinese characters drawn at random (so that it deflates as prose does,
     * not as a repeated line), some Latin words, CR LF paragraphs.
     */
    static String chapter(int limit) {
        Charset gb = Charset.forName("GB18030");
        String common = "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过天去能对"
            + "小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些所同日手又行意动";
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
                    part.append(common.charAt(random.nextInt(common.length())));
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

    public static void main(String[] args) throws IOException {
        String text = chapter(LIMIT);
        byte[] entry = text.getBytes(StandardCharsets.UTF_16LE);
        byte[] deflated = deflate(entry);
        byte[] shortDeflated = deflate(chapter(LIMIT / 10).getBytes(StandardCharsets.UTF_16LE));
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
    }
}
