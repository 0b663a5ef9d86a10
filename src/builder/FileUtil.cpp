/*
 * Wraps CFile for whole-file work: removal, length, bounded reading and UTF-16LE writing.
 * ReadFileUpTo opens the file and leaves the reading to ReadUpTo, which refuses by length where it
 * can and otherwise counts the bytes as they come. A failed removal, or a failed open in
 * ReadFileUpTo, becomes a return value; other CFileExceptions pass to the caller.
 */
#include "FileUtil.h"

#include "File.h"
#include "Trace.h"

#include <QSysInfo>
#include <QtEndian>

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

std::optional<BoundedRead> ReadFileUpTo(const QString& name, qint64 limit, QByteArray& bytes) {
    CFile file;
    if (!file.Open(name, CFile::modeRead | CFile::shareDenyWrite))
        return std::nullopt;
    const BoundedRead read = ReadUpTo(file, limit, bytes);
    file.Close();
    return read;
}

BoundedRead ReadUpTo(CFile& file, qint64 limit, QByteArray& bytes) {
    BoundedRead read;
    bytes.resize(0);
    // Devices and pipes give no length; they are read up to the limit.
    const qint64 length = file.GetLength();
    if (length > limit) {
        read.over = true;
        read.size = length;
        return read;
    }
    // Room for one byte more than the length, to see the end (or growth).
    bytes.resize(length + 1);
    qint64 done = 0;
    for (qint64 n = 1; n > 0 && done <= limit; done += n) {
        // The buffer is full before the end was seen, so it grows, to limit + 1 bytes at most: one
        // byte past the limit is enough to prove the file is over.
        if (done == bytes.size())
            bytes.resize(qMin(limit + 1, done * 2 + kFileBlockSize));
        n = file.Read(bytes.data() + done, bytes.size() - done);
    }
    // With a limit of 100, 100 bytes read are kept, while 101 leave bytes empty and read.size at
    // -1.
    bytes.resize(done > limit ? 0 : done);
    read.over = done > limit;
    return read;
}

int WriteUnicodeFile(const QString& text, const QString& path) {
    if (text.isEmpty())
        return 0;
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        file.Write(text.constData(), text.size() * qint64(sizeof(QChar)));
    } else {
        QByteArray bytes(text.size() * qsizetype(sizeof(QChar)), Qt::Uninitialized);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
        file.Write(bytes);
    }
    file.Close();
    return static_cast<int>(text.size());
}
