/*
 * Presents the book's chapters as a two-column table and caches each row's size, so that painting
 * a row measures no text. Structural changes arrive as pairs of book signals: the first opens Qt's
 * insert, remove, move or reset bracket, the second updates the cache and closes it. Row counts
 * come from the cache, not from the book, so the cache must change inside that bracket. Title
 * edits go the other way, out as a request, and show once the book reports the new title. Drags
 * carry row numbers tagged with their origin, and are decoded only by the model that wrote them.
 */
#include "views/ChapterListModel.h"

#include "Book.h"
#include "BookState.h"
#include "ChapterFile.h"
#include "PackageTexts.h"
#include "PageLayout.h"

#include <QApplication>
#include <QBrush>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QIcon>
#include <QMimeData>
#include <QStyle>

#include <algorithm>

namespace {
const QString kRowsFormat = QStringLiteral("application/x-vellix-chapter-rows");
} // namespace

bool CChapterListModel::Size::over() const {
    // The exact size wins when there is one, so a chapter whose bound is too high but whose
    // encoded form fits is not marked. A size equal to the limit still passes.
    return (exact >= 0 ? exact : bound) > chapterfile::kMaxChapterBytes;
}

// Book and state are kept by reference and must outlive the model.
CChapterListModel::CChapterListModel(const Book& book, const CBookState& state, QObject* parent)
    : QAbstractTableModel(parent), m_book(book), m_state(state) {
    m_boldFont.setBold(true);
    connect(&book, &Book::chaptersAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&book, &Book::chaptersInserted, this, &CChapterListModel::OnInserted);
    connect(&book, &Book::chaptersAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&book, &Book::chaptersRemoved, this, &CChapterListModel::OnRemoved);
    // `to` counts rows as they stand before the move, which is how beginMoveRows takes it and how
    // OnMoved reads it again.
    connect(&book, &Book::chaptersAboutToBeMoved, this, [this](int first, int last, int to) {
        beginMoveRows(QModelIndex(), first, last, QModelIndex(), to);
    });
    connect(&book, &Book::chaptersMoved, this, &CChapterListModel::OnMoved);
    connect(&book, &Book::aboutToReset, this, [this] { beginResetModel(); });
    connect(&book, &Book::bookReset, this, &CChapterListModel::OnReset);
    connect(&book, &Book::chapterTitleChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, 1)); });
    connect(&book, &Book::chapterTextChanged, this, [this](int row) {
        // Measured before the signal goes out, because views answer it by calling data(), which
        // reads the cache.
        m_sizes[size_t(row)] = Measure(row);
        emit dataChanged(index(row, 0), index(row, 1));
    });
    connect(&state, &CBookState::currentChapterChanged, this, &CChapterListModel::ShowCurrent);
    Fill();
}

// The encoding is run only when the cheap bound exceeds the limit; otherwise exact stays -1. This
// relies on the bound never being lower than the encoded size, or over() would miss a chapter.
CChapterListModel::Size CChapterListModel::Measure(int row) const {
    const QString& text = m_book.chapter(row).text;
    Size size;
    size.bound = chapterfile::StoredSizeBound(text);
    // Most chapters are far below the limit by the bound alone.
    if (size.bound > chapterfile::kMaxChapterBytes)
        size.exact = chapterfile::Encode(text).size();
    return size;
}

// Sizes are collected first and inserted in one go, so the tail of the vector shifts once.
// Inserting rows 2 to 3 into a list of five leaves old rows 2 to 4 as rows 4 to 6, and those are
// renumbered.
void CChapterListModel::OnInserted(int first, int last) {
    std::vector<Size> added;
    for (int row = first; row <= last; ++row)
        added.push_back(Measure(row));
    m_sizes.insert(m_sizes.begin() + first, added.begin(), added.end());
    // Must follow the insertion: views ask rowCount() during this call and it reads m_sizes.
    endInsertRows();
    Renumber(last + 1);
}

void CChapterListModel::OnRemoved(int first, int last) {
    // erase takes a half-open range, hence the + 1: removing rows 1 to 2 erases [1, 3), and the
    // old row 3 becomes row 1.
    m_sizes.erase(m_sizes.begin() + first, m_sizes.begin() + last + 1);
    endRemoveRows();
    Renumber(first);
}

// Repeats the book's move on the cached sizes without measuring again. With sizes a b c d e,
// moving rows 1 to 2 to destination 5 rotates [1, 5) around 3 and gives a d e b c; moving rows 3
// to 4 up to destination 1 rotates the same range and gives the same order.
void CChapterListModel::OnMoved(int first, int last, int destination) {
    const auto begin = m_sizes.begin();
    if (destination > last)
        std::rotate(begin + first, begin + last + 1, begin + destination);
    else
        std::rotate(begin + destination, begin + first, begin + last + 1);
    endMoveRows();
    // Rows above both the old and the new place keep their numbers.
    Renumber(std::min(first, destination));
}

// Emits nothing itself, so it may run only in the constructor or between beginResetModel and
// endResetModel.
void CChapterListModel::Fill() {
    m_sizes.clear();
    m_sizes.reserve(size_t(m_book.chapterCount()));
    for (int row = 0; row < m_book.chapterCount(); ++row)
        m_sizes.push_back(Measure(row));
}

void CChapterListModel::OnReset() {
    Fill();
    endResetModel();
}

// When the change was at the end of the list, `from` equals rowCount() and there is nothing to
// announce.
void CChapterListModel::Renumber(int from) {
    // Numbers are the rows' own: one signal for all that moved.
    if (from < rowCount())
        emit dataChanged(index(from, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
}

// Either row may lie outside the list and is then skipped. data() asks the state for the current
// chapter, not this signal, so the state must already hold the new one when it emits.
void CChapterListModel::ShowCurrent(int previous, int current) {
    for (int row : {previous, current}) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, 1), {Qt::FontRole});
    }
}

void CChapterListModel::SetFont(const QFont& font) {
    m_boldFont = font;
    // The assignment replaced the whole font, its weight included, so bold is set again.
    m_boldFont.setBold(true);
}

int CChapterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_sizes.size());
}

int CChapterListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant CChapterListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    const Size& size = m_sizes[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    // An editor opened on the title cell starts from the same text the cell shows.
    case Qt::EditRole:
        return index.column() == 0 ? QVariant(QString::number(row + 1))
                                   : QVariant(m_book.chapter(row).title);
    case Qt::FontRole:
        return row == m_state.CurrentChapter() && m_book.chapterCount() > 0 ? QVariant(m_boldFont)
                                                                            : QVariant();
    case Qt::DecorationRole:
        if (index.column() == 0 && size.over())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return QVariant();
    case Qt::ForegroundRole:
        return index.column() == 0 && size.over() ? QVariant(QBrush(Qt::red)) : QVariant();
    // The size is given as exact if it was measured, otherwise as "at most" the bound.
    case Qt::ToolTipRole: {
        const Chapter& chapter = m_book.chapter(row);
        QString tip =
            size.exact >= 0
                ? QCoreApplication::translate("ChapterListModel",
                                              "%1\n%2 个字，存储为 %3 字节（上限 %4 字节）")
                : QCoreApplication::translate("ChapterListModel",
                                              "%1\n%2 个字，存储为至多 %3 字节（上限 %4 字节）");
        tip = tip.arg(chapter.title)
                  .arg(chapter.text.size())
                  .arg(size.exact >= 0 ? size.exact : size.bound)
                  .arg(chapterfile::kMaxChapterBytes);
        // Pages are laid out only for chapters within the limit, and afresh for each tooltip, so a
        // newly set phone screen counts from the next tooltip on without any signal.
        if (size.over())
            tip += QCoreApplication::translate("ChapterListModel",
                                               "\n太长，制作时会被拒绝：请拆分这个目录。");
        else
            tip += QCoreApplication::translate("ChapterListModel",
                                               "\n在 %1×%2 的手机上（%3字）共 %4 页")
                       .arg(m_phoneScreen.size().width())
                       .arg(m_phoneScreen.size().height())
                       .arg(PhoneFont::SizeName(m_phoneScreen.textSize()))
                       .arg(PageLayout::CountPages(packagetexts::EntryText(chapter.text),
                                                   m_phoneScreen));
        return tip;
    }
    default:
        return QVariant();
    }
}

QVariant CChapterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? QCoreApplication::translate("ChapterListModel", "序号")
                        : QCoreApplication::translate("ChapterListModel", "名称");
}

Qt::ItemFlags CChapterListModel::flags(const QModelIndex& index) const {
    // Rows are dragged, never dropped onto: chapters have no children; the
    // drop between rows lands on the list itself.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// True means only that the request was sent. No dataChanged is emitted here; it follows from the
// book's chapterTitleChanged.
bool CChapterListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    // The title changes when the history has done the rename.
    emit renameRequested(index.row(), value.toString());
    return true;
}

Qt::DropActions CChapterListModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList CChapterListModel::mimeTypes() const {
    return {kRowsFormat};
}

// A selected row contributes an index for each column, so repeats are dropped: cells of rows 3 and
// 1 become the list 1, 3. The caller owns the returned object.
QMimeData* CChapterListModel::mimeData(const QModelIndexList& indexes) const {
    QList<int> rows;
    for (const QModelIndex& index : indexes) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // DraggedRows reads these fields back in the same order and types: qint64, quint64,
    // QList<int>. The model's address is unique only within one process, hence the process id
    // beside it.
    out << QCoreApplication::applicationPid() << quint64(quintptr(this)) << rows;
    auto* data = new QMimeData;
    data->setData(kRowsFormat, bytes);
    return data;
}

// Data without this format yields an empty array, the stream then reads past its end, and the
// result is an empty list, just as for a drag from another model or process.
QList<int> CChapterListModel::DraggedRows(const QMimeData* data) const {
    QDataStream in(data->data(kRowsFormat));
    qint64 process = 0;
    quint64 model = 0;
    QList<int> rows;
    in >> process >> model >> rows;
    if (in.status() != QDataStream::Ok || process != QCoreApplication::applicationPid() ||
        model != quint64(quintptr(this)))
        return {};
    // The list may have shrunk since the drag began; one row out of range rejects the whole drag.
    for (int row : rows) {
        if (row < 0 || row >= rowCount())
            return {};
    }
    return rows;
}
