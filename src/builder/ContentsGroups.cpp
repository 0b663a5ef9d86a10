/*
 * Splits a contents list into groups small enough for the reader. Plan works out the memory each
 * title costs, gathers chapters into runs by volume heading and has AddCut slice each run under
 * the entry and memory limits. If the list of volume groups itself costs too much by
 * ListHeapBytes, the plan starts over with plain chapter ranges. The last title is kept out of the
 * runs and gets its own group at the end.
 */
#include "ContentsGroups.h"

#include "BookLimits.h"
#include "HeadingRule.h"
#include "PackageTexts.h"

namespace contentsgroups {

namespace {

// Entries [first, end) cut into groups of at most kGroupEntries entries and
// kGroupHeapBytes of the reader's memory; named `name` when it stays whole,
// else each part by its range, after the name when there is one.
void AddCut(std::vector<Group>& groups, const std::vector<qint64>& heap, int first, int end,
            const QString& name, ReaderLanguage language) {
    const size_t before = groups.size();
    for (int start = first; start < end;) {
        qint64 held = 0;
        int count = 0;
        // The first entry is taken whatever its size, so start moves on in each round and an entry
        // over the memory limit gets a group alone.
        while (start + count < end && count < booklimits::kGroupEntries &&
               (count == 0 || held + heap[start + count] <= booklimits::kGroupHeapBytes))
            held += heap[start + count++];
        groups.push_back({start, count, QString()});
        start += count;
    }
    const bool whole = groups.size() == before + 1;
    for (size_t g = before; g < groups.size(); ++g) {
        Group& group = groups[g];
        if (whole && !name.isEmpty()) {
            group.title = name;
        } else {
            const QString range =
                packagetexts::ChapterRange(language, group.first + 1, group.first + group.count);
            group.title = name.isEmpty() ? range : name + QLatin1Char(' ') + range;
        }
    }
}

} // namespace

qint64 ListHeapBytes(const std::vector<Group>& groups, const QString& bookName,
                     const QString& comment) {
    qint64 text = bookName.toUtf8().size() + comment.toUtf8().size();
    for (const Group& group : groups)
        text += group.title.toUtf8().size();
    return booklimits::IndexHeapBytes(qint64(groups.size()), text);
}

std::vector<Group> Plan(const std::vector<QString>& titles, const QString& bookName,
                        const QString& comment, ReaderLanguage language) {
    // The last title is the notice, so five titles give four chapters; no titles give -1, for
    // which finish adds nothing and the plan is empty.
    const int chapters = int(titles.size()) - 1;
    std::vector<qint64> heap;
    heap.reserve(titles.size());
    for (const QString& title : titles)
        heap.push_back(booklimits::IndexHeapBytes(1, title.toUtf8().size()));

    // Runs of chapters under one volume heading; chapters before the first
    // are a run without a name.
    std::vector<std::pair<int, QString>> runs;
    for (int c = 0; c < chapters; ++c) {
        const QString volume = HeadingRule::volumeOf(titles[size_t(c)]);
        // Headings A, none, A, B give runs at 0 and 3: a chapter without a heading, or repeating
        // the current one, stays in its run. The test for c == 0 must come first, because runs is
        // still empty then and has no back().
        if (c == 0 || (!volume.isEmpty() && volume != runs.back().second))
            runs.emplace_back(c, volume);
    }
    const auto finish = [&](std::vector<Group>& groups) {
        if (chapters >= 0)
            AddCut(groups, heap, chapters, chapters + 1, titles.back(), language);
    };
    std::vector<Group> groups;
    const bool volumes = runs.size() > 1 || (runs.size() == 1 && !runs[0].second.isEmpty());
    if (volumes) {
        for (size_t r = 0; r < runs.size(); ++r) {
            const int end = r + 1 < runs.size() ? runs[r + 1].first : chapters;
            AddCut(groups, heap, runs[r].first, end, runs[r].second, language);
        }
        finish(groups);
        if (ListHeapBytes(groups, bookName, comment) <= booklimits::kGroupListHeapBytes)
            return groups;
        groups.clear();
    }
    AddCut(groups, heap, 0, chapters, QString(), language);
    finish(groups);
    return groups;
}

} // namespace contentsgroups
