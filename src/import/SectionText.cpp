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

bool HasNoWords(const QString& text) {
    QString rest = text;
    rest.remove(htmltext::kPictureMark);
    return textlines::IsBlank(rest);
}

} // namespace sectiontext
