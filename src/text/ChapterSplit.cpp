#include "ChapterSplit.h"

#include "ChapterLimit.h"
#include "HeadingRule.h"
#include "SharedText.h"
#include "TextJobStopped.h"
#include "TextLines.h"

#include <QCoreApplication>
#include <QStringView>

namespace chaptersplit {

namespace {

const QString kPrefaceTitle = QStringLiteral("前言");

// A chapter of `text` without its blank lines at either end, cleaned up when
// asked. With `whole` (the text `text` lies in, detached), a chapter nothing
// changes shares whole's memory: the line break after it must be one that
// nothing reads again.
void Add(std::vector<Chapter>& chapters, const QString& title, QStringView text,
         const Options& options, const HeadingRule& headings, QString* whole = nullptr) {
    if (whole && !options.cleanUp.any()) {
        const auto [start, end] = textlines::BlankTrimmedRange(text);
        const qsizetype offset = text.data() - whole->constData();
        // Only a line break is ever given up for the NUL.
        if (start < end && offset + end < whole->size() &&
            whole->at(offset + end) == QLatin1Char('\n')) {
            chapters.push_back({title, sharedtext::Slice(*whole, offset + start, offset + end)});
            return;
        }
    }
    QString body = textlines::TrimBlankLines(text);
    if (options.cleanUp.any())
        body = textlines::TrimBlankLines(textcleanup::CleanUp(body, options.cleanUp, headings));
    chapters.push_back({title, std::move(body)});
}

std::vector<Chapter> ByHeadings(QString& text, const QString& name, const Options& options,
                                const HeadingRule& headings) {
    std::vector<Chapter> chapters;
    // The chapters share the text's memory (Add), and from here on the text
    // is only read.
    text.detach();
    const QStringView all(text);
    using Kind = HeadingRule::Kind;
    Kind open = Kind::None; // what the last heading opened
    QString title;          // its title
    QString prefix;         // volume headings waiting for the next chapter's title
    qsizetype bodyStart = 0;
    // Ends what the last heading opened, with the text up to `end`.
    auto close = [&](qsizetype end) {
        const QStringView body = all.mid(bodyStart, qMax<qsizetype>(0, end - bodyStart));
        const bool blank = textlines::IsBlank(body);
        // The text up to here is read: the line break before `end` is free.
        if (open == Kind::Chapter) {
            Add(chapters, title, body, options, headings, &text);
        } else if (open == Kind::Volume) {
            // A volume's own text is never lost: it is a chapter then.
            if (!blank) {
                Add(chapters, JoinedTitle(prefix, title), body, options, headings, &text);
                prefix.clear();
            } else if (options.volumeHeadings == VolumeHeadings::Prefix) {
                prefix = JoinedTitle(prefix, title);
            }
        } else if (!blank) {
            Add(chapters, kPrefaceTitle, body, options, headings, &text);
        }
    };
    qsizetype lineNumber = 0;
    for (qsizetype lineStart = 0; lineStart <= text.size();) {
        ++lineNumber;
        if (options.stop && options.stop())
            throw TextJobStopped::Cancel();
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = all.mid(lineStart, lineEnd - lineStart);
        HeadingRule::Found found;
        try {
            found = headings.find(line);
        } catch (TextJobStopped& stopped) {
            stopped.line = lineNumber;
            throw;
        }
        Kind kind = found.kind;
        // By volumes: a volume heading titles a chapter, a chapter heading
        // is a line of its text.
        if (options.mode == Mode::Volumes)
            kind = kind == Kind::Volume ? Kind::Chapter : Kind::None;
        if (kind != Kind::None) {
            close(lineStart);
            if (kind == Kind::Volume && options.volumeHeadings == VolumeHeadings::Chapter)
                kind = Kind::Chapter;
            open = kind;
            title = HeadingRule::title(line, found, options.keepHeadingPrefix);
            if (kind == Kind::Chapter) {
                title = JoinedTitle(prefix, title);
                prefix.clear();
            }
            // A heading run together with its text: the rest of the line is
            // the chapter's first paragraph.
            bodyStart = found.bodyStart >= 0 ? lineStart + found.bodyStart : lineEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
    if (open != Kind::None)
        close(text.size());
    // A volume heading with nothing after it: kept as a chapter, unless
    // volumes are dropped.
    if (!prefix.isEmpty())
        Add(chapters, prefix, QStringView(), options, headings);
    // No heading (or only dropped ones): the whole text, titled by the file.
    if (chapters.empty())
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

QString JoinedTitle(const QString& prefix, const QString& title) {
    if (prefix.isEmpty())
        return title;
    QString joined = prefix + QLatin1Char(' ') + title;
    if (joined.size() > kMaxJoinedTitle) {
        joined.truncate(kMaxJoinedTitle);
        if (joined.back().isHighSurrogate())
            joined.chop(1);
    }
    return joined;
}

std::vector<Chapter> SplitText(QString text, const QString& name, const Options& given) {
    textlines::NormalizeLineBreaks(text);
    // Only the built-in rule tells volume headings from chapter headings.
    const HeadingRule headings(given.mode == Mode::Volumes ? QString() : given.pattern);
    Options options = given;
    // The wrap width is the whole file's, not each chapter's.
    if (options.cleanUp.joinLines && options.cleanUp.wrapWidth < 0)
        options.cleanUp.wrapWidth = textcleanup::LearnWrapWidth(text);
    options.cleanUp.stop = options.stop;
    std::vector<Chapter> chapters;
    switch (options.mode) {
    case Mode::Headings:
    case Mode::Volumes:
        chapters = ByHeadings(text, name, options, headings);
        break;
    case Mode::Size:
        chapters = BySize(text, name, options, headings);
        break;
    case Mode::None:
        Add(chapters, name, text, options, headings);
        break;
    }
    // The text's own hold on its memory goes before any chapter is cut into
    // parts (the chapters may share that memory).
    text = QString();
    std::vector<Chapter> fitted = chapterlimit::FitChapters(std::move(chapters), options.stop);
    if (options.stop && options.stop())
        throw TextJobStopped::Cancel();
    return fitted;
}

int ChapterCharsForAtMost(const std::vector<Chapter>& chapters, int most) {
    qint64 characters = 0;
    for (const Chapter& chapter : chapters)
        characters += chapter.text.size();
    // Twice the even share: a piece may end at the paragraph before its mark.
    const qint64 share = 2 * characters / qMax(1, most) + 1;
    return int(
        qBound(qint64(Options().chapterChars), (share + 999) / 1000 * 1000, qint64(1'000'000)));
}

} // namespace chaptersplit
