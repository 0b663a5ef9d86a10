/*
 * Arranges panes in a grid with bars between them that the user can drag. CreateStatic() must come
 * first, as it sizes the tables that the pane and size setters index; RecalcLayout() then turns
 * ideal sizes into current ones and places the panes. A drag moves only an inverted picture of the
 * bar, and its release stores a new ideal size and lays out again. Bars share one numbering,
 * column bars first and row bars after them, which HitTest() and the tracking methods rely on.
 */
#include "controls/GfxSplitterWnd.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>

namespace {
constexpr int kMaxPanes = 16; // rows or columns of one splitter
} // namespace

// A transparent layer over the splitter and its panes that shows the inverted
// picture of whatever lies under the inverted region. The picture is taken
// once when the drag starts; inverting a rectangle twice removes it from the
// region, so the layer then shows nothing and the panes show through again.
class CSplitterTracker : public QWidget {
public:
    // The splitter is grabbed before this layer becomes its child, so the picture holds just the
    // panes and bars. It is inverted once here; later calls only choose which parts of it show.
    explicit CSplitterTracker(CGfxSplitterWnd* splitter)
        : QWidget(nullptr), m_imgInverted(splitter->grab().toImage()) {
        m_imgInverted.invertPixels();
        setParent(splitter);
        // Mouse events pass through the layer, which covers the whole splitter, to what lies
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(splitter->rect());
        raise();
        show();
    }

    void Invert(const QRect& rect) {
        m_rgnInverted ^= QRegion(rect);
        update(rect);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRegion(event->region() & m_rgnInverted);
        painter.drawImage(0, 0, m_imgInverted);
    }

private:
    QImage m_imgInverted;
    QRegion m_rgnInverted;
};

// Bar width and gap are both 4 and the border share is 0, so a bar exactly fills the space between
// two panes.
CGfxSplitterWnd::CGfxSplitterWnd(QWidget* parent)
    : QWidget(parent), m_cxSplitter(4), m_cySplitter(4), m_cxBorderShare(0), m_cyBorderShare(0),
      m_cxSplitterGap(4), m_cySplitterGap(4), m_cxBorder(1), m_cyBorder(1), m_cyTopMargin(8),
      m_bDrawTopEdge(true) {
    // Mouse moves without a button set the cursor over the bars.
    setMouseTracking(true);
}

CGfxSplitterWnd::~CGfxSplitterWnd() = default;

// Works once per object: a second call, or a count outside 1 to 16, returns false and changes
// nothing. Cells start as null, which the layout skips.
bool CGfxSplitterWnd::CreateStatic(QWidget* parent, int nRows, int nCols) {
    if (m_nRows != 0 || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes)
        return false;
    m_nRows = nRows;
    m_nCols = nCols;
    m_rowInfo.assign(nRows, CRowColInfo());
    m_colInfo.assign(nCols, CRowColInfo());
    m_panes.assign(static_cast<size_t>(nRows) * nCols, nullptr);
    if (parent != parentWidget())
        setParent(parent);
    // setParent() hides a widget, so it has to be shown again.
    if (parent)
        show();
    return true;
}

void CGfxSplitterWnd::SetPane(int row, int col, QWidget* pane) {
    Q_ASSERT(row >= 0 && row < m_nRows && col >= 0 && col < m_nCols);
    if (auto* frame = qobject_cast<QFrame*>(pane))
        frame->setFrameShape(QFrame::NoFrame);
    // The splitter becomes the pane's parent and so its owner. Reparenting hides the pane, hence
    // the show(); its geometry comes with the next RecalcLayout().
    pane->setParent(this);
    pane->show();
    // Cells are stored row by row: with 3 columns, row 1 and column 2 is index 5.
    m_panes[row * m_nCols + col] = pane;
}

QWidget* CGfxSplitterWnd::GetPane(int row, int col) const {
    Q_ASSERT(row >= 0 && row < m_nRows && col >= 0 && col < m_nCols);
    return m_panes[row * m_nCols + col];
}

// Stores the wishes only; they take effect at the next RecalcLayout(). For a column other than the
// last, an ideal size below the minimum means hidden.
void CGfxSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    Q_ASSERT(col >= 0 && col < m_nCols);
    m_colInfo[col].nIdealSize = cxIdeal;
    m_colInfo[col].nMinSize = cxMin;
}

// Returns the size from the layout, which can differ from the ideal size and is 0 for a hidden
// column.
void CGfxSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    Q_ASSERT(col >= 0 && col < m_nCols);
    cxCur = m_colInfo[col].nCurSize;
    cxMin = m_colInfo[col].nMinSize;
}

void CGfxSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    Q_ASSERT(row >= 0 && row < m_nRows);
    m_rowInfo[row].nIdealSize = cyIdeal;
    m_rowInfo[row].nMinSize = cyMin;
}

void CGfxSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    Q_ASSERT(row >= 0 && row < m_nRows);
    cyCur = m_rowInfo[row].nCurSize;
    cyMin = m_rowInfo[row].nMinSize;
}

// The area for panes and bars, without the border and the top band. With border 1 and band 8, a
// widget of 200 by 100 leaves 198 by 90 at (1, 9).
QRect CGfxSplitterWnd::GetInsideRect() const {
    QRect rect = this->rect().adjusted(m_cxBorder, m_cyBorder, -m_cxBorder, -m_cyBorder);
    rect.setTop(rect.top() + m_cyTopMargin);
    return rect;
}

// Shares nSize among the entries: each keeps its ideal size in turn and the
// last takes the rest; an entry that no longer fits its minimum is hidden and
// its room goes to the one before.
void CGfxSplitterWnd::LayoutRowCol(std::vector<CRowColInfo>& info, int nSize, int nSizeSplitter) {
    const int nMax = static_cast<int>(info.size());
    if (nSize < 0)
        nSize = 0;
    for (int i = 0; i < nMax - 1; ++i) {
        // The 0 is written back to the ideal size, so the entry stays hidden when the splitter
        // grows again, until a drag or a setter gives it a new size.
        if (info[i].nIdealSize < info[i].nMinSize)
            info[i].nIdealSize = 0;
        info[i].nCurSize = info[i].nIdealSize;
    }
    // No remaining size reaches INT_MAX, so the last entry falls into the branch that takes all
    // that is left.
    info[nMax - 1].nCurSize = INT_MAX;

    // nSize is the room still to be given out. For 200 with a gap of 4, a first ideal size of 60
    // leaves 140, the gap leaves 136, and the last entry gets 136. Once the room is used up, the
    // entries that follow get 0.
    for (int i = 0; i < nMax; ++i) {
        CRowColInfo& entry = info[i];
        if (nSize == 0) {
            entry.nCurSize = 0;
            continue;
        }
        if (nSize < entry.nMinSize && i != 0) {
            entry.nCurSize = 0;
            // The gap before this entry was already taken off, and 2 of it go back to the entry
            // before. For 100 with a gap of 4, an ideal 60 and a last minimum of 50, 36 is too
            // little, so the first becomes 60 + 36 + 2 = 98. Two pixels of the bar stay inside,
            // where it can be caught and dragged back.
            info[i - 1].nCurSize += nSize + 2;
            nSize = 0;
        } else if (entry.nCurSize == 0) {
            // hidden entry: stays hidden
        } else if (nSize < entry.nCurSize) {
            entry.nCurSize = nSize;
            nSize = 0;
        } else {
            nSize -= entry.nCurSize;
        }

        // A hidden entry still gives up a gap here, which keeps its bar on screen so it can be
        // dragged open.
        if (i != nMax - 1) {
            if (nSize > nSizeSplitter) {
                nSize -= nSizeSplitter;
            } else {
                // No room is left for a full bar and another entry. This entry takes the remainder
                // but gives back gap - 2, again to keep 2 pixels of the bar in view: for 63 and an
                // ideal 60, it grows to 63 and ends at 61.
                entry.nCurSize += nSize;
                if (entry.nCurSize > nSizeSplitter - 2)
                    entry.nCurSize -= nSizeSplitter - 2;
                nSize = 0;
            }
        }
    }
}

void CGfxSplitterWnd::RecalcLayout() {
    // Resize events can come before CreateStatic(), when the tables are empty and LayoutRowCol()
    // would index entry -1.
    if (m_nRows == 0)
        return;
    const QRect inside = GetInsideRect();
    LayoutRowCol(m_colInfo, inside.width(), m_cxSplitterGap);
    LayoutRowCol(m_rowInfo, inside.height(), m_cySplitterGap);

    int x = inside.left();
    for (int col = 0; col < m_nCols; ++col) {
        int y = inside.top();
        for (int row = 0; row < m_nRows; ++row) {
            if (QWidget* pane = GetPane(row, col)) {
                // A hidden row or column gives its panes a zero size here; the widgets are not
                // hidden themselves.
                const QRect target(x, y, m_colInfo[col].nCurSize, m_rowInfo[row].nCurSize);
                if (pane->geometry() != target)
                    pane->setGeometry(target);
            }
            y += m_rowInfo[row].nCurSize + m_cySplitterGap;
        }
        x += m_colInfo[col].nCurSize + m_cxSplitterGap;
    }
    // With no painter this only asks for a repaint of the bars at their new places.
    DrawAllSplitBars(nullptr, inside.left() + inside.width(), inside.top() + inside.height());
}

// Must add up sizes and gaps the same way as RecalcLayout(), or the bars would not meet the panes.
int CGfxSplitterWnd::ColumnLeft(int col) const {
    int x = GetInsideRect().left();
    for (int i = 0; i < col; ++i)
        x += m_colInfo[i].nCurSize + m_cxSplitterGap;
    return x;
}

int CGfxSplitterWnd::RowTop(int row) const {
    int y = GetInsideRect().top();
    for (int i = 0; i < row; ++i)
        y += m_rowInfo[i].nCurSize + m_cySplitterGap;
    return y;
}

// A column bar runs the full height of the splitter, the top band included.
QRect CGfxSplitterWnd::GetColumnBarRect(int col) const {
    const int x = ColumnLeft(col) + m_colInfo[col].nCurSize + m_cxBorderShare;
    return QRect(x, 0, m_cxSplitter, height());
}

QRect CGfxSplitterWnd::GetRowBarRect(int row) const {
    const int y = RowTop(row) + m_rowInfo[row].nCurSize + m_cyBorderShare;
    return QRect(0, y, width(), m_cySplitter);
}

void CGfxSplitterWnd::DrawAllSplitBars(QPainter* pDC, int cxInside, int cyInside) {
    // Bars that start beyond the inside rectangle are not visible.
    for (int col = 0; col < m_nCols - 1; ++col) {
        const QRect rect = GetColumnBarRect(col);
        // Bars are visited from left to right, so the first one past the edge ends the search.
        if (rect.left() > cxInside)
            break;
        OnDrawSplitter(pDC, rect);
    }
    for (int row = 0; row < m_nRows - 1; ++row) {
        const QRect rect = GetRowBarRect(row);
        if (rect.top() > cyInside)
            break;
        OnDrawSplitter(pDC, rect);
    }
}

// Serves two callers: the layout passes no painter and only marks the area for repaint, and the
// paintEvent() that follows comes back with a painter to fill it.
void CGfxSplitterWnd::OnDrawSplitter(QPainter* pDC, const QRect& rect) {
    if (!pDC) {
        update(rect);
        return;
    }
    pDC->fillRect(rect, palette().color(QPalette::Button));
}

void CGfxSplitterWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();

    // The top band; the rest of the background lies under the panes and bars.
    QRect band = rect().adjusted(m_cxBorder, m_cyBorder, -m_cxBorder, -m_cyBorder);
    band.setHeight(m_cyTopMargin);
    painter.fillRect(band, pal.color(QPalette::Button));

    const QRect inside = GetInsideRect();
    DrawAllSplitBars(&painter, inside.left() + inside.width(), inside.top() + inside.height());

    // The etched line crosses the bars too.
    if (m_bDrawTopEdge) {
        painter.fillRect(QRect(0, 0, width(), 1), pal.color(QPalette::Dark));
        painter.fillRect(QRect(0, 1, width(), 1), pal.color(QPalette::Light));
    }
}

void CGfxSplitterWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}

// Gives the bar's number, or kNoBar. With 3 columns and 2 rows, 0 and 1 are column bars and 2 is
// the row bar. Where bars cross, the column bar wins.
int CGfxSplitterWnd::HitTest(const QPoint& pt) const {
    for (int col = 0; col < m_nCols - 1; ++col) {
        if (GetColumnBarRect(col).contains(pt))
            return col;
    }
    for (int row = 0; row < m_nRows - 1; ++row) {
        if (GetRowBarRect(row).contains(pt))
            return m_nCols - 1 + row;
    }
    return kNoBar;
}

// Shows the rectangle if it is not shown and removes it if it is, so calls must come in pairs with
// the same rectangle. The tracker must exist.
void CGfxSplitterWnd::OnInvertTracker(const QRect& rect) {
    Q_ASSERT(m_pTracker && !rect.isEmpty());
    m_pTracker->Invert(rect);
}

void CGfxSplitterWnd::StartTracking(int nBar, const QPoint& pt) {
    if (IsColumnBar(nBar)) {
        const int col = nBar;
        m_rectTracker = GetColumnBarRect(col);
        const QRect inside = GetInsideRect();
        // The bar may go from the column's left edge to the inside's right edge.
        const int xMin = ColumnLeft(col);
        // std::clamp() needs a lower bound no greater than the upper, which max() ensures when the
        // column starts near or past the edge. For an inside left of 1 and width of 198, the bar
        // may reach 195 and cover 195 to 198.
        const int xMax = std::max(xMin, inside.left() + inside.width() - m_cxSplitter);
        // These are bounds for the bar's top left corner, not an area. Top and bottom are equal,
        // so the bar cannot leave its axis.
        m_rectLimit = QRect(QPoint(xMin, m_rectTracker.top()), QPoint(xMax, m_rectTracker.top()));
    } else {
        const int row = nBar - (m_nCols - 1);
        m_rectTracker = GetRowBarRect(row);
        const QRect inside = GetInsideRect();
        const int yMin = RowTop(row);
        const int yMax = std::max(yMin, inside.top() + inside.height() - m_cySplitter);
        m_rectLimit = QRect(QPoint(m_rectTracker.left(), yMin), QPoint(m_rectTracker.left(), yMax));
    }
    // m_nTrackBar is still kNoBar here, so no drag begins.
    if (m_rectTracker.isEmpty())
        return;
    m_nTrackBar = nBar;
    // Where in the bar it was gripped: pressed at x 63 on a bar at 61, the offset is 2, and the
    // bar does not jump to the pointer.
    m_ptTrackOffset = pt - m_rectTracker.topLeft();
    m_pTracker = new CSplitterTracker(this);
    // Escape cancels the drag wherever the focus is; the focus stays there.
    qApp->installEventFilter(this);
    OnInvertTracker(m_rectTracker);
}

void CGfxSplitterWnd::StopTracking(bool bAccept) {
    // Must come before the tracker is deleted, as it takes the last inverted bar away through it.
    OnInvertTracker(m_rectTracker);
    qApp->removeEventFilter(this);
    delete m_pTracker;
    m_pTracker = nullptr;
    // The number is kept in a local because the drag must be over, with m_nTrackBar reset, while
    // the sizes below still depend on which bar it was.
    const int nBar = m_nTrackBar;
    m_nTrackBar = kNoBar;
    if (!bAccept)
        return;

    // The bar's new position gives the ideal size of the column or row
    // before it; below its minimum the column or row is hidden.
    CRowColInfo& info = IsColumnBar(nBar) ? m_colInfo[nBar] : m_rowInfo[nBar - (m_nCols - 1)];
    // With the column's left edge at 1 and the bar dropped at 81, the ideal size is 80; a minimum
    // of 100 would turn it into 0 and hide the column.
    info.nIdealSize = IsColumnBar(nBar) ? m_rectTracker.left() - ColumnLeft(nBar)
                                        : m_rectTracker.top() - RowTop(nBar - (m_nCols - 1));
    if (info.nIdealSize < info.nMinSize)
        info.nIdealSize = 0;
    RecalcLayout();
}

void CGfxSplitterWnd::mousePressEvent(QMouseEvent* event) {
    // During a drag a further press is passed on, so a second tracker is never made over the
    // first.
    if (event->button() != Qt::LeftButton || m_nTrackBar != kNoBar) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int nBar = HitTest(event->position().toPoint());
    if (nBar != kNoBar)
        StartTracking(nBar, event->position().toPoint());
}

void CGfxSplitterWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    // No drag is running, so a move only sets the cursor for the bar under the pointer.
    if (m_nTrackBar == kNoBar) {
        const int nBar = HitTest(pt);
        if (nBar == kNoBar)
            unsetCursor();
        else
            setCursor(IsColumnBar(nBar) ? Qt::SplitHCursor : Qt::SplitVCursor);
        return;
    }
    const QPoint topLeft = pt - m_ptTrackOffset;
    QRect rect = m_rectTracker;
    rect.moveTo(std::clamp(topLeft.x(), m_rectLimit.left(), m_rectLimit.right()),
                std::clamp(topLeft.y(), m_rectLimit.top(), m_rectLimit.bottom()));
    // At a limit the pointer may move on while the bar stays, and there is nothing to redraw.
    if (rect == m_rectTracker)
        return;
    // The old place has to be inverted back before m_rectTracker changes, since the same rectangle
    // is needed to remove it.
    OnInvertTracker(m_rectTracker);
    m_rectTracker = rect;
    OnInvertTracker(m_rectTracker);
}

void CGfxSplitterWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (m_nTrackBar != kNoBar && event->button() == Qt::LeftButton)
        StopTracking(true);
    else
        QWidget::mouseReleaseEvent(event);
}

// Installed on the application only while a drag runs. Returning true keeps the Escape from the
// focused widget, which would otherwise act on it as well.
bool CGfxSplitterWnd::eventFilter(QObject* watched, QEvent* event) {
    if (m_nTrackBar != kNoBar && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        StopTracking(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
