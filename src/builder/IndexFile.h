#pragma once

#include "ContentsGroups.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The package's table of contents, "index": a sequence of elements, each a
// 16-bit big-endian length and that many bytes of content, the texts in
// UTF-8. A book whose index the reader cannot hold whole gets its contents
// in groups beside it (contentsgroups): "groups", the list of groups, and
// "group0", "group1", … with each group's entry records.
class CIndexFile {
public:
    // Refuses (raises MakeRefused), before anything is written, a book whose
    // contents the reader would refuse (BookLimits.h) or whose elements the
    // lengths cannot describe. `titles` holds every entry's title, the final
    // notice's last; a refusal names the first entry firstNumber (a volume's
    // first chapter has its number in the book). Returns the groups, named
    // in the reader's language, when the reader needs them, none when it
    // holds the index whole.
    static std::vector<contentsgroups::Group>
    CheckLimits(const QString& bookName, const std::vector<QString>& titles, const QString& comment,
                ReaderLanguage language, qint64 firstNumber = 1);

    // Refuses (raises MakeRefused) a title with a control character (a
    // terminal or the phone would take it for something else), naming the
    // chapter by its number in the list (from 1) and the title escaped.
    static void RefuseTitle(const QString& title, qint64 number);

    // Header "0", the book name and the entry count.
    void Start(const QString& bookName, int entryCount);
    // The record "number,size,title".
    void AddEntry(int number, qint64 recordedSize, const QString& title);
    // The comment element, then the file is written (raises CFileException).
    void Finish(const QString& comment, const QString& path);

    // The files of the grouped contents with their bytes, after Finish: the
    // list "groups" (header "1", book name, entry count, group count, a
    // record "count,title" per group, comment), then each group's records
    // as the index holds them.
    std::vector<std::pair<QString, QByteArray>>
    GroupFiles(const std::vector<contentsgroups::Group>& groups) const;

    qint64 Size() const { return m_data.size(); }

private:
    static QByteArray Element(const QByteArray& content);
    void AddElement(const QByteArray& content);

    QByteArray m_data;
    QByteArray m_bookName;
    QByteArray m_comment;
    int m_nEntries = 0;
    // Where each entry's record starts in m_data, and where the comment does.
    std::vector<qsizetype> m_recordStarts;
};
