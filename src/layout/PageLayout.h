#pragma once

#include <QStringView>

#include <vector>

class PhoneScreen;

// A chapter's text cut into lines and pages for a phone's screen, as the
// reader cuts it (com.pelmo.ebook.ChapterPages): lines by the reader's line
// breaks, a page every linesPerPage lines; an empty text has one empty page.
// Keeps one int per line.
class PageLayout {
public:
    PageLayout() = default;
    PageLayout(QStringView text, const PhoneScreen& screen);

    int pageCount() const { return m_nPageCount; }
    int linesPerPage() const { return m_nLinesPerPage; }
    int lineCount() const { return int(m_lineStarts.size()) - 1; }
    // Line i is the text [lineStart(i), lineStart(i + 1)); lineStart(lineCount()) is the length.
    int lineStart(int line) const { return m_lineStarts[size_t(line)]; }
    // The text offset at the top of page p; for p == pageCount() the text's length.
    int pageStart(int page) const;
    // The page that shows offset (the last page for the text's end and beyond).
    int pageOf(int offset) const;
    // The lines of page p: [firstLine(p), firstLine(p + 1)).
    int firstLine(int page) const;
    // How much of the text lies before the end of page p, in whole percent,
    // as the reader's header shows it.
    int percentRead(int page) const;

    // The page count alone, without keeping the lines.
    static int CountPages(QStringView text, const PhoneScreen& screen);

private:
    std::vector<int> m_lineStarts{0};
    int m_nLinesPerPage = 1;
    int m_nPageCount = 1;
};
