#pragma once

#include <QLineEdit>
#include <QString>

class QAbstractItemView;

// The in-place editor of one cell of a list: a box over the cell, filled with
// the cell's text, all of it selected. Enter or moving the focus elsewhere
// writes the text into the cell; Escape closes the box without writing. The
// box widens to the right while the user types and deletes itself when done,
// so its creator allocates it with new and does not keep the pointer.
class CInputEdit : public QLineEdit {
    Q_OBJECT

public:
    CInputEdit(int nRow, int nColumn, const QString& strInitialText, QAbstractItemView* pOwnerList);

    // Shows the box at rect (in parent's coordinates) with the parent's font,
    // the initial text selected and the keyboard focus. nID is the control
    // identifier the creator assigns; Qt needs none. Without a parent the box
    // cannot be shown: it deletes itself and the result is false.
    bool Create(const QRect& rect, QWidget* parent, int nID);

    QAbstractItemView* m_pOwnerList; // the list whose cell is edited; not owned
    QString m_strInitialText;
    int m_nRow;
    int m_nColumn;
    bool m_bEndedByEscape;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool IsBoxKey(const QKeyEvent* event);
    void WidenToText();
    void EndEditing();

    bool m_bEnded = false;
};
