#include "views/PhonePageView.h"

#include "LineBreak.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The reader's colours.
const QColor kDayBackground(0xFF, 0xFF, 0xF0);
const QColor kDayText(0, 0, 0);
const QColor kNightBackground(0, 0, 0);
const QColor kNightText(0xB4, 0xB4, 0xB4);
const QColor kDim(0x80, 0x80, 0x80);
// Around the screen, like a phone's bezel.
const QColor kBezel(0x30, 0x30, 0x30);
constexpr int kBezelWidth = 6;

QFont PhoneQFont(const PhoneFont& font) {
    QFont qfont;
    // A full-width glyph fills its cell with a pixel to spare on each side.
    qfont.setPixelSize(qMax(6, font.height() - 2));
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}
} // namespace

CPhonePageView::CPhonePageView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("phonePage"));
}

void CPhonePageView::SetChapter(QString text, PageLayout layout, const PhoneScreen& screen,
                                const QString& title) {
    const bool resized = screen.size() != m_screen.size();
    m_strText = std::move(text);
    m_layout = std::move(layout);
    m_screen = screen;
    m_strTitle = title;
    m_nPage = qBound(0, m_nPage, m_layout.pageCount() - 1);
    if (resized)
        updateGeometry();
    update();
}

void CPhonePageView::SetTitle(const QString& title) {
    m_strTitle = title;
    update();
}

void CPhonePageView::SetNight(bool night) {
    m_bNight = night;
    update();
}

void CPhonePageView::ShowPage(int page) {
    page = qBound(0, page, m_layout.pageCount() - 1);
    if (page == m_nPage)
        return;
    m_nPage = page;
    update();
    emit pageChanged(page);
}

int CPhonePageView::Zoom() const {
    const QSize size = m_screen.size();
    const int room = qMin((width() - 2 * kBezelWidth) / size.width(),
                          (height() - 2 * kBezelWidth) / size.height());
    return qBound(1, room, 4);
}

QSize CPhonePageView::sizeHint() const {
    return m_screen.size() * 2 + QSize(2 * kBezelWidth, 2 * kBezelWidth);
}

QSize CPhonePageView::minimumSizeHint() const {
    return m_screen.size() + QSize(2 * kBezelWidth, 2 * kBezelWidth);
}

QRect CPhonePageView::ScreenRect() const {
    const QSize size = m_screen.size() * Zoom();
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void CPhonePageView::DrawGlyphs(QPainter& painter, const PhoneFont& font, QStringView text, int x,
                                int y) const {
    const int ascent = painter.fontMetrics().ascent();
    const int top = y + (font.height() - painter.fontMetrics().height()) / 2;
    for (int i = 0; i < text.size(); ++i) {
        const int units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView glyph = text.mid(i, units);
        painter.drawText(QPointF(x, top + ascent), glyph.toString());
        x += font.stringWidth(glyph);
        i += units - 1;
    }
}

void CPhonePageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect screenRect = ScreenRect();
    painter.fillRect(screenRect.adjusted(-kBezelWidth, -kBezelWidth, kBezelWidth, kBezelWidth),
                     kBezel);
    painter.translate(screenRect.topLeft());
    painter.scale(Zoom(), Zoom());
    const int width = m_screen.size().width();
    const int height = m_screen.size().height();
    painter.setClipRect(0, 0, width, height);
    painter.fillRect(0, 0, width, height, m_bNight ? kNightBackground : kDayBackground);

    // The header, in the small font.
    const PhoneFont& headerFont = m_screen.headerFont();
    const int header = m_screen.headerHeight();
    const QString where = QStringLiteral("%1/%2 %3%")
                              .arg(m_nPage + 1)
                              .arg(m_layout.pageCount())
                              .arg(m_layout.percentRead(m_nPage));
    const int whereWidth = headerFont.stringWidth(where);
    painter.setFont(PhoneQFont(headerFont));
    painter.setPen(kDim);
    DrawGlyphs(painter, headerFont, where, width - PhoneScreen::kMargin - whereWidth, 0);
    painter.setClipRect(0, 0, width - PhoneScreen::kMargin * 3 - whereWidth, header);
    DrawGlyphs(painter, headerFont, m_strTitle, PhoneScreen::kMargin, 0);
    painter.setClipRect(0, 0, width, height);
    painter.drawLine(0, header - 1, width, header - 1);

    // The page's lines.
    const PhoneFont& font = m_screen.textFont();
    painter.setFont(PhoneQFont(font));
    painter.setPen(m_bNight ? kNightText : kDayText);
    int y = header;
    for (int line = m_layout.firstLine(m_nPage); line < m_layout.firstLine(m_nPage + 1); ++line) {
        const int start = m_layout.lineStart(line);
        const int end = linebreak::VisibleEnd(m_strText, start, m_layout.lineStart(line + 1));
        // CRs inside a line take no room on the phone.
        QString visible = m_strText.mid(start, end - start);
        visible.remove(QLatin1Char('\r'));
        DrawGlyphs(painter, font, visible, PhoneScreen::kMargin, y);
        y += font.height();
    }
}

void CPhonePageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
    case Qt::Key_Space:
        ShowPage(m_nPage + 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        ShowPage(m_nPage - 1);
        break;
    case Qt::Key_Home:
        ShowPage(0);
        break;
    case Qt::Key_End:
        ShowPage(m_layout.pageCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CPhonePageView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QRect screenRect = ScreenRect();
    const QPoint at = event->position().toPoint() - screenRect.topLeft();
    const qint64 w = screenRect.width();
    const qint64 h = screenRect.height();
    ShowPage(m_nPage + (at.x() * h + at.y() * w > w * h ? 1 : -1));
}
