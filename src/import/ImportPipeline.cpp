/*
 * Turns one source into chapters: ImportFile has Decode fill a SourceBook, lets CleanUp rewrite it
 * in place, then gives it to Split, which uses it up. Decode returns its trouble as an
 * ImportRefusal, while a stop during the later stages travels as a thrown TextJobStopped that
 * ImportFile turns into a refusal. The caller's stop callback is handed down through the stages.
 * The order matters: the book's name and author are looked for after the conversion and
 * replacements, but before Split takes the text away.
 */
#include "ImportPipeline.h"

#include "BookReader.h"
#include "ChapterLimit.h"
#include "FileException.h"
#include "HeadingRule.h"
#include "SectionText.h"
#include "TextJobStopped.h"
#include "TextLines.h"

#include <QFileInfo>

#include <optional>

namespace bookimport {

namespace {

// One exception type carries two cases: a stop the caller asked for, and a pattern that ran away.
// Only the second keeps the particulars, in `stopped`, for the message.
ImportRefusal Stopped(const TextJobStopped& stopped) {
    if (stopped.cancelled)
        return {ImportRefusal::Kind::Cancelled, {}, {}};
    ImportRefusal refusal{ImportRefusal::Kind::Split, {}, {}};
    refusal.stopped = stopped;
    return refusal;
}

// A book's own sections as chapters: a part's title goes in front of its
// first chapter's, is a chapter, or is left out, as volume headings are in
// a text; a part with text of its own is always a chapter, so that nothing
// is lost.
std::vector<Chapter> SectionChapters(std::vector<SourceBook::Section> sections,
                                     const QString& name, const chaptersplit::Options& options) {
    // A copy, because `options` is const and the clean-up needs the same stop callback as the
    // split.
    textcleanup::Options cleanUp = options.cleanUp;
    cleanUp.stop = options.stop;
    // Only the clean-ups ask for headings: their expressions are not built
    // for nothing.
    std::optional<HeadingRule> headings;
    if (cleanUp.any())
        headings.emplace(options.pattern);
    std::vector<Chapter> chapters;
    // Titles of wordless parts waiting for the next chapter. They pile up: a part "A", then a part
    // "B" inside it, then a chapter "C" join all three titles for "C", and the chapter after it
    // gets its own title alone.
    QString prefix;
    auto add = [&](const QString& title, QString text) {
        if (headings)
            text = textcleanup::CleanUp(text, cleanUp, *headings);
        // An untitled section is numbered by its place among the chapters made so far, not among
        // the sections: with two chapters already there, a book named "Book" gets "Book (3)".
        chapters.push_back({title.isEmpty()
                                ? QStringLiteral("%1 (%2)").arg(name).arg(chapters.size() + 1)
                                : title,
                            textlines::TrimBlankLines(text)});
    };
    using chaptersplit::VolumeHeadings;
    for (SourceBook::Section& section : sections) {
        if (options.stop && options.stop())
            throw TextJobStopped::Cancel();
        // A part holding only picture marks counts as wordless too. With any setting other than
        // Chapter or Prefix its title is dropped here.
        if (section.part && options.volumeHeadings != VolumeHeadings::Chapter &&
            sectiontext::HasNoWords(section.text)) {
            if (options.volumeHeadings == VolumeHeadings::Prefix)
                prefix = chaptersplit::JoinedTitle(prefix, section.title);
            continue;
        }
        add(chaptersplit::JoinedTitle(prefix, section.title), std::move(section.text));
        // Cleared after each chapter, or the part's title would go in front of all the chapters
        // that follow.
        prefix.clear();
    }
    // Parts at the end with no chapter after them: their joined title becomes a chapter with empty
    // text instead of vanishing.
    if (!prefix.isEmpty())
        add(prefix, QString());
    return chapterlimit::FitChapters(std::move(chapters), options.stop);
}

} // namespace

QString BaseName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The list is needed for the double extension: "Novel.fb2.zip" gives "Novel", where
    // completeBaseName, which cuts at the last dot only, would leave "Novel.fb2". Other names fall
    // through to that cut.
    for (const char* suffix : {".fb2.zip", ".txt", ".epub", ".fb2", ".html", ".htm", ".xhtml"})
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return name.chopped(qsizetype(qstrlen(suffix)));
    return QFileInfo(path).completeBaseName();
}

// Format, decoding and picture counts go into `report` even when the file is refused, so a caller
// can still show them.
ImportRefusal Decode(const QString& path, const Options& options, SourceBook& book,
                     Report& report) {
    report.format = sourceformat::Identify(path);
    ImportRefusal refusal;
    try {
        refusal = sourceformat::ReaderFor(report.format)->read(path, options.read, book);
    } catch (const CFileException& error) {
        // A read that a stop's signal broke off is the stop, not a fault.
        refusal = options.read.stop && options.read.stop()
                      ? ImportRefusal{ImportRefusal::Kind::Cancelled, {}, {}}
                      : ImportRefusal{ImportRefusal::Kind::Unreadable, {}, {}, {}, {}, error};
    }
    // Moved before the refusal is looked at, so that a refused text file's report still has its
    // encoding and bad places. The reset leaves `book.decode` in a known state after the move.
    report.decode = std::move(book.decode);
    book.decode = {};
    report.pictures = book.pictures;
    report.leftOut = book.leftOut;
    if (refusal)
        return refusal;
    // A book or page with nothing to read (a picture book) is no book.
    if (report.format != sourceformat::Format::Text) {
        // One section with words is enough. Text files are not held to this, so a blank one that
        // the decoder accepts goes on to the split.
        bool words = book.plainText && !sectiontext::HasNoWords(book.text);
        for (const SourceBook::Section& section : book.sections)
            words = words || !sectiontext::HasNoWords(section.text);
        if (!words)
            return {ImportRefusal::Kind::NoText, {}, {}};
    }
    return {};
}

// Conversion comes first, so the replacements have to be written for the converted text. They
// touch only the texts; section titles are converted here, but their own replacements wait until
// ImportFile has the finished chapters.
void CleanUp(SourceBook& book, const Options& options, Report& report) {
    const std::function<bool()>& stop = options.read.stop;
    if (options.convert != chineseconvert::Direction::None) {
        const chineseconvert::Converter converter(options.convert);
        // Checked before anything in the book is changed.
        if (!converter.isValid())
            throw converter.failure();
        if (book.plainText)
            book.text = converter.convert(book.text, stop);
        for (SourceBook::Section& section : book.sections) {
            section.title = converter.convert(section.title);
            section.text = converter.convert(section.text, stop);
        }
        book.name = converter.convert(book.name);
        book.author = converter.convert(book.author);
    }
    if (options.replacements.empty())
        return;
    if (book.plainText)
        report.replaced += textreplace::ReplaceAll(book.text, options.replacements, stop);
    for (SourceBook::Section& section : book.sections)
        report.replaced += textreplace::ReplaceAll(section.text, options.replacements, stop);
}

std::vector<Chapter> Split(SourceBook book, const QString& name, const Options& options) {
    // A structured book with no split options still goes through SectionChapters, with the
    // defaults.
    chaptersplit::Options split = options.split.value_or(chaptersplit::Options());
    split.stop = options.read.stop;
    if (!book.plainText)
        return SectionChapters(std::move(book.sections), name, split);
    // Without split options the whole text becomes one chapter as it stands, with no clean-up and
    // no search for headings.
    if (!options.split) {
        std::vector<Chapter> chapters;
        chapters.push_back({name, std::move(book.text)});
        return chapters;
    }
    return chaptersplit::SplitText(std::move(book.text), name, split);
}

Result ImportFile(const QString& path, const Options& options) {
    Result result;
    SourceBook book;
    result.refusal = Decode(path, options, book, result.report);
    if (result.refusal)
        return result;
    try {
        CleanUp(book, options, result.report);
        const QString name = BaseName(path);
        // A text file, or a page that gives no name, has its name and author looked for in the
        // text and path; an author the source states wins over the one found.
        if (book.plainText &&
            (result.report.format == sourceformat::Format::Text || book.name.isEmpty())) {
            result.found = bookinfo::FindBookInfo(book.text, path);
            if (!book.author.isEmpty())
                result.found.author = book.author;
        } else {
            result.found = {book.name.isEmpty() ? name : book.name, book.author};
        }
        if (result.found.name.isEmpty())
            result.found.name = name;
        // A copy, because the clean-up is told through a pointer where to record dropped lines.
        // The pointer leads into `result`, so this copy must not outlive it.
        Options split = options;
        if (split.split)
            split.split->cleanUp.dropped = &result.report.siteLines;
        result.chapters = Split(std::move(book), options.title.value_or(name), split);
        if (!options.titleReplacements.empty()) {
            for (Chapter& chapter : result.chapters) {
                result.report.titlesReplaced += textreplace::ReplaceAll(
                    chapter.title, options.titleReplacements, options.read.stop);
            }
        }
    } catch (const TextJobStopped& stopped) {
        result.refusal = Stopped(stopped);
        // A stop may come while titles are still being replaced, so half-finished chapters are
        // thrown away. The report and the name found so far stay.
        result.chapters.clear();
    }
    return result;
}

} // namespace bookimport
