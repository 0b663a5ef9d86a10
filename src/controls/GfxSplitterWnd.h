#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class CSplitterTracker;

// The main window's static splitter: a grid of panes separated by 4-pixel
// flat bars, with an 8-pixel band in the button-face colour above the panes
// whose top edge carries an etched line. The user drags a bar to resize the
// column (or row) before it; a solid inverted bar shows where it will go.
class CGfxSplitterWnd : public QWidget {
    Q_OBJECT

public:
    explicit CGfxSplitterWnd(QWidget* parent = nullptr);
    ~CGfxSplitterWnd() override;

    // Makes this a splitter of nRows x nCols panes (1 to 16 each) inside
    // parent and shows it; false when the counts are out of range or the
    // splitter was already created.
    bool CreateStatic(QWidget* parent, int nRows, int nCols);

    // Reparents pane into the cell and removes its own frame: the bars and the
    // border are the only separators between panes.
    void SetPane(int row, int col, QWidget* pane);
    QWidget* GetPane(int row, int col) const;

    // The ideal size is kept as far as the splitter is wide enough; an ideal
    // size below the minimum hides the column.
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }

    // Sizes the rows and columns and places the panes.
    virtual void RecalcLayout();
    // The client rectangle less the border and the top band: where panes go.
    virtual QRect GetInsideRect() const;

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Draws one split bar; without a painter, schedules its repaint.
    virtual void OnDrawSplitter(QPainter* pDC, const QRect& rect);
    // Drag feedback while a bar is dragged: inverts the rectangle over the
    // splitter and its panes; inverting it again restores what was there.
    virtual void OnInvertTracker(const QRect& rect);

    // Metrics in pixels.
    int m_cxSplitter, m_cySplitter;       // bar width and height
    int m_cxBorderShare, m_cyBorderShare; // bar overlap with the pane borders
    int m_cxSplitterGap, m_cySplitterGap; // space between panes
    int m_cxBorder, m_cyBorder;           // border inside the client area

    int m_cyTopMargin;   // height of the top band above the panes
    bool m_bDrawTopEdge; // whether the top band's etched line is painted

private:
    enum { kNoBar = -1 };

    static void LayoutRowCol(std::vector<CRowColInfo>& info, int nSize, int nSizeSplitter);
    void DrawAllSplitBars(QPainter* pDC, int cxInside, int cyInside);
    QRect GetColumnBarRect(int col) const;
    QRect GetRowBarRect(int row) const;
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    // Returns the column bar (0 ..) or row bar (m_nCols - 1 + 0 ..) under pt.
    int HitTest(const QPoint& pt) const;
    bool IsColumnBar(int nBar) const { return nBar < m_nCols - 1; }

    void StartTracking(int nBar, const QPoint& pt);
    void StopTracking(bool bAccept);

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<CRowColInfo> m_colInfo;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<QPointer<QWidget>> m_panes;

    // Dragging state.
    int m_nTrackBar = kNoBar;
    QRect m_rectTracker;
    QRect m_rectLimit;
    QPoint m_ptTrackOffset;
    CSplitterTracker* m_pTracker = nullptr;
};
