/*
 * Turns edits of the book into steps that can be undone, kept on a QUndoStack. The editing
 * functions of chaptercommands build a CBookCommand out of small changes and hand it to
 * CBookHistory::Perform, which runs it first and pushes it only if it succeeded. Typing still in
 * the editor has to become a step of its own before another step is made. Changes hold row
 * numbers, which are right only while steps are undone and redone in order; the current chapter
 * and the selection are held as ids. A step that fails part way puts back what it had done.
 */
#include "BookCommands.h"

#include "BookFile.h"
#include "BookLimits.h"

#include "BookState.h"
#include "ChapterEditor.h"
#include "Interrupt.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// A title made from a chapter's first line stays short enough for the list.
constexpr int kMaxTitleFromText = 60;

// Chapters put in as one block at m_nIndex. Undo needs only their number, because the change keeps
// the chapters and ids itself and so passes no place to return them.
class CInsertChange : public CBookChange {
public:
    CInsertChange(int index, std::vector<Chapter> chapters, std::vector<quint64> ids)
        : m_nIndex(index), m_chapters(std::move(chapters)), m_ids(std::move(ids)) {}
    void Do(CBookState& state) override { state.InsertChapters(m_nIndex, m_chapters, m_ids); }
    void Undo(CBookState& state) override {
        state.RemoveChapters(m_nIndex, static_cast<int>(m_chapters.size()), nullptr);
    }

private:
    int m_nIndex;
    // Shared with the book while they are in it.
    std::vector<Chapter> m_chapters;
    // Fixed when the step is built, so that a redo gives the chapters the ids they had before and
    // the ids held by this and later steps still find them.
    std::vector<quint64> m_ids;
};

// The chapters of runs of rows apart removed, their files in one pass.
class CRemoveChange : public CBookChange {
public:
    explicit CRemoveChange(CWorkingFiles::Runs runs) : m_runs(std::move(runs)) {}
    // Each run fetches the chapters and ids afresh from the state, so the step holds no copy of
    // them until it is first done.
    void Do(CBookState& state) override { m_chapters = state.RemoveChapterRuns(m_runs, &m_ids); }
    void Undo(CBookState& state) override {
        // The chapters are let go only after this returns; if it throws, they are still held here
        // for another try.
        state.InsertChapterRuns(m_runs, m_chapters, m_ids);
        m_chapters.clear();
    }

private:
    CWorkingFiles::Runs m_runs;
    // The chapters taken out, while they are out.
    std::vector<Chapter> m_chapters;
    std::vector<quint64> m_ids;
};

// Since m_nTo is a position in the order after the move, the reverse is the same call with the two
// positions exchanged: 2 chapters moved from 1 to 5 go back by moving 2 from 5 to 1.
class CMoveChange : public CBookChange {
public:
    CMoveChange(int first, int count, int to) : m_nFirst(first), m_nCount(count), m_nTo(to) {}
    void Do(CBookState& state) override { state.MoveChapters(m_nFirst, m_nCount, m_nTo); }
    void Undo(CBookState& state) override { state.MoveChapters(m_nTo, m_nCount, m_nFirst); }

private:
    int m_nFirst;
    int m_nCount;
    int m_nTo;
};

// One chapter's field (its text or its title) set, and set back, through
// the book state's setter of that field.
template <void (CBookState::*Set)(int, const QString&)>
class CChapterFieldChange : public CBookChange {
public:
    CChapterFieldChange(int index, QString before, QString after)
        : m_nIndex(index), m_strBefore(std::move(before)), m_strAfter(std::move(after)) {}
    void Do(CBookState& state) override { (state.*Set)(m_nIndex, m_strAfter); }
    void Undo(CBookState& state) override { (state.*Set)(m_nIndex, m_strBefore); }

private:
    int m_nIndex;
    QString m_strBefore;
    QString m_strAfter;
};

using CTextChange = CChapterFieldChange<&CBookState::SetChapterText>;
using CTitleChange = CChapterFieldChange<&CBookState::SetChapterTitle>;

// New texts of many chapters, their files written at once.
class CTextsChange : public CBookChange {
public:
    using Texts = std::vector<std::pair<int, QString>>;
    CTextsChange(Texts before, Texts after)
        : m_before(std::move(before)), m_after(std::move(after)) {}
    void Do(CBookState& state) override { state.SetChapterTexts(m_after); }
    void Undo(CBookState& state) override { state.SetChapterTexts(m_before); }

private:
    Texts m_before;
    Texts m_after;
};

// Holds the whole set of values on both sides, so undo restores all of them together, whichever of
// them the step changed.
class CValuesChange : public CBookChange {
public:
    CValuesChange(BookValues before, BookValues after)
        : m_before(std::move(before)), m_after(std::move(after)) {}
    void Do(CBookState& state) override { state.SetValues(m_after); }
    void Undo(CBookState& state) override { state.SetValues(m_before); }

private:
    BookValues m_before;
    BookValues m_after;
};

// Gives 0 for a row outside the book. Book counts its new ids from 1, so 0 names no chapter and a
// later indexOf answers -1.
quint64 IdAt(const Book& book, int row) {
    return row >= 0 && row < book.chapterCount() ? book.chapterId(row) : 0;
}

quint64 CurrentId(const CBookHistory& history) {
    const CBookState& state = history.GetBookState();
    return IdAt(state.GetBook(), state.CurrentChapter());
}

// Removes duplicates too, which Runs depends on: a row listed twice would not continue its run and
// would start a second one. The rows 4, 1, 2, 2 become 1, 2, 4.
QList<int> Sorted(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The runs of consecutive rows, as (first, count).
std::vector<std::pair<int, int>> Runs(const QList<int>& sorted) {
    std::vector<std::pair<int, int>> runs;
    for (int row : sorted) {
        // The row continues the last run when it equals that run's first row plus its count. For
        // 1, 2, 4 the run (1, 1) grows to (1, 2), whose end is 3, so 4 opens (4, 1).
        if (!runs.empty() && runs.back().first + runs.back().second == row)
            ++runs.back().second;
        else
            runs.emplace_back(row, 1);
    }
    return runs;
}

} // namespace

CBookCommand::CBookCommand(CBookHistory& history, const QString& name)
    : QUndoCommand(name), m_history(history) {}

// Ids rather than rows, because the step itself may shift the rows; Run looks them up once its
// changes are made.
void CBookCommand::SetCurrent(quint64 before, quint64 after) {
    m_nCurrentBefore = before;
    m_nCurrentAfter = after;
}

// Without this call m_bSelects stays unset and Run leaves the selection alone, as it does for
// typing steps.
void CBookCommand::SetSelection(ChapterSelection before, ChapterSelection after) {
    m_selectionBefore = std::move(before);
    m_selectionAfter = std::move(after);
    m_bSelects = true;
}

// Like redo, does nothing while IsStepDone holds: the history then moves the stack's index over
// work that has already been done or put back.
void CBookCommand::undo() {
    if (!m_history.IsStepDone())
        Run(false);
}

void CBookCommand::redo() {
    if (!m_history.IsStepDone())
        Run(true);
}

// Runs the changes in order when forward and in reverse when not, because a later change may count
// rows that an earlier one shifted. On a file error or a cancelled job it puts back the finished
// changes, remembers the reason and returns false; the exception does not reach QUndoStack.
bool CBookCommand::Run(bool forward) {
    CBookState& state = m_history.GetBookState();
    const int count = static_cast<int>(m_changes.size());
    int done = 0;
    m_error.reset();
    m_bCancelled = false;
    auto putBack = [&] {
        // Back to where the step started, as far as the files let us; that
        // is not cancelled.
        state.SetCancellable(false);
        // Walks the finished changes from the latest back. When an undo of three changes fails at
        // its second, done is 1 and i is 0, so change 2 is done again. A file error on one of them
        // is swallowed so that the others still get their turn.
        for (int i = done - 1; i >= 0; --i) {
            CBookChange& change = *m_changes[size_t(forward ? i : count - 1 - i)];
            try {
                forward ? change.Undo(state) : change.Do(state);
            } catch (const CFileException&) {
            }
        }
        state.SetCancellable(true);
    };
    try {
        // done goes up only after a change returns, so the one that threw is not among those
        // putBack reverts.
        for (; done < count; ++done) {
            CBookChange& change = *m_changes[size_t(forward ? done : count - 1 - done)];
            forward ? change.Do(state) : change.Undo(state);
        }
    } catch (const CFileException& error) {
        m_error = error;
        putBack();
        return false;
    } catch (const CJobCancelled&) {
        m_bCancelled = true;
        putBack();
        return false;
    }
    // Looked up only now, when the rows are final. An id that is not in the book, 0 among them,
    // gives -1 and leaves the current chapter to the state.
    const int current = state.GetBook().indexOf(forward ? m_nCurrentAfter : m_nCurrentBefore);
    if (current >= 0)
        state.SetCurrentChapter(current);
    if (m_bSelects)
        m_history.RestoreSelection(forward ? m_selectionAfter : m_selectionBefore);
    return true;
}

CBookHistory::CBookHistory(CBookState& state, QObject* parent) : QObject(parent), m_state(state) {}

CBookHistory::~CBookHistory() {
    // The steps go before the book state they hold, without a word.
    m_undoStack.blockSignals(true);
    m_undoStack.clear();
}

Book& CBookHistory::GetBook() const {
    return m_state.GetBook();
}

// A cancelled step says nothing, since stopping it was asked for; only a failure is reported.
void CBookHistory::ReportFailedStep(const CBookCommand& step) {
    if (step.Cancelled())
        return;
    ReportFailure(step.text(), step.Error());
}

void CBookHistory::ReportFailure(const QString& name, const std::optional<CFileException>& error) {
    ReportNotDone({name, error, {}});
}

namespace {
// Looked up when used: the translation is installed after static start-up.
QString TypingStep() {
    return QCoreApplication::translate("BookCommands", "输入文字");
}

// The step that takes what was typed into chapter index into the book.
CBookCommand* NewTypingStep(CBookHistory& history, int index, const QString& text) {
    const Book& book = history.GetBook();
    auto step = std::make_unique<CBookCommand>(history, TypingStep());
    step->Add(std::make_unique<CTextChange>(index, book.chapter(index).text, text));
    step->SetCurrent(book.chapterId(index), book.chapterId(index));
    // These three let TakenBackTyping recognise the step later: the chapter, the editor's showing
    // in which it was typed, and the text the chapter had before it.
    step->SetTyping(
        {book.chapterId(index), history.GetBookState().EditorShows(), book.chapter(index).text});
    return step.release();
}

} // namespace

// Finds the earliest typing step whose starting text is the editor's text now, which means the
// editor's own undo went back past it; -1 when there is none. With steps A to AB and AB to ABC,
// the text AB gives the second step and A gives the first.
int CBookHistory::TakenBackTyping(const QString& text) const {
    const CChapterEditor* editor = m_state.GetEditor();
    if (!editor || !editor->UndoneBeyondSave())
        return -1;
    const Book& book = GetBook();
    const quint64 chapter = book.chapterId(m_state.CurrentChapter());
    int first = -1;
    // Back from the last step done while the editor's history reaches: a
    // step that changed this chapter's text otherwise, or showed another
    // chapter, gave the editor a new showing.
    for (int i = m_undoStack.index() - 1; i >= 0; --i) {
        const auto& typing = static_cast<const CBookCommand*>(m_undoStack.command(i))->GetTyping();
        if (!typing)
            continue;
        if (typing->chapterId != chapter || typing->editorShows != m_state.EditorShows())
            break;
        // The search goes on after a match, so that the earliest match wins and all typing after
        // it can be dropped together.
        if (typing->before == text)
            first = i;
    }
    return first;
}

// Returns false and changes nothing when no text is pending or when that text is not one an
// earlier typing step started from.
bool CBookHistory::TakeBackTyping() {
    const auto typed = m_state.TypedText();
    const int first = typed ? TakenBackTyping(*typed) : -1;
    return first >= 0 && DropTyping(first, *typed);
}

QString CBookHistory::TypingStepName() {
    return TypingStep();
}

// Foretells what Undo would take back, without changing the history. Pending typing that matches
// no earlier step would first become a step, so its name is the answer; otherwise the steps
// DropTyping would remove are passed over.
QString CBookHistory::UndoName() const {
    if (const auto typed = m_state.TypedText()) {
        const int first = TakenBackTyping(*typed);
        if (first < 0)
            return TypingStep();
        // What stays on top once the typing the editor took back has left.
        for (int i = m_undoStack.index() - 1; i >= 0; --i) {
            // From first up, only steps that are not typing survive; below first, each one does.
            // With a rename at 0, typing at 1 and 2, and first 1, the answer is the rename.
            const auto* step = static_cast<const CBookCommand*>(m_undoStack.command(i));
            if (i < first || !step->GetTyping())
                return step->text();
        }
        return QString();
    }
    return m_undoStack.canUndo() ? m_undoStack.undoText() : QString();
}

QString CBookHistory::RedoName() const {
    // Typing goes into the book first, which ends what could be done again.
    return !m_state.TypedText() && m_undoStack.canRedo() ? m_undoStack.redoText() : QString();
}

// Makes text the chapter's text and removes the typing steps from first to the top, keeping other
// steps among them. The text is written first because that can fail, and then the history is still
// untouched.
bool CBookHistory::DropTyping(int first, const QString& text) {
    try {
        m_state.SetChapterText(m_state.CurrentChapter(), text);
    } catch (const CFileException& error) {
        ReportFailure(TypingStep(), error);
        return false;
    }
    // Out of the history without their work undone (it is, by the editor):
    // the stack is wound back over them and forward again, doing nothing,
    // and deletes them on the way as obsolete.
    const int top = m_undoStack.index();
    // With first 1, top 4 and typing at 1 and 3, dropped is 2. Three undos bring the index down to
    // 1 and delete both, and the single redo that is left brings the kept step back on top.
    int dropped = 0;
    for (int i = first; i < top; ++i) {
        auto* step = const_cast<QUndoCommand*>(m_undoStack.command(i));
        if (static_cast<CBookCommand*>(step)->GetTyping()) {
            step->setObsolete(true);
            ++dropped;
        }
    }
    // While this is set, the undo and redo of the kept steps only move the index; without it they
    // would really be reverted and done again.
    m_bStepDone = true;
    for (int i = first; i < top; ++i)
        m_undoStack.undo();
    for (int i = first; i < top - dropped; ++i)
        m_undoStack.redo();
    m_bStepDone = false;
    return true;
}

// Returns true also when there was nothing to take in, so callers can go on; false means the
// typing could not be stored, and they must not build a step on the older text.
bool CBookHistory::CommitTyping() {
    CChapterEditor* editor = m_state.GetEditor();
    if (!editor || !editor->HasTyping())
        return true;
    const auto typed = m_state.TypedText();
    if (!typed) {
        // Typed and taken back: nothing to keep.
        editor->MarkSaved();
        return true;
    }
    // Text the editor went back to shortens the history instead of adding a step that would repeat
    // the way back.
    const int takenBack = TakenBackTyping(*typed);
    if (takenBack >= 0)
        return DropTyping(takenBack, *typed);
    return Perform(NewTypingStep(*this, m_state.CurrentChapter(), *typed));
}

// Takes ownership of step. It runs before the push, so a step that fails is deleted here and never
// enters the history, and what could be redone is still there.
bool CBookHistory::Perform(CBookCommand* step) {
    std::unique_ptr<CBookCommand> owned(step);
    if (!owned->Run(true)) {
        ReportFailedStep(*owned);
        return false;
    }
    // QUndoStack::push calls redo on the new command, which must not run the step a second time.
    m_bStepDone = true;
    m_undoStack.push(owned.release());
    m_bStepDone = false;
    return true;
}

bool CBookHistory::Undo() {
    // Pending typing becomes the top step first, so that it is what gets undone.
    if (!CommitTyping() || !m_undoStack.canUndo())
        return false;
    // Taken before the undo, which lowers the index: at index 3 the step to undo is command 2.
    const auto* step =
        static_cast<const CBookCommand*>(m_undoStack.command(m_undoStack.index() - 1));
    m_undoStack.undo();
    if (!step->Failed())
        return true;
    // The step put back what it had done; the history goes back too.
    m_bStepDone = true;
    m_undoStack.redo();
    m_bStepDone = false;
    ReportFailedStep(*step);
    return false;
}

// Mirrors Undo. Typing that is committed here as a new step ends what could be redone, so canRedo
// is asked only afterwards.
bool CBookHistory::Redo() {
    if (!CommitTyping() || !m_undoStack.canRedo())
        return false;
    // The next step to redo stands at the index itself, not below it as in Undo.
    const auto* step = static_cast<const CBookCommand*>(m_undoStack.command(m_undoStack.index()));
    m_undoStack.redo();
    if (!step->Failed())
        return true;
    m_bStepDone = true;
    m_undoStack.undo();
    m_bStepDone = false;
    ReportFailedStep(*step);
    return false;
}

// An emptied stack counts as clean by itself, so a book that is not saved needs resetClean to be
// shown as changed.
void CBookHistory::Clear(bool saved) {
    m_undoStack.clear();
    if (saved)
        m_undoStack.setClean();
    else
        m_undoStack.resetClean();
}

namespace chaptercommands {

namespace {

// A step ready to run, with the current chapter and selection it found.
std::unique_ptr<CBookCommand> NewStep(CBookHistory& history, const QString& name,
                                      const ChapterSelection& selection) {
    // Before and after start out the same, so a caller that changes the current chapter or the
    // selection sets them again. Call it after CommitTyping, like the rest of the step's making.
    auto step = std::make_unique<CBookCommand>(history, name);
    const quint64 current = CurrentId(history);
    step->SetCurrent(current, current);
    step->SetSelection(selection, selection);
    return step;
}

} // namespace

// Skips blank lines, trims the first one with text and cuts it to the limit; a text of blank lines
// alone gives an empty title.
QString TitleFromText(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString title = line.trimmed();
        if (!title.isEmpty())
            return title.left(kMaxTitleFromText);
    }
    return QString();
}

// The argument current picks the chapter shown afterwards: -2 keeps the present one if there is
// one, 0 or more counts within the new chapters and stops at the last, and other values take the
// first new one. Of three new chapters, 7 shows the third.
bool Insert(CBookHistory& history, const QString& name, int index, std::vector<Chapter> chapters,
            const ChapterSelection& selection, int current,
            const std::optional<BookValues>& values) {
    if (chapters.empty() || !history.CommitTyping())
        return false;
    Book& book = history.GetBook();
    // No chapter file is written for a book that could not be saved.
    if (const qint64 total = qint64(book.chapterCount()) + qint64(chapters.size());
        total > booklimits::kMaxChapters) {
        history.ReportNotDone({name, std::nullopt, bookfile::TooManyChapters(total)});
        return false;
    }
    index = std::clamp(index, 0, book.chapterCount());
    // Ids are drawn before the chapters are in the book, so that the step can already name the one
    // to show.
    std::vector<quint64> ids;
    for (size_t i = 0; i < chapters.size(); ++i)
        ids.push_back(book.newChapterId());
    auto step = NewStep(history, name, selection);
    const quint64 before = CurrentId(history);
    quint64 after = ids.front();
    if (current == -2 && before != 0)
        after = before;
    else if (current >= 0)
        after = ids.at(size_t(std::min<int>(current, int(ids.size()) - 1)));
    step->SetCurrent(before, after);
    step->Add(std::make_unique<CInsertChange>(index, std::move(chapters), std::move(ids)));
    // Part of the same step, so one undo takes back both the chapters and the values that came
    // with them.
    if (values && *values != book.values())
        step->Add(std::make_unique<CValuesChange>(book.values(), *values));
    return history.Perform(step.release());
}

// The argument current is a position among the chapters that stay. If it is out of their range,
// the shown chapter is kept, and if that goes too, its place is taken as below.
bool Remove(CBookHistory& history, const QString& name, QList<int> rows,
            const ChapterSelection& selection, int current) {
    rows = Sorted(rows);
    if (rows.isEmpty() || !history.CommitTyping())
        return false;
    const Book& book = history.GetBook();
    std::vector<quint64> staying;
    for (int i = 0; i < book.chapterCount(); ++i) {
        if (!rows.contains(i))
            staying.push_back(book.chapterId(i));
    }
    const quint64 shown = CurrentId(history);
    quint64 after = 0;
    if (current >= 0 && current < int(staying.size()))
        after = staying.at(size_t(current));
    else if (std::find(staying.begin(), staying.end(), shown) != staying.end())
        after = shown;
    else if (!staying.empty())
        after = staying.at(size_t(std::min<int>(rows.first(), int(staying.size()) - 1)));
    auto step = NewStep(history, name, selection);
    step->SetCurrent(shown, after);
    // The selected rows that stay keep their selection; when none stays, it
    // goes to the row that takes the first removed one's place.
    ChapterSelection left;
    for (const quint64 id : selection.ids) {
        if (std::find(staying.begin(), staying.end(), id) != staying.end())
            left.ids.push_back(id);
    }
    if (!left.ids.empty()) {
        left.currentId =
            std::find(left.ids.begin(), left.ids.end(), selection.currentId) != left.ids.end()
                ? selection.currentId
                : left.ids.front();
    } else if (!staying.empty()) {
        const quint64 next =
            staying.at(size_t(std::min<int>(rows.first(), int(staying.size()) - 1)));
        left.ids = {next};
        left.currentId = next;
    }
    step->SetSelection(selection, left);
    step->Add(std::make_unique<CRemoveChange>(Runs(rows)));
    return history.Perform(step.release());
}

// ids must hold exactly the book's ids in the wanted order, since each is searched for in the
// present one. Committing typing changes texts but not the order, so comparing before it is
// enough.
bool Reorder(CBookHistory& history, const QString& name, const std::vector<quint64>& ids,
             const ChapterSelection& selection, const ChapterSelection& after) {
    const Book& book = history.GetBook();
    if (ids == book.chapterIds() || !history.CommitTyping())
        return false;
    auto step = NewStep(history, name, selection);
    step->SetSelection(selection, after);
    // Block moves that turn the order into the new one, left to right: each
    // takes the longest run that already stands together, so a move of k
    // runs of rows is k moves.
    std::vector<quint64> order = book.chapterIds();
    const int count = static_cast<int>(order.size());
    for (int p = 0; p < count; ++p) {
        if (order[size_t(p)] == ids[size_t(p)])
            continue;
        // Positions before p are already final, so the search starts at p and q lies to its right.
        const int q = static_cast<int>(std::find(order.begin() + p, order.end(), ids[size_t(p)]) -
                                       order.begin());
        int run = 1;
        while (q + run < count && p + run < count && order[size_t(q + run)] == ids[size_t(p + run)])
            ++run;
        step->Add(std::make_unique<CMoveChange>(q, run, p));
        // Repeats the move on the local order, because the next move counts rows as this one
        // leaves them. From 1 2 3 4 5 to 3 4 1 2 5, the move of 2 from 2 to 0 is enough.
        std::rotate(order.begin() + p, order.begin() + q, order.begin() + q + run);
    }
    return history.Perform(step.release());
}

// Meant for a delta of -1 or 1. If one of the rows already stands at the edge, nothing moves, so
// the distances between the rows are kept.
bool Move(CBookHistory& history, QList<int> rows, int delta, const ChapterSelection& selection) {
    rows = Sorted(rows);
    const Book& book = history.GetBook();
    const int count = book.chapterCount();
    if (rows.isEmpty() || (delta < 0 && rows.first() == 0) ||
        (delta > 0 && rows.last() == count - 1))
        return false;
    std::vector<quint64> ids = book.chapterIds();
    // Up: from the top, each row swaps with the one above; down: from the
    // bottom. A block of rows moves as one.
    if (delta > 0)
        std::reverse(rows.begin(), rows.end());
    // Rows 1 and 2 of A B C D going up swap to B A C D, then to B C A D. Going down from the top
    // instead would carry B along twice and leave C behind.
    for (int row : rows)
        std::swap(ids.at(size_t(row)), ids.at(size_t(row + delta)));
    return Reorder(history,
                   delta < 0 ? QCoreApplication::translate("BookCommands", "上移")
                             : QCoreApplication::translate("BookCommands", "下移"),
                   ids, selection, selection);
}

// destination is the gap the rows are dropped into, counted in the order before the move. Returns
// the row where the first of them now stands, or -1 when nothing was moved, also because the order
// stayed the same.
int MoveTo(CBookHistory& history, QList<int> rows, int destination,
           const ChapterSelection& selection) {
    rows = Sorted(rows);
    const Book& book = history.GetBook();
    const int count = book.chapterCount();
    if (rows.isEmpty() || rows.first() < 0 || rows.last() >= count)
        return -1;
    destination = std::clamp(destination, 0, count);
    std::vector<quint64> staying;
    std::vector<quint64> moved;
    for (int i = 0; i < count; ++i)
        (rows.contains(i) ? moved : staying).push_back(book.chapterId(i));
    // Moved rows above the gap no longer count. Rows 0 and 2 of A B C D E dropped at 4 give 4 - 2
    // = 2, and B D E becomes B D A C E.
    const int at =
        destination - static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                     [&](int r) { return r < destination; }));
    staying.insert(staying.begin() + at, moved.begin(), moved.end());
    // The dropped rows are selected after the drop, the first current.
    ChapterSelection after;
    after.ids = moved;
    after.currentId = moved.front();
    return Reorder(history, QCoreApplication::translate("BookCommands", "移动目录"), staying,
                   selection, after)
               ? at
               : -1;
}

// Splits the current chapter at position, counted in the text with the typing already taken in. At
// either end one of the two parts is empty, which is allowed.
bool Split(CBookHistory& history, int position, const ChapterSelection& selection) {
    if (history.GetBook().chapterCount() == 0 || !history.CommitTyping())
        return false;
    Book& book = history.GetBook();
    const int row = history.GetBookState().CurrentChapter();
    const QString text = book.chapter(row).text;
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    const QString rest = text.mid(position);
    const quint64 id = book.newChapterId();
    auto step =
        NewStep(history, QCoreApplication::translate("BookCommands", "拆分目录"), selection);
    step->SetCurrent(book.chapterId(row), id);
    // The list selects the new chapter, which the editor shows.
    step->SetSelection(selection, ChapterSelection{{id}, id});
    // The text is cut before the new chapter goes in behind it, and undo reverses that. Splitting
    // "ab\ncd" at 3 keeps "ab\n" and makes a chapter "cd" titled "cd".
    step->Add(std::make_unique<CTextChange>(row, text, text.left(position)));
    step->Add(std::make_unique<CInsertChange>(
        row + 1, std::vector<Chapter>{{TitleFromText(rest), rest}}, std::vector<quint64>{id}));
    return history.Perform(step.release());
}

// Joins the chapter at index to the one before it, which keeps its title and id; row 0 has none
// before it and is refused.
bool Merge(CBookHistory& history, int index, const ChapterSelection& selection) {
    if (index < 1 || index >= history.GetBook().chapterCount() || !history.CommitTyping())
        return false;
    const Book& book = history.GetBook();
    // References into the book, good only until Perform changes it; the step gets its own copies
    // first.
    const QString& into = book.chapter(index - 1).text;
    const QString& added = book.chapter(index).text;
    QString joined = into;
    // The joined texts keep a line break between them.
    if (!into.isEmpty() && !added.isEmpty() && !into.endsWith(QLatin1Char('\n')))
        joined += QLatin1Char('\n');
    joined += added;
    auto step =
        NewStep(history, QCoreApplication::translate("BookCommands", "合并到上一目录"), selection);
    const quint64 target = book.chapterId(index - 1);
    step->SetCurrent(CurrentId(history), target);
    ChapterSelection after;
    after.ids = {target};
    after.currentId = target;
    step->SetSelection(selection, after);
    // Both changes are one step: if the removal fails, the joined text is put back as well, so the
    // added text does not stand in the book twice.
    step->Add(std::make_unique<CTextChange>(index - 1, into, joined));
    step->Add(std::make_unique<CRemoveChange>(CWorkingFiles::Runs{{index, 1}}));
    return history.Perform(step.release());
}

// An unchanged title makes no step, so it leaves the history and the pending typing as they are.
bool Rename(CBookHistory& history, int index, const QString& title,
            const ChapterSelection& selection) {
    const Book& book = history.GetBook();
    if (index < 0 || index >= book.chapterCount() || book.chapter(index).title == title ||
        !history.CommitTyping())
        return false;
    auto step = NewStep(history, QCoreApplication::translate("BookCommands", "重命名"), selection);
    step->Add(std::make_unique<CTitleChange>(index, book.chapter(index).title, title));
    return history.Perform(step.release());
}

// Sets no selection, so undoing it leaves the list's selection as it is at that time.
bool SetValues(CBookHistory& history, const BookValues& values) {
    const Book& book = history.GetBook();
    if (values == book.values() || !history.CommitTyping())
        return false;
    auto step = std::make_unique<CBookCommand>(
        history, QCoreApplication::translate("BookCommands", "设置书名"));
    const quint64 current = CurrentId(history);
    step->SetCurrent(current, current);
    step->Add(std::make_unique<CValuesChange>(book.values(), values));
    return history.Perform(step.release());
}

// Unlike the other edits, this does not commit pending typing but returns false, so the caller has
// to call CommitTyping first. Rows outside the book and texts or titles that are already the same
// are passed over.
bool SetTexts(CBookHistory& history, const QString& name,
              const std::vector<std::pair<int, QString>>& texts,
              const std::vector<std::pair<int, QString>>& titles) {
    const Book& book = history.GetBook();
    if ((texts.empty() && titles.empty()) || history.GetBookState().TypedText())
        return false;
    auto step = std::make_unique<CBookCommand>(history, name);
    const quint64 current = CurrentId(history);
    step->SetCurrent(current, current);
    CTextsChange::Texts before;
    CTextsChange::Texts after;
    for (const auto& [row, text] : texts) {
        if (row >= 0 && row < book.chapterCount() && book.chapter(row).text != text) {
            before.emplace_back(row, book.chapter(row).text);
            after.emplace_back(row, text);
        }
    }
    // Asked before after is moved into the change, since a vector that was moved from no longer
    // tells.
    const bool textsChange = !after.empty();
    if (textsChange)
        step->Add(std::make_unique<CTextsChange>(std::move(before), std::move(after)));
    bool titlesChange = false;
    for (const auto& [row, title] : titles) {
        if (row >= 0 && row < book.chapterCount() && book.chapter(row).title != title) {
            step->Add(std::make_unique<CTitleChange>(row, book.chapter(row).title, title));
            titlesChange = true;
        }
    }
    // A step without changes would still take a place in the history and undo nothing.
    if (!textsChange && !titlesChange)
        return false;
    return history.Perform(step.release());
}

} // namespace chaptercommands
