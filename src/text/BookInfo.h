#pragma once

#include <QString>
#include <QStringView>

// The book's name and author as a novel's text file gives them.
namespace bookinfo {

struct Found {
    QString name;   // never empty when the file has a name
    QString author; // empty when the text names none
};

// The lines looked at for the name and author.
inline constexpr int kHeadLines = 10;
// A name or author longer than this is taken for a sentence.
inline constexpr qsizetype kMaxFound = 60;

// The name in the first 《…》 of the text's first lines, else `filePath`'s
// file name without its extension; the author after "作者：" (or "作者:")
// in those lines, up to the next wide blank.
Found FindBookInfo(QStringView text, const QString& filePath);

// The comment that names the author: "作者：X".
QString AuthorComment(const QString& author);

} // namespace bookinfo
