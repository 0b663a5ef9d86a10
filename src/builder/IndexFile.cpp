/*
 * Checks and builds the package's index in memory, then writes it in one go. CheckLimits comes
 * first, as it refuses bad texts before any output exists. Then Start, one AddEntry for each entry
 * and Finish must run in that order, because each appends to the same buffer and the elements
 * carry no tag to tell them apart.
 */
#include "IndexFile.h"

#include "BookLimits.h"
#include "ControlCharacters.h"
#include "File.h"
#include "MakeRefused.h"

#include <QCoreApplication>

namespace {

qint64 Digits(qint64 number) {
    return QByteArray::number(number).size();
}

MakeRefused TooLong(MakeOutcome::Kind kind, qint64 bytes, qint64 most, qint64 number = 0) {
    return Refusal(kind, [&](MakeOutcome& o) {
        o.size = bytes;
        o.limit = most;
        o.chapter = number;
    });
}

} // namespace

void CIndexFile::CheckLimits(const QString& bookName, const std::vector<QString>& titles,
                             const QString& comment, qint64 firstNumber) {
    using namespace booklimits;
    const qint64 entries = static_cast<qint64>(titles.size());
    if (entries > kMaxEntries)
        throw Refusal(MakeOutcome::Kind::TooManyEntries, [&](MakeOutcome& o) {
            // The final notice takes up an entry, so both numbers leave it out.
            o.count = entries - 1;
            o.limit = kMaxEntries - 1;
        });
    const qint64 commentBytes = comment.toUtf8().size();
    if (commentBytes > kMaxElementBytes)
        throw TooLong(MakeOutcome::Kind::CommentTooLong, commentBytes, kMaxElementBytes);
    qint64 textBytes = bookName.toUtf8().size() + commentBytes;
    // A record is number, comma, size, comma, title: entry 12 spends two bytes on its number and
    // two on the commas before its title.
    for (qint64 e = 0; e < entries; ++e) {
        // The record holds the entry's size too, known only once it is
        // written: count the longest.
        const qint64 most = kMaxElementBytes - Digits(e) - Digits(kMaxRecordedSize) - 2;
        RefuseTitle(titles[e], firstNumber + e);
        const qint64 bytes = titles[e].toUtf8().size();
        if (bytes > most)
            throw TooLong(MakeOutcome::Kind::TitleTooLong, bytes, most, firstNumber + e);
        textBytes += bytes;
    }
    // Titles that each fit alone can still be too much together, so the whole is checked last.
    const qint64 heap = IndexHeapBytes(entries, textBytes);
    if (heap > kIndexHeapBytes)
        throw Refusal(MakeOutcome::Kind::IndexTooLarge, [&](MakeOutcome& o) {
            o.count = entries - 1;
            o.size = textBytes;
            o.heapBytes = heap;
            o.limit = kIndexHeapBytes;
        });
}

void CIndexFile::RefuseTitle(const QString& title, qint64 number) {
    if (controlcharacters::Contains(title))
        throw Refusal(MakeOutcome::Kind::TitleControl, [&](MakeOutcome& o) {
            o.chapter = number;
            o.title = controlcharacters::Escaped(title);
        });
}

void CIndexFile::AddElement(const QByteArray& content) {
    // CheckLimits refuses every text that would not fit first.
    if (content.size() > booklimits::kMaxElementBytes)
        throw TooLong(MakeOutcome::Kind::ElementTooLong, content.size(),
                      booklimits::kMaxElementBytes);
    // High byte first: 300 bytes of content are 0x012C, written as 0x01 0x2C.
    m_data.append(static_cast<char>((content.size() >> 8) & 0xFF));
    m_data.append(static_cast<char>(content.size() & 0xFF));
    m_data.append(content);
}

void CIndexFile::Start(const QString& bookName, int entryCount) {
    // This is the element "0" with its length, 1. The explicit size is needed because the text
    // begins with a zero byte, and the literal is split so that the 0 is not read as a further hex
    // digit of \x01. Assigning also discards what an earlier index left.
    m_data = QByteArray("\x00\x01"
                        "0",
                        3);
    AddElement(bookName.toUtf8());
    AddElement(QByteArray::number(entryCount));
}

void CIndexFile::AddEntry(int number, qint64 recordedSize, const QString& title) {
    AddElement(QByteArray::number(number) + ',' + QByteArray::number(recordedSize) + ',' +
               title.toUtf8());
}

void CIndexFile::Finish(const QString& comment, const QString& path) {
    AddElement(comment.toUtf8());
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(m_data);
    file.Close();
}
