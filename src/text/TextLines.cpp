#include "TextLines.h"

#include <cstring>

namespace textlines {

namespace {

bool IsCountedCharacter(QChar c) {
    // The low half of a surrogate pair belongs to the character before it.
    return c != QLatin1Char('\n') && !c.isLowSurrogate();
}

} // namespace

void NormalizeLineBreaks(QString& text) {
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    bool any = false;
    for (const QChar* p = begin; p != end && !any; ++p)
        any = *p == QLatin1Char('\r') || p->unicode() == 0x2028 || p->unicode() == 0x2029;
    if (!any)
        return;
    QChar* d = text.data();
    const qsizetype n = text.size();
    auto isBreak = [](char16_t c) { return c == u'\r' || c == 0x2028 || c == 0x2029; };
    qsizetype w = 0;
    for (qsizetype r = 0; r < n;) {
        // The run up to the next break to change, moved at once.
        qsizetype end = r;
        while (end < n && !isBreak(d[end].unicode()))
            ++end;
        if (w != r)
            std::memmove(d + w, d + r, size_t(end - r) * sizeof(QChar));
        w += end - r;
        if (end == n)
            break;
        const bool crLf =
            d[end] == QLatin1Char('\r') && end + 1 < n && d[end + 1] == QLatin1Char('\n');
        d[w++] = QLatin1Char('\n');
        r = end + (crLf ? 2 : 1);
    }
    text.truncate(w);
}

bool IsBlank(QStringView line) {
    for (const QChar c : line) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

std::pair<qsizetype, qsizetype> BlankTrimmedRange(QStringView text) {
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size())
        return {0, 0};
    qsizetype last = text.size() - 1;
    while (text[last].isSpace())
        --last;
    // Whole lines only: back to the start of the first line that holds
    // something, on to the end of the last.
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), first) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), last);
    if (end < 0)
        end = text.size();
    return {start, end};
}

QString TrimBlankLines(QStringView text) {
    const auto [start, end] = BlankTrimmedRange(text);
    return text.mid(start, end - start).toString();
}

qsizetype CharacterCount(QStringView text) {
    qsizetype count = 0;
    for (const QChar c : text)
        count += IsCountedCharacter(c);
    return count;
}

qsizetype AdvanceCharacters(QStringView text, qsizetype from, qsizetype count) {
    qsizetype p = from;
    for (; p < text.size() && count > 0; ++p)
        count -= IsCountedCharacter(text[p]);
    // Never between the halves of a surrogate pair.
    while (p < text.size() && text[p].isLowSurrogate())
        ++p;
    return p;
}

qsizetype LineAt(QStringView text, qsizetype position) {
    const QStringView before = text.first(qMin(position, text.size()));
    qsizetype line = 1 + before.count(QLatin1Char('\n'));
    // Lone CRs end lines too.
    for (qsizetype i = before.indexOf(QLatin1Char('\r')); i >= 0;
         i = before.indexOf(QLatin1Char('\r'), i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))
            ++line;
    }
    return line;
}

} // namespace textlines
