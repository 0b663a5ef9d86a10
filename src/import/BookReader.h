#pragma once

#include "ImportRefusal.h"
#include "SourceBook.h"

// Reads one kind of source into a SourceBook. A new kind of source is one
// new reader (and its place in SourceFormat).
class BookReader {
public:
    virtual ~BookReader() = default;
    // Raises CFileException when the file cannot be opened or read.
    virtual ImportRefusal read(const QString& path, const ReadOptions& options,
                               SourceBook& book) = 0;
};
