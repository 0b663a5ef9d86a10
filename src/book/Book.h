#pragma once

#include "BookValues.h"
#include "Chapter.h"

#include <QObject>
#include <QString>

#include <vector>

// A whole book as plain values: what a book file holds.
struct BookContent {
    BookValues values;
    std::vector<Chapter> chapters;
    // The output folder came from a book file and leaves the book's folder,
    // and the file does not show that this user saved it here: it is used
    // only once the user agrees (a saved book keeps that it was not agreed).
    bool outputFolderUnconfirmed = false;
};

// The book being edited: its values and its ordered chapters, each with an
// id it keeps for its life in this book, whatever its position (a chapter
// taken out and put back keeps its id). Every change goes through these
// operations, and every view of the book learns of it by the signals, which
// come in pairs around the change as Qt's item models expect them.
class Book : public QObject {
    Q_OBJECT
public:
    explicit Book(QObject* parent = nullptr) : QObject(parent) {}

    const BookContent& content() const { return m_content; }
    const BookValues& values() const { return m_content.values; }
    int chapterCount() const { return static_cast<int>(m_content.chapters.size()); }
    const Chapter& chapter(int index) const { return m_content.chapters.at(size_t(index)); }
    quint64 chapterId(int index) const { return m_ids.at(size_t(index)); }
    const std::vector<quint64>& chapterIds() const { return m_ids; }
    // The position of the chapter with this id; -1 when it is not in the book.
    int indexOf(quint64 id) const;
    quint64 newChapterId() { return ++m_nLastId; }

    // A new output folder is the user's own choice.
    void setValues(const BookValues& values);
    // The user agreed to the output folder the book file named.
    void confirmOutputFolder() { m_content.outputFolderUnconfirmed = false; }
    // Puts chapters in at index (chapterCount() appends); ids, when given,
    // are theirs (taken out earlier), else they get new ones.
    void insertChapters(int index, std::vector<Chapter> chapters, std::vector<quint64> ids = {});
    // Takes count chapters out from index and returns them with their ids.
    std::vector<Chapter> takeChapters(int index, int count, std::vector<quint64>* ids = nullptr);
    // Moves count chapters from first so that the first of them stands at
    // to, a position of the order after the move.
    void moveChapters(int first, int count, int to);
    void setChapterTitle(int index, const QString& title);
    void setChapterText(int index, const QString& text);
    // Replaces everything, e.g. with a book just loaded.
    void reset(BookContent content);

signals:
    void valuesChanged();
    void chaptersAboutToBeInserted(int first, int last);
    void chaptersInserted(int first, int last);
    void chaptersAboutToBeRemoved(int first, int last);
    void chaptersRemoved(int first, int last);
    // As QAbstractItemModel::beginMoveRows counts: destination is the row
    // before which the chapters go, in the order before the move.
    void chaptersAboutToBeMoved(int first, int last, int destination);
    void chaptersMoved(int first, int last, int destination);
    void chapterTitleChanged(int index);
    void chapterTextChanged(int index);
    void aboutToReset();
    void bookReset();

private:
    BookContent m_content;
    std::vector<quint64> m_ids;
    quint64 m_nLastId = 0;
};
