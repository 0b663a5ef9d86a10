#include "ControlCharacters.h"

namespace controlcharacters {

namespace {

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

} // namespace

bool Contains(QStringView text) {
    for (const QChar c : text)
        if (IsControl(c))
            return true;
    return false;
}

QString Escaped(QStringView text, bool keepLineFeeds) {
    if (!Contains(text))
        return text.toString();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (IsControl(c) && !(keepLineFeeds && c == QLatin1Char('\n')))
            escaped +=
                QStringLiteral("\\x") +
                QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace controlcharacters
