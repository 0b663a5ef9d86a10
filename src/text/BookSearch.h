#pragma once

#include "Chapter.h"
#include "TextSearch.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A search over a book's chapters: every match, the next one from a place
// (on into the next chapters, then round from the other end), and every
// match replaced, giving the chapters' new texts. Each raises
// TextJobStopped naming the chapter and the line when the pattern runs
// away, and (cancelled) when `progress` returns false; it is asked at every
// line with the chapters done of all.
namespace booksearch {

using Progress = std::function<bool(qint64 done, qint64 total)>;

// The chapters searched: [first, first + count) of the book's.
struct Scope {
    int first = 0;
    int count = 0;
};

// Hits beyond these are counted, not kept: a pattern that matches
// everywhere lists no more than a window shows.
inline constexpr qsizetype kMaxKeptHits = 100000;

struct Found {
    std::vector<SearchHit> hits;
    qsizetype total = 0;
};

Found FindAll(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
              const Progress& progress = {});

struct Next {
    std::optional<SearchHit> hit;
    // The search went round the scope's end (or start, backward).
    bool wrapped = false;
};

// The next match from `from` in chapter `chapter` (forward: at or after it,
// not the empty one there when afterEmpty; backward: starting before it).
Next FindNext(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
              int chapter, qsizetype from, bool forward, bool afterEmpty,
              const Progress& progress = {});

struct Replaced {
    // The chapters whose text changes, with their new texts, in order.
    std::vector<std::pair<int, QString>> texts;
    qsizetype count = 0;
    // The same for their titles, when they were searched too.
    std::vector<std::pair<int, QString>> titles;
    qsizetype titleCount = 0;
};

// Every match of the scope replaced, in the texts and, with `titles`, in the
// titles too (a line break the replacement puts in a title becomes a
// space). A chapter that would grow beyond what a book keeps refuses the
// whole replacement (TextJobStopped naming it).
Replaced ReplaceAll(const TextSearch& search, const std::vector<Chapter>& chapters, Scope scope,
                    const QString& replacement, bool titles = false,
                    const Progress& progress = {});

} // namespace booksearch
