package com.pelmo.ebook;

/**
 * Where lines break when a text is wrapped to a width.
 *
 * CJK characters break anywhere; runs of other non-blank characters (Latin
 * words) move to the next line whole when they fit on a line of their own;
 * closing punctuation never starts a line; LF ends a line and CR is ignored.
 */
public final class LineBreaker {
    private LineBreaker() {}

    /**
     * Where the line that starts at start ends: the next line's start. Looks
     * at text[start .. limit) only; an end short of limit stays the same
     * however much text follows limit.
     */
    public static int nextLine(char[] text, int start, int limit, int width, TextMeasure measure) {
        int used = 0;
        int j = start;
        while (j < limit) {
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
            if (isHighSurrogate(c) && j + 1 < limit && isLowSurrogate(text[j + 1])) {
                units = 2;
                w = measure.pairWidth(c, text[j + 1]);
            }
            if (used + w > width && j > start) {
                return breakBefore(text, start, j, limit);
            }
            used += w;
            j += units;
        }
        return j;
    }

    /** End of a line's visible characters: its trailing line break and blanks left out. */
    public static int visibleEnd(char[] text, int start, int end) {
        while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) {
            end--;
        }
        return end;
    }

    /** The next line's start when the character at j no longer fits. */
    private static int breakBefore(char[] text, int start, int j, int limit) {
        if (text[j] == ' ') {
            // Blanks at the end of a line vanish instead of starting the next one.
            while (j < limit && (text[j] == ' ' || text[j] == '\r')) {
                j++;
            }
            return j < limit && text[j] == '\n' ? j + 1 : j;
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
