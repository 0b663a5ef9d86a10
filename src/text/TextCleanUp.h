#pragma once

#include <QString>

class HeadingRule;

// Optional clean-up of an imported text, all off by default.
namespace textcleanup {

struct Options {
    // Joins lines broken in the middle of a sentence, as many TXT sites
    // wrapped them: a line that does not end a sentence is joined with the
    // next one unless that one is indented, blank or a heading.
    bool joinLines = false;
    // Drops lines that hold nothing but blanks.
    bool dropBlankLines = false;
    // Removes the indentation (full-width blanks too) at the start of lines.
    bool trimIndent = false;

    bool any() const { return joinLines || dropBlankLines || trimIndent; }
};

// The text (line breaks as '\n') cleaned up as the options ask; lines the
// heading rule accepts are never joined.
QString CleanUp(const QString& text, const Options& options, const HeadingRule& headings);

} // namespace textcleanup
