#pragma once

#include "BookSearch.h"
#include "Chapter.h"

#include <QAbstractTableModel>

#include <vector>

// The hits of "全部查找" as the find dialog lists them: the chapter's title,
// the line and the line's text around the hit. It keeps the chapters as
// they were searched (their texts shared with the book's, not copied) and
// their ids, so that a hit is found again after the book changed.
class CSearchHitModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kChapter, kLine, kText, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void SetHits(std::vector<SearchHit> hits, std::vector<Chapter> chapters,
                 std::vector<quint64> ids);
    void Clear();

    const SearchHit& Hit(int row) const { return m_hits.at(size_t(row)); }
    quint64 ChapterId(int row) const { return m_ids.at(size_t(Hit(row).chapter)); }
    // The hit's chapter text as it was searched.
    const QString& SearchedText(int row) const {
        return m_chapters.at(size_t(Hit(row).chapter)).text;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<SearchHit> m_hits;
    std::vector<Chapter> m_chapters;
    std::vector<quint64> m_ids;
};
