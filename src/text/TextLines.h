#pragma once

#include <QString>
#include <QStringView>

#include <utility>

// Lines and characters of a text, as the splitter and the chapter list count
// them.
namespace textlines {

// Every line break (CR LF, a lone CR or LF, U+2028, U+2029) becomes '\n', in
// place.
void NormalizeLineBreaks(QString& text);

// Whether the line holds nothing but blanks (full-width ones too).
bool IsBlank(QStringView line);

// The text without its leading and trailing blank lines; the blanks inside
// and around the remaining lines stay.
QString TrimBlankLines(QStringView text);
// Where TrimBlankLines(text) lies in text: [first, second); empty when the
// text is all blank.
std::pair<qsizetype, qsizetype> BlankTrimmedRange(QStringView text);

// The number of characters a reader sees: code points, line breaks not
// counted.
qsizetype CharacterCount(QStringView text);

// The position after `count` characters (as CharacterCount counts them) from
// `from`, or the text's end.
qsizetype AdvanceCharacters(QStringView text, qsizetype from, qsizetype count);

// The 1-based line that `position` lies on.
qsizetype LineAt(QStringView text, qsizetype position);

// Calls line(number, start, end) for every line of `text` from the first, the
// number 1-based, [start, end) the line without its break (a CR before the LF
// belongs to the break), until it returns false. A text ending in a line
// break has an empty last line.
template <typename Line> void ForEachLine(QStringView text, Line&& line) {
    qsizetype number = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const qsizetype lineEnd = end > start && text[end - 1] == QLatin1Char('\r') ? end - 1 : end;
        if (!line(++number, start, lineEnd))
            return;
        start = end + 1;
    }
}

} // namespace textlines
