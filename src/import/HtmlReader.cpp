/*
 * Reads one web page and cuts its text into sections at its headings. The bytes and their encoding
 * go to htmltext::Read(), which returns the text as lines, with the headings as ranges in it; the
 * counts of h1 and h2 then decide between one plain text, a flat list of chapters, and parts with
 * chapters.
 */
#include "HtmlReader.h"

#include "HtmlText.h"
#include "SectionText.h"
#include "SourceFormat.h"
#include "TextLines.h"

ImportRefusal HtmlReader::read(const QString& path, const ReadOptions& options,
                               SourceBook& book) {
    QByteArray bytes;
    if (ImportRefusal refusal =
            sourceformat::ReadFileBytes(path, textdecode::kMaxFileBytes, options.stop, bytes))
        return refusal;
    // The caller's choice wins, then what the file declares, then a guess from its bytes.
    QByteArray encoding = options.encoding;
    if (encoding.isEmpty())
        encoding = htmltext::DeclaredEncoding(bytes);
    if (encoding.isEmpty())
        encoding = textdecode::DetectEncoding(bytes);
    bytes.replace('\0', ' ');
    const htmltext::Document page = htmltext::Read(bytes, encoding, options.stop);
    bytes = QByteArray();
    if (page.stopped)
        return {ImportRefusal::Kind::Cancelled, {}, {}};
    if (page.tooDeep)
        return {ImportRefusal::Kind::TooDeep, {}, {}};
    book.name = page.title;
    book.author = page.author;
    book.pictures = page.pictures;

    int h1 = 0;
    int h2 = 0;
    for (const htmltext::Heading& heading : page.headings) {
        h1 += heading.level == 1;
        h2 += heading.level == 2;
    }
    // One <h1> is the page's own title.
    const int deepest = h1 >= 2 ? (h2 > 0 ? 2 : 1) : h2 > 0 ? 2 : 0;
    // With three h1 and seven h2, both levels cut and each h1 is a part. One h1 and five h2 cut at
    // h2 alone; three h1 and no h2 cut at h1; one h1 alone cuts nowhere.
    const bool parts = h1 >= 2 && h2 > 0;
    if (deepest == 0) {
        // This returns before the h1 can lend its text as the name.
        book.plainText = true;
        book.text = page.text;
        return {};
    }
    if (h1 == 1 && book.name.isEmpty())
        for (const htmltext::Heading& heading : page.headings)
            if (heading.level == 1)
                book.name = heading.text;
    // The pointers stay valid because page is const and outlives them. A nonzero deepest means
    // that a heading of that level exists, so cuts is never empty.
    std::vector<const htmltext::Heading*> cuts;
    for (const htmltext::Heading& heading : page.headings)
        if (heading.level == deepest || (parts && heading.level == 1))
            cuts.push_back(&heading);
    const QStringView text(page.text);
    // A single h1 is not a cut, so when it precedes the first h2 its line stays in this opening
    // text.
    const QString before = textlines::TrimBlankLines(text.left(cuts.front()->start));
    if (!textlines::IsBlank(before))
        book.sections.push_back({QStringLiteral("前言"), before, false});
    for (size_t i = 0; i < cuts.size(); ++i) {
        const qsizetype end = i + 1 < cuts.size() ? cuts[i + 1]->start : text.size();
        // A heading that closes the page can end one past the text, since its final newline was
        // chopped. The smaller value keeps the length from going negative, also when headings
        // nest.
        const qsizetype from = qMin(cuts[i]->end, end);
        book.sections.push_back({cuts[i]->text,
                                 textlines::TrimBlankLines(text.mid(from, end - from)),
                                 parts && cuts[i]->level == 1});
    }
    return {};
}
