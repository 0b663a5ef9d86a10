package com.pelmo.ebook;

/**
 * The reader's layout as it was when it held a chapter's whole text: the
 * reference the pages it now reads a block at a time must match. Kept as it
 * was, rules and all, so that a change to the shipped rules shows up too.
 *
 * Wraps a text to a width and cuts it into pages. Only the offsets of the line
 * starts are kept (one int per line).
 *
 * CJK characters break anywhere; runs of other non-blank characters (Latin
 * words) move to the next line whole when they fit on a line of their own;
 * closing punctuation never starts a line; LF ends a line and CR is ignored.
 */
public class WholeTextLayout {
    /** Line i is [starts[i], starts[i + 1]); starts[lineCount] is the text's length. */
    private final int[] starts;
    private final int lineCount;
    private final char[] text;

    private WholeTextLayout(char[] text, int[] starts, int lineCount) {
        this.text = text;
        this.starts = starts;
        this.lineCount = lineCount;
    }

    public int lineCount() {
        return lineCount;
    }

    public int lineStart(int line) {
        return starts[line];
    }

    /** End of line's visible characters: its trailing line break and blanks left out. */
    public int lineEnd(int line) {
        int start = starts[line];
        int end = starts[line + 1];
        while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) {
            end--;
        }
        return end;
    }

    /** The line that holds offset (the last line for the text's end). */
    public int lineOf(int offset) {
        int low = 0;
        int high = lineCount - 1;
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

    public int pageCount(int linesPerPage) {
        return lineCount == 0 ? 1 : (lineCount + linesPerPage - 1) / linesPerPage;
    }

    /** The page that shows offset. */
    public int pageOf(int offset, int linesPerPage) {
        return lineOf(offset) / linesPerPage;
    }

    /** The text offset at the top of page, to remember a position across layouts. */
    public int pageStart(int page, int linesPerPage) {
        int line = page * linesPerPage;
        return line < lineCount ? starts[line] : starts[lineCount];
    }

    public static WholeTextLayout wrap(char[] text, int length, int width, TextMeasure measure) {
        // Room for full lines of CJK, the most lines a text without short lines
        // can take; grows for texts with many short lines.
        int perLine = width / Math.max(1, measure.charWidth('\u4E2D'));
        int[] starts = new int[length / Math.max(1, perLine) + 2];
        int lines = 0;
        int i = 0;
        while (i < length) {
            if (lines + 1 >= starts.length) {
                int[] bigger = new int[starts.length + (starts.length >> 1) + 16];
                System.arraycopy(starts, 0, bigger, 0, lines);
                starts = bigger;
            }
            starts[lines++] = i;
            i = nextLine(text, i, length, width, measure);
        }
        starts[lines] = length;
        return new WholeTextLayout(text, starts, lines);
    }

    /** Where the line that starts at start ends, the next line's start. */
    private static int nextLine(char[] text, int start, int length, int width, TextMeasure measure) {
        int used = 0;
        int j = start;
        while (j < length) {
            char c = text[j];
            if (c == '\n') {
                return j + 1;
            }
            if (c == '\r') {
                j++;
                continue;
            }
            int units = 1;
            int w = measure.charWidth(c);
            if (isHighSurrogate(c) && j + 1 < length && isLowSurrogate(text[j + 1])) {
                units = 2;
                w = measure.pairWidth(c, text[j + 1]);
            }
            if (used + w > width && j > start) {
                return breakBefore(text, start, j, length);
            }
            used += w;
            j += units;
        }
        return j;
    }

    /** The next line's start when the character at j no longer fits. */
    private static int breakBefore(char[] text, int start, int j, int length) {
        if (text[j] == ' ') {
            // Blanks at the end of a line vanish instead of starting the next one.
            while (j < length && (text[j] == ' ' || text[j] == '\r')) {
                j++;
            }
            return j < length && text[j] == '\n' ? j + 1 : j;
        }
        int b = j;
        // Closing marks take the character before them along.
        while (b > start && isClosingPunctuation(text[b])) {
            b--;
        }
        // A word moves whole.
        if (isWordChar(text[b])) {
            while (b > start && isWordChar(text[b - 1])) {
                b--;
            }
        }
        if (b > start && isLowSurrogate(text[b]) && isHighSurrogate(text[b - 1])) {
            b--;
        }
        // Nothing to move that leaves the line non-empty: cut at the edge.
        return b > start ? b : j;
    }

    /** Part of a word that should not be split: Latin letters, digits and the like. */
    static boolean isWordChar(char c) {
        return c > ' ' && c < '\u2E80' && !isClosingPunctuation(c);
    }

    static boolean isClosingPunctuation(char c) {
        return "\uFF0C\u3002\u3001\uFF1B\uFF1A\uFF1F\uFF01\uFF09\u300B\u300D\u300F\u201D\u2019\u2026,.;:!?)".indexOf(c) >= 0;
    }

    private static boolean isHighSurrogate(char c) {
        return c >= '\uD800' && c <= '\uDBFF';
    }

    private static boolean isLowSurrogate(char c) {
        return c >= '\uDC00' && c <= '\uDFFF';
    }
}
