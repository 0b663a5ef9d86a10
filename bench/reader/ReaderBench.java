import com.pelmo.ebook.ChapterText;
import com.pelmo.ebook.LineLayout;
import com.pelmo.ebook.TextMeasure;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.management.ManagementFactory;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * Opening the largest chapter a book may hold (200000 bytes before
 * conversion) and laying out its pages with the reader's own classes, beside
 * the bare read of the same entry bytes: time and peak heap side by side, as
 * ratios, and the heap held while the chapter is open against the goal of
 * three bytes per character.
 *
 * Run through the bench_reader script beside this class, which starts the JVM
 * with a serial collector, so that the heap held can be read after a full
 * collection.
 */
public final class ReaderBench {
    static final int LIMIT = 200000;
    static final int ROUNDS = 30;
    static final int SCREEN_WIDTH = 172;

    /** A small phone font: CJK 12 pixels, the rest 6. */
    static final TextMeasure FONT = new TextMeasure() {
        public int charWidth(char c) {
            return c >= 0x2E80 ? 12 : 6;
        }
    };

    static volatile Object keep;

    /** A novel-like chapter: Chinese sentences, some Latin, CR LF paragraphs. */
    static String chapter() {
        Charset gb = Charset.forName("GB18030");
        String[] sentences = { "天地玄黄，宇宙洪荒。", "日月盈昃，辰宿列张。", "他说：“我们明天再走吧。”",
            "The road was long, ", "寒来暑往，秋收冬藏。", "闰余成岁，律吕调阳。" };
        StringBuilder b = new StringBuilder();
        int bytes = 0;
        for (int n = 0; ; n++) {
            String part = sentences[n % sentences.length] + (n % 7 == 6 ? "\r\n" : "");
            int size = part.getBytes(gb).length;
            if (bytes + size > LIMIT) {
                break;
            }
            b.append(part);
            bytes += size;
        }
        return b.toString();
    }

    static byte[] bareRead(InputStream in, int size) throws IOException {
        byte[] all = new byte[size];
        byte[] block = new byte[512];
        int done = 0;
        int r;
        while ((r = in.read(block, 0, block.length)) >= 0) {
            System.arraycopy(block, 0, all, done, r);
            done += r;
        }
        return all;
    }

    static Object[] open(byte[] entry, int chars) throws IOException {
        ChapterText text = ChapterText.read(new ByteArrayInputStream(entry), chars);
        LineLayout layout = LineLayout.wrap(text.chars, text.length, SCREEN_WIDTH, FONT);
        return new Object[] { text, layout };
    }

    interface Step {
        Object run() throws IOException;
    }

    static long used() {
        Runtime runtime = Runtime.getRuntime();
        return runtime.totalMemory() - runtime.freeMemory();
    }

    /** Collects until the heap in use stops shrinking. */
    static long settle() {
        long last = Long.MAX_VALUE;
        for (int i = 0; i < 20; i++) {
            System.gc();
            long now = used();
            if (now >= last) {
                return now;
            }
            last = now;
        }
        return last;
    }

    /** Median time in microseconds. */
    static long time(Step step) throws IOException {
        long[] micros = new long[ROUNDS];
        for (int i = 0; i < ROUNDS; i++) {
            long start = System.nanoTime();
            keep = step.run();
            micros[i] = (System.nanoTime() - start) / 1000;
            keep = null;
        }
        Arrays.sort(micros);
        return micros[ROUNDS / 2];
    }

    /**
     * Bytes the step allocates. Nothing it allocates dies before it ends but
     * the reading blocks, so this is its peak heap (an upper bound).
     */
    static long peakHeap(Step step) throws IOException {
        com.sun.management.ThreadMXBean threads =
            (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();
        long id = Thread.currentThread().getId();
        long before = threads.getThreadAllocatedBytes(id);
        keep = step.run();
        long allocated = threads.getThreadAllocatedBytes(id) - before;
        keep = null;
        return allocated;
    }

    /** Heap one result of the step holds once garbage is gone, in bytes. */
    static long held(Step step) throws IOException {
        final int copies = 8; // several, so the collector's noise averages out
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
        String text = chapter();
        byte[] entry = text.getBytes(StandardCharsets.UTF_16LE);
        int chars = text.length();
        Step bare = () -> bareRead(new ByteArrayInputStream(entry), entry.length);
        Step reader = () -> open(entry, chars);

        for (int i = 0; i < 10; i++) { // warm up the JIT
            bare.run();
            reader.run();
        }
        long bareTime = time(bare);
        long readerTime = time(reader);
        long barePeak = peakHeap(bare);
        long readerPeak = peakHeap(reader);
        long readerHeld = held(reader);

        System.out.printf("chapter: %d bytes in GB18030, %d characters, entry of %d bytes%n", LIMIT, chars,
            entry.length);
        System.out.printf("bare read of the entry:     %6d us, peak heap %7d bytes%n", bareTime, barePeak);
        System.out.printf("open and lay out (reader):  %6d us, peak heap %7d bytes%n", readerTime, readerPeak);
        System.out.printf("ratio reader/bare: time %.2f, peak heap %.2f%n", (double) readerTime / bareTime,
            (double) readerPeak / barePeak);
        double perChar = (double) readerHeld / chars;
        System.out.printf("held while open: %d bytes = %.2f bytes per character (goal: under 3.00) %s%n", readerHeld,
            perChar, perChar < 3.0 ? "met" : "MISSED");
    }
}
