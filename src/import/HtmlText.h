#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The text of an HTML or XHTML document, read by a forgiving parser (what is
// not well-formed still reads; entities are resolved, HTML's named ones
// included; nothing outside is ever fetched). A paragraph ends at `p`, `div`,
// `h1`-`h6`, `li`, `tr` and the other block elements, a line at `<br>`;
// `script`, `style` and the head are left out; each picture becomes
// kPictureMark; a link is its text. Lines are joined with '\n', at most one
// blank line in a row, and the text has no blank lines at its ends.
namespace htmltext {

inline const QString kPictureMark = QStringLiteral("［图］");

struct Heading {
    int level = 0;      // 1-6
    qsizetype start = 0; // where its line starts in the text
    qsizetype end = 0;   // where its text ends
    QString text;        // its text on one line
};

struct Document {
    QString text;
    QString title;  // the head's <title>
    QString author; // <meta name="author">
    std::vector<Heading> headings;
    int pictures = 0;
    bool stopped = false; // `stop` said so; the rest is not read
    bool tooDeep = false; // nested past the parser's bound; the rest is not read
};

// `encoding` is what the container says (empty: what the document says,
// else UTF-8).
Document Read(const QByteArray& bytes, const QByteArray& encoding = {},
              const std::function<bool()>& stop = {});

} // namespace htmltext

namespace htmltext {

// The encoding a page's bytes declare: a byte-order mark, the XML
// declaration, or a <meta> charset in its first bytes; empty when none.
QByteArray DeclaredEncoding(const QByteArray& bytes);

} // namespace htmltext
