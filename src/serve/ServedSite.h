#pragma once

#include "PackageBook.h"
#include "PhonePage.h"
#include "ServedPackages.h"

#include <optional>
#include <vector>

// The pages a phone's browser reads while packages are served, under
// /TOKEN/:
//   /TOKEN/            the install page: each book's name and comment, each
//   /TOKEN/page/N        package with its size, "安装" (.jad) and "下载 JAR"
//   /TOKEN/read/       the contents (of the one book, or the list of books)
//   /TOKEN/read/B/     book B's contents (from 1), /TOKEN/read/B/page/N on
//   /TOKEN/read/B/C/   chapter C of book B (from 1), /TOKEN/read/B/C/N on
// Each page is small; a long list or chapter goes on over several pages.
// Only the packages' own entries are read, when a page is asked for.
class CServedSite {
public:
    CServedSite(const std::vector<ServedPackage>& packages, const QString& token);

    // The page at a decoded path; nothing when there is none (or a package
    // cannot be read).
    std::optional<phonepage::Page> PageAt(const QString& path) const;

    // The install page's path and the reading pages'.
    QString InstallPath() const { return m_strRoot; }
    QString ReadPath() const { return m_strRoot + QStringLiteral("read/"); }

private:
    struct Book {
        QString name;
        QString comment;
        std::vector<size_t> packages;
        // Each chapter: the package that holds it and its entry.
        std::vector<std::pair<size_t, packagebook::Chapter>> chapters;
    };

    struct Contents {
        std::vector<phonepage::Page> pages;
        std::vector<size_t> firstItems; // each page's first chapter
    };

    const std::vector<phonepage::Page>& InstallPages() const;
    std::vector<phonepage::Page> BookListPages() const;
    const Contents& ContentsOf(size_t book) const;
    // Read from the package each time: only the lists are kept.
    std::optional<std::vector<phonepage::Page>> ChapterPages(size_t book, size_t chapter) const;
    std::optional<std::vector<phonepage::Page>>
    ChapterPagesAfter(size_t book, size_t chapter, int lastOfPrevious) const;
    QString PackageHref(size_t package, const char* extension) const;
    QString BookHref(size_t book) const;
    QString ChapterHref(size_t book, size_t chapter, int page) const;

    const std::vector<ServedPackage>& m_packages;
    std::vector<Book> m_books;
    QString m_strRoot; // "/TOKEN/"
    // Made when first asked for.
    mutable std::vector<phonepage::Page> m_installPages;
    mutable std::vector<Contents> m_contents;
};
