#include "FileUtil.h"

#include "CodePage.h"
#include "File.h"
#include "Trace.h"

bool RemoveFile(const QString& name) {
    try {
        CFile::Remove(name);
    } catch (const CFileException&) {
        Trace(QStringLiteral("File ") + name + QStringLiteral(" cannot be removed\n"));
        return false;
    }
    return true;
}

qint64 GetFileLength(const QString& name) {
    CFile file(name, CFile::modeRead);
    const qint64 length = file.GetLength();
    file.Close();
    return length;
}

std::optional<QByteArray> ReadWholeFile(const QString& name) {
    CFile file;
    if (!file.Open(name, CFile::modeRead | CFile::shareDenyWrite))
        return std::nullopt;
    const qint64 length = file.GetLength();
    QByteArray data = file.ReadAll();
    file.Close();
    // Never past the length taken at the start, should the file grow.
    data.truncate(length);
    return data;
}

int WriteUnicodeFile(const QByteArray& text, const QString& path) {
    const qsizetype end = text.indexOf('\0');
    const QByteArray ansi = end < 0 ? text : text.left(end);
    if (ansi.isEmpty())
        return 0;
    std::optional<QByteArray> utf16 = codepage::Convert(ansi, codepage::kAnsi, "UTF-16LE");
    if (!utf16) {
        // Invalid sequences in a hand-made file: keep the rest of the text.
        const QString decoded = codepage::FromAnsi(ansi);
        utf16 = QByteArray(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2);
    }
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(*utf16);
    file.Close();
    return static_cast<int>(utf16->size() / 2);
}
