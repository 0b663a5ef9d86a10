#pragma once

#include <QString>

// Thrown out of a long job of the text layer (splitting, replacing, finding)
// when it cannot or may not go on: the caller asked it to stop (Ctrl-C, the
// dialog's cancel; `cancelled`), or a user's regular expression ran past its
// step budget or failed, or a replacement would make a chapter too long.
// The layers it passes through add where it stopped.
struct TextJobStopped {
    enum class Kind {
        Cancelled,
        LineBudget,       // `pattern` took more than `count` steps on one line
        StepBudget,       // `pattern` took more than `count` steps in one match
        BadReplacement,   // `replacement` is not valid for `pattern`: `cause`
        MatchFailed,      // `pattern` could not be matched: `cause`
        ChapterTooLong,   // changed, chapter `chapter` would be `count` bytes, at most `limit`
        BookTooLong,      // changed, the book file would be `count` bytes, at most `limit`
        ConverterMissing, // the conversion `pattern` could not be loaded: `cause`
    };
    bool cancelled = false;
    Kind kind = Kind::Cancelled;
    QString pattern{};
    QString replacement{};
    QString cause{}; // PCRE2's words
    qint64 count = 0;
    qint64 limit = 0;
    qsizetype line = 0; // 1-based; 0 when not known
    int chapter = 0;    // 1-based; 0 when not known
    QString title{};    // the chapter's
    bool conversion = false; // the change was 简繁转换's, not a replacement's

    static TextJobStopped Cancel() { return {true}; }
};
