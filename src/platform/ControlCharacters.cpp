#include "ControlCharacters.h"

#include <algorithm>

namespace controlcharacters {

namespace {

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// Not control characters, but a terminal lets them reorder or break the
// line they are in: the bidirectional embeddings, overrides and isolates,
// and the line and paragraph separators.
bool MovesText(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x2028 ||
           u == 0x2029;
}

} // namespace

bool Contains(QStringView text) {
    for (const QChar c : text)
        if (IsControl(c))
            return true;
    return false;
}

QString Escaped(QStringView text, bool keepLineFeeds) {
    if (std::none_of(text.begin(), text.end(),
                     [](QChar c) { return IsControl(c) || MovesText(c); }))
        return text.toString();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (MovesText(c))
            escaped += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper();
        else if (IsControl(c) && !(keepLineFeeds && c == QLatin1Char('\n')))
            escaped +=
                QStringLiteral("\\x") +
                QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace controlcharacters
