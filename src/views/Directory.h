#pragma once

#include "BookCommands.h"

#include <QTreeView>

class Book;
class CBookState;
class CChapterListModel;

// The chapter list, the left pane: one row per chapter of the book with its
// number ("序号") and title ("名称"); the chapter the editor holds is bold, a
// chapter too big for the make is marked. It shows the book through its
// model and changes nothing itself: a left click asks to switch the editor
// to the first selected chapter, the right button asks for popups, rows
// dragged within the list ask to move their chapters, an edited title asks
// to rename its chapter. The number column never scrolls out of sight.
class CDirectory : public QTreeView {
    Q_OBJECT
public:
    CDirectory(const Book& book, const CBookState& state, QWidget* parent = nullptr);

    // Makes the list a child of parent and sets up its columns and look.
    bool Create(QWidget* parent);

    CChapterListModel* GetModel() const { return m_pModel; }

    // The lowest selected row, or -1 when none is selected.
    int GetFirstSelectedItem() const;
    // The selected rows, lowest first.
    QList<int> GetSelectedRows() const;
    // Row nRow's title cell, in viewport coordinates.
    QRect GetItemLabelRect(int nRow) const;
    // A row's text in a column, as shown.
    QString GetItemText(int nRow, int nColumn) const;

    // Selects exactly these rows, the first of them the current one.
    void SelectRows(const QList<int>& rows);
    // The selection and current row by chapter id, and back.
    ChapterSelection GetSelection() const;
    void SetSelection(const ChapterSelection& selection);

    // Keeps the number column in view: the list never scrolls sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A left click selected rows: the first of them should be current.
    void chapterClicked(int row);
    void operationsPopupRequested(const QPoint& globalPos);
    void helpPopupRequested(const QPoint& globalPos);
    // Rows dragged within the list were dropped before row destination (the
    // row count: at the end).
    void rowsDropped(const QList<int>& rows, int destination);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    // The selection shows only while the list has the focus.
    void ShowSelection(bool shown);
    // A right button-down opens the operations popup at once; the second
    // press of a double click, which lands on that popup, replaces it with
    // the help popup.
    void OnRightPress(const QPoint& globalPos);
    // The rows a drag from this very list carries; empty for any other drag.
    QList<int> DraggedRows(const QMimeData* data) const;
    // The number column is as wide as the largest number needs.
    void FitNumberColumn();

    const Book& m_book;
    CChapterListModel* m_pModel;
    // Set by a left button-down; the switch runs once the click is complete,
    // when the control has settled its selection.
    bool m_bLeftButtonDown = false;
    // While the operations popup is open: whether a right double click asked
    // for the help popup, and where.
    bool m_bInOperationsPopup = false;
    bool m_bHelpRequested = false;
    QPoint m_helpPos;
};
