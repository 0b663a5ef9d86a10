/*
 * Paints one laid-out page: background, header, rule and then the lines from PageLayout. Both
 * header and text go through DrawGlyphs, which picks for each character either the carried cell or
 * the desktop font, and advances by PhoneFont's widths. Draw sets the painter's font and pen
 * before each use of DrawGlyphs, which reads its metrics and colour from them. Image wraps Draw
 * for a picture of the screen's size.
 */
#include "PagePainter.h"

#include "LineBreak.h"
#include "PageLayout.h"
#include "PhoneScreen.h"

#include <QImage>
#include <QPainter>

namespace {
// The reader's colours.
const QColor kDayBackground(0xFF, 0xFF, 0xF0);
const QColor kDayText(0, 0, 0);
const QColor kNightBackground(0, 0, 0);
const QColor kNightText(0xB4, 0xB4, 0xB4);
const QColor kDim(0x80, 0x80, 0x80);

QFont PhoneQFont(const PhoneFont& font) {
    QFont qfont;
    // A full-width glyph fills its cell with a pixel to spare on each side.
    qfont.setPixelSize(qMax(6, font.height() - 2));
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

// A carried glyph's set pixels, run by run, as the reader fills them.
void DrawCell(QPainter& painter, const CarriedFont::Face& face, const CarriedFont::Glyph& glyph,
              int x, int y, const QColor& color) {
    for (int row = 0; row < face.lineHeight; ++row) {
        int run = -1;
        // Goes one column past the advance, so a run touching the right edge is closed too. With
        // advance 6 and pixels 3 to 5 set, column 6 ends the run and fills 3 pixels from x + 3.
        for (int col = 0; col <= glyph.advance; ++col) {
            const bool set = col < glyph.advance && face.pixel(glyph, col, row);
            if (set && run < 0) {
                run = col;
            } else if (!set && run >= 0) {
                painter.fillRect(QRect(x + run, y + row, col - run, 1), color);
                run = -1;
            }
        }
    }
}

// Draws text from x, glyph by glyph at the font's advances: carried glyphs
// as the reader fills them, the rest with the painter's font and pen.
void DrawGlyphs(QPainter& painter, const PhoneFont& font, QStringView text, int x, int y) {
    const int ascent = painter.fontMetrics().ascent();
    // Centres the desktop font in the phone's line, as their heights may differ. Carried cells
    // need no such shift and are drawn from y.
    const int top = y + (font.height() - painter.fontMetrics().height()) / 2;
    const QColor color = painter.pen().color();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView glyph = text.mid(i, units);
        const char32_t code =
            units == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (const CarriedFont::Glyph* carried = font.carriedGlyph(code))
            DrawCell(painter, *font.carriedFace(), *carried, x, y, color);
        else
            painter.drawText(QPointF(x, top + ascent), glyph.toString());
        // The step is the phone's width, not the desktop font's, so glyphs stay where the line
        // breaking counted them.
        x += font.stringWidth(glyph);
        // The loop itself steps over one unit; a pair needs one more.
        i += units - 1;
    }
}
} // namespace

void pagepainter::Draw(QPainter& painter, const PhoneScreen& screen, const PageLayout& layout,
                       QStringView text, const QString& title, int page, bool night) {
    const int width = screen.size().width();
    const int height = screen.size().height();
    painter.setClipRect(0, 0, width, height);
    painter.fillRect(0, 0, width, height, night ? kNightBackground : kDayBackground);

    // The header, in the small font.
    const PhoneFont& headerFont = screen.headerFont();
    const int header = screen.headerHeight();
    const QString where = QStringLiteral("%1/%2 %3%")
                              .arg(page + 1)
                              .arg(layout.pageCount())
                              .arg(layout.percentRead(page));
    // Measured before the title is drawn, because the title gets only the room this leaves.
    const int whereWidth = headerFont.stringWidth(where);
    painter.setFont(PhoneQFont(headerFont));
    painter.setPen(kDim);
    DrawGlyphs(painter, headerFont, where, width - PhoneScreen::kMargin - whereWidth, 0);
    // A long title is cut off here, two margins before the page numbers begin.
    painter.setClipRect(0, 0, width - PhoneScreen::kMargin * 3 - whereWidth, header);
    DrawGlyphs(painter, headerFont, title, PhoneScreen::kMargin, 0);
    // Without widening the clip again, the rule and the page's lines would be cut to the title's
    // box.
    painter.setClipRect(0, 0, width, height);
    painter.drawLine(0, header - 1, width, header - 1);

    // The page's lines.
    const PhoneFont& font = screen.textFont();
    painter.setFont(PhoneQFont(font));
    painter.setPen(night ? kNightText : kDayText);
    int y = header;
    // firstLine(page + 1) stops at the line count, so a short last page ends early and an empty
    // text draws no lines.
    for (int line = layout.firstLine(page); line < layout.firstLine(page + 1); ++line) {
        const int start = layout.lineStart(line);
        const int end = linebreak::VisibleEnd(text, start, layout.lineStart(line + 1));
        // CRs inside a line take no room on the phone.
        QString visible = text.mid(start, end - start).toString();
        visible.remove(QLatin1Char('\r'));
        DrawGlyphs(painter, font, visible, PhoneScreen::kMargin, y);
        y += font.height();
    }
}

QImage pagepainter::Image(const PhoneScreen& screen, const PageLayout& layout, QStringView text,
                          const QString& title, int page, bool night) {
    // A new QImage has undefined pixels; Draw's background fill covers them all.
    QImage image(screen.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, screen, layout, text, title, page, night);
    return image;
}
