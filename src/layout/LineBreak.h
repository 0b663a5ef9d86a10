#pragma once

#include <QStringView>

class PhoneFont;

// Where the reader breaks lines, rule for rule (com.pelmo.ebook.LineBreaker):
// CJK characters break anywhere; runs of other non-blank characters (Latin
// words) move to the next line whole when they fit on a line of their own;
// closing punctuation never starts a line; LF ends a line and CR is ignored;
// blanks at a line's end vanish. A test runs the reader's own classes beside
// these over one table of texts, so the two cannot drift apart.
namespace linebreak {

// The reader looks at most this many UTF-16 units ahead for a line's end, so
// a line never holds more (com.pelmo.ebook.ChapterPages.MAX_LINE).
inline constexpr int kMaxLineUnits = 512;

// Where the line that starts at start ends, the next line's start, looking at
// text[start, limit) only.
int NextLine(QStringView text, int start, int limit, int width, const PhoneFont& font);

// The next line's start in the whole text, as the reader finds it with its
// look-ahead of kMaxLineUnits.
inline int NextLineOf(QStringView text, int start, int width, const PhoneFont& font) {
    const int limit =
        start + kMaxLineUnits < text.size() ? start + kMaxLineUnits : int(text.size());
    return NextLine(text, start, limit, width, font);
}

// The end of a line's visible characters: its line break and trailing blanks left out.
int VisibleEnd(QStringView text, int start, int end);

} // namespace linebreak
