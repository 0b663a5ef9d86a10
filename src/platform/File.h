#pragma once

#include "FileException.h"

#include <QByteArray>
#include <QString>

// A file opened with the framework's open flags. Sharing modes are honoured
// among Vellix processes through advisory locks: a writer or an exclusive
// opener holds an exclusive lock, a deny-write reader a shared one.
//
// Names are spelled as the callers give them; a backslash is a folder
// separator, as in ".\ebook.jar". Errors raise CFileException carrying the
// name as given.
class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
    };

    CFile() = default;
    // Opens or raises CFileException.
    CFile(const QString& fileName, unsigned openFlags);
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens; on failure returns false and fills *error when given.
    bool Open(const QString& fileName, unsigned openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; returns the number read, 0 at the end.
    qint64 Read(void* buffer, qint64 count);
    // Reads the rest of the file, in blocks.
    QByteArray ReadAll();
    // Writes the rest of this file to `target`, block by block.
    void CopyTo(CFile& target);
    // Writes all bytes or raises (a short write is an error, e.g. disk full).
    void Write(const void* buffer, qint64 count);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    qint64 GetLength() const;
    // Closes and raises when the close reports an error.
    void Close();
    // Closes without raising; for clean-up paths.
    void Abort();

    static void Remove(const QString& fileName);
    // Renames; the target must not exist.
    static void Rename(const QString& oldName, const QString& newName);
    // Renames, atomically replacing an existing target.
    static void Replace(const QString& oldName, const QString& newName);
    // The same for names in the OS form already: no conversion, no memory.
    static void Replace(const char* oldPath, const char* newPath);

    // The OS path for a name spelled with backslashes.
    static QByteArray OsPath(const QString& fileName);

private:
    int m_hFile = -1;
    QString m_strFileName;
};

// Reads and copies move data in blocks of this size.
constexpr int kFileBlockSize = 4096;
