/*
 * Rebuilds a text line by line: each line is matched on its own, copied or rewritten, and followed
 * by its original break. ReplaceAll chains such passes, each pattern working on the output of the
 * one before, so the order of the replacements matters.
 */
#include "TextReplace.h"

#include "BoundedRegex.h"
#include "TextJobStopped.h"
#include "TextLines.h"

#include <QCoreApplication>
#include <QStringView>

namespace textreplace {

QString ReplaceInLines(const QString& text, const BoundedRegex& regex, const QString& replacement,
                       qsizetype& count, const std::function<bool()>& stop) {
    const BoundedRegex::StopWhen watch(regex, stop);
    const QStringView all(text);
    QString out;
    out.reserve(text.size());
    textlines::ForEachLine(all, [&](qsizetype number, qsizetype start, qsizetype end) {
        if (stop && stop())
            throw TextJobStopped::Cancel();
        const QStringView line = all.mid(start, end - start);
        try {
            if (regex.matches(line))
                out += regex.replaceAll(line, replacement, count);
            else
                out += line;
        } catch (TextJobStopped& stopped) {
            stopped.line = number;
            throw;
        }
        // The line break as it was, CR LF or LF.
        const qsizetype next = all.indexOf(QLatin1Char('\n'), end);
        // For "ab\r\n", end is 2 and next is 3, so both break characters are copied; a last line
        // without a break adds nothing.
        if (next >= 0)
            out += all.mid(end, next + 1 - end);
        return true;
    });
    return out;
}

qsizetype ReplaceAll(QString& text, const std::vector<Replacement>& replacements,
                     const std::function<bool()>& stop) {
    qsizetype count = 0;
    QString result = text;
    for (const Replacement& r : replacements) {
        const BoundedRegex regex(r.pattern);
        result = ReplaceInLines(result, regex, r.replacement, count, stop);
    }
    // Assigned only after every pass is done, so an exception leaves the caller's text untouched.
    text = std::move(result);
    return count;
}

} // namespace textreplace
