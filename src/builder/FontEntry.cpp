/*
 * Turns the characters of a package's chapters into its font entry and reports what the font
 * cannot show. AddCharacters gathers codes into a set over many texts, and Write renders that set,
 * measures the deflated entry against the book's limit and only then writes it. GlyphBytes renders
 * a sample beforehand to estimate the cost of a glyph. With the phone's font nothing is rendered,
 * and AddLacking lists doubtful characters instead. Refused turns a refusal from Write into the
 * exception the make raises.
 */
#include "FontEntry.h"

#include "MakeRefused.h"

#include "CarriedFont.h"
#include "GlyphRender.h"
#include "PackageTexts.h"
#include "PhoneCharset.h"
#include "PhonePreset.h"
#include "VolumePlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void fontentry::AddCharacters(const BookValues& book, const QString& text,
                              std::set<char32_t>& codes) {
    phonecharset::Collect(text, book.font, PhonePreset::Find(book.phonePreset).charset, codes);
}

void fontentry::AddLacking(const BookValues& book, const QString& text, int chapter,
                           std::set<char32_t>& seen, std::vector<Lacking>& lacking) {
    const PhonePreset& preset = PhonePreset::Find(book.phonePreset);
    // 自定义 names no phones to know the characters of.
    if (book.font != BookFont::Phone || preset.isCustom() ||
        preset.charset == PhoneCharset::Complete)
        return;
    // Counted afresh for each chapter, while seen lasts across calls: a character is reported only
    // for the first chapter and line it stands in.
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (code == u'\n') {
            ++line;
            continue;
        }
        // Joins a surrogate pair into one code and steps over its second half. An unpaired half
        // stays as it is and is looked up by its own value.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // The order matters: insert runs only for a character the charset lacks, so seen holds the
        // reported characters and nothing else.
        if (code < 0x20 || phonecharset::Has(preset.charset, code) || !seen.insert(code).second)
            continue;
        lacking.push_back({code, chapter, line});
    }
}

qint64 fontentry::GlyphBytes(const BookValues& book, const std::set<char32_t>& sample,
                             qint64* headers) {
    *headers = 0;
    const QString fontFile =
        book.fontFile.isEmpty() ? glyphrender::DefaultFontFile() : book.fontFile;
    if (book.font == BookFont::Phone || sample.empty() || fontFile.isEmpty())
        return 0;
    // Enough glyphs for a fair average, few enough to render at once.
    constexpr size_t kSample = 400;
    // Spread over the codes: Latin letters are narrower than Chinese ones.
    const size_t step = qMax<size_t>(1, sample.size() / kSample);
    std::vector<char32_t> codes;
    size_t i = 0;
    // Takes every step-th code of the ordered set: 2000 codes give step 5 and 400 samples. The
    // division rounds down, so 799 codes give step 1 and all of them are rendered.
    for (const char32_t code : sample) {
        if (i++ % step == 0)
            codes.push_back(code);
    }
    const glyphrender::Rendered rendered =
        glyphrender::Render(fontFile, codes, book.font == BookFont::Embedded);
    // An unreadable file or a sample without glyphs gives 0 here, which also keeps the division
    // below from dividing by zero.
    const int glyphs = !rendered.unreadable ? rendered.font.glyphCount() : 0;
    if (glyphs == 0)
        return 0;
    // Costing the entry once with its content and once empty leaves what the content adds. Costs
    // of 10050 and 50 with 3 glyphs give (10000 + 2) / 3 = 3334.
    const qint64 all = volumeplan::EntryCost(QString::fromLatin1(kEntryName),
                                             rendered.font.entry(), ArchiveTool::Builtin);
    *headers = volumeplan::EntryCost(QString::fromLatin1(kEntryName), QByteArray(),
                                     ArchiveTool::Builtin);
    // Rounded up: a plan a little over is made again, one under is not.
    return (all - *headers + glyphs - 1) / glyphs;
}

fontentry::Outcome fontentry::Write(const BookValues& book, const std::set<char32_t>& codes,
                                    const QString& path) {
    Outcome outcome;
    if (book.font == BookFont::Phone || codes.empty())
        return outcome;
    outcome.fontFile = book.fontFile.isEmpty() ? glyphrender::DefaultFontFile() : book.fontFile;
    if (outcome.fontFile.isEmpty()) {
        outcome.refusal = Refusal::NoChineseFont;
        return outcome;
    }
    // Checked before rendering, so codes the font has no glyph for count too, and the outcome
    // reports the codes asked for.
    if (int(codes.size()) > CarriedFont::kMaxGlyphs) {
        outcome.refusal = Refusal::TooManyGlyphs;
        outcome.glyphs = int(codes.size());
        return outcome;
    }
    glyphrender::Rendered rendered =
        glyphrender::Render(outcome.fontFile, std::vector<char32_t>(codes.begin(), codes.end()),
                            book.font == BookFont::Embedded);
    if (rendered.unreadable) {
        outcome.refusal = Refusal::UnreadableFont;
        return outcome;
    }
    outcome.missing = std::move(rendered.missing);
    outcome.glyphs = rendered.font.glyphCount();
    // Nothing the phone lacks: the package stays as the phone's font makes it.
    if (outcome.glyphs == 0)
        return outcome;
    const QByteArray entry = rendered.font.entry();
    outcome.bytes = entry.size();
    outcome.packed =
        volumeplan::EntryCost(QString::fromLatin1(kEntryName), entry, ArchiveTool::Builtin);
    // The limit is on the deflated cost, not on the entry's length; a maxJarKb of 0 means no
    // limit.
    if (book.maxJarKb > 0 && outcome.packed > qint64(book.maxJarKb) * 1024) {
        outcome.refusal = Refusal::OverLimit;
        outcome.limitKb = book.maxJarKb;
        return outcome;
    }
    packagetexts::WriteFile(path, entry);
    return outcome;
}

MakeRefused fontentry::Refused(const Outcome& outcome) {
    using Kind = MakeOutcome::Kind;
    switch (outcome.refusal) {
    case Refusal::None:
        break;
    case Refusal::NoChineseFont:
        return ::Refusal(Kind::FontNoChinese);
    case Refusal::UnreadableFont:
        return ::Refusal(Kind::FontUnreadable, [&](MakeOutcome& o) { o.file = outcome.fontFile; });
    case Refusal::TooManyGlyphs:
        return ::Refusal(Kind::FontTooManyGlyphs, [&](MakeOutcome& o) {
            o.count = outcome.glyphs;
            o.limit = CarriedFont::kMaxGlyphs;
        });
    case Refusal::OverLimit:
        return ::Refusal(Kind::FontOverLimit, [&](MakeOutcome& o) {
            o.count = outcome.glyphs;
            o.size = outcome.packed;
            o.limitKb = outcome.limitKb;
        });
    }
    // Reached for an outcome without a refusal, so callers should test refusal first.
    return ::Refusal(Kind::Interrupted);
}

