#pragma once

#include <QByteArray>
#include <QString>

// Converts the zero-terminated ANSI text at the start of `area` to UTF-8 in
// place: clears the first `clearLength` bytes, then puts the UTF-8 bytes and
// a terminating zero at the start (the area grows when it must). Returns the
// UTF-8 byte count including the terminator, or 0 when the text cannot be
// converted (the area is then unchanged).
int ConvertToUtf8(QByteArray& area, int clearLength);

// The UTF-8 form of a text, made through the ANSI form as every text of the
// package is.
QByteArray AnsiToUtf8(const QString& text);

// The package's table of contents, "index": a sequence of elements, each a
// 16-bit big-endian length and that many bytes of content.
class CIndexFile {
public:
    // Longest element content that the 16-bit length can describe.
    static constexpr int kMaxElement = 0xFFFF;

    // Header "0", the book name and the entry count. Raises MakeRefused when
    // the book name is too long for an element.
    void Start(const QString& bookName, int entryCount);
    // The record "number,size,title". Raises MakeRefused when it is too long.
    void AddEntry(int number, qint64 recordedSize, const QString& title);
    // The comment element, then the file is written (raises CFileException).
    void Finish(const QString& comment, const QString& path);

    // Whether a text fits one element; used to refuse early.
    static bool Fits(const QString& text) { return AnsiToUtf8(text).size() <= kMaxElement; }

private:
    void AddElement(const QByteArray& content, const QString& what);

    QByteArray m_data;
};
