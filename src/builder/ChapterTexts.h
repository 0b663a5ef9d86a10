#pragma once

#include <QString>

// Where the make takes the chapters' texts from.
class CChapterTexts {
public:
    virtual ~CChapterTexts() = default;
    // Chapter `chapter`'s (0-based) whole text with CR LF line breaks.
    // Raises MakeRefused when its stored form is over the limit
    // (RefuseLongChapter) or it cannot be read.
    virtual QString Text(int chapter) const = 0;
};

// The chapter files of the working folder, as the window keeps them; a file
// that cannot be opened counts as empty. A file over the limit is not read
// further than the limit.
class CChapterFiles : public CChapterTexts {
public:
    QString Text(int chapter) const override;
};

// Raises the refusal of chapter `chapter`, whose stored form holds `bytes`
// bytes (more than that when `atLeast`), over chapterfile::kMaxChapterBytes.
[[noreturn]] void RefuseLongChapter(int chapter, qint64 bytes, bool atLeast = false);
