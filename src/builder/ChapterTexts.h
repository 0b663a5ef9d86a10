#pragma once

#include <QByteArray>
#include <QString>

// Where the make takes the chapters' texts from, one at a time.
class CChapterTexts {
public:
    virtual ~CChapterTexts() = default;
    // Chapter `chapter`'s (0-based) whole text with CR LF line breaks.
    // Raises MakeRefused when its stored form is over the limit
    // (RefuseLongChapter) or it cannot be read. The text's memory serves the
    // next chapter again once the caller has let it go: fresh memory costs
    // more than the conversions.
    virtual QString Text(int chapter) = 0;
};

// Chapter files ".//N.dat" in the make's working folder (the window's make
// reads the book itself, through FolderMake); a file
// that cannot be opened counts as empty. A file over the limit is not read
// further than the limit.
class CChapterFiles : public CChapterTexts {
public:
    QString Text(int chapter) override;

private:
    QByteArray m_bytes;
    QString m_text;
};

// Chapter `chapter`'s stored form holds `bytes` bytes (more than that when
// `atLeast`), over chapterfile::kMaxChapterBytes; the make turns it into its
// refusal, naming the chapter's title.
struct LongChapter {
    int chapter;
    qint64 bytes;
    bool atLeast;
};

// Raises LongChapter.
[[noreturn]] void RefuseLongChapter(int chapter, qint64 bytes, bool atLeast = false);
