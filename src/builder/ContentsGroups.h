#pragma once

#include "ReaderLanguage.h"

#include <QString>

#include <vector>

// The groups a long book's contents are shown in on the phone when the reader
// cannot hold its whole index (BookLimits.h): the book's volumes when its
// titles carry volume headings (第一卷 …), otherwise ranges of chapters
// named in the book's reader language (packagetexts::ChapterRange); a group
// too long for the reader is cut into ranges of it. The final notice entry is
// a group of its own.
namespace contentsgroups {

struct Group {
    int first = 0; // the entry it starts at
    int count = 0;
    QString title;
};

// The groups of the entries with these titles (the final notice's last),
// each within the reader's limits on a group; by ranges when the volumes'
// list would be over the reader's limit on the list of groups.
std::vector<Group> Plan(const std::vector<QString>& titles, const QString& bookName,
                        const QString& comment, ReaderLanguage language);

// The reader's memory for the list of groups (BookLimits.h).
qint64 ListHeapBytes(const std::vector<Group>& groups, const QString& bookName,
                     const QString& comment);

} // namespace contentsgroups
