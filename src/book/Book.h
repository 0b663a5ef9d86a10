#pragma once

#include "Chapter.h"

#include <QObject>
#include <QString>

#include <vector>

// The book-wide values the make needs.
struct BookValues {
    QString bookName;
    QString fileName; // without extension
    QString comment;
    // Where the finished NAME.jar and NAME.jad go; empty for the book file's
    // folder (or the working folder while the book has no file).
    QString outputFolder;
    // Largest archive a phone of this book's readers installs, in KB; 0 for
    // no limit. Over it the make cuts the book into volumes.
    int maxJarKb = 0;
    bool operator==(const BookValues& other) const {
        return bookName == other.bookName && fileName == other.fileName &&
               comment == other.comment && outputFolder == other.outputFolder &&
               maxJarKb == other.maxJarKb;
    }
    bool operator!=(const BookValues& other) const { return !(*this == other); }
};

// A whole book as plain values: what a book file holds.
struct BookContent {
    BookValues values;
    std::vector<Chapter> chapters;
    // The output folder came from a book file and leaves the book's folder,
    // and the file does not show that this user saved it here: it is used
    // only once the user agrees (a saved book keeps that it was not agreed).
    bool outputFolderUnconfirmed = false;
};

// The book being edited: its values and its ordered chapters, and whether
// they changed since the book was last saved or loaded. Every change goes
// through these operations, and every view of the book learns of it by the
// signals.
class Book : public QObject {
    Q_OBJECT
public:
    explicit Book(QObject* parent = nullptr) : QObject(parent) {}

    const BookContent& content() const { return m_content; }
    const BookValues& values() const { return m_content.values; }
    int chapterCount() const { return static_cast<int>(m_content.chapters.size()); }
    const Chapter& chapter(int index) const { return m_content.chapters.at(index); }

    // A new output folder is the user's own choice.
    void setValues(const BookValues& values);
    // The user agreed to the output folder the book file named.
    void confirmOutputFolder() { m_content.outputFolderUnconfirmed = false; }
    // index may be chapterCount(), which appends.
    void insertChapter(int index, const Chapter& chapter);
    void removeChapter(int index);
    void setChapterTitle(int index, const QString& title);
    void setChapterText(int index, const QString& text);
    // Replaces everything, e.g. with a book just loaded; the book is then
    // unmodified.
    void reset(BookContent content);

    // Every chapter keeps one id for its life in this book, whatever its
    // position; a chapter taken out and put back by undo keeps its id.
    quint64 chapterId(int index) const { return m_ids.at(index); }
    const std::vector<quint64>& chapterIds() const { return m_ids; }
    quint64 newChapterId() { return ++m_nLastId; }
    // Puts a new order of chapters in place of the current one (insert,
    // delete, move, split, merge and their undo); ids.size() must equal
    // chapters.size().
    void rearrange(std::vector<Chapter> chapters, std::vector<quint64> ids);

    bool isModified() const { return m_bModified; }
    void setModified(bool modified);

signals:
    void valuesChanged();
    void chapterInserted(int index);
    void chapterRemoved(int index);
    void chapterTitleChanged(int index);
    void chapterTextChanged(int index);
    void bookReset();
    // The chapters were rearranged as a whole; rows must be rebuilt.
    void chaptersRearranged();
    void modifiedChanged(bool modified);

private:
    void renumberIds();

    BookContent m_content;
    std::vector<quint64> m_ids;
    quint64 m_nLastId = 0;
    bool m_bModified = false;
};
