/*
 * Loads one chapter file at a time into buffers kept between calls, and throws LongChapter for a
 * file over the limit.
 */
#include "ChapterTexts.h"

#include "ChapterFile.h"
#include "CodePage.h"
#include "FileUtil.h"
#include "MakeRefused.h"

QString CChapterFiles::Text(int chapter) {
    const std::optional<BoundedRead> file =
        ReadFileUpTo(chapterfile::Name(chapter), chapterfile::kMaxChapterBytes, m_bytes);
    if (!file)
        return QString();
    if (file->over && file->size >= 0)
        RefuseLongChapter(chapter, file->size);
    // Here the read passed the limit without a known length, so only a lower bound can be
    // reported.
    if (file->over)
        RefuseLongChapter(chapter, chapterfile::kMaxChapterBytes, true);
    if (!codepage::DecodeInto(m_bytes, codepage::kAnsi, m_text))
        m_text = codepage::FromAnsi(m_bytes);
    return m_text;
}

void RefuseLongChapter(int chapter, qint64 bytes, bool atLeast) {
    throw LongChapter{chapter, bytes, atLeast};
}
