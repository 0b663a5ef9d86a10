/*
 * Turns the loaded packages into small linked pages and finds the one a path asks for. The
 * constructor groups packages into books and collects their chapter lists; PageAt then takes the
 * path apart and picks the install, book list, contents or chapter pages. Install and contents
 * pages are kept after their first use, while the book list and chapter pages are built anew for
 * each request. Chapter pages also need the contents pages, whose firstItems tell which page to
 * link back to.
 */
#include "ServedSite.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

using phonepage::Block;
using phonepage::Page;

// A chapter's text in pieces small enough to pack pages well.
constexpr int kPieceBytes = 2048;

// The book's name without the volume's " (1/3)".
QString WithoutVolume(const QString& name) {
    // "Tales (2/3)" becomes "Tales"; brackets elsewhere in the name stay.
    static const QRegularExpression volume(QStringLiteral(" \\([0-9]+/[0-9]+\\)$"));
    return QString(name).remove(volume);
}

// A chapter's title as the pages show it: a package may hold any title, a
// page only a short one.
QString Shown(const QString& title, size_t chapter) {
    // A blank title becomes a numbered one, counted from 1 (chapter 4 is shown as 5). A title of
    // 201 UTF-16 units is cut to 200 plus the ellipsis.
    constexpr int kMostCharacters = 200;
    if (title.trimmed().isEmpty())
        return QCoreApplication::translate("ServedSite", "第 %1 章").arg(chapter + 1);
    return title.size() > kMostCharacters ? title.left(kMostCharacters) + QStringLiteral("…")
                                          : title;
}

// One decimal place: 1536 bytes read "1.5 KB".
QString SizeText(qint64 bytes) {
    return QCoreApplication::translate("ServedSite", "%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
}

// A number in a path: digits, no leading zero, from 1.
std::optional<size_t> Number(const QString& text) {
    // Nine digits always fit toUInt, and ruling out 0 lets callers subtract 1 to get an index
    // without wrapping round.
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,8}$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return size_t(text.toUInt());
}

// The bounds check for page numbers taken from a path: one past the end gives nothing. The page is
// returned as a copy.
template <typename T> std::optional<Page> At(const std::vector<T>& pages, size_t index) {
    if (index >= pages.size())
        return std::nullopt;
    return pages[index];
}

Block TextBlock(const QString& text) {
    return Block{Block::Kind::Text, text, {}};
}

} // namespace

// The site keeps a reference to packages, not a copy, so the caller's vector must outlive the site
// and stay unchanged: the indices stored in Book point into it.
CServedSite::CServedSite(const std::vector<ServedPackage>& packages, const QString& token)
    : m_packages(packages), m_strRoot(QStringLiteral("/%1/").arg(token)) {
    for (size_t i = 0; i < packages.size(); ++i) {
        // Only neighbours are compared, so a book's packages must stand next to each other, in
        // volume order; a book split apart in the list would show up twice.
        if (m_books.empty() || packages[i].book != packages[i - 1].book)
            m_books.push_back({WithoutVolume(packages[i].bookName), QString(), {}, {}});
        Book& book = m_books.back();
        book.packages.push_back(i);
        // A package whose index cannot be read is still installed; its
        // chapters are not on the reading pages.
        const std::optional<packagebook::Index> index = packagebook::ReadIndex(packages[i].archive);
        if (!index)
            continue;
        // The comment comes from the book's first package alone. If that one's index cannot be
        // read, the book has no comment even when later volumes carry one.
        if (book.packages.size() == 1)
            book.comment = index->comment;
        // Chapters of all volumes run on in one list, each with its package's index, so chapter
        // numbers in paths count through the whole book.
        for (const packagebook::Chapter& chapter : index->chapters)
            book.chapters.emplace_back(i, chapter);
    }
    // Sized once, when the books are known: ContentsOf hands out references into this vector, and
    // a later resize could leave them dangling.
    m_contents.resize(m_books.size());
}

QString CServedSite::PackageHref(size_t package, const char* extension) const {
    // A file name may hold spaces or letters outside ASCII; the encoded form is pure ASCII, so
    // fromLatin1 loses nothing.
    return m_strRoot + QString::fromLatin1(QUrl::toPercentEncoding(m_packages[package].fileName +
                                                                   QLatin1String(extension)));
}

QString CServedSite::BookHref(size_t book) const {
    return ReadPath() + QStringLiteral("%1/").arg(book + 1);
}

// Indices count from 0 and paths from 1: book 1, chapter 4 gives "read/2/5/" for page 0 and
// "read/2/5/2" for page 1.
QString CServedSite::ChapterHref(size_t book, size_t chapter, int page) const {
    const QString href = BookHref(book) + QStringLiteral("%1/").arg(chapter + 1);
    return page == 0 ? href : href + QString::number(page + 1);
}

std::optional<Page> CServedSite::PageAt(const QString& path) const {
    // With no books every path is refused here, which InstallPages relies on when it calls
    // m_books.front().
    if (m_books.empty() || !path.startsWith(m_strRoot))
        return std::nullopt;
    // A closing slash leaves an empty last part, which stands for the first page: "read/2/5/"
    // becomes "read", "2", "5", "". The tests below count on it.
    const QStringList parts = path.mid(m_strRoot.size()).split(QLatin1Char('/'));
    // "", "page/N": the install page.
    if (parts.size() == 1 && parts[0].isEmpty())
        return InstallPages().front();
    if (parts.size() == 2 && parts[0] == QLatin1String("page")) {
        const std::optional<size_t> n = Number(parts[1]);
        return n ? At(InstallPages(), *n - 1) : std::nullopt;
    }
    if (parts[0] != QLatin1String("read"))
        return std::nullopt;
    // "read/", "read/page/N": the one book's contents, or the books.
    auto listed = [this](size_t page) {
        return m_books.size() == 1 ? At(ContentsOf(0).pages, page) : At(BookListPages(), page);
    };
    if (parts.size() == 2 && parts[1].isEmpty())
        return listed(0);
    if (parts.size() == 3 && parts[1] == QLatin1String("page")) {
        const std::optional<size_t> n = Number(parts[2]);
        return n ? listed(*n - 1) : std::nullopt;
    }
    const std::optional<size_t> book = Number(parts[1]);
    // "read/2" without its closing slash has only two parts and finds nothing. The range check
    // must come before the lines below index m_books.
    if (!book || *book > m_books.size() || parts.size() < 3)
        return std::nullopt;
    // "read/B/", "read/B/page/N": a book's contents.
    if (parts.size() == 3 && parts[2].isEmpty())
        return ContentsOf(*book - 1).pages.front();
    if (parts.size() == 4 && parts[2] == QLatin1String("page")) {
        const std::optional<size_t> n = Number(parts[3]);
        return n ? At(ContentsOf(*book - 1).pages, *n - 1) : std::nullopt;
    }
    // "read/B/C/", "read/B/C/N": a chapter.
    const std::optional<size_t> chapter = Number(parts[2]);
    if (parts.size() != 4 || !chapter || *chapter > m_books[*book - 1].chapters.size())
        return std::nullopt;
    // Page 1 has two addresses: "read/2/5/" and "read/2/5/1" give the same page.
    const std::optional<size_t> n = parts[3].isEmpty() ? size_t(1) : Number(parts[3]);
    if (!n)
        return std::nullopt;
    const std::optional<std::vector<Page>> pages = ChapterPages(*book - 1, *chapter - 1);
    return pages ? At(*pages, *n - 1) : std::nullopt;
}

const std::vector<Page>& CServedSite::InstallPages() const {
    // An empty list means not made yet. PageAt takes front() of the result, so Paginate must
    // return at least one page.
    if (!m_installPages.empty())
        return m_installPages;
    // One book puts its name at the top of the page; with several, each gets its own heading and
    // reading link among the items.
    const bool several = m_books.size() > 1;
    const QString title =
        several ? QCoreApplication::translate("ServedSite", "电子书") : m_books.front().name;
    std::vector<Block> top;
    if (!several)
        top.push_back({Block::Kind::Heading, title, {}});
    top.push_back(TextBlock(QCoreApplication::translate(
        "ServedSite",
        "Java 手机点“安装”即可安装（书分成几个包时，每个包都要安装）；"
        "Android 上的 J2ME 模拟器点“下载 JAR”；没有 Java 的手机可以在浏览器中阅读。")));
    top.push_back(
        {Block::Kind::Links,
         QString(),
         {{QCoreApplication::translate("ServedSite", "在浏览器中阅读"), ReadPath(), '1'}}});
    std::vector<Block> items;
    for (size_t b = 0; b < m_books.size(); ++b) {
        const Book& book = m_books[b];
        if (several) {
            items.push_back({Block::Kind::Heading, book.name, {}});
            items.push_back(
                {Block::Kind::Links,
                 QString(),
                 {{QCoreApplication::translate("ServedSite", "阅读"), BookHref(b), 0}}});
        }
        if (!book.comment.isEmpty())
            for (const QString& piece : phonepage::CutText(book.comment, kPieceBytes))
                items.push_back(TextBlock(piece));
        // Each volume gets its own row with its size and both links, because each has to be
        // installed by itself.
        for (const size_t p : book.packages) {
            const ServedPackage& package = m_packages[p];
            items.push_back(
                {Block::Kind::Links,
                 QStringLiteral("%1 (%2)").arg(package.bookName, SizeText(package.archive.size())),
                 {{QCoreApplication::translate("ServedSite", "安装"), PackageHref(p, ".jad"), 0},
                  {QCoreApplication::translate("ServedSite", "下载 JAR"), PackageHref(p, ".jar"),
                   0}}});
        }
    }
    m_installPages = phonepage::Paginate(
        title, top, items, {}, phonepage::PageLinks([this](int page) {
            return page == 0 ? m_strRoot : m_strRoot + QStringLiteral("page/%1").arg(page + 1);
        }));
    return m_installPages;
}

std::vector<Page> CServedSite::BookListPages() const {
    std::vector<Block> items;
    for (size_t b = 0; b < m_books.size(); ++b)
        items.push_back({Block::Kind::Links, QString(), {{m_books[b].name, BookHref(b), 0}}});
    const std::vector<Block> bottom{
        {Block::Kind::Links,
         QString(),
         {{QCoreApplication::translate("ServedSite", "安装页"), m_strRoot, 0}}}};
    return phonepage::Paginate(
        QCoreApplication::translate("ServedSite", "电子书"),
        {{Block::Kind::Heading, QCoreApplication::translate("ServedSite", "电子书"), {}}}, items,
        bottom, phonepage::PageLinks([this](int page) {
            return page == 0 ? ReadPath() : ReadPath() + QStringLiteral("page/%1").arg(page + 1);
        }));
}

// The returned reference stays valid for the life of the site, and the pages and firstItems in it
// are filled together by one Paginate call.
const CServedSite::Contents& CServedSite::ContentsOf(size_t b) const {
    Contents& contents = m_contents[b];
    if (!contents.pages.empty())
        return contents;
    const Book& book = m_books[b];
    std::vector<Block> items;
    for (size_t c = 0; c < book.chapters.size(); ++c) {
        items.push_back({Block::Kind::Links,
                         QString(),
                         {{Shown(book.chapters[c].second.title, c), ChapterHref(b, c, 0), 0}}});
    }
    // A book whose packages gave no chapters still gets a contents page, which says so and links
    // back to the install page.
    if (items.empty())
        items.push_back(
            TextBlock(QCoreApplication::translate("ServedSite", "这本书的章节无法读取。")));
    const std::vector<Block> bottom{
        {Block::Kind::Links,
         QString(),
         {{QCoreApplication::translate("ServedSite", "安装页"), m_strRoot, 0}}}};
    contents.pages = phonepage::Paginate(
        book.name, {{Block::Kind::Heading, book.name, {}}}, items, bottom,
        phonepage::PageLinks([this, b](int page) {
            return page == 0 ? BookHref(b) : BookHref(b) + QStringLiteral("page/%1").arg(page + 1);
        }),
        false, &contents.firstItems);
    return contents;
}

std::optional<std::vector<Page>> CServedSite::ChapterPages(size_t b, size_t c) const {
    // 上一页 on the first page leads to the previous chapter's last page.
    int lastOfPrevious = 0;
    // The previous chapter is read and paged only to count its pages: three pages give 2, so the
    // link ends in "/3". Calling ChapterPagesAfter rather than this method keeps the walk to one
    // chapter back; the 0 affects only that chapter's own back link, which is thrown away. If it
    // cannot be read, the link goes to its first page.
    if (c > 0) {
        const std::optional<std::vector<Page>> previous = ChapterPagesAfter(b, c - 1, 0);
        lastOfPrevious = previous ? int(previous->size()) - 1 : 0;
    }
    return ChapterPagesAfter(b, c, lastOfPrevious);
}

// Builds a chapter's pages with lastOfPrevious as the 0-based page its first back link leads to;
// nothing when the entry cannot be read.
std::optional<std::vector<Page>> CServedSite::ChapterPagesAfter(size_t b, size_t c,
                                                                int lastOfPrevious) const {
    const Book& book = m_books[b];
    const auto& [package, chapter] = book.chapters[c];
    const std::optional<QString> text =
        packagebook::ReadChapter(m_packages[package].archive, chapter.entry);
    if (!text)
        return std::nullopt;
    std::vector<Block> items;
    for (const QString& piece : phonepage::CutText(*text, kPieceBytes))
        items.push_back(TextBlock(piece));
    // 目录 leads back to the contents page that lists this chapter.
    const Contents& contents = ContentsOf(b);
    // upper_bound finds the first page that starts after chapter c, so the one before it lists c.
    // With firstItems 0, 20, 41, chapter 20 gives position 2 and so page 1, linked as "page/2";
    // chapter 19 gives page 0. The starts must be in ascending order.
    const auto listing =
        std::upper_bound(contents.firstItems.begin(), contents.firstItems.end(), c);
    const int contentsPage = int(listing - contents.firstItems.begin()) - 1;
    // Page 0 has no number in its path. An empty firstItems gives -1 and also ends up at the
    // book's first contents page.
    const QString contentsHref =
        contentsPage <= 0 ? BookHref(b)
                          : BookHref(b) + QStringLiteral("page/%1").arg(contentsPage + 1);
    // Works out the links of one page from its index and the page count. Locals are captured by
    // reference, so it may be called only while this method runs.
    auto navigation = [&](int index, int count) {
        Block links{Block::Kind::Links, QString(), {}};
        if (index > 0)
            links.links.push_back({QCoreApplication::translate("ServedSite", "上一页"),
                                   ChapterHref(b, c, index - 1), '4'});
        else if (c > 0)
            links.links.push_back({QCoreApplication::translate("ServedSite", "上一页"),
                                   ChapterHref(b, c - 1, lastOfPrevious), '4'});
        // The contents link is on every page, while the other two are left out at the very start
        // and very end of the book.
        links.links.push_back(
            {QCoreApplication::translate("ServedSite", "目录"), contentsHref, '5'});
        // Within a chapter this leads to the next page, and from the last page to the next
        // chapter's first, which needs no page count.
        if (index + 1 < count)
            links.links.push_back({QCoreApplication::translate("ServedSite", "下一页"),
                                   ChapterHref(b, c, index + 1), '6'});
        else if (c + 1 < book.chapters.size())
            links.links.push_back({QCoreApplication::translate("ServedSite", "下一页"),
                                   ChapterHref(b, c + 1, 0), '6'});
        return links;
    };
    const QString title = Shown(chapter.title, c);
    return phonepage::Paginate(title, {{Block::Kind::Heading, title, {}}}, items, {}, navigation,
                               true);
}
