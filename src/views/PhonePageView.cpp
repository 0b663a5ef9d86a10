/*
 * Paints one page of a laid-out chapter inside a bezel and turns pages by key or click. SetChapter
 * takes text, layout, screen and title together, and keys and clicks go through ShowPage, which
 * bounds the number and reports a change. ScreenRect and Zoom are worked out from the widget's
 * current size, so painting and clicks agree on where the screen lies.
 */
#include "views/PhonePageView.h"

#include "PagePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Around the screen, like a phone's bezel.
const QColor kBezel(0x30, 0x30, 0x30);
constexpr int kBezelWidth = 6;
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
    // The page number outlives the old chapter: index 9 in a layout that now has 4 pages becomes
    // 3. No pageChanged is sent for this, so the caller refreshes what shows the page number.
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
    // Paging past either end ends here, without a repaint or a signal.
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
    // In a 500×700 pane a 240×320 screen gets min(488 / 240, 688 / 320) = 2. A pane that is too
    // small still gives 1.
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

void CPhonePageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect screenRect = ScreenRect();
    painter.fillRect(screenRect.adjusted(-kBezelWidth, -kBezelWidth, kBezelWidth, kBezelWidth),
                     kBezel);
    // Move before scaling: the offset is in widget pixels, the drawing in phone pixels.
    painter.translate(screenRect.topLeft());
    painter.scale(Zoom(), Zoom());
    pagepainter::Draw(painter, m_screen, m_layout, m_strText, m_strTitle, m_nPage, m_bNight);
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
    // The diagonal x / w + y / h = 1, multiplied out to stay in whole numbers. On 240×320 a click
    // at (200, 100) gives 64000 + 24000 > 76800, so forward.
    ShowPage(m_nPage + (at.x() * h + at.y() * w > w * h ? 1 : -1));
}
