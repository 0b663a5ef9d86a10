#include "controls/InputEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;
} // namespace

CInputEdit::CInputEdit(int nRow, int nColumn, const QString& strInitialText,
                       QAbstractItemView* pOwnerList)
    : m_pOwnerList(pOwnerList), m_strInitialText(strInitialText), m_nRow(nRow), m_nColumn(nColumn),
      m_bEndedByEscape(false) {
    connect(this, &QLineEdit::textEdited, this, &CInputEdit::WidenToText);
}

bool CInputEdit::Create(const QRect& rect, QWidget* parent, int nID) {
    Q_UNUSED(nID);
    if (!parent || !m_pOwnerList) {
        deleteLater();
        return false;
    }
    setParent(parent);
    setFont(parent->font());
    // The list hides its selection while it lacks the focus; the box shows
    // its own selected text in the standard colours, whatever the list sets.
    QPalette colors = palette();
    const QPalette standard = QApplication::palette(this);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
            colors.setColor(group, role, standard.color(group, role));
    setPalette(colors);
    setGeometry(rect);
    setText(m_strInitialText);
    show();
    // A box still open elsewhere loses the focus here and writes its own cell.
    setFocus(Qt::OtherFocusReason);
    // All selected, with the caret at the start so a long title shows from
    // its beginning.
    setSelection(text().size(), -text().size());
    return true;
}

// Keys that belong to the box while it has the focus: they must edit the
// title or end editing, never reach the window's shortcuts (undo, cut, copy,
// paste of the editor pane) or the list.
bool CInputEdit::IsBoxKey(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete ||
        key == Qt::Key_Escape || (mods & Qt::ControlModifier))
        return true;
    if (key == Qt::Key_Insert && (mods & Qt::ShiftModifier))
        return true;
    return key == Qt::Key_Backspace && (mods & Qt::AltModifier);
}

bool CInputEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsBoxKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CInputEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        if (key == Qt::Key_Escape)
            m_bEndedByEscape = true;
        // Giving the focus away ends editing; should the focus stay here (the
        // window is not active), end it anyway.
        parentWidget()->setFocus(Qt::OtherFocusReason);
        EndEditing();
        return;
    }
    if (key == Qt::Key_Backspace && (event->modifiers() & Qt::AltModifier)) {
        undo();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (IsBoxKey(event))
        event->accept();
}

void CInputEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus only while it is open.
    if (event->reason() != Qt::PopupFocusReason)
        EndEditing();
}

// Widens the box to the right until the whole text shows, but not past the
// right edge of the list's visible area; the box never narrows.
void CInputEdit::WidenToText() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    const int textArea = contents.width() - 2 * kLineEditTextMargin;
    // The caret needs room after the last character, as the line edit reserves.
    const int caret = 1 + style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const int textWidth = QFontMetrics(m_pOwnerList->font()).horizontalAdvance(text()) + caret;
    if (textWidth <= textArea)
        return;

    QWidget* viewport = m_pOwnerList->viewport();
    const int listRight =
        parentWidget()->mapFromGlobal(viewport->mapToGlobal(QPoint(viewport->width(), 0))).x();
    const int wanted = width() + textWidth - textArea;
    const int newWidth = std::min(wanted, listRight - x());
    if (newWidth > width())
        resize(newWidth, height());
}

void CInputEdit::EndEditing() {
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (!m_bEndedByEscape) {
        // A row or column that is gone takes no text; the box closes anyway.
        QAbstractItemModel* model = m_pOwnerList->model();
        const QModelIndex cell = model ? model->index(m_nRow, m_nColumn) : QModelIndex();
        if (cell.isValid())
            model->setData(cell, text());
    }
    hide();
    deleteLater();
}
