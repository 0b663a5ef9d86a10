#include "views/Directory.h"

#include "Book.h"
#include "Messages.h"
#include "views/ChapterListModel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {
// Room around the number in its column.
constexpr int kNumberPadding = 16;
} // namespace

CDirectory::CDirectory(const Book& book, const CBookState& state, QWidget* parent)
    : QTreeView(parent), m_book(book), m_pModel(new CChapterListModel(book, state, this)) {
    setModel(m_pModel);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_pModel, signal, this, &CDirectory::FitNumberColumn);
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &CDirectory::FitNumberColumn);
}

bool CDirectory::Create(QWidget* parent) {
    setParent(parent);
    setFrameShape(QFrame::NoFrame);
    // The title column takes whatever width the number leaves; the list
    // never scrolls sideways, so the numbers stay in sight.
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(true);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->resizeSection(0, 40);
    header()->resizeSection(1, 100);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Rows dragged within the list move their chapters; the list itself
    // never moves a row, the book does. Which drags are the list's own is
    // decided by their data (DraggedRows), not by the mode.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    ShowSelection(false);
    FitNumberColumn();
    return true;
}

void CDirectory::FitNumberColumn() {
    const int needed =
        fontMetrics().horizontalAdvance(QString::number(m_pModel->rowCount())) + kNumberPadding;
    if (header()->sectionSize(0) < needed)
        header()->resizeSection(0, needed);
}

void CDirectory::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(0);
}

void CDirectory::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    horizontalScrollBar()->setValue(0);
}

void CDirectory::ShowSelection(bool shown) {
    QPalette colors = palette();
    const QPalette standard = QApplication::palette(this);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::Highlight,
                        shown ? standard.color(group, QPalette::Highlight)
                              : colors.color(group, QPalette::Base));
        colors.setColor(group, QPalette::HighlightedText,
                        shown ? standard.color(group, QPalette::HighlightedText)
                              : colors.color(group, QPalette::Text));
    }
    setPalette(colors);
}

void CDirectory::focusInEvent(QFocusEvent* event) {
    ShowSelection(true);
    QTreeView::focusInEvent(event);
}

void CDirectory::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    // A popup of the list keeps its selection in view.
    if (event->reason() != Qt::PopupFocusReason)
        ShowSelection(false);
}

QList<int> CDirectory::DraggedRows(const QMimeData* data) const {
    return m_pModel->DraggedRows(data);
}

void CDirectory::startDrag(Qt::DropActions) {
    const QList<int> rows = GetSelectedRows();
    if (rows.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(m_pModel->mimeData(selectedIndexes()));
    // The picture: the dragged rows as they look in the list.
    QList<QRect> shown;
    QRect area;
    for (int row : rows) {
        const QModelIndex index = m_pModel->index(row, 0);
        const QRect rect =
            QRect(0, visualRect(index).top(), viewport()->width(), visualRect(index).height()) &
            viewport()->rect();
        shown << rect;
        area |= rect;
    }
    if (!area.isEmpty()) {
        QPixmap picture(area.size() * devicePixelRatioF());
        picture.setDevicePixelRatio(devicePixelRatioF());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        for (const QRect& rect : shown) {
            if (!rect.isEmpty())
                painter.drawPixmap(rect.topLeft() - area.topLeft(), viewport()->grab(rect));
        }
        drag->setPixmap(picture);
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - area.topLeft());
    }
    // The drop has moved the chapters, and the rows with them: whatever the
    // drag reports back, the list removes nothing itself.
    drag->exec(Qt::MoveAction);
}

void CDirectory::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedRows(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CDirectory::dragMoveEvent(QDragMoveEvent* event) {
    // Rows dropped onto one of themselves go nowhere.
    const QList<int> rows = DraggedRows(event->mimeData());
    const QModelIndex over = indexAt(event->position().toPoint());
    if (rows.isEmpty() || (over.isValid() && rows.contains(over.row()))) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event);
    event->acceptProposedAction();
}

void CDirectory::dropEvent(QDropEvent* event) {
    const QList<int> rows = DraggedRows(event->mimeData());
    if (rows.isEmpty()) {
        event->ignore();
        return;
    }
    // Rows take no children: a drop in a row's upper half lands before it,
    // in its lower half after it, below the rows at the end.
    const QPoint at = event->position().toPoint();
    const QModelIndex target = indexAt(at);
    int destination = m_pModel->rowCount();
    if (target.isValid())
        destination = target.row() + (at.y() >= visualRect(target).center().y() ? 1 : 0);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    emit rowsDropped(rows, destination);
}

void CDirectory::SelectRows(const QList<int>& rows) {
    QItemSelection selection;
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // One range per run of rows: a whole book selected is one range.
    for (int i = 0; i < sorted.size();) {
        int j = i;
        while (j + 1 < sorted.size() && sorted.at(j + 1) == sorted.at(j) + 1)
            ++j;
        selection.select(m_pModel->index(sorted.at(i), 0), m_pModel->index(sorted.at(j), 1));
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty())
        selectionModel()->setCurrentIndex(m_pModel->index(rows.first(), 1),
                                          QItemSelectionModel::NoUpdate);
}

ChapterSelection CDirectory::GetSelection() const {
    ChapterSelection selection;
    for (int row : GetSelectedRows())
        selection.ids.push_back(m_book.chapterId(row));
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() < m_book.chapterCount())
        selection.currentId = m_book.chapterId(current.row());
    return selection;
}

void CDirectory::SetSelection(const ChapterSelection& selection) {
    std::unordered_map<quint64, int> rowOf;
    const std::vector<quint64>& ids = m_book.chapterIds();
    for (int row = 0; row < int(ids.size()); ++row)
        rowOf.emplace(ids[size_t(row)], row);
    QList<int> rows;
    for (quint64 id : selection.ids) {
        if (const auto it = rowOf.find(id); it != rowOf.end())
            rows << it->second;
    }
    std::sort(rows.begin(), rows.end());
    SelectRows(rows);
    const auto current = rowOf.find(selection.currentId);
    if (current != rowOf.end()) {
        selectionModel()->setCurrentIndex(m_pModel->index(current->second, 1),
                                          QItemSelectionModel::NoUpdate);
        scrollTo(m_pModel->index(current->second, 1));
    }
}

QList<int> CDirectory::GetSelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CDirectory::GetFirstSelectedItem() const {
    const QList<int> rows = GetSelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QRect CDirectory::GetItemLabelRect(int nRow) const {
    return visualRect(m_pModel->index(nRow, 1));
}

QString CDirectory::GetItemText(int nRow, int nColumn) const {
    return m_pModel->index(nRow, nColumn).data().toString();
}

void CDirectory::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    // The control passes some double clicks on as button-downs; those are
    // double clicks still.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    if (event->button() == Qt::LeftButton)
        m_bLeftButtonDown = true;
    else if (event->button() == Qt::RightButton)
        OnRightPress(event->globalPosition().toPoint());
}

void CDirectory::OnRightPress(const QPoint& globalPos) {
    if (m_bInOperationsPopup)
        return;
    // The popup runs modally; the rest of a double click goes to it, so the
    // list watches every event meanwhile for the double click's second press.
    m_bInOperationsPopup = true;
    m_bHelpRequested = false;
    qApp->installEventFilter(this);
    emit operationsPopupRequested(globalPos);
    qApp->removeEventFilter(this);
    m_bInOperationsPopup = false;
    if (std::exchange(m_bHelpRequested, false))
        emit helpPopupRequested(m_helpPos);
}

bool CDirectory::eventFilter(QObject* watched, QEvent* event) {
    if (m_bInOperationsPopup && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        m_bHelpRequested = true;
        m_helpPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        return true;
    }
    return QTreeView::eventFilter(watched, event);
}

void CDirectory::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_bLeftButtonDown) {
        m_bLeftButtonDown = false;
        const int selected = GetFirstSelectedItem();
        if (selected >= 0)
            emit chapterClicked(selected);
    }
}

void CDirectory::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::RightButton) {
        // The operations popup was closed before the second press came.
        emit helpPopupRequested(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton && GetFirstSelectedItem() < 0) {
        AfxMessageBox(QStringLiteral("No items were selected!\n"));
    }
}

void CDirectory::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    // Grid lines: under the row and at the right edge of every column.
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int section = 0; section < header()->count(); ++section) {
        const int right =
            header()->sectionViewportPosition(section) + header()->sectionSize(section) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}
