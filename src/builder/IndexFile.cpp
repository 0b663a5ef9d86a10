#include "IndexFile.h"

#include "CodePage.h"
#include "File.h"
#include "MakeRefused.h"

#include <cstring>

int ConvertToUtf8(QByteArray& area, int clearLength) {
    const qsizetype end = area.indexOf('\0');
    const QByteArray ansi = end < 0 ? area : area.left(end);
    const auto utf8 = codepage::Convert(ansi, codepage::kAnsi, "UTF-8");
    if (!utf8)
        return 0;
    const qsizetype needed = qMax<qsizetype>(clearLength, utf8->size() + 1);
    if (area.size() < needed)
        area.resize(needed);
    std::memset(area.data(), 0, static_cast<size_t>(qMin<qsizetype>(clearLength, area.size())));
    std::memcpy(area.data(), utf8->constData(), static_cast<size_t>(utf8->size()));
    area[utf8->size()] = '\0';
    return static_cast<int>(utf8->size() + 1);
}

QByteArray AnsiToUtf8(const QString& text) {
    QByteArray area = codepage::ToAnsi(text);
    const int ansiLength = static_cast<int>(area.size());
    const int count = ConvertToUtf8(area, ansiLength);
    return count > 0 ? area.left(count - 1) : QByteArray();
}

void CIndexFile::AddElement(const QByteArray& content, const QString& what) {
    if (content.size() > kMaxElement)
        throw MakeRefused{QStringLiteral("%1太长(共%2 byte,>65535 byte),请缩短再制作")
                              .arg(what)
                              .arg(content.size())};
    m_data.append(static_cast<char>((content.size() >> 8) & 0xFF));
    m_data.append(static_cast<char>(content.size() & 0xFF));
    m_data.append(content);
}

void CIndexFile::Start(const QString& bookName, int entryCount) {
    m_data = QByteArray("\x00\x01"
                        "0",
                        3);
    AddElement(AnsiToUtf8(bookName), QStringLiteral("书名"));
    AddElement(QByteArray::number(entryCount), QStringLiteral("目录数"));
}

void CIndexFile::AddEntry(int number, qint64 recordedSize, const QString& title) {
    QByteArray record = QByteArray::number(number) + ',' + QByteArray::number(recordedSize) + ',';
    record += AnsiToUtf8(title);
    AddElement(record, QStringLiteral("第%1目录的标题").arg(number));
}

void CIndexFile::Finish(const QString& comment, const QString& path) {
    AddElement(AnsiToUtf8(comment), QStringLiteral("注释"));
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(m_data);
    file.Close();
}
