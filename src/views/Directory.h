#pragma once

#include <QTimer>
#include <QTreeWidget>

// The chapter list, the left pane: one row per chapter with its number
// ("序号") and title ("名称"); the chapter the editor holds is bold, a chapter
// too big for the make is marked. A left click switches the editor to the
// first selected chapter; the right button opens popups of the main menu;
// rows dragged within the list move their chapters.
class CDirectory : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDirectory(QWidget* parent = nullptr);

    // Makes the list a child of parent and sets up its columns and look.
    bool Create(QWidget* parent);

    // The lowest selected row, or -1 when none is selected.
    int GetFirstSelectedItem() const;
    // Row nRow's title cell, in viewport coordinates.
    QRect GetItemLabelRect(int nRow) const;

    // Shows the current chapter's row as current (after the book state's
    // current chapter changed).
    void ShowCurrent();
    // Selects exactly these rows, the first of them the current one.
    void SelectRows(const QList<int>& rows);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A drag carries the rows it moves; a drop moves their chapters in the
    // book, never the rows themselves.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    // Saves the current chapter and loads the first selected one.
    void OnChapterSwitch();
    // The rows follow the book's chapters.
    void OnChapterInserted(int index);
    void OnChapterRemoved(int index);
    void OnBookReset();
    // Column 0 of the rows from `from` on: their 1-based numbers.
    void Renumber(int from);
    // Row's tooltip and over-size mark from its chapter's text.
    void UpdateSize(int row);
    // The selection shows only while the list has the focus.
    void ShowSelection(bool shown);
    // A right press: the first opens the operations popup once no second
    // press follows; a second one in time opens the help popup.
    void OnRightPress(const QPoint& globalPos, bool pressEvent);
    // The rows a drag from this very list carries; empty for any other drag.
    QList<int> DraggedRows(const QMimeData* data) const;

    // Set by a left button-down; the switch runs once the click is complete,
    // when the control has settled its selection.
    bool m_bLeftButtonDown = false;
    QTimer m_rightClickTimer;
    QPoint m_rightClickPos;
};
