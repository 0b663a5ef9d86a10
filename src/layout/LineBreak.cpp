#include "LineBreak.h"

#include "PhoneFont.h"

namespace {
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsClosingPunctuation(char16_t c) {
    static constexpr char16_t kMarks[] = u"\uFF0C\u3002\u3001\uFF1B\uFF1A\uFF1F\uFF01\uFF09\u300B"
                                         u"\u300D\u300F\u201D\u2019\u2026,.;:!?)";
    for (char16_t mark : kMarks) {
        if (mark && mark == c)
            return true;
    }
    return false;
}

// Part of a word that should not be split: Latin letters, digits and the like.
bool IsWordChar(char16_t c) {
    return c > u' ' && c < 0x2E80 && !IsClosingPunctuation(c);
}

char16_t At(QStringView text, int i) {
    return text[i].unicode();
}

// The next line's start when the character at j no longer fits.
int BreakBefore(QStringView text, int start, int j, int limit) {
    if (At(text, j) == u' ') {
        // Blanks at the end of a line vanish instead of starting the next one.
        while (j < limit && (At(text, j) == u' ' || At(text, j) == u'\r'))
            ++j;
        return j < limit && At(text, j) == u'\n' ? j + 1 : j;
    }
    int b = j;
    // Closing marks take the character before them along.
    while (b > start && IsClosingPunctuation(At(text, b)))
        --b;
    // A word moves whole.
    if (IsWordChar(At(text, b))) {
        while (b > start && IsWordChar(At(text, b - 1)))
            --b;
    }
    if (b > start && IsLowSurrogate(At(text, b)) && IsHighSurrogate(At(text, b - 1)))
        --b;
    // Nothing to move that leaves the line non-empty: cut at the edge.
    return b > start ? b : j;
}
} // namespace

namespace linebreak {

int NextLine(QStringView text, int start, int limit, int width, const PhoneFont& font) {
    int used = 0;
    int j = start;
    while (j < limit) {
        const char16_t c = At(text, j);
        if (c == u'\n')
            return j + 1;
        if (c == u'\r') {
            ++j;
            continue;
        }
        int units = 1;
        int w = font.charWidth(c);
        if (IsHighSurrogate(c) && j + 1 < limit && IsLowSurrogate(At(text, j + 1))) {
            units = 2;
            w = font.pairWidth(c, At(text, j + 1));
        }
        if (used + w > width && j > start)
            return BreakBefore(text, start, j, limit);
        used += w;
        j += units;
    }
    return j;
}

int VisibleEnd(QStringView text, int start, int end) {
    while (end > start &&
           (At(text, end - 1) == u'\n' || At(text, end - 1) == u'\r' || At(text, end - 1) == u' '))
        --end;
    return end;
}

} // namespace linebreak
