/*
 * Turns a pattern's validity check into text to show the user; an empty string is the go-ahead, so
 * callers can test the result alone.
 */
#include "PatternWords.h"

#include <QCoreApplication>

namespace patternwords {

QString Invalid(const BoundedRegex& regex) {
    if (regex.isValid())
        return {};
    return QCoreApplication::translate("PatternWords", "正则表达式 %1 无效: %2 (位置 %3)")
        .arg(regex.pattern(), regex.errorCause())
        .arg(regex.errorOffset());
}

QString InvalidHeading(const HeadingRule& rule) {
    if (rule.isValid())
        return {};
    return QCoreApplication::translate("PatternWords", "标题的") + Invalid(rule.expression());
}

QString InvalidSearch(const TextSearch& search) {
    // Tested before the regex, so an empty query gets this request, not a regex error.
    if (search.Query().pattern.isEmpty())
        return QCoreApplication::translate("PatternWords", "请输入要查找的内容。");
    return Invalid(search.Regex());
}

} // namespace patternwords
