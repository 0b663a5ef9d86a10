#pragma once

#include <QString>

#include <functional>
#include <vector>

// The user's replacements over an imported text, before it is split.
namespace textreplace {

struct Replacement {
    QString pattern;     // a regular expression (BoundedRegex), matched within each line
    QString replacement; // $1, ${name} and $$ as in PCRE2
};

// Applies the replacements to `text` one after the other, each to every
// line (the line break is no part of a line), and returns how many matches
// were replaced in all. `stop` is asked now and then. Raises TextJobStopped
// (naming the line) when a pattern runs past its budget or
// its replacement is not valid, or (cancelled) when `stop` says so; the text
// is then as it was. Every pattern must be valid.
qsizetype ReplaceAll(QString& text, const std::vector<Replacement>& replacements,
                     const std::function<bool()>& stop = {});

} // namespace textreplace
