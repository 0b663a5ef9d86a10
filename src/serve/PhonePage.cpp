/*
 * Turns pages made of blocks into XHTML or WML bytes, and splits long content so that it suits
 * browsers with a small page limit. Render writes one page through QXmlStreamWriter, and ForAccept
 * and ContentType settle the markup and its label from the Accept header. CutText cuts a long text
 * into pieces by estimated size, while Paginate measures blocks by really rendering them and
 * gathers them into pages. Sizes are taken for the larger of the two markups, because a page is
 * split before it is known which browser will read it.
 */
#include "PhonePage.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

namespace phonepage {

namespace {

// What XML cannot carry (most control characters, lone surrogates) becomes
// U+FFFD; in WML a '$' starts a variable and is written twice.
QString Clean(const QString& text, Markup markup) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Pairs are taken first and copied whole, or the next test would replace both halves of a
        // valid character above U+FFFF. Line ends fall under the control characters there, so
        // WriteLines must split the text before it calls this.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
        } else if (c.isSurrogate() || (c.unicode() < 0x20 && c != QLatin1Char('\t')) ||
                   c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            clean += QChar(QChar::ReplacementCharacter);
        } else if (c == QLatin1Char('$') && markup == Markup::Wml) {
            clean += QLatin1String("$$");
        } else {
            clean += c;
        }
    }
    return clean;
}

void WriteLines(QXmlStreamWriter& xml, const QString& text, Markup markup) {
    // Empty lines are kept: "a\n\nb" gives a, two br elements and b.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEmptyElement(QStringLiteral("br"));
        xml.writeCharacters(Clean(lines[i], markup));
    }
}

void WriteBlock(QXmlStreamWriter& xml, const Block& block, Markup markup) {
    const bool wml = markup == Markup::Wml;
    if (block.kind == Block::Kind::Heading) {
        if (wml) {
            xml.writeStartElement(QStringLiteral("p"));
            xml.writeStartElement(QStringLiteral("b"));
            WriteLines(xml, block.text, markup);
            xml.writeEndElement();
        } else {
            xml.writeStartElement(QStringLiteral("h3"));
            WriteLines(xml, block.text, markup);
        }
        // Closes the h3, or the p around the b that was closed above.
        xml.writeEndElement();
        return;
    }
    // Text and Links blocks share this path: what is written depends on which fields are filled,
    // not on the kind. The break is needed only when links follow a text.
    xml.writeStartElement(QStringLiteral("p"));
    WriteLines(xml, block.text, markup);
    if (!block.links.empty() && !block.text.isEmpty())
        xml.writeEmptyElement(QStringLiteral("br"));
    for (size_t i = 0; i < block.links.size(); ++i) {
        const Link& link = block.links[i];
        if (i > 0)
            xml.writeCharacters(QStringLiteral(" | "));
        xml.writeStartElement(QStringLiteral("a"));
        xml.writeAttribute(QStringLiteral("href"), Clean(link.href, markup));
        // WML 1.1 has no access keys.
        if (link.accessKey && !wml)
            xml.writeAttribute(QStringLiteral("accesskey"), QString(QLatin1Char(link.accessKey)));
        xml.writeCharacters(Clean(link.text, markup));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// How many bytes a character takes in a page, escaped, in either markup.
int CharacterBytes(char32_t c) {
    // QXmlStreamWriter writes & as five bytes, < and > as four and a double quote as six. A dollar
    // sign takes two in WML and one in XHTML, and the larger counts. Other characters count their
    // UTF-8 length: 1 for a, 3 for 中.
    switch (c) {
    case '&':
        return 5;
    case '<':
    case '>':
        return 4;
    case '"':
        return 6;
    case '\n':
        return 5; // <br/>
    case '$':
        return 2;
    default:
        return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
}

// Renders the page twice to measure it, so the escaping and the fixed tags are counted as they
// will be sent.
qsizetype PageBytes(const Page& page) {
    return std::max(Render(page, Markup::Xhtml).size(), Render(page, Markup::Wml).size());
}

} // namespace

QByteArray Render(const Page& page, Markup markup) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    if (markup == Markup::Wml) {
        xml.writeDTD(QStringLiteral("<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\" "
                                    "\"http://www.wapforum.org/DTD/wml_1.1.xml\">"));
        xml.writeStartElement(QStringLiteral("wml"));
        xml.writeStartElement(QStringLiteral("card"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("page"));
        xml.writeAttribute(QStringLiteral("title"), Clean(page.title, markup));
    } else {
        xml.writeDTD(QStringLiteral("<!DOCTYPE html PUBLIC \"-//WAPFORUM//DTD XHTML Mobile 1.0//EN\" "
                                    "\"http://www.wapforum.org/DTD/xhtml-mobile10.dtd\">"));
        xml.writeStartElement(QStringLiteral("html"));
        xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
        xml.writeStartElement(QStringLiteral("head"));
        xml.writeStartElement(QStringLiteral("meta"));
        xml.writeAttribute(QStringLiteral("http-equiv"), QStringLiteral("Content-Type"));
        xml.writeAttribute(QStringLiteral("content"), QStringLiteral("text/html; charset=utf-8"));
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("title"), Clean(page.title, markup));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("body"));
    }
    for (const Block& block : page.blocks)
        WriteBlock(xml, block, markup);
    // Also closes the elements still open, body and html or card and wml.
    xml.writeEndDocument();
    return bytes;
}

Markup ForAccept(const QByteArray& accept) {
    const QByteArray lower = accept.toLower();
    const bool wml = lower.contains("text/vnd.wap.wml");
    const bool html = lower.contains("html") || lower.contains("*/*");
    return wml && !html ? Markup::Wml : Markup::Xhtml;
}

QByteArray ContentType(Markup markup, const QByteArray& accept) {
    if (markup == Markup::Wml)
        return "text/vnd.wap.wml; charset=utf-8";
    return accept.toLower().contains("application/vnd.wap.xhtml+xml")
               ? "application/vnd.wap.xhtml+xml; charset=utf-8"
               : "text/html; charset=utf-8";
}

std::vector<QString> CutText(const QString& text, int maxBytes) {
    std::vector<QString> pieces;
    qsizetype start = 0;
    qsizetype lastBreak = -1; // the last line end in the piece
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : char32_t(text.at(i).unicode());
        const int width = pair ? 2 : 1;
        const int cost = CharacterBytes(c);
        // With maxBytes 10, "abc\ndefgh" reaches 10 after e. At f the line end at 3 is not before
        // the middle of 0 to 6, so the piece is "abc", the line end is dropped and counting starts
        // again at d. Without such a line end the cut falls at i. Requiring i > start keeps the
        // loop moving: a character that costs more than maxBytes still gets a piece.
        if (bytes + cost > maxBytes && i > start) {
            // At a line end in the piece's second half, else here.
            const bool atBreak = lastBreak > start && (lastBreak - start) * 2 >= (i - start);
            const qsizetype end = atBreak ? lastBreak : i;
            pieces.push_back(text.mid(start, end - start));
            start = atBreak ? end + 1 : end;
            i = start;
            bytes = 0;
            lastBreak = -1;
            continue;
        }
        if (c == '\n')
            lastBreak = i;
        bytes += cost;
        i += width;
    }
    // An empty text still gives one piece, an empty one.
    if (start < text.size() || pieces.empty())
        pieces.push_back(text.mid(start));
    return pieces;
}

// The function returned holds its own copy of pageHref, so it can outlive this call. Pages count
// from 0: of three, page 0 gets only the next link, page 1 both and page 2 only the previous one.
Navigation PageLinks(const std::function<QString(int)>& pageHref) {
    return [pageHref](int index, int count) {
        Block links{Block::Kind::Links, QString(), {}};
        if (index > 0)
            links.links.push_back(
                {QCoreApplication::translate("PhonePage", "上一页"), pageHref(index - 1), '4'});
        if (index + 1 < count)
            links.links.push_back(
                {QCoreApplication::translate("PhonePage", "下一页"), pageHref(index + 1), '6'});
        return links;
    };
}

std::vector<Page> Paginate(const QString& title, const std::vector<Block>& top,
                           const std::vector<Block>& items, const std::vector<Block>& bottom,
                           const Navigation& navigation, bool alwaysNavigate,
                           std::vector<size_t>* firstItems) {
    // Room for the items: a page less its frame, a middle page's links, and
    // a margin for the longer links of other pages.
    constexpr qsizetype kMargin = 256;
    Page frame{title, top};
    // Page 1 of 3 stands for the worst case, as a middle page has links both ways.
    frame.blocks.push_back(navigation(1, 3));
    frame.blocks.insert(frame.blocks.end(), bottom.begin(), bottom.end());
    const qsizetype empty = PageBytes(Page{title, {}});
    const qsizetype room = kMaxPageBytes - PageBytes(frame) - kMargin;
    std::vector<std::pair<size_t, size_t>> spans;
    size_t first = 0;
    qsizetype used = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // The page with this one item less the page with none leaves the bytes the item adds. With
        // a frame of 1500 bytes the room is 10240 - 1500 - 256 = 8484, so of three items of 3000
        // bytes two share a page and the third starts the next. The test i > first lets an
        // oversized item stand alone and prevents an empty span.
        const qsizetype bytes = PageBytes(Page{title, {items[i]}}) - empty;
        if (used + bytes > room && i > first) {
            spans.emplace_back(first, i);
            first = i;
            used = 0;
        }
        used += bytes;
    }
    // Closes the last span. Without items it is the span 0 to 0, so there is still one page, with
    // top and bottom.
    spans.emplace_back(first, items.size());
    const int count = int(spans.size());
    if (firstItems) {
        firstItems->clear();
        for (const auto& span : spans)
            firstItems->push_back(span.first);
    }
    std::vector<Page> pages;
    for (int p = 0; p < count; ++p) {
        Page page{title, top};
        page.blocks.insert(page.blocks.end(), items.begin() + qsizetype(spans[size_t(p)].first),
                           items.begin() + qsizetype(spans[size_t(p)].second));
        if (count > 1 || alwaysNavigate)
            page.blocks.push_back(navigation(p, count));
        page.blocks.insert(page.blocks.end(), bottom.begin(), bottom.end());
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace phonepage
