#pragma once

#include "BookReader.h"

// One HTML file or saved web page: split at its <h1> headings when it has
// several (with <h2> below them as chapters of those parts), else at its
// <h2> headings; a page with neither is a plain text, split by the text's
// own headings. The name from <title>, the author from <meta name=author>.
class HtmlReader : public BookReader {
public:
    ImportRefusal read(const QString& path, const ReadOptions& options,
                       SourceBook& book) override;
};
