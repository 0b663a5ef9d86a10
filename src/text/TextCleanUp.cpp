#include "TextCleanUp.h"

#include "HeadingRule.h"
#include "TextLines.h"

#include <QStringView>

namespace textcleanup {

namespace {

// Characters after which a line may end a paragraph: sentence ends and
// closing quotes and brackets.
bool EndsParagraph(QChar c) {
    static const QString kEnds = QStringLiteral("。！？…”’」』）》】〕.!?\"')]:：—~～");
    return kEnds.contains(c);
}

bool IsIndented(QStringView line) {
    return !line.isEmpty() && (line.front() == QChar(0x3000) || line.front() == QLatin1Char('\t') ||
                               line.startsWith(QLatin1String("  ")));
}

bool IsAsciiMark(QChar c) {
    return c.unicode() < 0x80 && !c.isSpace();
}

// Whether `line` was broken off in mid-sentence before `next`.
bool Continues(QStringView line, QStringView next, const HeadingRule& headings) {
    const QStringView body = line.trimmed();
    if (body.isEmpty() || textlines::IsBlank(next) || IsIndented(next))
        return false;
    if (EndsParagraph(body.back()))
        return false;
    return !headings.isHeading(line) && !headings.isHeading(next);
}

QStringView WithoutIndent(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.mid(i);
}

} // namespace

QString CleanUp(const QString& text, const Options& options, const HeadingRule& headings) {
    if (!options.any())
        return text;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    QString out;
    out.reserve(text.size());
    bool first = true;
    bool lineOpen = false; // the last line written goes on with the next one
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        if (options.dropBlankLines && textlines::IsBlank(line))
            continue;
        const bool joined = lineOpen;
        if (options.trimIndent && !joined)
            line = WithoutIndent(line);
        if (joined) {
            // Words of a Latin text keep a blank between them; Chinese takes none.
            if (!out.isEmpty() && IsAsciiMark(out.back()) && !line.isEmpty() &&
                IsAsciiMark(line.front()))
                out += QLatin1Char(' ');
        } else if (!first) {
            out += QLatin1Char('\n');
        }
        first = false;
        out += line;
        lineOpen =
            options.joinLines && i + 1 < lines.size() && Continues(line, lines[i + 1], headings);
    }
    return out;
}

} // namespace textcleanup
