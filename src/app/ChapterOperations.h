#pragma once

#include "Chapter.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <vector>

// The book's chapters in one order, with the chapter the editor holds.
struct ChapterOrder {
    std::vector<Chapter> chapters;
    std::vector<quint64> ids;
    int current = 0;
};

// One chapter operation in the undo history: the order before and after it.
// The texts are shared with the book, so a step costs little memory. The
// operations carry the work out themselves; the stack only keeps the record.
class CChapterStep : public QUndoCommand {
public:
    CChapterStep(const QString& name, ChapterOrder before, ChapterOrder after)
        : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)) {}
    void undo() override {}
    void redo() override {}

    ChapterOrder m_before;
    ChapterOrder m_after;
};

// The chapter operations of the window. Each first writes the editor's text
// into the book, then brings the chapter files to the new order (undone
// again when a file fails), then changes the book, whose signals move the
// list; finally the editor shows the new current chapter. Every operation is
// one step of the document's undo stack. A file error raises CFileException
// with files, book and list left as they were.
namespace chapterops {

// A new chapter with this title and no text at index; it becomes current.
void Insert(int index, const QString& title);
// Removes the chapters at rows; current is the row to make current after,
// counted in the rows that stay (-1: the row that takes the first deleted
// one's place).
void Delete(QList<int> rows, int current = -1);
// Moves the chapters at rows one place up (delta -1) or down (+1); false
// when they cannot go further.
bool Move(QList<int> rows, int delta);
// Moves the chapters at rows to stand together before row destination (a
// row of the order before the move; the row count for the end). Returns the
// row the first of them stands at after, or -1 when nothing moved.
int MoveTo(QList<int> rows, int destination);
// Splits the current chapter at a position of its text: what follows becomes
// a new chapter below, titled by its first line, and current.
void Split(int position);
// Joins chapter index to the end of chapter index - 1, which becomes current.
void Merge(int index);

// Undoes the last step; false (after telling the user) when a chapter it
// touches was changed since, or when there is nothing to undo.
bool Undo();

// The title a chapter made from text gets: its first non-blank line.
QString TitleFromText(const QString& text);

} // namespace chapterops
