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

QString TooLong(const QString& what, qint64 bytes, qint64 most) {
    return QCoreApplication::translate("IndexFile", "%1太长(共%2 byte,>%3 byte),请缩短再制作")
        .arg(what)
        .arg(bytes)
        .arg(most);
}

} // namespace

void CIndexFile::CheckLimits(const QString& bookName, const std::vector<QString>& titles,
                             const QString& comment, qint64 firstNumber) {
    using namespace booklimits;
    const qint64 entries = static_cast<qint64>(titles.size());
    if (entries > kMaxEntries)
        throw MakeRefused{
            QCoreApplication::translate("IndexFile", "目录太多(共%1个,>%2个),请减少目录再制作")
                .arg(entries - 1)
                .arg(kMaxEntries - 1)};
    const qint64 commentBytes = comment.toUtf8().size();
    if (commentBytes > kMaxElementBytes)
        throw MakeRefused{TooLong(QCoreApplication::translate("IndexFile", "注释"), commentBytes,
                                  kMaxElementBytes)};
    qint64 textBytes = bookName.toUtf8().size() + commentBytes;
    for (qint64 e = 0; e < entries; ++e) {
        // The record holds the entry's size too, known only once it is
        // written: count the longest.
        const qint64 most = kMaxElementBytes - Digits(e) - Digits(kMaxRecordedSize) - 2;
        if (const QString refusal = TitleRefusal(titles[e], firstNumber + e); !refusal.isEmpty())
            throw MakeRefused{refusal};
        const qint64 bytes = titles[e].toUtf8().size();
        if (bytes > most)
            throw MakeRefused{TooLong(
                QCoreApplication::translate("IndexFile", "第%1个目录的标题").arg(firstNumber + e),
                bytes, most)};
        textBytes += bytes;
    }
    const qint64 heap = IndexHeapBytes(entries, textBytes);
    if (heap > kIndexHeapBytes)
        throw MakeRefused{QCoreApplication::translate(
                              "IndexFile",
                              "目录太大:%1个目录和书名、标题、注释共%2 byte的文字，"
                              "在阅读器中要占%3 byte内存(>%4 byte),请减少目录或缩短标题再制作")
                              .arg(entries - 1)
                              .arg(textBytes)
                              .arg(heap)
                              .arg(kIndexHeapBytes)};
}

QString CIndexFile::TitleRefusal(const QString& title, qint64 number) {
    if (!controlcharacters::Contains(title))
        return QString();
    return QCoreApplication::translate("IndexFile",
                                       "第%1个目录的标题“%2”含有控制字符，请修改标题再制作")
        .arg(number)
        .arg(controlcharacters::Escaped(title));
}

void CIndexFile::AddElement(const QByteArray& content) {
    // CheckLimits refuses every text that would not fit first.
    if (content.size() > booklimits::kMaxElementBytes)
        throw MakeRefused{TooLong(QCoreApplication::translate("IndexFile", "目录中的一项"),
                                  content.size(), booklimits::kMaxElementBytes)};
    m_data.append(static_cast<char>((content.size() >> 8) & 0xFF));
    m_data.append(static_cast<char>(content.size() & 0xFF));
    m_data.append(content);
}

void CIndexFile::Start(const QString& bookName, int entryCount) {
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
