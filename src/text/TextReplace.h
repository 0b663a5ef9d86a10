#pragma once

#include <QString>

class BoundedRegex;

#include <functional>
#include <vector>

// The user's replacements over an imported text, before it is split.
namespace textreplace {

struct Replacement {
    QString pattern;     // a regular expression (BoundedRegex), matched within each line
    QString replacement; // $1, ${name} and $$ as in PCRE2
};

// `text` with every match of `regex` within each line replaced (the line
// break is no part of a line); `count` is increased by the number replaced.
// `stop` is asked now and then. Raises TextJobStopped naming the line when
// the pattern runs past its budget or the replacement is not valid, or
// (cancelled) when `stop` says so.
QString ReplaceInLines(const QString& text, const BoundedRegex& regex, const QString& replacement,
                       qsizetype& count, const std::function<bool()>& stop = {});

// Applies the replacements to `text` one after the other, each to every
// line (the line break is no part of a line), and returns how many matches
// were replaced in all. `stop` is asked now and then. Raises TextJobStopped
// (naming the line) when a pattern runs past its budget or
// its replacement is not valid, or (cancelled) when `stop` says so; the text
// is then as it was. Every pattern must be valid.
qsizetype ReplaceAll(QString& text, const std::vector<Replacement>& replacements,
                     const std::function<bool()>& stop = {});

} // namespace textreplace
