/*
 * Keeps one progress line up to date on a terminal. The make calls the function from Callback()
 * with each step, Show() decides whether the step is worth a redraw, and Line() builds the text to
 * fit the current width. Clear() takes the line away, and the next step is then drawn at once.
 */
#include "TerminalProgress.h"

#include <QCoreApplication>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDefaultColumns = 80;
constexpr qint64 kRedrawMs = 100;

// Columns a text takes on a terminal: CJK and full-width forms take two.
int Width(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        // A character outside the basic plane is a surrogate pair: its high half counts two
        // columns and its low half is skipped, so the pair takes two.
        if (!c.isLowSurrogate())
            width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return width;
}

} // namespace

CTerminalProgress::CTerminalProgress(std::FILE* stream, bool wanted)
    : m_pStream(stream), m_bShown(wanted && ::isatty(::fileno(stream))) {
    // A dumb terminal does not obey the erase sequence that rewriting the line relies on.
    const char* term = std::getenv("TERM");
    if (term && QLatin1String(term) == QLatin1String("dumb"))
        m_bShown = false;
}

CTerminalProgress::~CTerminalProgress() {
    Clear();
}

MakeProgress CTerminalProgress::Callback() {
    if (!m_bShown)
        return {};
    // The function holds `this`, so the object must outlive the make that calls it.
    return [this](const MakeStep& step) { Show(step); };
}

void CTerminalProgress::Clear() {
    if (!m_bOnScreen)
        return;
    std::fputs("\r\033[K", m_pStream);
    std::fflush(m_pStream);
    m_bOnScreen = false;
}

int CTerminalProgress::Columns() const {
    winsize size{};
    if (::ioctl(::fileno(m_pStream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultColumns;
}

void CTerminalProgress::Show(const MakeStep& step) {
    // A new volume, and the end of a package's chapters, are always drawn.
    const bool milestone = step.volume != m_last.volume || step.done == step.entries;
    // A skipped step leaves m_last and the clock alone, so the 100 ms count from the last line
    // really drawn.
    if (m_bOnScreen && !milestone && m_drawn.isValid() && m_drawn.elapsed() < kRedrawMs)
        return;
    m_last = step;
    m_drawn.start();
    // The line is written over the old one, and the erase at its end removes what a longer old
    // line left behind.
    std::fprintf(m_pStream, "\r%s\033[K", Line(step, Columns()).toUtf8().constData());
    std::fflush(m_pStream);
    m_bOnScreen = true;
}

QString CTerminalProgress::Line(const MakeStep& step, int columns) {
    // The closing notice is no chapter of the book.
    const int chapters = std::max(step.entries - 1, 0);
    QString text;
    if (step.volumes > 1)
        text = QCoreApplication::translate("TerminalProgress", "第 %1/%2 卷 ")
                   .arg(step.volume + 1)
                   .arg(step.volumes);
    text += step.done >= step.entries
                ? QCoreApplication::translate("TerminalProgress", "正在打包")
                : QCoreApplication::translate("TerminalProgress", "第 %1/%2 章")
                      .arg(std::min(step.done + 1, chapters))
                      .arg(chapters);
    const double part =
        step.entries > 0 ? double(std::min(step.done, step.entries)) / step.entries : 1.0;
    // Volumes count as equal shares. With volume 1 of 5 (from 0) and 119 of 301 entries done, part
    // is 0.395 and whole is 1.395 / 5 = 0.279, shown as 27%.
    const double whole =
        (std::clamp(step.volume, 0, step.volumes) + part) / std::max(step.volumes, 1);
    const QString percent = QStringLiteral(" %1%").arg(int(whole * 100), 3);
    // The bar takes what is left of the line, within bounds; none on a
    // terminal too narrow for it.
    const int room = columns - 1 - Width(text) - Width(percent) - 3;
    // One column stays free so that the line does not wrap, and 3 go to the space and brackets. At
    // 80 columns, a text of 23 and a percentage of 5 leave 48, cut to 40; at 0.279 of the make, 11
    // of those are filled.
    const int bar = std::min(room, 40);
    if (bar >= 5) {
        const int filled = int(whole * bar);
        text += QStringLiteral(" [") + QString(filled, QLatin1Char('#')) +
                QString(bar - filled, QLatin1Char('-')) + QLatin1Char(']');
    }
    text += percent;
    return text;
}
