#include "TextReplace.h"

#include "BoundedRegex.h"
#include "TextJobStopped.h"

#include <QStringView>

namespace textreplace {

namespace {

QString ReplacedLines(const QString& text, const BoundedRegex& regex, const QString& replacement,
                      const std::function<bool()>& stop, qsizetype& count) {
    const QStringView all(text);
    QString out;
    out.reserve(text.size());
    qsizetype lineNumber = 0;
    for (qsizetype start = 0; start <= text.size();) {
        ++lineNumber;
        if (stop && stop())
            throw TextJobStopped{QStringLiteral("已停止替换"), true};
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // A CR before the LF belongs to the line break.
        const qsizetype lineEnd = end > start && text[end - 1] == QLatin1Char('\r') ? end - 1 : end;
        const QStringView line = all.mid(start, lineEnd - start);
        try {
            if (regex.matches(line))
                out += regex.replaceAll(line, replacement, count);
            else
                out += line;
        } catch (TextJobStopped& stopped) {
            stopped.reason = QStringLiteral("第 %1 行: %2").arg(lineNumber).arg(stopped.reason);
            throw;
        }
        out += all.mid(lineEnd, end - lineEnd);
        if (end < text.size())
            out += QLatin1Char('\n');
        start = end + 1;
    }
    return out;
}

} // namespace

qsizetype ReplaceAll(QString& text, const std::vector<Replacement>& replacements,
                     const std::function<bool()>& stop) {
    qsizetype count = 0;
    QString result = text;
    for (const Replacement& r : replacements) {
        const BoundedRegex regex(r.pattern);
        result = ReplacedLines(result, regex, r.replacement, stop, count);
    }
    text = std::move(result);
    return count;
}

} // namespace textreplace
