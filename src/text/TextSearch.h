#pragma once

#include "BoundedRegex.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// What the user looks for in a chapter's text: plain text or a regular
// expression (PCRE2, as vellix-make --replace takes it), with or without
// case. Matches lie within one line (the line break is no part of a line),
// in the order a replace of all of them takes them: after an empty match
// the next is not the same empty one.
struct SearchQuery {
    QString pattern;
    bool regex = false;
    bool matchCase = false;
};

// One match in a chapter's text.
struct SearchHit {
    int chapter = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    // Its line, 1-based, and where that line starts in the text.
    qsizetype line = 0;
    qsizetype lineStart = 0;
    qsizetype End() const { return start + length; }
};

// A query ready to match, within the budget of a BoundedRegex: a pattern
// that runs away raises TextJobStopped naming the pattern and the line. Not
// to be shared between threads.
class TextSearch {
public:
    explicit TextSearch(const SearchQuery& query);

    const SearchQuery& Query() const { return m_query; }
    // False for an empty pattern or a regular expression that is not valid
    // (Regex() tells why).
    bool IsValid() const;
    const BoundedRegex& Regex() const { return m_regex; }

    // Every match of `text`, appended to hits as chapter `chapter`'s.
    // `stop` is asked at every line and while a line is matched; when it
    // says so, the search ends (TextJobStopped, cancelled).
    void FindAll(QStringView text, int chapter, std::vector<SearchHit>& hits,
                 const std::function<bool()>& stop = {}) const;
    // The first match at or after `from` (not an empty one at `from` when
    // afterEmpty: a caret stands there already), or nothing.
    std::optional<SearchHit> FindForward(QStringView text, qsizetype from, bool afterEmpty,
                                         int chapter = 0) const;
    // The last match that starts before `before`, or nothing.
    std::optional<SearchHit> FindBackward(QStringView text, qsizetype before,
                                          int chapter = 0) const;

    // When a match stands exactly at [start, start + length), what replaces
    // it (a regular expression's groups put into `replacement`; plain text
    // takes it as it is); else nothing.
    std::optional<QString> ReplacementAt(QStringView text, qsizetype start, qsizetype length,
                                         const QString& replacement) const;
    // `text` with every match replaced; `count` is increased by their number.
    QString ReplaceAll(const QString& text, const QString& replacement, qsizetype& count,
                       const std::function<bool()>& stop = {}) const;

private:
    // Runs `each(hit)` for the matches of the line [start, end) of `text`
    // from column `from` on, until it returns false; false then.
    template <typename Each>
    bool LineMatches(QStringView text, qsizetype number, qsizetype start, qsizetype end,
                     qsizetype from, bool afterEmpty, int chapter, Each&& each) const;

    SearchQuery m_query;
    BoundedRegex m_regex;
};
