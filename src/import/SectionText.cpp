/*
 * Compares and tidies section text with two notions of a blank: title matching ignores every
 * Unicode space, while collapsing touches only the four XML blanks.
 */
#include "SectionText.h"

#include "HtmlText.h"
#include "TextLines.h"

namespace sectiontext {

namespace {

QString WithoutBlanks(QStringView text) {
    QString kept;
    for (QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

} // namespace

// Only leading '\n' are skipped, so a line of spaces counts as the first line. With the title
// "Part 1", "\nPart  1\nBody" gives "Body"; on a mismatch the text comes back untouched.
QString WithoutTitleLine(const QString& text, const QString& title) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char('\n'))
        ++start;
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = text.size();
    if (title.isEmpty() || WithoutBlanks(QStringView(text).mid(start, end - start)) !=
                               WithoutBlanks(title))
        return text;
    return textlines::TrimBlankLines(QStringView(text).mid(end));
}

QString CollapseBlanks(QStringView text) {
    QString collapsed;
    collapsed.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            // Held back until a visible character follows, which drops blanks at both ends: " a \n
            // b " gives "a b".
            blank = true;
            continue;
        }
        if (blank && !collapsed.isEmpty())
            collapsed += QLatin1Char(' ');
        blank = false;
        collapsed += c;
    }
    return collapsed;
}

bool HasNoWords(const QString& text) {
    QString rest = text;
    rest.remove(htmltext::kPictureMark);
    return textlines::IsBlank(rest);
}

} // namespace sectiontext
