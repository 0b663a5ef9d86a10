package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;

/**
 * One entry cut into pages for a screen, holding no more of its text than the
 * page shown, so that the heap a chapter takes does not grow with its length
 * beyond one int per page: a pass over the entry records where each page
 * starts, and showing a page reads the entry again as far as that page.
 *
 * The lines of a page are found by the same rules and steps as in the pass,
 * so a page shows exactly the lines the pass counted.
 */
public class ChapterPages {
    /**
     * A line holds at most this many UTF-16 units, so a page's text is bounded
     * whatever the chapter holds; only runs of zero-width characters such as
     * CR come near it.
     */
    static final int MAX_LINE = 512;

    private final int width;
    private final int linesPerPage;
    private final TextMeasure measure;

    /** Page i is the text [starts[i], starts[i + 1]); starts[pageCount] is the text's length. */
    private int[] starts;
    private int pageCount;
    /** The page shown, -1 before one is. */
    private int page = -1;
    /** The lines of the page shown: line i is chars[lines[i] .. lines[i + 1]). */
    private int[] lines;
    private int lineCount;

    /** Text read that may still be needed: chars[0 .. filled) is the text from offset base. */
    private char[] chars;
    private int base;
    private int filled;
    private ChapterText text;

    public ChapterPages(int width, int linesPerPage, TextMeasure measure) {
        this.width = width;
        this.linesPerPage = linesPerPage < 1 ? 1 : linesPerPage;
        this.measure = measure;
    }

    /** The pass: reads the entry to its end and records where its pages start. */
    public void layOut(InputStream in) throws IOException {
        page = -1;
        starts = new int[16];
        pageCount = 0;
        chars = new char[2 * MAX_LINE];
        begin(in, 0);
        int at = 0;
        for (int line = 0; at < base + filled || more(at); line++) {
            if (line % linesPerPage == 0) {
                mark(at);
            }
            at = nextLine(at, at);
        }
        if (pageCount == 0) {
            mark(0); // an empty text still has its one empty page
        }
        starts[pageCount] = at;
        text = null;
        int longest = 0;
        for (int i = 0; i < pageCount; i++) {
            longest = Math.max(longest, starts[i + 1] - starts[i]);
        }
        // The longest page and the look-ahead its last line may need.
        chars = null;
        chars = new char[longest + MAX_LINE];
        lines = new int[linesPerPage + 1];
    }

    /** Reads page p of the entry the pass laid out, to be shown. */
    public void show(InputStream in, int p) throws IOException {
        page = -1;
        begin(in, starts[p]);
        if (!text.skip(base)) {
            throw new IOException("entry shorter than laid out");
        }
        int end = starts[p + 1];
        int at = base;
        lineCount = 0;
        while (lineCount < linesPerPage && at < end && (at < base + filled || more(base))) {
            lines[lineCount++] = at - base;
            at = nextLine(at, base);
        }
        lines[lineCount] = at - base;
        text = null;
        if (at != end) {
            throw new IOException("entry not as laid out");
        }
        page = p;
    }

    public int pageCount() {
        return pageCount;
    }

    public int page() {
        return page;
    }

    /** The text offset at the top of page p; for p == pageCount the text's length. */
    public int pageStart(int p) {
        return starts[p];
    }

    /** The page that shows offset (the last page for the text's end and beyond). */
    public int pageOf(int offset) {
        int low = 0;
        int high = pageCount - 1;
        while (low < high) {
            int mid = (low + high + 1) >> 1;
            if (starts[mid] <= offset) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return low;
    }

    /** How much of the text lies before the end of the page shown, in whole percent. */
    public int percentRead() {
        int length = starts[pageCount];
        return length == 0 ? 100 : (int) ((long) starts[page + 1] * 100 / length);
    }

    /** The text of the page shown, from chars()[0]; its lines index into it. */
    public char[] chars() {
        return chars;
    }

    public int lineCount() {
        return lineCount;
    }

    public int lineStart(int line) {
        return lines[line];
    }

    /** End of the line's visible characters in chars(). */
    public int lineEnd(int line) {
        return LineBreaker.visibleEnd(chars, lines[line], lines[line + 1]);
    }

    private void begin(InputStream in, int from) {
        text = new ChapterText(in);
        base = from;
        filled = 0;
    }

    private void mark(int at) {
        if (pageCount + 1 >= starts.length) {
            int[] bigger = new int[starts.length + (starts.length >> 1)];
            System.arraycopy(starts, 0, bigger, 0, pageCount);
            starts = bigger;
        }
        starts[pageCount++] = at;
    }

    /** The end of the line that starts at offset at, reading on while more text could move it. */
    private int nextLine(int at, int keep) throws IOException {
        for (;;) {
            int from = at - base;
            int limit = Math.min(filled, from + MAX_LINE);
            int end = LineBreaker.nextLine(chars, from, limit, width, measure);
            // As an offset now: more() may move base even when no text comes.
            int next = base + end;
            if (end < limit || limit - from == MAX_LINE || !more(keep)) {
                return next;
            }
        }
    }

    /**
     * Reads on into chars, first letting go of the text before offset keep
     * when chars is full; false when no more text came.
     */
    private boolean more(int keep) throws IOException {
        if (filled == chars.length) {
            int drop = keep - base;
            System.arraycopy(chars, drop, chars, 0, filled - drop);
            filled -= drop;
            base = keep;
        }
        int r = text.read(chars, filled, chars.length - filled);
        filled += r;
        return r > 0;
    }
}
