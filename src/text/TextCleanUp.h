#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

class HeadingRule;

// Optional clean-up of an imported text, all off by default.
namespace textcleanup {

// The lines the site clean-up dropped or stripped of HTML tags: all counted,
// the first kMaxListed of them kept (as they were, without blanks around).
struct Dropped {
    static constexpr qsizetype kMaxListed = 100;
    qsizetype count = 0;
    QStringList lines;

    void add(QStringView line);
};

// Whether a line is a site's: it carries a URL, or a site's name with the
// words around it that sites use ("本书由某某小说网整理"), or reads
// "更新时间… 本章字数…".
bool IsSiteLine(QStringView line);

struct Options {
    // Joins lines broken in the middle of a sentence, as many TXT sites
    // wrapped them: a line that does not end a sentence, or that is as wide
    // as the file's wrap width whatever ends it, is joined with the next one
    // unless that one is indented, blank or a heading.
    bool joinLines = false;
    // The width (in columns, see LearnWrapWidth) the text was hard-wrapped
    // at; -1: learn it from the text; 0: none.
    int wrapWidth = -1;
    // Asked at each line; true stops the clean-up (TextJobStopped,
    // cancelled): a user's heading pattern may be slow.
    std::function<bool()> stop;
    // Drops lines that hold nothing but blanks.
    bool dropBlankLines = false;
    // Removes the indentation (full-width blanks too) at the start of lines.
    bool trimIndent = false;
    // Drops a site's lines (IsSiteLine) and the HTML tags left in the text;
    // what went is added to `dropped` when given.
    bool dropSiteLines = false;
    Dropped* dropped = nullptr;

    bool any() const { return joinLines || dropBlankLines || trimIndent || dropSiteLines; }
};

// The width a hard-wrapped text's lines were broken at, from its line
// lengths; 0 when its lines show none. Lengths are counted in columns: two
// for a wide (CJK, full-width) character, one for others, so a wrap after
// so many bytes of GBK or so many columns of a terminal is found alike. A
// width is taken when lines at it (or one column short, where a wide
// character did not fit) are frequent and lines past it rare.
int LearnWrapWidth(QStringView text);

// The text (line breaks as '\n') cleaned up as the options ask; lines the
// heading rule accepts are never joined. Raises TextJobStopped when the
// heading rule's pattern runs past its budget or `stop` says so.
QString CleanUp(const QString& text, const Options& options, const HeadingRule& headings);

} // namespace textcleanup
