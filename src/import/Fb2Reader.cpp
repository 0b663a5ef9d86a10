/*
 * Turns a FictionBook file, bare or zipped, into the sections of a SourceBook in one forward pass
 * over its XML. read() fetches the bytes and hands them to ReadBytes(), which asks ToText()
 * whether they must be decoded before the XML reader gets them. The main loop keeps a stack of
 * open sections: text goes to the innermost, a section is given out as a part when another opens
 * inside it, or as a chapter when it closes. A refusal can come after sections were already added,
 * so the book may then be partly filled.
 */
#include "Fb2Reader.h"

#include "HtmlText.h"
#include "SectionText.h"
#include "SourceFormat.h"
#include "TextLines.h"
#include "ZipEntries.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Sections nested deeper than this are no book's.
constexpr int kMaxDepth = 100;

// A section whose end tag has not been met yet. Its text is what was gathered since it opened or,
// once emitted, since it was given out as a part.
struct OpenSection {
    QString title;
    QString text;
    bool emitted = false; // given out already as a part
};

void AddLine(QString& text, const QString& line) {
    text += sectiontext::CollapseBlanks(line);
    text += QLatin1Char('\n');
}

// The text of an element holding inline markup (emphasis, links, …); a
// picture inside it is a mark.
QString InlineText(QXmlStreamReader& xml, int& pictures) {
    QString text;
    // The reader stands on the element's start tag, so the count begins at 1 and ends on the
    // matching end tag. A p holding "a" and then "b" in a nested strong goes 1, 2, 1, 0 and gives
    // "ab". The end tag is consumed, so the caller's loop does not see it.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("image")) {
                text += htmltext::kPictureMark;
                ++pictures;
            }
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    return text;
}

// Bytes in an encoding the XML reader does not know are decoded first, and
// the declaration then says nothing of an encoding.
ImportRefusal ToText(const QByteArray& bytes, const QString& name, QString& text) {
    // A byte order mark counts as a declaration here and gives a UTF name, so such files go to the
    // XML reader as they are.
    const QByteArray encoding = htmltext::DeclaredEncoding(bytes).toUpper();
    if (encoding.isEmpty() || encoding.startsWith("UTF")) {
        // Empty text with no refusal tells ReadBytes() to feed the raw bytes.
        text.clear();
        return {};
    }
    textdecode::Result decoded = textdecode::DecodeText(bytes, name, encoding);
    if (!decoded.ok())
        return {ImportRefusal::Kind::Text, {}, {}, decoded.refusal};
    text = std::move(decoded.text);
    // Cuts just the encoding attribute: version="1.0" encoding="windows-1251" keeps its version.
    // The text is already Unicode by now, so the old name would no longer be true of it.
    static const QRegularExpression declaration(
        QStringLiteral("^(\\s*<\\?xml[^>]*?)\\s+encoding\\s*=\\s*[\"'][^\"']*[\"']"));
    text.replace(declaration, QStringLiteral("\\1"));
    return {};
}

} // namespace

ImportRefusal Fb2Reader::read(const QString& path, const ReadOptions& options, SourceBook& book) {
    QByteArray bytes;
    QFile head(path);
    // The first four bytes decide, not the file's extension. If the file cannot be opened, control
    // falls to ReadFileBytes() below, whose refusal is returned.
    if (head.open(QIODevice::ReadOnly) && ZipEntries::LooksLikeZip(head.read(4))) {
        ZipEntries zip;
        if (ImportRefusal refusal = zip.open(path, options.stop))
            return refusal;
        QString inner;
        // The first .fb2 in the archive's order is taken; other entries are ignored.
        for (const QString& name : zip.names())
            if (name.endsWith(QLatin1String(".fb2"), Qt::CaseInsensitive)) {
                inner = name;
                break;
            }
        if (inner.isEmpty())
            return {ImportRefusal::Kind::Unsupported, {}, {}};
        if (ImportRefusal refusal = zip.read(inner, bytes))
            return refusal;
    } else if (ImportRefusal refusal = sourceformat::ReadFileBytes(path, textdecode::kMaxFileBytes,
                                                                   options.stop, bytes)) {
        return refusal;
    }
    return ReadBytes(bytes, path, options, book);
}

ImportRefusal Fb2Reader::ReadBytes(const QByteArray& bytes, const QString& name,
                                   const ReadOptions& options, SourceBook& book) {
    QString decoded;
    if (ImportRefusal refusal = ToText(bytes, name, decoded))
        return refusal;
    QXmlStreamReader xml;
    if (decoded.isEmpty())
        xml.addData(bytes);
    else
        xml.addData(decoded);
    // A stack with the innermost section last. The body element is not tracked, so sections of a
    // second body follow as further chapters.
    std::vector<OpenSection> open;
    bool inTitleInfo = false;
    bool inAuthor = false;
    QString first, middle, last;
    long steps = 0;
    // Gives out the open sections above a new one as parts.
    auto openParts = [&] {
        // Runs from the outermost inwards, so a part precedes the parts nested in it. The emitted
        // flag keeps the second and later children from giving the same part out again, and
        // clearing the text keeps its opening lines from coming back when the section closes.
        for (OpenSection& section : open)
            if (!section.emitted) {
                section.emitted = true;
                book.sections.push_back({section.title,
                                         sectiontext::WithoutTitleLine(section.text, section.title),
                                         true});
                section.text.clear();
            }
    };
    // Text in a body outside any section.
    OpenSection loose;
    while (!xml.atEnd()) {
        xml.readNext();
        // The callback is asked once in 4096 tokens, to keep its cost out of the loop.
        if ((++steps & 0xfff) == 0 && options.stop && options.stop())
            return {ImportRefusal::Kind::Cancelled, {}, {}};
        const QStringView tag = xml.name();
        if (xml.isStartElement()) {
            // Valid for this token only: pushing onto the stack may move its elements, so the
            // section branch must not use this reference after push_back.
            QString& text = open.empty() ? loose.text : open.back().text;
            if (tag == QLatin1String("title-info")) {
                inTitleInfo = true;
            } else if (inTitleInfo && tag == QLatin1String("book-title")) {
                // Child elements are allowed in the name and their text is kept, whereas
                // readElementText() without that flag, as used for the author's names, raises a
                // parse error on a child.
                book.name =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            } else if (inTitleInfo && tag == QLatin1String("author") && book.author.isEmpty()) {
                // Needs an empty book.author, so the first author that yields a name is kept and
                // later ones are passed over.
                inAuthor = true;
            } else if (inAuthor &&
                       (tag == QLatin1String("first-name") || tag == QLatin1String("middle-name") ||
                        tag == QLatin1String("last-name") || tag == QLatin1String("nickname"))) {
                // A nickname takes the last name's slot if that is still empty, else the middle
                // one: Anna, Berg and the nickname Fox give "Anna Fox Berg".
                const QString part = xml.readElementText().simplified();
                (tag == QLatin1String("first-name")    ? first
                 : tag == QLatin1String("middle-name") ? middle
                 : tag == QLatin1String("last-name")   ? last
                 : last.isEmpty()                      ? last
                                                       : middle) = part;
            } else if (tag == QLatin1String("binary")) {
                xml.skipCurrentElement();
            } else if (tag == QLatin1String("section")) {
                // With 100 sections open, the next nested one refuses the whole book.
                if (open.size() >= kMaxDepth)
                    return {ImportRefusal::Kind::TooDeep, {}, {}};
                // Must come before the push, or the new section would itself be given out as a
                // part.
                openParts();
                open.push_back({});
            } else if (tag == QLatin1String("title") && !open.empty() &&
                       open.back().title.isEmpty() && open.back().text.isEmpty()) {
                // A title's paragraphs make one line.
                QStringList lines;
                // Each p is read to its end by InlineText() and so never changes the depth; other
                // elements do. Paragraphs "Chapter 1" and "The Road" make the title "Chapter 1 The
                // Road". A title met after the section has a title or text does not come here, and
                // its paragraphs are added as ordinary lines by the main loop.
                int depth = 1;
                while (depth > 0 && !xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("p")) {
                        lines << sectiontext::CollapseBlanks(InlineText(xml, book.pictures));
                    } else if (xml.isStartElement()) {
                        ++depth;
                    } else if (xml.isEndElement()) {
                        --depth;
                    }
                }
                // Blank paragraphs would leave double spaces in the joined title.
                lines.removeAll(QString());
                open.back().title = lines.join(QLatin1Char(' '));
            } else if (tag == QLatin1String("title") && open.empty()) {
                // The body's own title repeats the book's name.
                xml.skipCurrentElement();
            } else if (tag == QLatin1String("p") || tag == QLatin1String("v") ||
                       tag == QLatin1String("subtitle") || tag == QLatin1String("text-author")) {
                // This does not look at inTitleInfo, so paragraphs of an annotation there go to
                // the loose text and open the book.
                AddLine(text, InlineText(xml, book.pictures));
            } else if (tag == QLatin1String("empty-line")) {
                text += QLatin1Char('\n');
            } else if (tag == QLatin1String("image") && !inTitleInfo) {
                // Pictures within title-info, such as a cover, are neither marked nor counted
                // here.
                AddLine(text, htmltext::kPictureMark);
                ++book.pictures;
            }
        } else if (xml.isEndElement()) {
            if (tag == QLatin1String("title-info")) {
                inTitleInfo = false;
            } else if (tag == QLatin1String("author")) {
                inAuthor = false;
                // Also reached for authors outside title-info, but the name parts are filled only
                // while inAuthor is set, so those add nothing.
                if (book.author.isEmpty()) {
                    QStringList names{first, middle, last};
                    names.removeAll(QString());
                    book.author = names.join(QLatin1Char(' '));
                }
            } else if (tag == QLatin1String("stanza")) {
                (open.empty() ? loose.text : open.back().text) += QLatin1Char('\n');
            } else if (tag == QLatin1String("section") && !open.empty()) {
                // Moved out before the pop, which destroys the stack's element. A section never
                // emitted is a chapter even when its text is empty; one already given out as a
                // part adds a chapter, under the same title, only if text remains.
                OpenSection section = std::move(open.back());
                open.pop_back();
                const QString text = textlines::TrimBlankLines(section.text);
                // A part's text after its last chapter is a chapter of its own.
                if (!section.emitted || !textlines::IsBlank(text))
                    book.sections.push_back({section.title, text, false});
            }
        }
    }
    // A parse error also ends the loop above, and so does a file cut short, so this check is what
    // tells a broken book from a finished one.
    if (xml.hasError())
        return {ImportRefusal::Kind::BrokenPackage,
                {},
                QStringLiteral("%1 (%2:%3)")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber())
                    .arg(xml.columnNumber())};
    // Left until the end because loose text can also come between or after sections; all of it is
    // put in front as one chapter.
    if (!textlines::IsBlank(loose.text)) {
        book.sections.insert(book.sections.begin(), {QStringLiteral("前言"),
                                                     textlines::TrimBlankLines(loose.text), false});
    }
    return {};
}
