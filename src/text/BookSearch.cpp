/*
 * Runs one search over a range of chapters, in index order or, for the next match, from a starting
 * chapter onward and round. The caller's progress becomes the stop question the text layer asks,
 * and a stop raised there gains its chapter on the way up. Chapters are only read: a replacement
 * gathers new texts and titles beside them and returns them once they pass the size check.
 */
#include "BookSearch.h"

#include "ChangeLimit.h"
#include "TextJobStopped.h"

#include <QRegularExpression>

namespace booksearch {

namespace {

// Runs `job` on chapter `index`, with what stopped it naming the chapter.
template <typename Job> auto InChapter(const std::vector<Chapter>& chapters, int index, Job&& job) {
    try {
        return job(chapters.at(size_t(index)).text);
    } catch (TextJobStopped& stopped) {
        // A cancellation goes on unlabelled; other stops get the chapter counted from 1, so index
        // 0 is reported as chapter 1.
        if (!stopped.cancelled) {
            stopped.chapter = index + 1;
            stopped.title = chapters.at(size_t(index)).title;
        }
        throw;
    }
}

// What the text layer asks per line: whether to stop, as progress says.
std::function<bool()> StopAt(const Progress& progress, qint64 done, qint64 total) {
    if (!progress)
        return {};
    // Progress answers true to go on, the stop question true to end, hence the negation. Progress
    // is held by reference, so it must outlive the returned function.
    return [&progress, done, total] { return !progress(done, total); };
}

void CheckStopped(const Progress& progress, qint64 done, qint64 total) {
    if (progress && !progress(done, total))
        throw TextJobStopped::Cancel();
}

} // namespace

Found FindAll(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
              const Progress& progress) {
    Found found;
    std::vector<SearchHit> hits;
    for (int i = 0; i < scope.count; ++i) {
        const int index = scope.first + i;
        hits.clear();
        InChapter(chapters, index, [&](const QString& text) {
            search.FindAll(text, index, hits, StopAt(progress, i, scope.count));
        });
        found.total += qsizetype(hits.size());
        // Cannot go below zero, as no more than the room is added: with 99,990 hits kept and 25
        // new ones, 10 are kept while the total grows by 25.
        const size_t room = size_t(kMaxKeptHits) - found.hits.size();
        found.hits.insert(found.hits.end(), hits.begin(),
                          hits.begin() + qsizetype(std::min(room, hits.size())));
    }
    return found;
}

Next FindNext(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
              int chapter, qsizetype from, bool forward, bool afterEmpty,
              const Progress& progress) {
    const int step = forward ? 1 : -1;
    // The chapter's rest, the chapters after it to the scope's end, round
    // from the other end, and the chapter again as a whole.
    for (int i = 0; i <= scope.count; ++i) {
        // With first 2, count 3 and chapter 3, forward visits 3, 4, 2, 3 and backward 3, 2, 4, 3.
        // A C++ remainder takes the dividend's sign, so a negative offset is raised by the count
        // below.
        const int offset = (chapter - scope.first + step * i) % scope.count;
        const int index = scope.first + (offset < 0 ? offset + scope.count : offset);
        const bool wrapped = forward ? index < chapter || (i > 0 && index == chapter)
                                     : index > chapter || (i > 0 && index == chapter);
        // The finds below are given no stop callback, so progress is asked here, once a visit; the
        // start chapter's second visit makes the total count + 1.
        CheckStopped(progress, i, scope.count + 1);
        const std::optional<SearchHit> hit =
            InChapter(chapters, index, [&](const QString& text) -> std::optional<SearchHit> {
                if (forward)
                    return i == 0 ? search.FindForward(text, from, afterEmpty, index)
                                  : search.FindForward(text, 0, false, index);
                return search.FindBackward(text, i == 0 ? from : text.size(), index);
            });
        if (hit)
            return {hit, wrapped};
    }
    return {};
}

Replaced ReplaceAll(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
                    const QString& replacement, bool titles, const Progress& progress) {
    Replaced replaced;
    for (int i = 0; i < scope.count; ++i) {
        const int index = scope.first + i;
        const QString& text = chapters.at(size_t(index)).text;
        qsizetype count = 0;
        QString changed = InChapter(chapters, index, [&](const QString&) {
            return search.ReplaceAll(text, replacement, count, StopAt(progress, i, scope.count));
        });
        // Matches replaced by themselves leave the text equal, so such a chapter adds neither a
        // text nor its count.
        if (count == 0 || changed == text)
            continue;
        replaced.count += count;
        replaced.texts.emplace_back(index, std::move(changed));
    }
    if (titles) {
        for (int i = 0; i < scope.count; ++i) {
            const int index = scope.first + i;
            const QString& title = chapters.at(size_t(index)).title;
            qsizetype count = 0;
            QString changed = InChapter(chapters, index, [&](const QString&) {
                return search.ReplaceAll(title, replacement, count,
                                         StopAt(progress, i, scope.count));
            });
            // A title is one line: a break the replacement made is a space.
            static const QRegularExpression lineBreak(QStringLiteral("\\R"));
            // \R takes CR LF as one break, leaving one space. This precedes the comparison, which
            // must see the title in its final form.
            changed.replace(lineBreak, QStringLiteral(" "));
            if (count == 0 || changed == title)
                continue;
            replaced.titleCount += count;
            replaced.titles.emplace_back(index, std::move(changed));
        }
    }
    // Checked after both passes, because titles add to the book's size too.
    if (const auto overrun = changelimit::Check(chapters, replaced.texts, replaced.titles)) {
        throw changelimit::Refusal(*overrun, chapters, false);
    }
    return replaced;
}

} // namespace booksearch
