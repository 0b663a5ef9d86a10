#pragma once

#include "BookReader.h"

// FictionBook 2 (.fb2, or the one .fb2 inside a .fb2.zip): each <section> a
// chapter titled by its <title>, a section holding sections a part; <p>,
// <v> and <subtitle> are lines, <empty-line/> a blank line, a stanza ends
// with one; pictures are a mark and their <binary> data is passed over. The
// encoding from the XML declaration (windows-1251 and the like decoded
// first). The name and author from <title-info>.
class Fb2Reader : public BookReader {
public:
    ImportRefusal read(const QString& path, const ReadOptions& options,
                       SourceBook& book) override;
    // The same, from the bytes of the book (`name` only names it).
    static ImportRefusal ReadBytes(const QByteArray& bytes, const QString& name,
                                   const ReadOptions& options, SourceBook& book);
};
