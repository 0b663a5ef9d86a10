#pragma once

#include "Chapter.h"
#include "MakeChoices.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <map>
#include <vector>

// Cutting a book into volumes whose archives stay within a size limit and
// whose tables of contents the reader holds (BookLimits.h), planned from what
// each entry adds to an archive and to the reader's memory. The sizes are
// estimates: the make checks every finished archive and plans again when one
// is over. The memory is counted as the make checks it, for the longest
// volume name.
namespace volumeplan {

// No limit on an archive's size: volumes only by the table of contents.
inline constexpr qint64 kNoSizeLimit = std::numeric_limits<qint64>::max();

// Consecutive chapters [first, first + count) of the book.
struct Volume {
    int first = 0;
    int count = 0;
    bool operator==(const Volume& other) const {
        return first == other.first && count == other.count;
    }
    bool operator!=(const Volume& other) const { return !(*this == other); }
};

// What an entry adds to an archive: its data deflated as `tool` deflates
// it, and the local and central headers that name it.
qint64 EntryCost(const QString& name, const QByteArray& data, ArchiveTool tool);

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
    // The reader's memory for the table of contents: what every volume's
    // takes (its name, the comment, the notice entry), and what each chapter
    // adds (its entry and title).
    qint64 indexVolume = 0;
    std::vector<qint64> indexChapters;
};

// The costs of the book's volumes, for a template of templateBytes, in
// archives `tool` writes. Raises MakeInterrupted when a signal is noted (see
// CInterruptGuard).
Costs BookCosts(const QString& bookName, const QString& comment,
                const std::vector<Chapter>& chapters, qint64 templateBytes,
                ArchiveTool tool = ArchiveTool::Jar);

// What chapter `index` of a book adds to its volume's archive, as BookCosts
// counts it.
qint64 ChapterCost(int index, const Chapter& chapter, ArchiveTool tool);
// What a chapter of this title adds to the reader's memory for the table of
// contents.
qint64 IndexChapterCost(const QString& title);

struct Plan {
    std::vector<Volume> volumes;
    // Set when there is no plan: the first chapter that cannot fit a volume
    // alone (unfitIndex: for the reader's table of contents, not the size
    // limit), or noRoom when not even a volume without chapters fits the
    // size limit.
    int unfitChapter = -1;
    bool unfitIndex = false;
    bool noRoom = false;
};

// Fills volumes in order, each with as many chapters as fit within
// limitBytes and the reader's limits on entries and table of contents.
// caps holds, for a volume starting at a chapter, the most chapters it may
// take (after its archive turned out over the limit). A book without
// chapters is one volume with none.
Plan MakePlan(const Costs& costs, qint64 limitBytes, const std::map<int, int>& caps = {});

// The most chapters `volume` may hold when its archive turned out `over`
// bytes above the limit: it leaves out chapters from its end until their
// estimates make up the excess (at least one, at most all but one unless it
// holds one), so that a plan a little off is mended by one more make of the
// volume, not one per chapter.
int CapForOver(const Costs& costs, Volume volume, qint64 over);

// The fewest volumes the reader's limits on entries and table of contents
// allow, whatever their size; 0 when a chapter fits no volume.
int VolumesForIndex(const QString& bookName, const QString& comment,
                    const std::vector<Chapter>& chapters);

} // namespace volumeplan
