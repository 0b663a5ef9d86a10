#include "views/Directory.h"

#include "Book.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "app/Vellix.h"
#include "frame/MainFrm.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

CDirectory::CDirectory(QWidget* parent) : QTreeWidget(parent) {}

bool CDirectory::Create(QWidget* parent) {
    setParent(parent);
    setFrameShape(QFrame::NoFrame);
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    header()->setStretchLastSection(false);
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

    // The rows show the book's chapters; a title edited in a row goes back
    // to the book.
    const Book& book = theApp.GetBook();
    connect(&book, &Book::chapterInserted, this, &CDirectory::OnChapterInserted);
    connect(&book, &Book::chapterRemoved, this, &CDirectory::OnChapterRemoved);
    connect(&book, &Book::chapterTitleChanged, this, [this, &book](int index) {
        topLevelItem(index)->setText(1, book.chapter(index).title);
    });
    connect(&book, &Book::bookReset, this, &CDirectory::OnBookReset);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const int row = indexOfTopLevelItem(item);
        Book& target = theApp.GetBook();
        if (column == 1 && row >= 0 && row < target.chapterCount())
            target.setChapterTitle(row, item->text(1));
    });
    OnBookReset();
    return true;
}

void CDirectory::OnChapterInserted(int index) {
    insertTopLevelItem(index,
                       new QTreeWidgetItem({QString(), theApp.GetBook().chapter(index).title}));
    Renumber(index);
}

void CDirectory::OnChapterRemoved(int index) {
    delete takeTopLevelItem(index);
    Renumber(index);
}

void CDirectory::OnBookReset() {
    clear();
    const Book& book = theApp.GetBook();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(book.chapterCount());
    for (int i = 0; i < book.chapterCount(); ++i)
        rows << new QTreeWidgetItem({QString(), book.chapter(i).title});
    addTopLevelItems(rows);
    Renumber(0);
}

void CDirectory::Renumber(int from) {
    for (int row = from; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setText(0, QString::number(row + 1));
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
    return visualRect(model()->index(nRow, 0));
}

QString CDirectory::GetTitle(int chapter) const {
    const QTreeWidgetItem* item = topLevelItem(chapter);
    return item ? item->text(1) : QString();
}

void CDirectory::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // The control passes some double clicks on as button-downs; those are
    // double clicks still.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    if (event->button() == Qt::LeftButton)
        m_bLeftButtonDown = true;
    else if (event->button() == Qt::RightButton && theApp.m_pMainFrame)
        theApp.m_pMainFrame->TrackPopup(CMainFrame::kChapterPopup,
                                        event->globalPosition().toPoint());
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
        if (theApp.m_pMainFrame)
            theApp.m_pMainFrame->TrackPopup(CMainFrame::kHelpPopup,
                                            event->globalPosition().toPoint());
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
