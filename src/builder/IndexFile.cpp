#include "IndexFile.h"

#include "BookLimits.h"
#include "ControlCharacters.h"
#include "File.h"
#include "MakeRefused.h"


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

std::vector<contentsgroups::Group> CIndexFile::CheckLimits(const QString& bookName,
                                                           const std::vector<QString>& titles,
                                                           const QString& comment,
                                                           ReaderLanguage language,
                                                           qint64 firstNumber) {
    using namespace booklimits;
    const qint64 entries = static_cast<qint64>(titles.size());
    if (entries > kMaxEntries)
        throw Refusal(MakeOutcome::Kind::TooManyEntries, [&](MakeOutcome& o) {
            o.count = entries - 1;
            o.limit = kMaxEntries - 1;
        });
    const qint64 commentBytes = comment.toUtf8().size();
    if (commentBytes > kMaxElementBytes)
        throw TooLong(MakeOutcome::Kind::CommentTooLong, commentBytes, kMaxElementBytes);
    qint64 textBytes = bookName.toUtf8().size() + commentBytes;
    std::vector<qint64> titleBytes(titles.size());
    for (qint64 e = 0; e < entries; ++e) {
        // The record holds the entry's size too, known only once it is
        // written: count the longest.
        const qint64 most = kMaxElementBytes - Digits(e) - Digits(kMaxRecordedSize) - 2;
        RefuseTitle(titles[e], firstNumber + e);
        const qint64 bytes = titleBytes[e] = titles[e].toUtf8().size();
        if (bytes > most)
            throw TooLong(MakeOutcome::Kind::TitleTooLong, bytes, most, firstNumber + e);
        textBytes += bytes;
    }
    if (IndexHeapBytes(entries, textBytes) <= kIndexHeapBytes)
        return {};
    // More than the reader holds at once: it gets the contents in groups too.
    const qint64 mostInGroup = (kGroupHeapBytes - kEntryHeapBytes) / kHeapBytesPerTextByte;
    for (qint64 e = 0; e < entries; ++e) {
        if (titleBytes[e] > mostInGroup)
            throw TooLong(MakeOutcome::Kind::TitleTooLong, titleBytes[e], mostInGroup,
                          firstNumber + e);
    }
    std::vector<contentsgroups::Group> groups = contentsgroups::Plan(titles, bookName, comment, language);
    const qint64 listHeap = contentsgroups::ListHeapBytes(groups, bookName, comment);
    if (listHeap > kGroupListHeapBytes)
        throw Refusal(MakeOutcome::Kind::GroupsTooLarge, [&](MakeOutcome& o) {
            o.count = entries - 1;
            o.size = qint64(groups.size());
            o.heapBytes = listHeap;
            o.limit = kGroupListHeapBytes;
        });
    return groups;
}

void CIndexFile::RefuseTitle(const QString& title, qint64 number) {
    if (controlcharacters::Contains(title))
        throw Refusal(MakeOutcome::Kind::TitleControl, [&](MakeOutcome& o) {
            o.chapter = number;
            o.title = controlcharacters::Escaped(title);
        });
}

QByteArray CIndexFile::Element(const QByteArray& content) {
    // CheckLimits refuses every text that would not fit first.
    if (content.size() > booklimits::kMaxElementBytes)
        throw TooLong(MakeOutcome::Kind::ElementTooLong, content.size(),
                      booklimits::kMaxElementBytes);
    QByteArray element;
    element.reserve(2 + content.size());
    element.append(static_cast<char>((content.size() >> 8) & 0xFF));
    element.append(static_cast<char>(content.size() & 0xFF));
    element.append(content);
    return element;
}

void CIndexFile::AddElement(const QByteArray& content) {
    m_data.append(Element(content));
}

void CIndexFile::Start(const QString& bookName, int entryCount) {
    m_data = QByteArray("\x00\x01"
                        "0",
                        3);
    m_bookName = bookName.toUtf8();
    m_nEntries = entryCount;
    m_recordStarts.clear();
    AddElement(m_bookName);
    AddElement(QByteArray::number(entryCount));
}

void CIndexFile::AddEntry(int number, qint64 recordedSize, const QString& title) {
    m_recordStarts.push_back(m_data.size());
    AddElement(QByteArray::number(number) + ',' + QByteArray::number(recordedSize) + ',' +
               title.toUtf8());
}

void CIndexFile::Finish(const QString& comment, const QString& path) {
    m_comment = comment.toUtf8();
    m_recordStarts.push_back(m_data.size());
    AddElement(m_comment);
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(m_data);
    file.Close();
}

std::vector<std::pair<QString, QByteArray>>
CIndexFile::GroupFiles(const std::vector<contentsgroups::Group>& groups) const {
    Q_ASSERT(m_recordStarts.size() == size_t(m_nEntries) + 1);
    std::vector<std::pair<QString, QByteArray>> files;
    QByteArray list = Element("1") + Element(m_bookName) +
                      Element(QByteArray::number(m_nEntries)) +
                      Element(QByteArray::number(qint64(groups.size())));
    for (size_t g = 0; g < groups.size(); ++g) {
        const contentsgroups::Group& group = groups[g];
        list += Element(QByteArray::number(group.count) + ',' + group.title.toUtf8());
        const qsizetype start = m_recordStarts[size_t(group.first)];
        const qsizetype end = m_recordStarts[size_t(group.first + group.count)];
        files.emplace_back(QStringLiteral("group%1").arg(g), m_data.mid(start, end - start));
    }
    list += Element(m_comment);
    files.emplace(files.begin(), QStringLiteral("groups"), list);
    return files;
}
