#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// A small page for a phone's browser, written as XHTML Mobile Profile (what
// old Java phones' browsers read, and today's browsers too) or as a WML deck
// for WAP 1.x browsers: headings, text and lines of links, no script. Every
// text is escaped by QXmlStreamWriter.
namespace phonepage {

// Old browsers refuse larger pages.
inline constexpr int kMaxPageBytes = 10 * 1024;

struct Link {
    QString text;
    QString href;
    char accessKey = 0; // '0'-'9', or none
};

struct Block {
    enum class Kind { Heading, Text, Links };
    Kind kind = Kind::Text;
    QString text; // lines split by '\n'
    std::vector<Link> links;
};

struct Page {
    QString title;
    std::vector<Block> blocks;
};

enum class Markup { Xhtml, Wml };

QByteArray Render(const Page& page, Markup markup);

// Which markup suits a request's Accept header: WML only for a browser that
// takes WML but not XHTML or HTML.
Markup ForAccept(const QByteArray& accept);
// The Content-Type of a page in that markup for that Accept header.
QByteArray ContentType(Markup markup, const QByteArray& accept);

// The text cut into pieces whose escaped UTF-8 takes at most `maxBytes`,
// at line ends where one is near, never inside a character.
std::vector<QString> CutText(const QString& text, int maxBytes);

// The links between the pages of one list or text: a block for page
// `index` of `count`.
using Navigation = std::function<Block(int index, int count)>;

// 上一页 (access key 4) and 下一页 (6) between the pages, made by `pageHref`
// (from 0).
Navigation PageLinks(const std::function<QString(int)>& pageHref);

// The pages that hold `items` in order between `top` and `bottom` (on every
// page), each within kMaxPageBytes in either markup, with `navigation`
// before `bottom` when there are several (and always when `alwaysNavigate`).
// An item too large for a page alone gets a page of its own (CutText keeps
// items small). *firstItems: the index of each page's first item.
std::vector<Page> Paginate(const QString& title, const std::vector<Block>& top,
                           const std::vector<Block>& items, const std::vector<Block>& bottom,
                           const Navigation& navigation, bool alwaysNavigate = false,
                           std::vector<size_t>* firstItems = nullptr);

} // namespace phonepage
