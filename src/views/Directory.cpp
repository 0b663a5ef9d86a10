#include "views/Directory.h"

#include "Book.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "app/ChapterOperations.h"
#include "app/Vellix.h"
#include "frame/MainFrm.h"
#include "state/ChapterFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

CDirectory::CDirectory(QWidget* parent) : QTreeWidget(parent) {
    m_rightClickTimer.setSingleShot(true);
    connect(&m_rightClickTimer, &QTimer::timeout, this, [this] {
        if (theApp.m_pMainFrame)
            theApp.m_pMainFrame->TrackPopup(CMainFrame::kChapterPopup, m_rightClickPos);
    });
}

bool CDirectory::Create(QWidget* parent) {
    setParent(parent);
    setFrameShape(QFrame::NoFrame);
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    // The title column takes whatever width the number leaves.
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(true);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->resizeSection(0, 40);
    header()->resizeSection(1, 100);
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
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
    ShowSelection(false);

    // The rows show the book's chapters; a title edited in a row goes back
    // to the book.
    const Book& book = theApp.GetBook();
    connect(&book, &Book::chapterInserted, this, &CDirectory::OnChapterInserted);
    connect(&book, &Book::chapterRemoved, this, &CDirectory::OnChapterRemoved);
    connect(&book, &Book::chapterTitleChanged, this, [this, &book](int index) {
        topLevelItem(index)->setText(1, book.chapter(index).title);
        UpdateSize(index);
    });
    connect(&book, &Book::bookReset, this, &CDirectory::OnBookReset);
    connect(&book, &Book::chaptersRearranged, this, &CDirectory::OnBookReset);
    connect(&book, &Book::chapterTextChanged, this, &CDirectory::UpdateSize);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const int row = indexOfTopLevelItem(item);
        Book& target = theApp.GetBook();
        if (column == 1 && row >= 0 && row < target.chapterCount())
            target.setChapterTitle(row, item->text(1));
    });
    OnBookReset();
    return true;
}

namespace {
QTreeWidgetItem* NewRow(const QString& title) {
    auto* item = new QTreeWidgetItem({QString(), title});
    // A row is dragged, never dropped onto: chapters have no children.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    return item;
}
} // namespace

void CDirectory::OnChapterInserted(int index) {
    insertTopLevelItem(index, NewRow(theApp.GetBook().chapter(index).title));
    Renumber(index);
    ShowCurrent();
}

void CDirectory::OnChapterRemoved(int index) {
    delete takeTopLevelItem(index);
    Renumber(index);
    ShowCurrent();
}

void CDirectory::OnBookReset() {
    clear();
    const Book& book = theApp.GetBook();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(book.chapterCount());
    for (int i = 0; i < book.chapterCount(); ++i)
        rows << NewRow(book.chapter(i).title);
    addTopLevelItems(rows);
    Renumber(0);
    ShowCurrent();
}

void CDirectory::Renumber(int from) {
    for (int row = from; row < topLevelItemCount(); ++row) {
        topLevelItem(row)->setText(0, QString::number(row + 1));
        UpdateSize(row);
    }
}

void CDirectory::UpdateSize(int row) {
    const Book& book = theApp.GetBook();
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || row >= book.chapterCount())
        return;
    const Chapter& chapter = book.chapter(row);
    const qint64 bytes = chapterfile::Encode(chapter.text).size();
    const bool tooBig = bytes > chapterfile::kMaxChapterBytes;
    QString tip = QStringLiteral("%1\n%2 个字，存储为 %3 字节(上限 %4 字节)")
                      .arg(chapter.title)
                      .arg(chapter.text.size())
                      .arg(bytes)
                      .arg(chapterfile::kMaxChapterBytes);
    if (tooBig)
        tip += QStringLiteral("\n太长，制作时会被拒绝：请拆分这个目录。");
    for (int column = 0; column < 2; ++column)
        item->setToolTip(column, tip);
    item->setIcon(0, tooBig ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    item->setForeground(0, tooBig ? QBrush(Qt::red) : QBrush());
}

void CDirectory::ShowCurrent() {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        const bool current = row == theApp.m_nCurrentChapter;
        for (int column = 0; column < 2; ++column) {
            QFont font = item->font(column);
            if (font.bold() != current) {
                font.setBold(current);
                item->setFont(column, font);
            }
        }
    }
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
    QTreeWidget::focusInEvent(event);
}

void CDirectory::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    // A popup of the list keeps its selection in view.
    if (event->reason() != Qt::PopupFocusReason)
        ShowSelection(false);
}

namespace {
// The rows a drag carries, with the process and the list they come from.
const QString kRowsFormat = QStringLiteral("application/x-vellix-chapter-rows");
} // namespace

QStringList CDirectory::mimeTypes() const {
    return {kRowsFormat};
}

QMimeData* CDirectory::mimeData(const QList<QTreeWidgetItem*>& items) const {
    QList<int> rows;
    for (QTreeWidgetItem* item : items)
        rows << indexOfTopLevelItem(item);
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QCoreApplication::applicationPid() << quint64(quintptr(this)) << rows;
    auto* data = new QMimeData;
    data->setData(kRowsFormat, bytes);
    return data;
}

QList<int> CDirectory::DraggedRows(const QMimeData* data) const {
    QDataStream in(data->data(kRowsFormat));
    qint64 process = 0;
    quint64 list = 0;
    QList<int> rows;
    in >> process >> list >> rows;
    if (in.status() != QDataStream::Ok || process != QCoreApplication::applicationPid() ||
        list != quint64(quintptr(this)))
        return {};
    for (int row : rows) {
        if (row < 0 || row >= topLevelItemCount())
            return {};
    }
    return rows;
}

void CDirectory::startDrag(Qt::DropActions) {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(selectedIndexes()));
    // The picture: the dragged rows as they look in the list.
    QList<QRect> shown;
    QRect area;
    for (const QModelIndex& row : rows) {
        const QRect rect = visualItemRect(itemFromIndex(row)) & viewport()->rect();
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
    QTreeWidget::dragEnterEvent(event);
}

void CDirectory::dragMoveEvent(QDragMoveEvent* event) {
    // Rows dropped onto one of themselves go nowhere.
    const QList<int> rows = DraggedRows(event->mimeData());
    const QModelIndex over = indexAt(event->position().toPoint());
    if (rows.isEmpty() || (over.isValid() && rows.contains(over.row()))) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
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
    int destination = topLevelItemCount();
    if (target.isValid())
        destination = target.row() + (at.y() >= visualRect(target).center().y() ? 1 : 0);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    int first = -1;
    RunCommand([&] { first = chapterops::MoveTo(rows, destination); });
    if (first < 0)
        return;
    QList<int> moved;
    for (int i = 0; i < rows.size(); ++i)
        moved << first + i;
    SelectRows(moved);
}

void CDirectory::SelectRows(const QList<int>& rows) {
    clearSelection();
    for (int row : rows)
        topLevelItem(row)->setSelected(true);
    if (!rows.isEmpty())
        setCurrentItem(topLevelItem(rows.first()), 1, QItemSelectionModel::NoUpdate);
}

int CDirectory::GetFirstSelectedItem() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

QRect CDirectory::GetItemLabelRect(int nRow) const {
    return visualRect(model()->index(nRow, 1));
}

void CDirectory::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // The control passes some double clicks on as button-downs; those are
    // double clicks still.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    if (event->button() == Qt::LeftButton)
        m_bLeftButtonDown = true;
    else if (event->button() == Qt::RightButton)
        OnRightPress(event->globalPosition().toPoint(), true);
}

void CDirectory::OnRightPress(const QPoint& globalPos, bool pressEvent) {
    if (m_rightClickTimer.isActive()) {
        m_rightClickTimer.stop();
        if (theApp.m_pMainFrame)
            theApp.m_pMainFrame->TrackPopup(CMainFrame::kHelpPopup, globalPos);
    } else if (pressEvent) {
        m_rightClickPos = globalPos;
        m_rightClickTimer.start(QApplication::doubleClickInterval());
    }
}

void CDirectory::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_bLeftButtonDown) {
        m_bLeftButtonDown = false;
        RunCommand([this] { OnChapterSwitch(); });
    }
}

void CDirectory::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::RightButton) {
        OnRightPress(event->globalPosition().toPoint(), false);
    } else if (event->button() == Qt::LeftButton && GetFirstSelectedItem() < 0) {
        AfxMessageBox(QStringLiteral("No items were selected!\n"));
    }
}

void CDirectory::OnChapterSwitch() {
    const int selected = GetFirstSelectedItem();
    if (selected < 0)
        return;
    theApp.SaveChapter(theApp.m_nCurrentChapter);
    theApp.LoadChapter(selected);
    theApp.m_nCurrentChapter = selected;
    ShowCurrent();
}

void CDirectory::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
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
