/*
 * Rewrites a text one line at a time: CleanUp splits it at '\n', sifts out a site's lines and
 * tags, trims indents, and writes what is left either on a new line or onto the end of the line
 * before. Joining is decided one step ahead: once a line is written, Continues compares it with
 * its follower, and lineOpen carries the answer into the next round. That comparison needs the
 * wrap width, which is given or learned once from the whole text before the loop starts. A
 * TextJobStopped raised on the way, by the stop callback or the heading rule, leaves the caller
 * without a partial result.
 */
#include "TextCleanUp.h"

#include "HeadingRule.h"
#include "TextJobStopped.h"
#include "TextLines.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringView>

#include <map>

namespace textcleanup {

namespace {

// Characters after which a line may end a paragraph: sentence ends and
// closing quotes and brackets.
bool EndsParagraph(QChar c) {
    static const QString kEnds = QStringLiteral("。！？…”’」』）》】〕.!?\"')]:：—~～");
    return kEnds.contains(c);
}

bool IsIndented(QStringView line) {
    // A single ASCII blank does not count as an indent; one full-width blank or one tab does.
    return !line.isEmpty() && (line.front() == QChar(0x3000) || line.front() == QLatin1Char('\t') ||
                               line.startsWith(QLatin1String("  ")));
}

bool IsAsciiMark(QChar c) {
    return c.unicode() < 0x80 && !c.isSpace();
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Counts a surrogate pair as one character and a lone surrogate as one column. "第1章" gives 2 + 1 +
// 2 = 5.
int Columns(QStringView line) {
    int columns = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line[i].unicode();
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        columns += IsWide(c) ? 2 : 1;
    }
    return columns;
}

// Whether `line` was broken off in mid-sentence (or at the wrap width)
// before `next`.
bool Continues(QStringView line, QStringView next, int wrapWidth, const HeadingRule& headings) {
    const QStringView body = line.trimmed();
    if (body.isEmpty() || textlines::IsBlank(next) || IsIndented(next))
        return false;
    // One column short still counts as full: at width 80, a wide character that finds only column
    // 80 free moves to the next line and leaves 79. The untrimmed line is measured, as in
    // LearnWrapWidth, so its indent counts.
    const bool full = wrapWidth > 0 && Columns(line) >= wrapWidth - 1;
    if (!full && EndsParagraph(body.back()))
        return false;
    // Asked last, so the user's pattern, which may be slow, runs only on pairs the cheaper tests
    // would join.
    return !headings.isHeading(line) && !headings.isHeading(next);
}

QStringView WithoutIndent(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.mid(i);
}

// HTML tags a page's text kept when it was saved as text.
const QRegularExpression& HtmlTag() {
    // The \b keeps a short name from matching the start of a longer word: "<b>" matches, "<book>"
    // does not. An entity needs its semicolon.
    static const QRegularExpression tag(
        QStringLiteral("</?(?:p|br|div|span|font|b|i|u|a|img|hr|center|strong|em|table|tr|td|"
                       "li|ul|ol|h[1-6]|html|body|head|title|meta|script|style)\\b[^<>]{0,300}>|"
                       "&(?:nbsp|lt|gt|amp|quot|ldquo|rdquo|hellip|mdash);"),
        QRegularExpression::CaseInsensitiveOption);
    return tag;
}

// The HTML entities a page's text kept, by what they stand for.
QString WithoutTags(QStringView line) {
    // Must hold every entity HtmlTag() matches, with its key in lower case: one missing here would
    // come out as an empty string. Replacement is a single pass, so "&amp;lt;" becomes "&lt;" and
    // stays so.
    static const QHash<QString, QString> kEntities{
        {QStringLiteral("&nbsp;"), QStringLiteral(" ")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&amp;"), QStringLiteral("&")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&ldquo;"), QStringLiteral("\u201C")},
        {QStringLiteral("&rdquo;"), QStringLiteral("\u201D")},
        {QStringLiteral("&hellip;"), QStringLiteral("\u2026")},
        {QStringLiteral("&mdash;"), QStringLiteral("\u2014")}};
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = HtmlTag().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += line.mid(from, match.capturedStart() - from);
        const QString found = match.captured().toLower();
        // A tag that breaks a line keeps the words apart.
        out += found.startsWith(QLatin1Char('&')) ? kEntities.value(found) : QString();
        from = match.capturedEnd();
    }
    out += line.mid(from);
    return out;
}

// Lines shorter than this tell nothing about a wrap width.
constexpr int kShortestWrap = 20;
// Of the lines that hold something, at least this share must be at the
// width, and at most this share past it.
constexpr double kFullShare = 0.25;
constexpr double kLongerShare = 0.02;
constexpr qsizetype kFewestFullLines = 8;

} // namespace

void Dropped::add(QStringView line) {
    // Copies the text, so the list does not depend on the caller's view; the count goes on rising
    // after the list is full.
    if (lines.size() < kMaxListed)
        lines.append(line.trimmed().toString());
    ++count;
}

bool IsSiteLine(QStringView line) {
    static const QRegularExpression url(
        QStringLiteral("https?://|www\\.|[A-Za-z0-9\\-]\\.(?:com|net|org|cn|cc)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression counts(
        QStringLiteral("更新[时時][间間].{0,40}字[数數]|^\\s*本章字[数數]"));
    static const QRegularExpression site(
        QStringLiteral("(?:书库|書庫|小说网|小說網|书网|書網|中文网|中文網|文学网|文學網|书屋|書屋|"
                       "TXT下载|txt下载|"
                       "电子书)"));
    // The words around a site's name in its adverts; a story's own 书屋 has none.
    static const QRegularExpression advert(
        QStringLiteral("免费|下载|下載|提供|整理|首发|首發|收藏|手打|访问|訪問|最新章节|更新|"
                       "阅读|閱讀|欢迎|歡迎|本书由|本書由|上传|上傳|版权|版權"));
    // A longer line is taken for prose that merely mentions a site, and is kept.
    constexpr qsizetype kLongestAdvert = 80;
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kLongestAdvert)
        return false;
    // A site's name alone is not enough, but "TXT下载" passes both tests by itself, since it
    // contains 下载.
    return url.match(trimmed).hasMatch() || counts.match(trimmed).hasMatch() ||
           (site.match(trimmed).hasMatch() && advert.match(trimmed).hasMatch());
}

int LearnWrapWidth(QStringView text) {
    // Sorted by width, which the search for the narrowest best width and upper_bound below both
    // rely on.
    std::map<int, qsizetype> widths;
    qsizetype lines = 0;
    // The <= lets the last line be seen when no line break follows it; an empty one is blank and
    // not counted.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.mid(start, end - start);
        if (!textlines::IsBlank(line)) {
            ++lines;
            ++widths[Columns(line)];
        }
        start = end + 1;
    }
    int best = 0;
    qsizetype bestFull = 0;
    for (const auto& [width, count] : widths) {
        if (width < kShortestWrap)
            continue;
        const auto shorter = widths.find(width - 1);
        // With 30 lines at 80 columns and 10 at 79, width 80 scores 40. On a tie the narrower
        // width stays, as only a higher score replaces it.
        const qsizetype full = count + (shorter != widths.end() ? shorter->second : 0);
        if (full > bestFull) {
            best = width;
            bestFull = full;
        }
    }
    // Of 100 lines that are not blank, at least 25 must be full and, below, at most 2 longer. A
    // text with fewer than 8 full lines gives 0 whatever their share.
    if (best == 0 || bestFull < kFewestFullLines || bestFull < kFullShare * double(lines))
        return 0;
    qsizetype longer = 0;
    for (auto it = widths.upper_bound(best); it != widths.end(); ++it)
        longer += it->second;
    return longer <= kLongerShare * double(lines) ? best : 0;
}

QString CleanUp(const QString& text, const Options& options, const HeadingRule& headings) {
    if (!options.any())
        return text;
    const int wrapWidth =
        options.joinLines && options.wrapWidth < 0 ? LearnWrapWidth(text) : options.wrapWidth;
    // These are views into `text`, not copies.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    QString out;
    // Enough for the whole result: a joined break becomes one blank at most, and an entity shrinks
    // to one character.
    out.reserve(text.size());
    // A flag rather than out.isEmpty(), because an empty first line leaves `out` empty and still
    // needs a break after it.
    bool first = true;
    bool lineOpen = false; // the last line written goes on with the next one
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (options.stop && options.stop())
            throw TextJobStopped::Cancel();
        QStringView line = lines[i];
        // Declared at loop level because `line` may become a view of it and is read until the end
        // of the round.
        QString stripped; // the line without HTML tags
        if (options.dropSiteLines && !headings.isHeading(line)) {
            if (IsSiteLine(line)) {
                if (options.dropped)
                    options.dropped->add(line);
                continue;
            }
            if (line.contains(QLatin1Char('<')) || line.contains(QLatin1Char('&'))) {
                stripped = WithoutTags(line);
                // A bare '<' or '&', as in "a < b", changes nothing, so such a line is not
                // reported.
                if (stripped != line) {
                    if (options.dropped)
                        options.dropped->add(line);
                    if (textlines::IsBlank(stripped) && !textlines::IsBlank(line))
                        continue;
                    line = stripped;
                }
            }
        }
        if (options.dropBlankLines && textlines::IsBlank(line))
            continue;
        const bool joined = lineOpen;
        // A continuation keeps a single leading blank, which then separates the words by itself.
        if (options.trimIndent && !joined)
            line = WithoutIndent(line);
        if (joined) {
            // Words of a Latin text keep a blank between them; Chinese takes none.
            if (!out.isEmpty() && IsAsciiMark(out.back()) && !line.isEmpty() &&
                IsAsciiMark(line.front()))
                out += QLatin1Char(' ');
        } else if (!first) {
            // Written before a line rather than after it, so a dropped line leaves no empty one
            // behind.
            out += QLatin1Char('\n');
        }
        first = false;
        out += line;
        // Compares the lines as they came in: an indent still marks a new paragraph though
        // trimIndent will remove it, and widths match those that were learned.
        lineOpen = options.joinLines && i + 1 < lines.size() &&
                   Continues(lines[i], lines[i + 1], wrapWidth, headings);
    }
    return out;
}

} // namespace textcleanup
