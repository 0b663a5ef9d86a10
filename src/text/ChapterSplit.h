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
    Volumes,  // at the built-in rule's volume headings only (第N卷); chapter
              // headings stay in the text
};

// What becomes of a volume heading (第一卷 夜雨) in the heading mode.
enum class VolumeHeadings {
    Prefix,  // goes in front of the next chapter's title: "第一卷 夜雨 第一章 风起"
    Chapter, // is a chapter of its own, like any heading
    Drop,    // is left out
};

struct Options {
    Mode mode = Mode::Headings;
    QString pattern; // the user's heading expression; empty: the built-in rule
    int chapterChars = 5000;
    VolumeHeadings volumeHeadings = VolumeHeadings::Prefix;
    // A heading's title keeps a site's prefix in front of it ("正文 第一回 …").
    bool keepHeadingPrefix = false;
    textcleanup::Options cleanUp;
    // Asked now and then, also while a long text is cut to the make's limit;
    // true stops the split (TextJobStopped, cancelled).
    std::function<bool()> stop;
};

// The longest title a volume heading and a chapter heading make together.
inline constexpr qsizetype kMaxJoinedTitle = 60;

// A volume heading's title in front of a chapter's, cut to kMaxJoinedTitle.
QString JoinedTitle(const QString& prefix, const QString& title);

// The chapters of one file's text. `name` (the file's) titles the whole text
// when it has no heading, and the size mode's parts as "name (1)", … Text
// before the first heading becomes a chapter "前言" when it holds more than
// blanks. Blank lines at a chapter's start and end are dropped. Whatever the
// mode, chapters over the make's limit are cut into parts
// (chapterlimit::FitChapters). A volume heading followed by text before the
// next chapter heading is a chapter of its own whatever the choice, so that
// no text is lost. The pattern must be valid (HeadingRule::isValid). Raises
// TextJobStopped when the pattern runs past its budget (naming the line) or `stop` says so.
std::vector<Chapter> SplitText(QString text, const QString& name, const Options& options);

// A chapter size for Mode::Size (whole thousands of characters) that splits
// the text of `chapters` into at most about `most` chapters, with room for
// cuts at paragraph ends that come early.
int ChapterCharsForAtMost(const std::vector<Chapter>& chapters, int most);

} // namespace chaptersplit
