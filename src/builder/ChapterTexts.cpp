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
    if (file->over)
        RefuseLongChapter(chapter, chapterfile::kMaxChapterBytes, true);
    if (!codepage::DecodeInto(m_bytes, codepage::kAnsi, m_text))
        m_text = codepage::FromAnsi(m_bytes);
    return m_text;
}

void RefuseLongChapter(int chapter, qint64 bytes, bool atLeast) {
    throw MakeRefused{QStringLiteral("您在%1目录文章字数太多(共%2%3 byte,>200kb),请缩短字数再制作")
                          .arg(chapter)
                          .arg(atLeast ? QStringLiteral("超过") : QString())
                          .arg(bytes)};
}
