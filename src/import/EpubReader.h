#pragma once

#include "BookReader.h"

// EPUB 2 and 3: the documents of the spine in order (those marked
// non-linear after the others), each titled by the EPUB 3 contents (nav),
// else the EPUB 2 NCX, else its first heading or <title>; a contents entry
// with entries below it is a part, whose title is a volume heading. The
// name and author from the package's metadata. Refused: encryption other
// than font obfuscation, a missing or broken container or package file, a
// book with no text. The archive is read within ZipEntries' bounds.
class EpubReader : public BookReader {
public:
    ImportRefusal read(const QString& path, const ReadOptions& options,
                       SourceBook& book) override;
};
