#pragma once

#include "Chapter.h"
#include "TextJobStopped.h"

#include <optional>
#include <utility>
#include <vector>

// Whether new texts and titles for some of a book's chapters (a replacement
// or a conversion over the book) keep it within what a book file holds:
// each chapter's text within chapterfile::kMaxChapterUtf8Bytes and the
// whole within booklimits::kMaxBookFileBytes. Checked before anything
// changes, so a change is made whole or not at all. Only growth is
// refused: a change that shrinks never is.
namespace changelimit {

struct Overrun {
    int index = -1;   // the chapter over its limit; -1: the book as a whole
    qint64 bytes = 0; // its UTF-8 bytes after the change
    qint64 limit = 0;
};

// The first limit the change would break, if any. `texts` and `titles`
// hold (index, new text or title), as booksearch::Replaced and
// chineseconvert::ConvertedChapters give them.
std::optional<Overrun> Check(const std::vector<Chapter>& chapters,
                             const std::vector<std::pair<int, QString>>& texts,
                             const std::vector<std::pair<int, QString>>& titles);

// The overrun as the stop of the job that would have made it: a
// replacement, or a conversion when `conversion` is set.
TextJobStopped Refusal(const Overrun& overrun, const std::vector<Chapter>& chapters,
                       bool conversion);

} // namespace changelimit
