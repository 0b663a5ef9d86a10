#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The package's table of contents, "index": a sequence of elements, each a
// 16-bit big-endian length and that many bytes of content, the texts in
// UTF-8.
class CIndexFile {
public:
    // Refuses (raises MakeRefused), before anything is written, an index
    // that the reader would refuse (BookLimits.h) or whose elements the
    // lengths cannot describe. `titles` holds every entry's title, the final
    // notice's last; a refusal names the first entry firstNumber (a volume's
    // first chapter has its number in the book).
    static void CheckLimits(const QString& bookName, const std::vector<QString>& titles,
                            const QString& comment, qint64 firstNumber = 1);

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

    qint64 Size() const { return m_data.size(); }

private:
    void AddElement(const QByteArray& content);

    QByteArray m_data;
};
