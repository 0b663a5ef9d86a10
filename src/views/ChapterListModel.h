#pragma once

#include "PhoneScreen.h"

#include <QAbstractTableModel>
#include <QFont>

#include <vector>

class Book;
class CBookState;

// The chapter list's rows: one per chapter of the book, its number (column
// 0) and title (column 1), the current chapter in bold, a chapter whose
// stored form is over the make's limit marked; its tooltip gives the size
// and the pages it takes on the chosen phone. It never changes the book:
// rows are inserted, removed and moved as the book signals it, and an edit
// of a title is asked for (renameRequested), for the history to do.
class CChapterListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CChapterListModel(const Book& book, const CBookState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDropActions() const override;
    // A drag carries its rows, with the process and the model they come
    // from; DraggedRows reads them back for a drag of this very model.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    QList<int> DraggedRows(const QMimeData* data) const;

    // The font the current chapter's row is shown in, bold.
    void SetFont(const QFont& font);
    // The phone whose page count the size tooltip gives.
    void SetPhoneScreen(const PhoneScreen& screen) { m_phoneScreen = screen; }

signals:
    void renameRequested(int row, const QString& title);

private:
    // What the list shows of a chapter's size, from its stored-size bound;
    // measured exactly only when the bound is over the limit.
    struct Size {
        qint64 bound = 0;
        qint64 exact = -1;
        bool over() const;
    };
    Size Measure(int row) const;
    void OnInserted(int first, int last);
    void OnRemoved(int first, int last);
    void OnMoved(int first, int last, int destination);
    void OnReset();
    void Fill();
    // The numbers of the rows from `from` on changed.
    void Renumber(int from);
    void ShowCurrent(int previous, int current);

    const Book& m_book;
    const CBookState& m_state;
    std::vector<Size> m_sizes;
    QFont m_boldFont;
    PhoneScreen m_phoneScreen;
};
