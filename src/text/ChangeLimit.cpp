/*
 * Weighs a planned change in UTF-8 bytes, the changed chapters first and then the book, and
 * describes an overrun as a stop. Encoded lengths are counted only where a cheap bound from the
 * UTF-16 size cannot rule an overrun out. The stop is returned, not thrown: raising it is left to
 * the caller.
 */
#include "ChangeLimit.h"

#include "BookLimits.h"
#include "ChapterFile.h"

namespace changelimit {

namespace {

// A UTF-16 unit is at most three bytes of UTF-8: a text within a limit by
// that bound needs no count.
bool MayExceed(qint64 units, qint64 limit) {
    // A surrogate pair is four bytes for two units, below the six allowed here, so the bound holds
    // for it too.
    return units * 3 > limit;
}

} // namespace

std::optional<Overrun> Check(const std::vector<Chapter>& chapters,
                             const std::vector<std::pair<int, QString>>& texts,
                             const std::vector<std::pair<int, QString>>& titles) {
    // Bytes, not units: "a" replaced by "啊" triples a text's bytes.
    for (const auto& [index, text] : texts) {
        if (!MayExceed(text.size(), chapterfile::kMaxChapterUtf8Bytes))
            continue;
        const qint64 bytes = chapterfile::Utf8Bytes(text);
        // A chapter already over the limit may still be changed as long as its bytes do not grow.
        if (bytes > chapterfile::kMaxChapterUtf8Bytes &&
            bytes > chapterfile::Utf8Bytes(chapters.at(size_t(index)).text))
            return Overrun{index, bytes, chapterfile::kMaxChapterUtf8Bytes};
    }
    // The book as a whole, counted only when it may be near its limit.
    auto before = [&](const auto* list, int index) -> const QString& {
        const Chapter& chapter = chapters.at(size_t(index));
        // Both lists have the same type, so the address tells texts from titles.
        return list == &texts ? chapter.text : chapter.title;
    };
    qint64 units = 0;
    for (const Chapter& chapter : chapters)
        units += chapter.title.size() + chapter.text.size();
    // A difference is negative when a text shrinks. Each index may stand only once in a list, or
    // its old size would be taken off twice.
    for (const auto* list : {&texts, &titles})
        for (const auto& [index, changed] : *list)
            units += changed.size() - before(list, index).size();
    if (!MayExceed(units, booklimits::kMaxBookFileBytes))
        return std::nullopt;
    qint64 bytesBefore = 0;
    for (const Chapter& chapter : chapters)
        bytesBefore += chapterfile::Utf8Bytes(chapter.title) + chapterfile::Utf8Bytes(chapter.text);
    qint64 bytesAfter = bytesBefore;
    for (const auto* list : {&texts, &titles})
        for (const auto& [index, changed] : *list)
            bytesAfter +=
                chapterfile::Utf8Bytes(changed) - chapterfile::Utf8Bytes(before(list, index));
    if (bytesAfter > booklimits::kMaxBookFileBytes && bytesAfter > bytesBefore)
        return Overrun{-1, bytesAfter, booklimits::kMaxBookFileBytes};
    return std::nullopt;
}

TextJobStopped Refusal(const Overrun& overrun, const std::vector<Chapter>& chapters,
                       bool conversion) {
    TextJobStopped stopped;
    stopped.conversion = conversion;
    stopped.count = overrun.bytes;
    stopped.limit = overrun.limit;
    // The whole book is over, so the stop keeps its default chapter and title.
    if (overrun.index < 0) {
        stopped.kind = TextJobStopped::Kind::BookTooLong;
        return stopped;
    }
    stopped.kind = TextJobStopped::Kind::ChapterTooLong;
    stopped.chapter = overrun.index + 1;
    stopped.title = chapters.at(size_t(overrun.index)).title;
    return stopped;
}

} // namespace changelimit
