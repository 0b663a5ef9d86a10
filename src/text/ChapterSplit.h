#pragma once

#include "Chapter.h"
#include "TextCleanUp.h"

#include <QString>

#include <functional>
#include <vector>

// Splits an imported text into chapters.
namespace chaptersplit {

enum class Mode {
    Headings, // at heading lines (HeadingRule); each heading titles its chapter
    Size,     // about every `chapterChars` characters, at the nearest paragraph end
    None,     // the whole text is one chapter
};

struct Options {
    Mode mode = Mode::Headings;
    QString pattern; // the user's heading expression; empty: the built-in rule
    int chapterChars = 5000;
    textcleanup::Options cleanUp;
    // Asked now and then while a long text is cut to the make's limit; when
    // it says true the split ends there with no chapters.
    std::function<bool()> stop;
};

// The chapters of one file's text. `name` (the file's) titles the whole text
// when it has no heading, and the size mode's parts as "name (1)", … Text
// before the first heading becomes a chapter "前言" when it holds more than
// blanks. Blank lines at a chapter's start and end are dropped. Whatever the
// mode, chapters over the make's limit are cut into parts
// (chapterlimit::FitChapters). The pattern must be valid
// (HeadingRule::isValid).
std::vector<Chapter> SplitText(QString text, const QString& name, const Options& options);

} // namespace chaptersplit
