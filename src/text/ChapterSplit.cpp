#include "ChapterSplit.h"

#include "ChapterLimit.h"
#include "HeadingRule.h"
#include "TextLines.h"

#include <QStringView>

namespace chaptersplit {

namespace {

const QString kPrefaceTitle = QStringLiteral("前言");

void Add(std::vector<Chapter>& chapters, const QString& title, QStringView text,
         const Options& options, const HeadingRule& headings) {
    QString body = textlines::TrimBlankLines(text);
    if (options.cleanUp.any())
        body = textlines::TrimBlankLines(textcleanup::CleanUp(body, options.cleanUp, headings));
    chapters.push_back({title, std::move(body)});
}

std::vector<Chapter> ByHeadings(const QString& text, const QString& name, const Options& options,
                                const HeadingRule& headings) {
    std::vector<Chapter> chapters;
    const QStringView all(text);
    QString title;
    bool headingSeen = false;
    qsizetype bodyStart = 0;
    for (qsizetype lineStart = 0; lineStart <= text.size();) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = all.mid(lineStart, lineEnd - lineStart);
        if (headings.isHeading(line)) {
            const QStringView body = all.mid(bodyStart, lineStart - bodyStart);
            if (headingSeen)
                Add(chapters, title, body, options, headings);
            else if (!textlines::IsBlank(body))
                Add(chapters, kPrefaceTitle, body, options, headings);
            title = HeadingRule::title(line);
            headingSeen = true;
            bodyStart = lineEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
    const QStringView rest = bodyStart < text.size() ? all.mid(bodyStart) : QStringView();
    if (headingSeen)
        Add(chapters, title, rest, options, headings);
    else
        Add(chapters, name, all, options, headings);
    return chapters;
}

std::vector<Chapter> BySize(const QString& text, const QString& name, const Options& options,
                            const HeadingRule& headings) {
    const QString cleaned =
        options.cleanUp.any() ? textcleanup::CleanUp(text, options.cleanUp, headings) : text;
    const QStringView all(cleaned);
    std::vector<QStringView> pieces;
    for (qsizetype start = 0; start < all.size();) {
        const qsizetype target =
            textlines::AdvanceCharacters(all, start, qMax(1, options.chapterChars));
        qsizetype cut = all.size();
        if (target < all.size()) {
            // The paragraph end nearest to the mark, before or after it.
            const qsizetype before = all.lastIndexOf(QLatin1Char('\n'), target - 1);
            const qsizetype after = all.indexOf(QLatin1Char('\n'), target);
            if (before > start && (after < 0 || target - before <= after - target))
                cut = before;
            else if (after >= 0)
                cut = after;
        }
        const QStringView piece = all.mid(start, cut - start);
        if (!textlines::IsBlank(piece))
            pieces.push_back(piece);
        start = cut + 1;
    }
    std::vector<Chapter> chapters;
    if (pieces.empty())
        pieces.push_back(QStringView());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const QString title =
            pieces.size() == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(i + 1);
        chapters.push_back({title, textlines::TrimBlankLines(pieces[i])});
    }
    return chapters;
}

} // namespace

std::vector<Chapter> SplitText(QString text, const QString& name, const Options& options) {
    textlines::NormalizeLineBreaks(text);
    const HeadingRule headings(options.pattern);
    std::vector<Chapter> chapters;
    switch (options.mode) {
    case Mode::Headings:
        chapters = ByHeadings(text, name, options, headings);
        break;
    case Mode::Size:
        chapters = BySize(text, name, options, headings);
        break;
    case Mode::None:
        Add(chapters, name, text, options, headings);
        break;
    }
    // The chapters hold their own copies: free the whole text before any
    // chapter is cut into parts.
    text = QString();
    return chapterlimit::FitChapters(std::move(chapters));
}

} // namespace chaptersplit
