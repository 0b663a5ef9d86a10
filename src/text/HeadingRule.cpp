#include "HeadingRule.h"

namespace {

// Digits of chapter numbers: Arabic, full-width and Chinese.
#define VELLIX_NUMERALS "0-9\\x{FF10}-\\x{FF19}零〇一二三四五六七八九十百千万两"
#define VELLIX_BLANK "[\\s\\x{3000}]"

const char kBuiltIn[] =
    "^(?:第" VELLIX_BLANK "*[" VELLIX_NUMERALS "]+" VELLIX_BLANK "*[章节回卷集部篇]"
    "|(?:序章|楔子|引子|序言|前言|后记|尾声|番外)(?=$|" VELLIX_BLANK "|\\p{P}|[" VELLIX_NUMERALS
    "])"
    "|(?i:chapter)" VELLIX_BLANK "+(?:[0-9]+|[IVXLCDM]+)\\b)";

#undef VELLIX_NUMERALS
#undef VELLIX_BLANK

// The characters a line can start with to be a heading by the built-in rule:
// a cheap test that spares the expression for almost every line of a novel.
bool MayStartHeading(QChar c) {
    switch (c.unicode()) {
    case u'第':
    case u'序':
    case u'楔':
    case u'引':
    case u'前':
    case u'后':
    case u'尾':
    case u'番':
    case u'C':
    case u'c':
        return true;
    default:
        return false;
    }
}

bool EndsSentence(QChar c) {
    switch (c.unicode()) {
    case u'。':
    case u'，':
    case u'；':
    case u',':
    case u';':
    case u'.':
        return true;
    default:
        return false;
    }
}

} // namespace

HeadingRule::HeadingRule(const QString& pattern)
    : m_expression(pattern.isEmpty() ? QString::fromUtf8(kBuiltIn) : pattern,
                   QRegularExpression::UseUnicodePropertiesOption),
      m_builtIn(pattern.isEmpty()) {
    m_expression.optimize();
}

QString HeadingRule::errorString() const {
    if (isValid())
        return QString();
    return QStringLiteral("标题的正则表达式 %1 无效: %2 (位置 %3)")
        .arg(m_expression.pattern(), m_expression.errorString())
        .arg(m_expression.patternErrorOffset());
}

bool HeadingRule::isHeading(QStringView line) const {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxHeadingLength)
        return false;
    if (!m_builtIn)
        return m_expression.match(trimmed).hasMatch();
    if (!MayStartHeading(trimmed.front()))
        return false;
    const QRegularExpressionMatch match = m_expression.match(trimmed);
    if (!match.hasMatch())
        return false;
    // "第一章完。" and "Chapter 3 was the best." are sentences; a bare
    // "Chapter 3." is a heading.
    return !(trimmed.size() - match.capturedLength() >= 2 && EndsSentence(trimmed.back()));
}

QString HeadingRule::title(QStringView line) {
    return line.trimmed().toString();
}
