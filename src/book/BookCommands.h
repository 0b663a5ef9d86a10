#pragma once

#include "Book.h"
#include "BookFileFault.h"
#include "FileException.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CBookHistory;
class CBookState;

// The rows selected in the chapter list and its current row, by chapter id,
// so that they outlive every change of positions.
struct ChapterSelection {
    std::vector<quint64> ids;
    quint64 currentId = 0;
};

// Why a step was not done, with the book, the list and the chapter files as
// they were: a chapter file failed (`file`, when its cause is known), or the
// book would hold more than a book file keeps (`book`).
struct StepNotDone {
    QString step; // the step's name
    std::optional<CFileException> file{};
    BookFileFault book{};
};

// One change of the book through the book state, and its reverse. Both raise
// CFileException, or CJobCancelled, with the book state as it was.
class CBookChange {
public:
    virtual ~CBookChange() = default;
    virtual void Do(CBookState& state) = 0;
    virtual void Undo(CBookState& state) = 0;
};

// One step of the document's history, named as the menu names it: changes
// done in order by redo() and undone in reverse order by undo(). A change
// that fails puts the ones before it back, so a step is done whole or not
// at all; Failed() and Error() tell the history, which reports it. After
// the changes the step makes current, and selects, what it found (undo) or
// left (redo).
class CBookCommand : public QUndoCommand {
public:
    CBookCommand(CBookHistory& history, const QString& name);

    void Add(std::unique_ptr<CBookChange> change) { m_changes.push_back(std::move(change)); }
    // The current chapter and the list's selection before and after the
    // step; a step without a selection leaves the list's as it is.
    void SetCurrent(quint64 before, quint64 after);
    void SetSelection(ChapterSelection before, ChapterSelection after);

    // A step that took typing into the book: the chapter, the editor's
    // showing it was typed in (CBookState::EditorShows) and the text before.
    struct Typing {
        quint64 chapterId = 0;
        quint64 editorShows = 0;
        QString before;
    };
    void SetTyping(Typing typing) { m_typing = std::move(typing); }
    const std::optional<Typing>& GetTyping() const { return m_typing; }

    void undo() override;
    void redo() override;

    // Runs the changes forward (redo) or back (undo); false when a file
    // failed or the user cancelled the writing of the files.
    bool Run(bool forward);
    bool Failed() const { return m_error.has_value() || m_bCancelled; }
    bool Cancelled() const { return m_bCancelled; }
    const std::optional<CFileException>& Error() const { return m_error; }

private:
    CBookHistory& m_history;
    std::vector<std::unique_ptr<CBookChange>> m_changes;
    quint64 m_nCurrentBefore = 0;
    quint64 m_nCurrentAfter = 0;
    ChapterSelection m_selectionBefore;
    ChapterSelection m_selectionAfter;
    bool m_bSelects = false;
    std::optional<Typing> m_typing;
    std::optional<CFileException> m_error;
    bool m_bCancelled = false;
};

// The history of the book's steps: a QUndoStack whose steps do their work
// in redo() and undo(). A step that fails is reported (what it was and the
// file that failed) and leaves the book, the files and the history as they
// were; so does a step the user cancelled, without a word. Every step starts
// at a save point: what was typed into the current chapter becomes a step of
// its own first, so the history stays linear and nothing typed is lost by an
// undo (redo brings it back). The editor's own undo reaches back over such
// steps; typing it takes back leaves the history with it, so no book undo or
// redo brings it back or takes it again.
class CBookHistory : public QObject {
    Q_OBJECT
public:
    explicit CBookHistory(CBookState& state, QObject* parent = nullptr);
    ~CBookHistory() override;

    CBookState& GetBookState() const { return m_state; }
    Book& GetBook() const;
    QUndoStack& GetUndoStack() { return m_undoStack; }
    const QUndoStack& GetUndoStack() const { return m_undoStack; }

    // The save point: false (told) when the typing's chapter file could not
    // be written; the editor keeps the text.
    bool CommitTyping();
    // Does a step and puts it on the history; false, told and with nothing
    // changed, when a file failed. Takes the step.
    bool Perform(CBookCommand* step);
    // Undo and redo after a save point; false when there was nothing to do
    // or a file failed (told, with the history where it was).
    bool Undo();
    bool Redo();
    // Empties the history; the book as it stands is the saved one, or, when
    // not saved, never reached again by undo and redo.
    void Clear(bool saved);
    // After the editor's own undo went back beyond its save point: typing
    // that the book holds and that the editor took back leaves the history,
    // and the book takes the editor's text. False when there was none (or
    // its chapter file failed, told).
    bool TakeBackTyping();
    // The step Undo() would take back and the one Redo() would do again,
    // typing included; empty when there is none.
    QString UndoName() const;
    QString RedoName() const;
    // The name of the step that takes typing into the book.
    static QString TypingStepName();
    // While the history moves over a step whose work is done already.
    bool IsStepDone() const { return m_bStepDone; }
    // A step asks the list to show this selection.
    void RestoreSelection(const ChapterSelection& selection) { emit selectionRestored(selection); }

    // Tells that a step was not done (a cancelled one is not told).
    void ReportNotDone(const StepNotDone& failure) { emit notDone(failure); }

signals:
    void selectionRestored(const ChapterSelection& selection);
    void notDone(const StepNotDone& failure);

private:
    void ReportFailedStep(const CBookCommand& step);
    void ReportFailure(const QString& name, const std::optional<CFileException>& error);
    // The first of the typing steps done in the editor's present showing of
    // the current chapter, from which on the editor has taken the typing
    // back to text; -1 when there is none.
    int TakenBackTyping(const QString& text) const;
    // Those steps leave the history, and the chapter takes text.
    bool DropTyping(int first, const QString& text);

    CBookState& m_state;
    QUndoStack m_undoStack;
    bool m_bStepDone = false;
};

// The steps of the chapter commands. Each first takes what was typed into
// the book (a step of its own), then does its work as one step of the
// document's history; false when nothing was done (nothing to do, or a file
// failed and was reported, with everything as it was). `selection` is the
// list's selection as the command found it.
namespace chaptercommands {

// Chapters put in at index, with the chapter that becomes current (-1: the
// first of them; -2: the one the editor shows stays). values, when given,
// become the book's in the same step (an import's name and author).
bool Insert(CBookHistory& history, const QString& name, int index, std::vector<Chapter> chapters,
            const ChapterSelection& selection, int current = -1,
            const std::optional<BookValues>& values = std::nullopt);
// Removes the chapters at rows; current is the row to make current after,
// counted in the rows that stay (-1: the one the editor shows stays, or the
// row that takes the first removed one's place). The selected rows that
// stay stay selected.
bool Remove(CBookHistory& history, const QString& name, QList<int> rows,
            const ChapterSelection& selection, int current = -1);
// Puts the chapters in the order of ids (the book's ids, rearranged); after
// is the selection then.
bool Reorder(CBookHistory& history, const QString& name, const std::vector<quint64>& ids,
             const ChapterSelection& selection, const ChapterSelection& after);
// Moves the chapters at rows one place up (delta -1) or down (+1).
bool Move(CBookHistory& history, QList<int> rows, int delta, const ChapterSelection& selection);
// Moves the chapters at rows to stand together before row destination (a
// row of the order before the move; the row count for the end). Returns the
// row the first of them stands at after, or -1 when nothing moved.
int MoveTo(CBookHistory& history, QList<int> rows, int destination,
           const ChapterSelection& selection);
// Splits the current chapter at a position of its text: what follows
// becomes a new chapter below, titled by its first line, current and
// selected.
bool Split(CBookHistory& history, int position, const ChapterSelection& selection);
// Joins chapter index to the end of chapter index - 1, which becomes current.
bool Merge(CBookHistory& history, int index, const ChapterSelection& selection);
bool Rename(CBookHistory& history, int index, const QString& title,
            const ChapterSelection& selection);
bool SetValues(CBookHistory& history, const BookValues& values);
// New texts, and titles, for chapters (by row), as one step; the editor
// stays on its chapter. What was typed must have gone into the book before
// the texts were made from it: a typing step now would be overwritten.
bool SetTexts(CBookHistory& history, const QString& name,
              const std::vector<std::pair<int, QString>>& texts,
              const std::vector<std::pair<int, QString>>& titles = {});

// The title a chapter made from text gets: its first non-blank line.
QString TitleFromText(const QString& text);

} // namespace chaptercommands
