/*
 * Finds matches one line at a time and reports them as offsets into the whole text. The full
 * search and the forward and backward ones go through LineMatches, which hands hits from left to
 * right to a callback whose return value decides whether to go on. Replacing everything is left to
 * textreplace with the same regex object, while a single replacement first checks that a match
 * stands exactly where the caller says.
 */
#include "TextSearch.h"

#include "TextJobStopped.h"
#include "TextLines.h"
#include "TextReplace.h"

#include <QCoreApplication>

namespace {

// The start of the line `position` lies on.
qsizetype LineStartOf(QStringView text, qsizetype position) {
    // Searching from position - 1 keeps a break at `position` with the line it ends: in "ab\ncd",
    // 2 gives 0 and 3 gives 3. Position 0 is handled apart because lastIndexOf takes -1 as the
    // last character.
    return position > 0 ? text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1 : 0;
}

// The end of the line starting at `start`, without its break.
qsizetype LineEndOf(QStringView text, qsizetype start) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = text.size();
    return end > start && text[end - 1] == QLatin1Char('\r') ? end - 1 : end;
}

qsizetype LineNumberOf(QStringView text, qsizetype lineStart) {
    return 1 + text.first(lineStart).count(QLatin1Char('\n'));
}

} // namespace

TextSearch::TextSearch(const SearchQuery& query)
    : m_query(query), m_regex(query.pattern, {!query.regex, !query.matchCase}) {}

bool TextSearch::IsValid() const {
    return !m_query.pattern.isEmpty() && m_regex.isValid();
}

template <typename Each>
bool TextSearch::LineMatches(QStringView text, qsizetype number, qsizetype start, qsizetype end,
                             qsizetype from, bool afterEmpty, int chapter, Each&& each) const {
    BoundedRegex::Matches matches(m_regex, text.mid(start, end - start), from, afterEmpty);
    try {
        for (;;) {
            const BoundedRegex::Match match = matches.next();
            if (!match.found())
                return true;
            // The regex sees only the line, so match.start is a column, and adding the line's
            // start makes it an offset into the text.
            if (!each(SearchHit{chapter, start + match.start, match.length, number, start}))
                return false;
        }
    } catch (TextJobStopped& stopped) {
        stopped.line = number;
        throw;
    }
}

void TextSearch::FindAll(QStringView text, int chapter, std::vector<SearchHit>& hits,
                         const std::function<bool()>& stop) const {
    const BoundedRegex::StopWhen watch(m_regex, stop);
    textlines::ForEachLine(text, [&](qsizetype number, qsizetype start, qsizetype end) {
        if (stop && stop())
            throw TextJobStopped::Cancel();
        return LineMatches(text, number, start, end, 0, false, chapter, [&](const SearchHit& hit) {
            hits.push_back(hit);
            return true;
        });
    });
}

std::optional<SearchHit> TextSearch::FindForward(QStringView text, qsizetype from, bool afterEmpty,
                                                 int chapter) const {
    from = std::clamp<qsizetype>(from, 0, text.size());
    const qsizetype first = LineStartOf(text, from);
    std::optional<SearchHit> found;
    // One less than the first line's number, because the callback increments before use;
    // ForEachLine's own number counts from the slice and is ignored.
    qsizetype number = LineNumberOf(text, first) - 1;
    textlines::ForEachLine(text.sliced(first), [&](qsizetype, qsizetype start, qsizetype end) {
        const bool firstLine = start == 0;
        LineMatches(text, ++number, first + start, first + end, firstLine ? from - first : 0,
                    firstLine && afterEmpty, chapter, [&](const SearchHit& hit) {
                        found = hit;
                        return false;
                    });
        return !found;
    });
    return found;
}

std::optional<SearchHit> TextSearch::FindBackward(QStringView text, qsizetype before,
                                                  int chapter) const {
    before = std::min(before, text.size());
    if (before <= 0)
        return std::nullopt;
    qsizetype start = LineStartOf(text, before);
    // A caret at a line's start: the matches before it are the last line's.
    if (start == before && start > 0)
        start = LineStartOf(text, start - 1);
    for (qsizetype number = LineNumberOf(text, start);; --number) {
        std::optional<SearchHit> last;
        LineMatches(text, number, start, LineEndOf(text, start), 0, false, chapter,
                    [&](const SearchHit& hit) {
                        // Hits arrive from left to right, so the first one at or past `before`
                        // ends the line, and `last` keeps the nearest earlier one.
                        if (hit.start >= before)
                            return false;
                        last = hit;
                        return true;
                    });
        if (last || start == 0)
            return last;
        // start - 1 is the '\n' of the previous line, which LineStartOf counts to that line.
        start = LineStartOf(text, start - 1);
    }
}

std::optional<QString> TextSearch::ReplacementAt(QStringView text, qsizetype start,
                                                 qsizetype length,
                                                 const QString& replacement) const {
    if (start < 0 || length < 0 || start + length > text.size())
        return std::nullopt;
    const qsizetype lineStart = LineStartOf(text, start);
    const QStringView line = text.mid(lineStart, LineEndOf(text, lineStart) - lineStart);
    const BoundedRegex::Match match = m_regex.find(line, start - lineStart);
    // The find may return a later match or one of another length: with a+ on "aaa", asking for
    // start 0 and length 2 finds length 3 and yields nothing.
    if (match.start != start - lineStart || match.length != length)
        return std::nullopt;
    // Relies on the find above being the regex's last match, on this same line, so no other match
    // may come between them.
    return m_regex.replacementOfLastMatch(line, replacement);
}

QString TextSearch::ReplaceAll(const QString& text, const QString& replacement, qsizetype& count,
                               const std::function<bool()>& stop) const {
    return textreplace::ReplaceInLines(text, m_regex, replacement, count, stop);
}
