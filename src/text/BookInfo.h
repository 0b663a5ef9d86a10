#pragma once

#include <QString>
#include <QStringView>

// The book's name and author as a novel's text file gives them.
namespace bookinfo {

struct Found {
    QString name;           // never empty when the file has a name
    QString author;         // empty when the text names none
    int nameLine = 0;       // the 1-based line the name came from; 0: the file's name
    bool uncertain = false; // a site's name or URL was passed over, or the file named it
};

// Whether a line carries a site's name or address (www., http, .com, 书库,
// 小说网, TXT下载 and the like): no book's name comes from it.
bool MentionsSite(QStringView line);

// The lines looked at for the name and author.
inline constexpr int kHeadLines = 10;
// A name or author longer than this is taken for a sentence.
inline constexpr qsizetype kMaxFound = 60;

// The name in the first 《…》 of the text's first lines that is not a
// site's line (MentionsSite), else `filePath`'s
// file name without its extension; the author after "作者：" (or "作者:")
// in those lines, up to the next wide blank.
Found FindBookInfo(QStringView text, const QString& filePath);

// The comment that names the author: "作者：X".
QString AuthorComment(const QString& author);

} // namespace bookinfo
