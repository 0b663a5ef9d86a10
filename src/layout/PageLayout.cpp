/*
 * Cuts a text into lines with linebreak::NextLineOf and groups them into pages of a fixed number
 * of lines. The line starts, closed by the text's length, answer the lookups between pages, lines
 * and offsets. CountPages walks the same breaks without storing them, so both must step alike.
 */
#include "PageLayout.h"

#include "LineBreak.h"
#include "PhoneScreen.h"

#include <algorithm>

namespace {
int PagesOf(int lines, int linesPerPage) {
    // Rounds up: 21 lines at 10 a page make 3 pages.
    return lines == 0 ? 1 : (lines + linesPerPage - 1) / linesPerPage;
}
} // namespace

PageLayout::PageLayout(QStringView text, const PhoneScreen& screen)
    : m_nLinesPerPage(screen.linesPerPage()) {
    const int length = int(text.size());
    const int width = screen.textWidth();
    const PhoneFont& font = screen.textFont();
    // Full lines of CJK, the most a text without short lines takes.
    m_lineStarts.reserve(size_t(length / qMax(1, width / font.height()) + 2));
    int at = 0;
    while (at < length)
        m_lineStarts.push_back(at = linebreak::NextLineOf(text, at, width, font));
    m_nPageCount = PagesOf(lineCount(), m_nLinesPerPage);
}

int PageLayout::firstLine(int page) const {
    // The cap lets callers ask for the page after the last one, which gives the end of the lines.
    return qMin(page * m_nLinesPerPage, lineCount());
}

int PageLayout::pageStart(int page) const {
    return lineStart(firstLine(page));
}

int PageLayout::pageOf(int offset) const {
    // The last line starting at or before offset; lineStart(0) is 0.
    const auto after =
        std::upper_bound(m_lineStarts.begin(), m_lineStarts.end() - 1, qMax(0, offset));
    const int line = int(after - m_lineStarts.begin()) - 1;
    return qMin(line / m_nLinesPerPage, m_nPageCount - 1);
}

int PageLayout::percentRead(int page) const {
    const int length = lineStart(lineCount());
    // The product is taken in 64 bits, as a long text's offset times 100 can exceed an int.
    return length == 0 ? 100 : int(qint64(pageStart(page + 1)) * 100 / length);
}

int PageLayout::CountPages(QStringView text, const PhoneScreen& screen) {
    const int length = int(text.size());
    int lines = 0;
    for (int at = 0; at < length; ++lines)
        at = linebreak::NextLineOf(text, at, screen.textWidth(), screen.textFont());
    return PagesOf(lines, screen.linesPerPage());
}
