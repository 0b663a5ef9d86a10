#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

// A user's regular expression (PCRE2 syntax, Unicode) whose every match runs
// within a step budget, and all the matches of one line within another: a
// pattern that backtracks without end, such as (a+)+$ on a long line of a's,
// or one that takes a little less than the budget at each of thousands of
// places, such as (.*.*)x|a on a long line of a's, is stopped within
// milliseconds by TextJobStopped naming the pattern, instead of hanging the
// program. A stop (Ctrl-C, the job stop bound to the thread, or the caller's
// own, see StopWhen) is heeded while a match works, not only between lines.
// Matches one line at a time; not to be shared between threads.
class BoundedRegex {
public:
    // Backtracking steps one attempt at a match may take.
    static constexpr unsigned kStepBudget = 5'000'000;
    // Steps all the matches of one line may take together: this many, and
    // kLineStepsPerCharacter more for each of its characters.
    static constexpr quint64 kLineStepBudget = 4 * quint64(kStepBudget);
    static constexpr quint64 kLineStepsPerCharacter = 1000;

    // While it lives, `stop` is asked every few thousand steps as `regex`
    // matches; once it says true, the match ends with TextJobStopped
    // (cancelled). InterruptSignal() (a signal, or the CJobStop bound to the
    // calling thread) is asked the same way whether or not one lives.
    class StopWhen {
    public:
        StopWhen(const BoundedRegex& regex, const std::function<bool()>& stop);
        ~StopWhen();
        StopWhen(const StopWhen&) = delete;
        StopWhen& operator=(const StopWhen&) = delete;

    private:
        const BoundedRegex& m_regex;
        const std::function<bool()>* m_pPrevious;
    };

    struct Options {
        // The pattern is plain text, and so is a replacement ($ stays $).
        bool literal = false;
        // Case is ignored (Unicode case folding).
        bool caseless = false;
    };

    explicit BoundedRegex(const QString& pattern);
    BoundedRegex(const QString& pattern, Options options);
    ~BoundedRegex();
    BoundedRegex(BoundedRegex&&) noexcept;
    BoundedRegex& operator=(BoundedRegex&&) noexcept;

    bool isValid() const;
    // Why the pattern is not valid (PCRE2's words) and where; empty and 0
    // when it is.
    QString errorCause() const;
    qsizetype errorOffset() const;
    const QString& pattern() const { return m_pattern; }

    struct Match {
        qsizetype start = -1;
        qsizetype length = 0;
        bool found() const { return start >= 0; }
    };
    // The first match in `subject` at or after `from` (what lies before
    // still counts for lookbehinds and \b). After an empty match at `from`
    // (afterEmpty), the next one is the first that is not empty there, as a
    // global replace takes them. Raises TextJobStopped when the budget runs
    // out.
    Match find(QStringView subject, qsizetype from = 0, bool afterEmpty = false) const;

    // The matches of one subject from `from` on, one after the other as a
    // global replace takes them, as find() finds each. The subject's
    // UTF-16 is checked at the first match only, so the matches of a line
    // take time in proportion to the line, not to its square; they share
    // the line's budget.
    class Matches {
    public:
        Matches(const BoundedRegex& regex, QStringView subject, qsizetype from = 0,
                bool afterEmpty = false)
            : m_regex(regex), m_subject(subject), m_from(from), m_afterEmpty(afterEmpty) {}
        // The next match; not found() once there is none.
        Match next();

    private:
        const BoundedRegex& m_regex;
        QStringView m_subject;
        qsizetype m_from;
        bool m_afterEmpty;
        bool m_checked = false;
    };
    bool matches(QStringView subject) const { return find(subject).found(); }
    // Whether the capturing group took part in the last match find() found.
    bool captured(int group) const;

    // What replaces the match find() last found in `subject` (the same
    // view): its groups put into `replacement`. Raises TextJobStopped when
    // the replacement is not valid.
    QString replacementOfLastMatch(QStringView subject, const QString& replacement) const;

    // `subject` with every match replaced by `replacement` ($1, ${name} and
    // $$ as in PCRE2); `count` is increased by the number replaced. Raises
    // TextJobStopped when a budget (one match's or the line's) runs out or
    // the replacement is not valid.
    QString replaceAll(QStringView subject, const QString& replacement, qsizetype& count) const;

private:
    struct Compiled;
    Match Find(QStringView subject, qsizetype from, bool afterEmpty, bool checked) const;
    // A new subject: its budget starts afresh.
    void StartLine(QStringView subject) const;
    [[noreturn]] void Stop(int rc, const QString& replacement = QString()) const;

    QString m_pattern;
    Options m_options;
    std::unique_ptr<Compiled> m_compiled;
};
