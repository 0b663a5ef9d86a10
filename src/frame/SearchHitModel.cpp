/*
 * Feeds a table view from three vectors that SetHits replaces together inside one model reset. A
 * hit refers to its chapter by index, and the ids are looked up by that same index, so the three
 * have to come from one search. For a cell, data goes from the row to the hit and on to its
 * chapter, and cuts the shown text only when asked for it.
 */
#include "frame/SearchHitModel.h"

#include <QCoreApplication>

namespace {

// What the list shows of a hit's line: a few characters before the hit, the
// hit and some after it.
constexpr qsizetype kBefore = 20;
constexpr qsizetype kAfter = 60;

QString LineExcerpt(const QString& text, const SearchHit& hit) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), hit.lineStart);
    if (end < 0)
        end = text.size();
    // Both ends stay within the hit's line. In a line that starts at 100, a hit from 150 to 155
    // gives the excerpt 130 to 215, or less if the line ends sooner.
    const qsizetype from = std::max(hit.lineStart, hit.start - kBefore);
    const qsizetype to = std::min(end, hit.End() + kAfter);
    QString excerpt = text.mid(from, to - from);
    if (from > hit.lineStart)
        excerpt.prepend(QCoreApplication::translate("SearchHitModel", "…"));
    if (to < end)
        excerpt.append(QCoreApplication::translate("SearchHitModel", "…"));
    return excerpt;
}

} // namespace

void CSearchHitModel::SetHits(std::vector<SearchHit> hits, std::vector<Chapter> chapters,
                              std::vector<quint64> ids) {
    beginResetModel();
    m_hits = std::move(hits);
    m_chapters = std::move(chapters);
    m_ids = std::move(ids);
    endResetModel();
}

void CSearchHitModel::Clear() {
    SetHits({}, {}, {});
}

int CSearchHitModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for rows below a cell, and a table has none.
    return parent.isValid() ? 0 : int(m_hits.size());
}

int CSearchHitModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CSearchHitModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const SearchHit& hit = Hit(index.row());
    const Chapter& chapter = m_chapters.at(size_t(hit.chapter));
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case kChapter:
            // hit.chapter counts from 0 and the shown number from 1, so an untitled first chapter
            // is listed as number 1.
            return chapter.title.isEmpty()
                       ? QCoreApplication::translate("SearchHitModel", "（第 %1 个目录）")
                             .arg(hit.chapter + 1)
                       : chapter.title;
        case kLine:
            return qlonglong(hit.line);
        case kText:
            return LineExcerpt(chapter.text, hit);
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole && index.column() == kChapter)
        return QCoreApplication::translate("SearchHitModel", "第 %1 个目录").arg(hit.chapter + 1);
    return {};
}

QVariant CSearchHitModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case kChapter:
        return QCoreApplication::translate("SearchHitModel", "目录");
    case kLine:
        return QCoreApplication::translate("SearchHitModel", "行");
    case kText:
        return QCoreApplication::translate("SearchHitModel", "内容");
    default:
        return {};
    }
}
