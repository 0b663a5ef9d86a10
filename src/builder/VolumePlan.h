#pragma once

#include "Chapter.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

// Cutting a book into volumes whose archives stay within a size limit,
// planned from what each entry adds to an archive. The sizes are estimates:
// the make checks every finished archive and plans again when one is over.
namespace volumeplan {

// Consecutive chapters [first, first + count) of the book.
struct Volume {
    int first = 0;
    int count = 0;
    bool operator==(const Volume& other) const {
        return first == other.first && count == other.count;
    }
    bool operator!=(const Volume& other) const { return !(*this == other); }
};

// What an entry adds to an archive: its data deflated as the archive tool
// deflates it, and the local and central headers that name it.
qint64 EntryCost(const QString& name, const QByteArray& data);

// The bytes of a chapter's package entry: its text as UTF-16LE, by way of
// the chapter file's form, or the greeting when it is empty.
QByteArray ChapterEntry(const QString& text);

// What a book's volumes cost in its archives.
struct Costs {
    // What every volume holds besides its chapters: the template, manifest,
    // notice entry, the index's fixed part, the zip's end record.
    qint64 volume = 0;
    // What each chapter adds: its entry and its line in the index.
    std::vector<qint64> chapters;
};

// The costs of the book's volumes, for a template of templateBytes. Raises
// MakeInterrupted when a signal is noted (see CInterruptGuard).
Costs BookCosts(const QString& bookName, const QString& comment,
                const std::vector<Chapter>& chapters, qint64 templateBytes);

struct Plan {
    std::vector<Volume> volumes;
    // Set when there is no plan: the first chapter that cannot fit a volume
    // alone, or noRoom when not even a volume without chapters fits.
    int unfitChapter = -1;
    bool noRoom = false;
};

// Fills volumes in order, each with as many chapters as fit within
// limitBytes. caps holds, for a volume starting at a chapter, the most
// chapters it may take (after its archive turned out over the limit). A
// book without chapters is one volume with none.
Plan MakePlan(const Costs& costs, qint64 limitBytes, const std::map<int, int>& caps = {});

} // namespace volumeplan
