#pragma once

#include "ImportRefusal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BookReader;

// The kinds of source the import reads, known by their content.
namespace sourceformat {

enum class Format {
    Text, // anything else: decoded as text (or refused by the decoder)
    Epub,
    Fb2,
    Html,
};

// What the file's first bytes say it is: a zip holding an EPUB's container
// or an .fb2, a FictionBook document, an HTML page (a doctype or <html>
// first), else text. A file that is not a regular file, or cannot be read,
// is judged by its name.
Format Identify(const QString& path);

// Whether the import takes the file: a book or page by its content or name,
// a text file by its name (.txt) or its MIME type. A folder is not taken.
bool IsImportable(const QString& path);

// The file dialog's filters: the readable sources, then all files.
QString FileDialogFilter();

// The reader of a format.
std::unique_ptr<BookReader> ReaderFor(Format format);

// A whole file's bytes, at most `most` (TooLarge past that); `stop` is asked
// between blocks (Cancelled). Raises CFileException when it cannot be read.
ImportRefusal ReadFileBytes(const QString& path, qint64 most, const std::function<bool()>& stop,
                            QByteArray& bytes);

} // namespace sourceformat
