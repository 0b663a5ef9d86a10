/*
 * Reads a package's index and chapters straight from the archive bytes, opening the archive anew
 * on each call. ReadIndex walks the index as a run of length-prefixed elements: header, book name,
 * entry count, one record per entry, comment. The entry names it returns are what ReadChapter
 * takes to fetch a text. Anything malformed gives nothing for the whole call, not a partial
 * result.
 */
#include "PackageBook.h"

#include "PackageTexts.h"
#include "ZipArchive.h"

#include <QtEndian>

namespace packagebook {

namespace {

// The elements of an index: each a 16-bit big-endian length and its bytes.
class CElements {
public:
    explicit CElements(const QByteArray& bytes) : m_bytes(bytes) {}
    // Bytes 00 03 41 42 43 give "ABC" and move on by 5. A zero length gives an empty element,
    // while a length past the end gives nothing.
    std::optional<QByteArray> Next() {
        if (m_nAt + 2 > m_bytes.size())
            return std::nullopt;
        const qsizetype length = qFromBigEndian<quint16>(m_bytes.constData() + m_nAt);
        m_nAt += 2;
        if (m_nAt + length > m_bytes.size())
            return std::nullopt;
        const QByteArray element = m_bytes.mid(m_nAt, length);
        m_nAt += length;
        return element;
    }

private:
    // A reference, so the bytes must outlive this reader.
    const QByteArray& m_bytes;
    qsizetype m_nAt = 0;
};

} // namespace

std::optional<Index> ReadIndex(const QByteArray& archive) {
    CZipArchive zip;
    if (!zip.OpenBytes(archive, nullptr))
        return std::nullopt;
    const std::optional<QByteArray> bytes = zip.Read("index", kMaxIndexBytes);
    if (!bytes)
        return std::nullopt;
    CElements elements(*bytes);
    const std::optional<QByteArray> header = elements.Next();
    const std::optional<QByteArray> name = elements.Next();
    const std::optional<QByteArray> count = elements.Next();
    if (!header || *header != "0" || !name || !count)
        return std::nullopt;
    bool ok = false;
    const int entries = count->toInt(&ok);
    // Each entry takes at least two bytes, which bounds a lying count.
    if (!ok || entries < 1 || entries > bytes->size() / 2)
        return std::nullopt;
    Index index;
    index.bookName = QString::fromUtf8(*name);
    for (int e = 0; e < entries; ++e) {
        const std::optional<QByteArray> record = elements.Next();
        if (!record)
            return std::nullopt;
        // "number,size,title"; the title may hold commas.
        const qsizetype first = record->indexOf(',');
        // "3,1200,One, Two" has its first two commas at 1 and 6: entry "3", title "One, Two"; the
        // size is not kept.
        const qsizetype second = first < 0 ? -1 : record->indexOf(',', first + 1);
        if (second < 0)
            return std::nullopt;
        // The last entry is the final notice, not the book's.
        if (e + 1 < entries)
            index.chapters.push_back(
                {record->left(first), QString::fromUtf8(record->mid(second + 1))});
    }
    const std::optional<QByteArray> comment = elements.Next();
    if (!comment)
        return std::nullopt;
    index.comment = QString::fromUtf8(*comment);
    return index;
}

std::optional<QString> ReadChapter(const QByteArray& archive, const QByteArray& entry) {
    CZipArchive zip;
    if (!zip.OpenBytes(archive, nullptr))
        return std::nullopt;
    const std::optional<QByteArray> bytes = zip.Read(entry, kMaxChapterBytes);
    // UTF-16 units take two bytes, so an odd size cannot be a whole text.
    if (!bytes || bytes->size() % 2 != 0)
        return std::nullopt;
    QString text(bytes->size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes->constData(), text.size(), text.data());
    // Compared before the line breaks change, while the text is still as packed. The result is an
    // empty text, not a failure.
    if (text == packagetexts::EntryText(QString()))
        return QString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace packagebook
