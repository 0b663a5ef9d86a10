#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Removes one file. A failure writes the trace line
// "File <name> cannot be removed\n" and returns false instead of raising.
bool RemoveFile(const QString& name);

// The length in bytes of the named file; raises CFileException.
qint64 GetFileLength(const QString& name);

// The whole file, read in blocks; nothing when it cannot be opened. The
// QByteArray's own terminating zero ends the text for C-style readers.
std::optional<QByteArray> ReadWholeFile(const QString& name);

// Converts an ANSI text (up to its first zero byte) to UTF-16LE and writes it
// to path, created or truncated, with no byte-order mark. Writes nothing and
// returns 0 when the text is empty; otherwise returns the UTF-16 code units
// written. Raises CFileException when the file cannot be written.
int WriteUnicodeFile(const QByteArray& text, const QString& path);
