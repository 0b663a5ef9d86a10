#include "HeadingRule.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Digits of chapter numbers: Arabic, full-width, Chinese and financial.
#define VELLIX_NUMERALS                                                                            \
    "[0-9\\x{FF10}-\\x{FF19}〇零一二三四五六七八九十百千万萬两兩壹贰貳叁參肆伍陆陸柒捌玖拾佰仟]"
#define VELLIX_BLANK "[\\s\\x{3000}]"
#define VELLIX_VOLUME "第" VELLIX_BLANK "*" VELLIX_NUMERALS "+" VELLIX_BLANK "*[卷部篇]"
// A Roman numeral of at least one letter.
#define VELLIX_ROMAN "(?=[IVXLCDM])M{0,3}(?:C[MD]|D?C{0,3})(?:X[CL]|L?X{0,3})(?:I[XV]|V?I{0,3})"
#define VELLIX_ENGLISH_NUMBER                                                                      \
    "(?i:(?:twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety)"                                \
    "(?:[-\\s](?:one|two|three|four|five|six|seven|eight|nine))?"                                  \
    "|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen"            \
    "|fifteen|sixteen|seventeen|eighteen|nineteen|(?:one\\s+)?hundred)"
// Russian ordinals by their stems ("первая", "двадцать третья").
#define VELLIX_RUSSIAN_ORDINAL                                                                                                                                           \
    "(?i:перв|втор|трет|четв[её]рт|пят|шест|седьм|восьм|девят|десят|одиннадцат|двенадцат"              \
    "|тринадцат|четырнадцат|пятнадцат|шестнадцат|семнадцат|восемнадцат|девятнадцат|двадцат" \
    "|тридцат|сорок)\\p{L}*"
// What may follow a Latin or Cyrillic heading's marker: nothing, a colon, a
// dash or a full stop, or a blank and a title starting with a capital.
#define VELLIX_AFTER_WORD "(?=\\s*$|\\s*[:.\\-\\x{2013}\\x{2014}]|\\s+[\\p{Lu}0-9\"'\\x{201C}«])"

// Group 1 is set when the line heads a volume only.
const char kBuiltIn[] =
    "^[【〔［\\[]?" VELLIX_BLANK "*"
    "(?:(?:" VELLIX_VOLUME ".{0,30}?)?第" VELLIX_BLANK "*" VELLIX_NUMERALS "+" VELLIX_BLANK
    "*[章节節回集]"
    "|(" VELLIX_VOLUME ")"
    "|(?:序章|楔子|引子|序言|前言|后记|後記|尾声|尾聲|终章|終章|番外)(?=$|" VELLIX_BLANK
    "|\\p{P}|" VELLIX_NUMERALS ")"
    "|(?i:chapter)" VELLIX_BLANK "+(?:[0-9]+|[IVXLCDM]+)\\b"
    "|(?i:chapter|part|book)\\s+(?:" VELLIX_ENGLISH_NUMBER "|[0-9]+|" VELLIX_ROMAN
    ")" VELLIX_AFTER_WORD "|(?i:prologue|epilogue|interlude)" VELLIX_AFTER_WORD "|" VELLIX_ROMAN
    "(?=\\s*$|\\s*[.:]\\s*(?:$|\\p{Lu})|\\s+[\\-\\x{2013}\\x{2014}]\\s+\\p{Lu})"
    "|(?i:глава|часть)\\s+(?:[0-9]+|" VELLIX_ROMAN "|" VELLIX_RUSSIAN_ORDINAL
    "(?:\\s+" VELLIX_RUSSIAN_ORDINAL ")?)" VELLIX_AFTER_WORD "|(?i:пролог|эпилог)" VELLIX_AFTER_WORD
    ")";

// What sites leave in front of every heading: 《书名》目录 (the name may be
// empty), 目录, 正文卷, 正文, a bracketed site name, a URL; up to three of them.
const char kPrefix[] =
    "^(?:(?:《[^》]{0,30}》(?:目录|目錄)?|目录|目錄|正文卷|正文|[\\[【][^\\]】]{1,20}[\\]】]"
    "|(?:https?://)?[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*\\.(?:com|net|org|cn|cc|info|tw|hk)"
    "(?:/\\S*)?)" VELLIX_BLANK "*){1,3}";

// An advert at a heading's end: a URL or its fragment, and a site's name
// right before it ("喜书网(www.").
const char kAdvert[] =
    "(?:" VELLIX_BLANK
    "*\\p{Han}{0,6}(?:书网|小说网|书屋|书库|中文网|文学网|小说|書網|書屋|書庫))?" VELLIX_BLANK
    "*[(（\\[【]?" VELLIX_BLANK "*(?:https?:|www\\.|[A-Za-z0-9\\-]+\\.(?:com|net|org|cn|cc)\\b)"
    "[^\\s\\x{3000}]*$";

// Group 1: the volume heading a title is or starts with, its name included.
const char kVolumeOf[] = "^[【〔［\\[]?" VELLIX_BLANK "*(" VELLIX_VOLUME ".{0,30}?)" VELLIX_BLANK
                         "*(?:$|第" VELLIX_BLANK "*" VELLIX_NUMERALS "+" VELLIX_BLANK "*[章节節回集])";

#undef VELLIX_AFTER_WORD
#undef VELLIX_RUSSIAN_ORDINAL
#undef VELLIX_ENGLISH_NUMBER
#undef VELLIX_ROMAN
#undef VELLIX_VOLUME
#undef VELLIX_NUMERALS
#undef VELLIX_BLANK

// The characters a line can start with to be a heading by the built-in rule:
// a cheap test that spares the expression for almost every line of a Chinese
// novel.
bool MayStartHeading(QChar c) {
    static const QString kFirst = QStringLiteral("第序楔引前后後尾终終番正【〔［[《目");
    const char16_t u = c.unicode();
    return kFirst.contains(c) || (u < 0x80 && c.isLetter()) || (u >= 0x400 && u < 0x500);
}

bool IsBlank(QChar c) {
    return c.isSpace() || c == QChar(0x3000);
}

bool EndsSentence(QChar c) {
    static const QString kEnds = QStringLiteral("。，；,;.");
    return kEnds.contains(c);
}

// Marks at which the text run together with a heading starts at the latest.
bool IsSentenceMark(QChar c) {
    static const QString kMarks = QStringLiteral("。，；：！？、,;:!?“「");
    return kMarks.contains(c);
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

// Where the title of a heading run together with its text ends in `head`
// (which starts at the heading's marker, ending at `markerEnd`); -1 when
// the line does not read so.
qsizetype RunTogetherEnd(QStringView head, qsizetype markerEnd, bool openingsOnly) {
    static const QStringList kOpenings{QStringLiteral("诗曰"), QStringLiteral("詩曰"),
                                       QStringLiteral("词曰"), QStringLiteral("詞曰"),
                                       QStringLiteral("话说"), QStringLiteral("話說"),
                                       QStringLiteral("却说"), QStringLiteral("卻說"),
                                       QStringLiteral("且说"), QStringLiteral("且說")};
    // Only a Chinese heading: "Chapter 3 was the best." is a sentence.
    if (markerEnd >= head.size() || !IsBlank(head[markerEnd]) ||
        head[markerEnd - 1].script() != QChar::Script_Han)
        return -1;
    const qsizetype last = qMin(head.size(), HeadingRule::kMaxHeadingLength + 1);
    qsizetype lastBlank = markerEnd;
    for (qsizetype i = markerEnd; i < last; ++i) {
        const QStringView at = head.mid(i);
        for (const QString& opening : kOpenings) {
            if (at.startsWith(opening))
                return i;
        }
        if (IsSentenceMark(head[i]))
            return openingsOnly ? -1 : lastBlank;
        if (IsBlank(head[i]))
            lastBlank = i;
    }
    return -1;
}

} // namespace

HeadingRule::HeadingRule(const QString& pattern)
    : m_expression(pattern.isEmpty() ? QString::fromUtf8(kBuiltIn) : pattern),
      m_prefix(QString::fromUtf8(kPrefix)), m_advert(QString::fromUtf8(kAdvert)),
      m_builtIn(pattern.isEmpty()) {}

HeadingRule::Found HeadingRule::find(QStringView line) const {
    qsizetype lead = 0;
    while (lead < line.size() && IsBlank(line[lead]))
        ++lead;
    const QStringView trimmed = line.mid(lead).trimmed();
    if (trimmed.isEmpty())
        return {};
    if (m_builtIn)
        return findBuiltIn(line, lead);
    if (trimmed.size() > kMaxHeadingLength || !m_expression.matches(trimmed))
        return {};
    return {Kind::Chapter, lead, lead, lead + trimmed.size(), -1};
}

HeadingRule::Found HeadingRule::findBuiltIn(QStringView line, qsizetype lead) const {
    const QStringView trimmed = line.mid(lead).trimmed();
    if (!MayStartHeading(trimmed.front()))
        return {};
    // A site's prefix, unless what it took is itself the heading ("【第一章】").
    qsizetype prefix = m_prefix.find(trimmed).length;
    BoundedRegex::Match match = m_expression.find(trimmed.mid(prefix));
    if (!match.found() && prefix > 0) {
        prefix = 0;
        match = m_expression.find(trimmed);
    }
    if (!match.found())
        return {};
    const Kind kind = m_expression.captured(1) ? Kind::Volume : Kind::Chapter;
    const QStringView head = trimmed.mid(prefix);
    const qsizetype titleStart = lead + prefix;
    // A heading run together with its text.
    auto runTogether = [&](bool openingsOnly) -> Found {
        const qsizetype end =
            kind == Kind::Chapter ? RunTogetherEnd(head, match.length, openingsOnly) : -1;
        if (end < 0)
            return {};
        qsizetype titleEnd = end;
        while (titleEnd > match.length && IsBlank(head[titleEnd - 1]))
            --titleEnd;
        qsizetype body = end;
        while (body < head.size() && IsBlank(head[body]))
            ++body;
        return {kind, lead, titleStart, titleStart + titleEnd, titleStart + body};
    };
    if (head.size() > kMaxHeadingLength)
        return runTogether(false);
    // An advert at the end is no part of the title; nor is a full stop right
    // after a Chinese character, the rest of a cut "www.".
    qsizetype titleEnd = head.size();
    if (const BoundedRegex::Match advert = m_advert.find(head, match.length); advert.found())
        titleEnd = advert.start;
    else if (titleEnd >= 2 && head[titleEnd - 1] == QLatin1Char('.') &&
             head[titleEnd - 2].script() == QChar::Script_Han)
        --titleEnd;
    while (titleEnd > match.length && IsBlank(head[titleEnd - 1]))
        --titleEnd;
    const QStringView rest = head.mid(match.length, titleEnd - match.length);
    // "第一章完。" and "Chapter 3 was the best." are sentences; a bare
    // "Chapter 3." is a heading.
    // A short line may still hold a heading and a poem's opening.
    if ((rest.size() >= 2 && EndsSentence(rest.back())) || IsEndMark(rest))
        return runTogether(true);
    return {kind, lead, titleStart, titleStart + titleEnd, -1};
}

QString HeadingRule::volumeOf(QStringView title) {
    static const QRegularExpression volume(QString::fromUtf8(kVolumeOf));
    // A title longer than a joined heading is no heading.
    if (title.size() > 2 * kMaxHeadingLength)
        return QString();
    return volume.match(title).captured(1);
}

QString HeadingRule::title(QStringView line, const Found& found, bool keepPrefix) {
    const qsizetype start = keepPrefix ? found.lineStart : found.titleStart;
    if (keepPrefix && found.bodyStart < 0)
        return line.mid(start).trimmed().toString();
    return line.mid(start, found.titleEnd - start).trimmed().toString();
}
