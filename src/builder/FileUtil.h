#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class CFile;

// Removes one file. A failure writes the trace line
// "File <name> cannot be removed\n" and returns false instead of raising.
bool RemoveFile(const QString& name);

// The length in bytes of the named file; raises CFileException.
qint64 GetFileLength(const QString& name);

struct BoundedRead {
    bool over = false; // the file holds more than the limit
    qint64 size = -1;  // when over: the file's length, or -1 when not known
};

// Reads an open file into `bytes` (its memory used again), in blocks,
// stopping as soon as it is certain to hold more than `limit` bytes (a file
// whose length says so is not read at all; `bytes` is then empty). Raises
// CFileException on a read error.
BoundedRead ReadUpTo(CFile& file, qint64 limit, QByteArray& bytes);
// The same for a named file; nothing when it cannot be opened.
std::optional<BoundedRead> ReadFileUpTo(const QString& name, qint64 limit, QByteArray& bytes);

// Writes a text to path as UTF-16LE, created or truncated, with no
// byte-order mark: every character of it, a zero among them. Writes nothing
// and returns 0 when the text is empty; otherwise returns the UTF-16 code
// units written. Raises CFileException when the file cannot be written.
int WriteUnicodeFile(const QString& text, const QString& path);
