/*
 * Changes which chapters a book has and in what order, and takes such changes back. An operation
 * saves the editor's text, snapshots the order, edits a copy and hands both to Perform, which
 * applies the change and records it. For Undo, Resolve merges the recorded order with later edits
 * and Apply brings in the result. Chapters and ids are parallel vectors, so an insert, erase or
 * swap in one must be repeated in the other; the ids let a chapter be recognised after it has
 * moved.
 */
#include "app/ChapterOperations.h"

#include "Book.h"
#include "Messages.h"
#include "app/Vellix.h"
#include "app/VellixDoc.h"
#include "state/ChapterFile.h"
#include "views/VellixView.h"

#include <QUndoStack>

#include <algorithm>
#include <map>

namespace chapterops {

namespace {

// A title made from a chapter's first line stays short enough for the list.
constexpr int kMaxTitleFromText = 60;

QUndoStack& Stack() {
    return theApp.GetDocument()->GetUndoStack();
}

// The editor's text goes into the book (and its file) before anything
// changes the order, so the operation works on what the user sees.
void FlushEditor() {
    if (theApp.m_nChapterCount > 0)
        theApp.SaveChapter(theApp.m_nCurrentChapter);
}

// FlushEditor has to run first, or the snapshot misses what was typed since the last save.
ChapterOrder Now() {
    const Book& book = theApp.GetBook();
    return {book.content().chapters, book.chapterIds(), theApp.m_nCurrentChapter};
}

QStringList Texts(const ChapterOrder& order) {
    QStringList texts;
    texts.reserve(static_cast<int>(order.chapters.size()));
    for (const Chapter& chapter : order.chapters)
        texts << chapter.text;
    return texts;
}

// Files first (they undo themselves on a failure), then the book and its
// list, then the editor.
void Apply(const ChapterOrder& from, const ChapterOrder& to) {
    chapterfile::Rewrite(Texts(from), Texts(to));
    const int count = static_cast<int>(to.chapters.size());
    // An empty book is handled apart because std::clamp with an upper bound of -1 is undefined.
    // The index is set before rearrange, so code reacting to the book's signals already sees the
    // new one.
    theApp.m_nCurrentChapter = count == 0 ? 0 : std::clamp(to.current, 0, count - 1);
    theApp.GetBook().rearrange(to.chapters, to.ids);
    theApp.m_pEditorView->ShowChapterText(
        count == 0 ? QString() : to.chapters.at(theApp.m_nCurrentChapter).text);
}

// The step is pushed after Apply, so an operation whose files fail leaves none behind. push()
// calls the step's redo(), which must stay empty or the change would be applied twice.
void Perform(const QString& name, const ChapterOrder& before, const ChapterOrder& after) {
    Apply(before, after);
    Stack().push(new CChapterStep(name, before, after));
}

// The row the current chapter has in `after`; fallback when it is gone.
int FollowCurrent(const ChapterOrder& before, const std::vector<quint64>& afterIds, int fallback) {
    if (!before.ids.empty()) {
        const quint64 id = before.ids.at(before.current);
        const auto it = std::find(afterIds.begin(), afterIds.end(), id);
        if (it != afterIds.end())
            return static_cast<int>(it - afterIds.begin());
    }
    return fallback;
}

// Callers count on ascending rows without duplicates: for a row given twice, Delete would erase a
// second chapter and Move would swap the first back.
QList<int> Sorted(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The order `target` of a step to be undone, with the changes made since the
// step (texts typed, titles renamed) kept where the step did not touch them.
// False, with the chapter's title, when the step would drop such a change.
bool Resolve(const ChapterOrder& target, const ChapterOrder& stepResult, const ChapterOrder& now,
             ChapterOrder* resolved, QString* changed) {
    // The loops below compare now and stepResult row by row, which needs the same ids in the same
    // order.
    if (now.ids != stepResult.ids) {
        *changed = QString();
        return false;
    }
    std::map<quint64, int> resultRow;
    for (int i = 0; i < static_cast<int>(stepResult.ids.size()); ++i)
        resultRow[stepResult.ids.at(i)] = i;
    std::map<quint64, bool> kept;
    *resolved = target;
    for (size_t i = 0; i < target.ids.size(); ++i) {
        const auto found = resultRow.find(target.ids.at(i));
        if (found == resultRow.end())
            continue; // brought back as it was
        kept[found->first] = true;
        const Chapter& was = stepResult.chapters.at(found->second);
        const Chapter& is = now.chapters.at(found->second);
        Chapter& into = resolved->chapters.at(i);
        // Each field is settled on its own. Say a merge turned a text from "a" into "a\nb": a
        // title renamed since is kept, as the step left titles alone, but a text that now reads
        // "a\nbc" refuses the undo, because going back to "a" would lose the "c".
        for (auto field : {&Chapter::title, &Chapter::text}) {
            if (was.*field == into.*field)
                into.*field = is.*field; // the step left it: keep today's
            else if (is.*field != was.*field) {
                *changed = is.title;
                return false;
            }
        }
    }
    // Chapters the step created are not in the target and vanish on undo, so an edit to one of
    // them, such as typing in the new half of a split, refuses it too.
    for (size_t i = 0; i < now.ids.size(); ++i) {
        if (!kept.count(now.ids.at(i)) && !(now.chapters.at(i) == stepResult.chapters.at(i))) {
            *changed = now.chapters.at(i).title;
            return false;
        }
    }
    return true;
}

} // namespace

// Lines are trimmed before the test, so one of blanks is passed over: "\n  One \nTwo" gives "One".
QString TitleFromText(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString title = line.trimmed();
        if (!title.isEmpty())
            return title.left(kMaxTitleFromText);
    }
    return QString();
}

void Insert(int index, const QString& title) {
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after = before;
    index = std::clamp(index, 0, static_cast<int>(after.chapters.size()));
    after.chapters.insert(after.chapters.begin() + index, Chapter{title, QStringLiteral("")});
    after.ids.insert(after.ids.begin() + index, theApp.GetBook().newChapterId());
    after.current = index;
    Perform(QStringLiteral("插入目录"), before, after);
}

void Delete(QList<int> rows, int current) {
    rows = Sorted(rows);
    if (rows.isEmpty())
        return;
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after = before;
    // From the highest row down, so that erasing one does not shift the rows still to go.
    for (int i = rows.size() - 1; i >= 0; --i) {
        after.chapters.erase(after.chapters.begin() + rows.at(i));
        after.ids.erase(after.ids.begin() + rows.at(i));
    }
    const int count = static_cast<int>(after.chapters.size());
    // A negative current first tries to stay with the open chapter. If that one is deleted, the
    // first deleted row is used: removing rows 1 and 2 of five with row 2 open lands on row 1,
    // formerly row 3. The clamp below covers deletions at the end.
    if (current < 0)
        current = FollowCurrent(before, after.ids, rows.first());
    after.current = count == 0 ? 0 : std::clamp(current, 0, count - 1);
    Perform(QStringLiteral("删除目录"), before, after);
}

bool Move(QList<int> rows, int delta) {
    rows = Sorted(rows);
    const int count = theApp.GetBook().chapterCount();
    if (rows.isEmpty() || (delta < 0 && rows.first() == 0) ||
        (delta > 0 && rows.last() == count - 1))
        return false;
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after = before;
    // Up: from the top, each row swaps with the one above; down: from the
    // bottom. A block of rows moves as one.
    if (delta > 0)
        std::reverse(rows.begin(), rows.end());
    // With A B C and rows 1 and 2 moving up, the swaps give B A C, then B C A. In the opposite
    // order C would jump over both and end on top.
    for (int row : rows) {
        std::swap(after.chapters.at(row), after.chapters.at(row + delta));
        std::swap(after.ids.at(row), after.ids.at(row + delta));
    }
    after.current = FollowCurrent(before, after.ids, 0);
    Perform(delta < 0 ? QStringLiteral("上移") : QStringLiteral("下移"), before, after);
    return true;
}

int MoveTo(QList<int> rows, int destination) {
    rows = Sorted(rows);
    const int count = theApp.GetBook().chapterCount();
    if (rows.isEmpty() || rows.first() < 0 || rows.last() >= count)
        return -1;
    destination = std::clamp(destination, 0, count);
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after;
    ChapterOrder moved;
    for (int i = 0; i < static_cast<int>(before.ids.size()); ++i) {
        ChapterOrder& into = rows.contains(i) ? moved : after;
        into.chapters.push_back(before.chapters.at(i));
        into.ids.push_back(before.ids.at(i));
    }
    // The destination counts rows before the move, so moved rows above it are taken off. For A B C
    // D E with rows 1 and 3 going to 4, A C E stay, at is 4 - 2 = 2, and the result is A C B D E.
    const int at =
        destination - static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                     [&](int r) { return r < destination; }));
    after.chapters.insert(after.chapters.begin() + at, moved.chapters.begin(),
                          moved.chapters.end());
    after.ids.insert(after.ids.begin() + at, moved.ids.begin(), moved.ids.end());
    // Dropping a block where it already stands would otherwise record a step that changes nothing.
    if (after.ids == before.ids)
        return -1;
    after.current = FollowCurrent(before, after.ids, 0);
    Perform(QStringLiteral("移动目录"), before, after);
    return at;
}

void Split(int position) {
    if (theApp.m_nChapterCount == 0)
        return;
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after = before;
    const int row = before.current;
    const QString text = before.chapters.at(row).text;
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    const QString rest = text.mid(position);
    after.chapters.at(row).text = text.left(position);
    after.chapters.insert(after.chapters.begin() + row + 1, Chapter{TitleFromText(rest), rest});
    after.ids.insert(after.ids.begin() + row + 1, theApp.GetBook().newChapterId());
    after.current = row + 1;
    Perform(QStringLiteral("拆分目录"), before, after);
}

void Merge(int index) {
    if (index < 1 || index >= theApp.m_nChapterCount)
        return;
    FlushEditor();
    const ChapterOrder before = Now();
    ChapterOrder after = before;
    QString& into = after.chapters.at(index - 1).text;
    const QString& added = before.chapters.at(index).text;
    // The joined texts keep a line break between them.
    if (!into.isEmpty() && !added.isEmpty() && !into.endsWith(QLatin1Char('\n')))
        into += QLatin1Char('\n');
    into += added;
    after.chapters.erase(after.chapters.begin() + index);
    after.ids.erase(after.ids.begin() + index);
    after.current = index - 1;
    Perform(QStringLiteral("合并目录"), before, after);
}

bool Undo() {
    QUndoStack& stack = Stack();
    if (!stack.canUndo())
        return false;
    FlushEditor();
    // The step at index() - 1 is the last one done. The cast relies on the stack holding nothing
    // but CChapterStep.
    const auto* step = static_cast<const CChapterStep*>(stack.command(stack.index() - 1));
    const ChapterOrder now = Now();
    ChapterOrder target;
    QString changed;
    if (!Resolve(step->m_before, step->m_after, now, &target, &changed)) {
        AfxMessageBox(
            QStringLiteral("不能撤消“%1”：目录“%2”在这一步之后又改动过，撤消会丢掉这些改动。")
                .arg(step->text(), changed));
        return false;
    }
    // Apply does the work, and the target may differ from m_before by later edits. stack.undo()
    // just moves the stack's position, and comes last so that a file error leaves the step to be
    // tried again.
    Apply(now, target);
    stack.undo();
    return true;
}

} // namespace chapterops
