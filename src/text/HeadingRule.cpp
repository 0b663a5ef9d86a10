#include "HeadingRule.h"

#include <QCoreApplication>

#include <QStringList>

namespace {

// Digits of chapter numbers: Arabic, full-width, Chinese and financial.
#define VELLIX_NUMERALS                                                                            \
    "[0-9\\x{FF10}-\\x{FF19}〇零一二三四五六七八九十百千万萬两兩壹贰貳叁參肆伍陆陸柒捌玖拾佰仟]"
#define VELLIX_BLANK "[\\s\\x{3000}]"
#define VELLIX_VOLUME "第" VELLIX_BLANK "*" VELLIX_NUMERALS "+" VELLIX_BLANK "*[卷部篇]"

// Group 1 is set when the line heads a volume only.
const char kBuiltIn[] =
    "^[【〔［\\[]?" VELLIX_BLANK "*(?:正文" VELLIX_BLANK "*)?"
    "(?:(?:" VELLIX_VOLUME ".*?)?第" VELLIX_BLANK "*" VELLIX_NUMERALS "+" VELLIX_BLANK
    "*[章节節回集]"
    "|(" VELLIX_VOLUME ")"
    "|(?:序章|楔子|引子|序言|前言|后记|後記|尾声|尾聲|终章|終章|番外)(?=$|" VELLIX_BLANK
    "|\\p{P}|" VELLIX_NUMERALS ")"
    "|(?i:chapter)" VELLIX_BLANK "+(?:[0-9]+|[IVXLCDM]+)\\b)";

#undef VELLIX_VOLUME
#undef VELLIX_NUMERALS
#undef VELLIX_BLANK

// The characters a line can start with to be a heading by the built-in rule:
// a cheap test that spares the expression for almost every line of a novel.
bool MayStartHeading(QChar c) {
    static const QString kFirst = QStringLiteral("第序楔引前后後尾终終番正【〔［[Cc");
    return kFirst.contains(c);
}

bool EndsSentence(QChar c) {
    static const QString kEnds = QStringLiteral("。，；,;.");
    return kEnds.contains(c);
}

// Whether what follows a heading's marker says only that the chapter ends
// ("第二章 完", "第五章（完）"): such a line closes a chapter.
bool IsEndMark(QStringView rest) {
    static const QString kClosing = QStringLiteral("】〕］]");
    static const QStringList kMarks{
        QStringLiteral("完"),   QStringLiteral("（完）"), QStringLiteral("(完)"),
        QStringLiteral("结束"), QStringLiteral("結束"),   QStringLiteral("完结"),
        QStringLiteral("完結"), QStringLiteral("全文完"), QStringLiteral("本章完")};
    rest = rest.trimmed();
    while (!rest.isEmpty() && kClosing.contains(rest.front()))
        rest = rest.mid(1).trimmed();
    while (!rest.isEmpty() && (rest.back() == QChar(0x3002) || rest.back() == QChar(0xFF01) ||
                               rest.back() == QLatin1Char('!') || rest.back() == QLatin1Char('.')))
        rest.chop(1);
    for (const QString& mark : kMarks) {
        if (rest == mark)
            return true;
    }
    return false;
}

} // namespace

HeadingRule::HeadingRule(const QString& pattern)
    : m_expression(pattern.isEmpty() ? QString::fromUtf8(kBuiltIn) : pattern),
      m_builtIn(pattern.isEmpty()) {}

QString HeadingRule::errorString() const {
    return isValid()
               ? QString()
               : QCoreApplication::translate("HeadingRule", "标题的") + m_expression.errorString();
}

HeadingRule::Kind HeadingRule::kind(QStringView line) const {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxHeadingLength)
        return Kind::None;
    if (!m_builtIn)
        return m_expression.matches(trimmed) ? Kind::Chapter : Kind::None;
    if (!MayStartHeading(trimmed.front()))
        return Kind::None;
    const BoundedRegex::Match match = m_expression.find(trimmed);
    if (!match.found())
        return Kind::None;
    const QStringView rest = trimmed.mid(match.length);
    // "第一章完。" and "Chapter 3 was the best." are sentences; a bare
    // "Chapter 3." is a heading.
    if ((rest.size() >= 2 && EndsSentence(trimmed.back())) || IsEndMark(rest))
        return Kind::None;
    return m_expression.captured(1) ? Kind::Volume : Kind::Chapter;
}

QString HeadingRule::title(QStringView line) {
    return line.trimmed().toString();
}
