/*
 * Parses HTML with libxml2 and flattens it to plain lines, noting the title, author, number of
 * pictures and where each heading lies. Read() walks the tree in document order and feeds a
 * Writer, which collapses blanks and writes finished lines straight into the Document. Heading
 * ranges are offsets into that same text, so an open line must be flushed before an offset is
 * taken. DeclaredEncoding() works apart from this, on the raw bytes, and is meant to be asked
 * before parsing.
 */
#include "HtmlText.h"

#include <QRegularExpression>

#include <libxml/HTMLparser.h>

#include <cstring>

namespace htmltext {

namespace {

// Names are compared without regard to case, and a node without a name matches nothing.
bool Is(const xmlNode* node, const char* name) {
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool IsAny(const xmlNode* node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Is(node, name))
            return true;
    return false;
}

// "h3" gives 3, while "hr", "h7" and "h10" give 0. The tests run left to right, so a name of one
// letter stops at its terminator.
int HeadingLevel(const xmlNode* node) {
    const char* name = reinterpret_cast<const char*>(node->name);
    if (name && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6' &&
        name[2] == 0)
        return name[1] - '0';
    return 0;
}

// An element here ends the open line both when it starts and when it is left. Table cells are
// absent on purpose of the walk below, which puts a blank between them so that a row stays on one
// line.
bool IsBlock(const xmlNode* node) {
    return HeadingLevel(node) > 0 ||
           IsAny(node, {"p",      "div",     "li",         "tr",     "br",     "blockquote",
                        "section", "article", "body",       "ul",     "ol",     "dl",
                        "dt",      "dd",      "table",      "pre",    "hr",     "header",
                        "footer",  "figure",  "figcaption", "center", "aside",  "main",
                        "address", "nav",     "caption",    "tbody",  "thead",  "tfoot"});
}

// Whatever these hold is no text of the book.
bool IsSkipped(const xmlNode* node) {
    return IsAny(node, {"script", "style", "head", "noscript", "template", "object", "iframe",
                        "select", "button", "textarea"});
}

bool IsPicture(const xmlNode* node) {
    return IsAny(node, {"img", "image", "svg"});
}

// Narrower than QChar::isSpace(), which also accepts the no-break space; that one must survive, as
// Writer::text() keeps it.
bool IsHtmlBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Builds the lines as the walk meets text and block ends.
class Writer {
public:
    explicit Writer(Document& document) : m_document(document) {}

    // A blank is only remembered in m_space and is written when a character follows on the same
    // line. So runs shrink to one, blanks at either end of a line vanish, and a blank at the end
    // of one text node still separates it from the next: "a " and "b" give "a b". In preformatted
    // text blanks are copied and a newline ends the line.
    void text(QStringView piece, bool preformatted) {
        const QChar* const end = piece.end();
        for (const QChar* p = piece.begin(); p != end;) {
            const QChar c = *p;
            if (preformatted && c == QLatin1Char('\n')) {
                lineBreak();
                ++p;
                continue;
            }
            if (!preformatted && IsHtmlBlank(c)) {
                m_space = true;
                ++p;
                continue;
            }
            if (m_space && !m_line.isEmpty())
                m_line += QLatin1Char(' ');
            m_space = false;
            // A no-break space indents as a blank does.
            if (c == QChar(0x00A0)) {
                m_line += QLatin1Char(' ');
                ++p;
                continue;
            }
            // The run of characters up to the next one treated apart, at once.
            const QChar* run = p;
            // The character at p has passed the tests above, so the run takes at least one and the
            // outer loop moves on.
            while (p != end && *p != QChar(0x00A0) &&
                   !(preformatted ? *p == QLatin1Char('\n') : IsHtmlBlank(*p)))
                ++p;
            m_line.append(run, p - run);
        }
    }
    void picture() {
        m_space = false;
        m_line += kPictureMark;
        ++m_document.pictures;
    }
    // Ends the paragraph, if one is open.
    void blockEnd() {
        // Testing for an empty line lets nested blocks close together without adding blank lines.
        // A paragraph holding just a no-break space is not empty here; lineBreak() then strips it
        // and counts a blank line.
        if (!m_line.isEmpty())
            lineBreak();
        m_space = false;
    }
    // A <br>: ends the line even when it is empty.
    void lineBreak() {
        while (!m_line.isEmpty() && m_line.back() == QLatin1Char(' '))
            m_line.chop(1);
        // Blank lines are counted and written as a single one before the next line that has text.
        // "A", three breaks and "B" give "A", one blank line, "B". Blank lines before the first
        // text or after the last are never written.
        if (m_line.isEmpty()) {
            ++m_blanks;
        } else {
            if (m_blanks > 0 && !m_document.text.isEmpty())
                m_document.text += QLatin1Char('\n');
            m_blanks = 0;
            m_document.text += m_line;
            m_document.text += QLatin1Char('\n');
        }
        m_line.clear();
        m_space = false;
    }
    // Where the next line will start.
    qsizetype position() const { return m_document.text.size(); }
    // Flushes a line still open at the end of the walk, then drops the last newline, so a
    // heading's recorded end may lie one past the text.
    QString finish() {
        blockEnd();
        if (m_document.text.endsWith(QLatin1Char('\n')))
            m_document.text.chop(1);
        return m_document.text;
    }

private:
    Document& m_document;
    QString m_line;
    bool m_space = false;
    int m_blanks = 0;
};

QString NodeText(xmlNode* node) {
    // The returned string belongs to the caller and must be released with xmlFree(), once its
    // UTF-8 has been copied into the QString.
    xmlChar* content = xmlNodeGetContent(node);
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).simplified();
    xmlFree(content);
    return text;
}

void ReadHead(xmlNode* head, Document& document) {
    for (xmlNode* node = head->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // The first title with any text wins, whereas a later author meta replaces an earlier one.
        if (Is(node, "title") && document.title.isEmpty()) {
            document.title = NodeText(node);
        } else if (Is(node, "meta")) {
            xmlChar* name = xmlGetProp(node, reinterpret_cast<const xmlChar*>("name"));
            if (name && xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>("author")) == 0) {
                xmlChar* content = xmlGetProp(node, reinterpret_cast<const xmlChar*>("content"));
                document.author =
                    QString::fromUtf8(reinterpret_cast<const char*>(content)).simplified();
                xmlFree(content);
            }
            xmlFree(name);
        }
    }
}

} // namespace

// Without a parser context or a tree the document comes back with no text. A stopped walk leaves
// the lines written so far, so callers must look at stopped and tooDeep before using them.
Document Read(const QByteArray& bytes, const QByteArray& encoding,
              const std::function<bool()>& stop) {
    Document document;
    // Never NOENT or DTD loading: entities stay bounded, nothing is fetched.
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (!context)
        return document;
    htmlDocPtr doc =
        htmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr,
                           encoding.isEmpty() ? nullptr : encoding.constData(), options);
    // The parser gives up past its nesting bound, and the rest of the
    // document with it: that is told, not passed over.
    document.tooDeep = context->errNo == XML_ERR_INTERNAL_ERROR;
    // The tree outlives its context but errNo does not, which is why that was read first.
    htmlFreeParserCtxt(context);
    if (!doc)
        return document;
    Writer writer(document);
    xmlNode* root = xmlDocGetRootElement(doc);
    // Walked without recursion, so that deep nesting costs no stack.
    xmlNode* node = root;
    int preformatted = 0;
    std::vector<std::pair<int, qsizetype>> openHeadings; // level, start
    long steps = 0;
    while (node) {
        // Asked once in 4096 nodes. Breaking out, not returning, still reaches the release of the
        // tree below.
        if ((++steps & 0xfff) == 0 && stop && stop()) {
            document.stopped = true;
            break;
        }
        bool descend = false;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            writer.text(QString::fromUtf8(reinterpret_cast<const char*>(node->content)),
                        preformatted > 0);
        } else if (node->type == XML_ELEMENT_NODE) {
            // Tested before IsSkipped(), which lists head too: its title and meta are read, but
            // its content never enters the text.
            if (Is(node, "head")) {
                ReadHead(node, document);
            } else if (IsPicture(node)) {
                writer.picture();
            } else if (Is(node, "br")) {
                writer.lineBreak();
            } else if (!IsSkipped(node)) {
                // The open line is ended before the heading's position is taken, so the range
                // starts on a line boundary and not inside the preceding paragraph.
                if (IsBlock(node))
                    writer.blockEnd();
                else if (IsAny(node, {"td", "th"}))
                    writer.text(QStringLiteral(" "), false);
                if (Is(node, "pre"))
                    ++preformatted;
                if (const int level = HeadingLevel(node))
                    openHeadings.push_back({level, writer.position()});
                descend = node->children != nullptr;
                // The climb below closes only elements that were entered, so a heading without
                // children has to be taken off the stack here.
                if (!descend && HeadingLevel(node))
                    openHeadings.pop_back();
            }
        }
        if (descend) {
            node = node->children;
            continue;
        }
        // Up to the next sibling, closing each element left.
        while (node && !node->next) {
            // Leaving the last child closes its parent, and the climb goes on until some ancestor
            // has a next sibling. In a div with an h2 and a p, the h2's text has no sibling, so
            // the h2 is closed and recorded, and the walk moves to the p.
            node = node->parent;
            if (!node || node == reinterpret_cast<xmlNode*>(doc) || node == root->parent) {
                node = nullptr;
                break;
            }
            if (node->type == XML_ELEMENT_NODE) {
                if (Is(node, "pre"))
                    --preformatted;
                // Must come before the heading is recorded: until this flush its last line is
                // still in the Writer and missing from document.text.
                if (IsBlock(node))
                    writer.blockEnd();
                if (const int level = HeadingLevel(node); level && !openHeadings.empty()) {
                    const qsizetype start = openHeadings.back().second;
                    openHeadings.pop_back();
                    // A pending blank line is written after the start was taken, and a heading may
                    // hold breaks; simplified() removes the first and joins the rest, so "Chapter
                    // 1", a break and "The Road" give "Chapter 1 The Road". Headings without text
                    // are dropped.
                    const QString text = document.text.mid(start).simplified();
                    if (!text.isEmpty())
                        document.headings.push_back({level, start, document.text.size(), text});
                }
            }
            if (node == root) {
                node = nullptr;
                break;
            }
        }
        if (node)
            node = node->next;
    }
    writer.finish();
    xmlFreeDoc(doc);
    return document;
}

} // namespace htmltext

namespace htmltext {

// A byte order mark comes first, then the XML declaration, then a meta charset; an empty result
// means none was found. Names taken from the markup come back in lower case, as the head is
// lowered before matching.
QByteArray DeclaredEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    if (bytes.startsWith("\xFF\xFE"))
        return "UTF-16LE";
    if (bytes.startsWith("\xFE\xFF"))
        return "UTF-16BE";
    static const QRegularExpression declared(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)"));
    static const QRegularExpression meta(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"));
    // A declaration beyond the first 2048 bytes is not found.
    const QByteArray head = bytes.left(2048);
    // The declaration ends at the first '>': read alone, as most documents
    // have one, it spares lowering and searching the whole head.
    const qsizetype close = head.indexOf('>');
    // Latin-1 maps each byte to one character, so the search works before the real encoding is
    // known.
    const QString declaration =
        QString::fromLatin1((close < 0 ? head : head.left(close + 1)).toLower());
    if (const QRegularExpressionMatch match = declared.match(declaration); match.hasMatch())
        return match.captured(1).toLatin1();
    // Matches both a charset attribute and one inside content, as in "text/html; charset=koi8-r",
    // since anything but '>' may stand between.
    if (const QRegularExpressionMatch match = meta.match(QString::fromLatin1(head.toLower()));
        match.hasMatch())
        return match.captured(1).toLatin1();
    return {};
}

} // namespace htmltext
