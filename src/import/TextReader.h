#pragma once

#include "BookReader.h"

// A text file, decoded by the text layer (the named encoding, else
// detected; bad bytes refused or replaced as the options say).
class TextReader : public BookReader {
public:
    ImportRefusal read(const QString& path, const ReadOptions& options,
                       SourceBook& book) override;
};
