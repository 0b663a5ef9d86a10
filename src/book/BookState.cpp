/*
 * Carries each change of a book's chapter texts, order or number through three places in turn: the
 * chapter files, the book in memory, the editor. An exception from the file step therefore leaves
 * book and editor untouched, except in Reset, which lets the new book in after a CFileException.
 * RunFiles decides whether the file step runs at once or through the job runner. Show sets the
 * current index and hands text to the editor, while Follow first finds where the shown chapter
 * went by its id. TypedText and Snapshot only read.
 */
#include "BookState.h"

#include "ChapterEditor.h"
#include "FileException.h"
#include "Interrupt.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// The book is held by reference and has to outlive this object.
CBookState::CBookState(Book& book, QObject* parent) : QObject(parent), m_book(book) {}

void CBookState::SetEditor(CChapterEditor* editor) {
    m_pEditor = editor;
    if (!m_pEditor)
        return;
    // With the shown id forgotten, Show gives the new editor the chapter even when it happens to
    // hold the same text already.
    m_nShownId = 0;
    Show(m_nCurrentChapter);
}

std::optional<QString> CBookState::TypedText() const {
    if (!m_pEditor || ChapterCount() == 0 || !m_pEditor->HasTyping())
        return std::nullopt;
    QString text = m_pEditor->ChapterText();
    // HasTyping alone is not enough: typing that was taken back by hand ends in the book's own
    // text and needs no step.
    if (text == m_book.chapter(m_nCurrentChapter).text)
        return std::nullopt;
    return text;
}

BookContent CBookState::Snapshot() const {
    BookContent content = m_book.content();
    // TypedText gives nothing for an empty book, so the index below is in range.
    if (const auto typed = TypedText())
        content.chapters[size_t(m_nCurrentChapter)].text = *typed;
    return content;
}

void CBookState::Show(int current) {
    const int count = ChapterCount();
    const int previous = m_nCurrentChapter;
    // An index beyond either end is pulled in: with 5 chapters, 7 becomes 4 and -1 becomes 0. The
    // empty book is kept apart because clamp needs a lower bound that is not above the upper one,
    // here -1.
    m_nCurrentChapter = count == 0 ? 0 : std::clamp(current, 0, count - 1);
    if (m_pEditor) {
        m_pEditor->SetHasChapter(count > 0);
        const QString text = count > 0 ? m_book.chapter(m_nCurrentChapter).text : QString();
        const quint64 id = count > 0 ? m_book.chapterId(m_nCurrentChapter) : 0;
        // The chapter the editor shows already, with that text, keeps its
        // typing history (a save point in the same chapter).
        if (id != m_nShownId || m_pEditor->ChapterText() != text) {
            m_pEditor->ShowChapter(text);
            ++m_nEditorShows;
        } else
            m_pEditor->MarkSaved();
        m_nShownId = id;
    }
    // Sent after the editor is up to date, and also when the index stayed the same.
    emit currentChapterChanged(previous, m_nCurrentChapter);
}

void CBookState::SetCurrentChapter(int index) {
    Show(index);
}

void CBookState::Follow() {
    // The id survives shifts that an index does not: with chapter 2 shown, inserting 3 chapters at
    // 0 makes this 5. A chapter that is gone gives a negative result, and the old index is used;
    // if the last of 5 was removed, Show clamps 4 to 3.
    const int shown = m_nShownId ? m_book.indexOf(m_nShownId) : -1;
    Show(shown >= 0 ? shown : m_nCurrentChapter);
}

void CBookState::RunFiles(int files, const FilesJob& job) {
    // The empty progress passed here means that a job run at once has nobody to report to or to
    // stop it.
    if (!m_runner || files < kFilesForRunner) {
        job({});
        return;
    }
    if (m_bCancellable) {
        m_runner(job);
        return;
    }
    // Told the progress, never stopped.
    m_runner([&job](const CWorkingFiles::Progress& progress) {
        // The runner's answer to the progress call is dropped and true returned, so a cancel asked
        // for there does not reach the job.
        job([&progress](qint64 done, qint64 total) {
            progress(done, total);
            return true;
        });
    });
}

void CBookState::InsertChapters(int index, std::vector<Chapter> chapters,
                                std::vector<quint64> ids) {
    const int count = static_cast<int>(chapters.size());
    InsertChapterRuns({{index, count}}, std::move(chapters), std::move(ids));
}

void CBookState::InsertChapterRuns(const CWorkingFiles::Runs& runs, std::vector<Chapter> chapters,
                                   std::vector<quint64> ids) {
    if (chapters.empty())
        return;
    std::vector<QString> texts;
    texts.reserve(chapters.size());
    for (const Chapter& chapter : chapters)
        texts.push_back(chapter.text);
    // The chapters from the first insert on change their numbers, so their files count as work
    // too: 2 chapters put at 3 in a book of 10 make 2 + 7 = 9 files.
    const int moved = ChapterCount() - runs.front().first;
    RunFiles(int(texts.size()) + moved, [&](const CWorkingFiles::Progress& progress) {
        m_files.InsertRuns(runs, texts, progress);
    });
    // Run by run from the front: each run's places count the ones before.
    size_t next = 0;
    for (const auto& [index, count] : runs) {
        // The counts of the runs must add up to the chapters given, and to the ids when there are
        // any. Runs (1, 2) and (5, 1) take the slices 0 to 2 and 2 to 3.
        const auto first = std::ptrdiff_t(next);
        const auto last = std::ptrdiff_t(next + size_t(count));
        std::vector<Chapter> run(std::make_move_iterator(chapters.begin() + first),
                                 std::make_move_iterator(chapters.begin() + last));
        std::vector<quint64> runIds;
        if (!ids.empty())
            runIds.assign(ids.begin() + first, ids.begin() + last);
        m_book.insertChapters(index, std::move(run), std::move(runIds));
        next += size_t(count);
    }
    Follow();
}

std::vector<Chapter> CBookState::RemoveChapters(int index, int count, std::vector<quint64>* ids) {
    return RemoveChapterRuns({{index, count}}, ids);
}

std::vector<Chapter> CBookState::RemoveChapterRuns(const CWorkingFiles::Runs& runs,
                                                   std::vector<quint64>* ids) {
    if (runs.empty())
        return {};
    RunFiles(ChapterCount() - runs.front().first, [&](const CWorkingFiles::Progress& progress) {
        m_files.RemoveRuns(runs, progress);
    });
    // From the last run, so the places of the earlier ones stay; gathered
    // back in book order.
    std::vector<std::vector<Chapter>> taken(runs.size());
    std::vector<std::vector<quint64>> takenIds(runs.size());
    // For runs (1, 2) and (5, 1), chapter 5 is taken first; starting with the front run would have
    // shifted it to 3.
    for (size_t r = runs.size(); r-- > 0;)
        taken[r] = m_book.takeChapters(runs[r].first, runs[r].second, &takenIds[r]);
    std::vector<Chapter> chapters;
    if (ids)
        ids->clear();
    for (size_t r = 0; r < runs.size(); ++r) {
        std::move(taken[r].begin(), taken[r].end(), std::back_inserter(chapters));
        if (ids)
            ids->insert(ids->end(), takenIds[r].begin(), takenIds[r].end());
    }
    Follow();
    return chapters;
}

void CBookState::MoveChapters(int first, int count, int to) {
    // Counts the files between both places plus the block itself: 2 chapters moved from 3 to 10
    // make 7 + 2 = 9.
    RunFiles(std::abs(to - first) + count, [&](const CWorkingFiles::Progress&) {
        // Renames only, each undone on a failure: never cancelled.
        m_files.Move(first, count, to);
    });
    m_book.moveChapters(first, count, to);
    Follow();
}

void CBookState::SetChapterText(int index, const QString& text) {
    if (m_book.chapter(index).text != text) {
        m_files.Write(index, text);
        m_book.setChapterText(index, text);
    }
    // Another chapter's text leaves the editor as it is: a step that changes
    // every chapter does not compare the editor's text thousands of times.
    if (index == m_nCurrentChapter)
        Follow();
}

void CBookState::SetChapterTexts(const std::vector<std::pair<int, QString>>& texts) {
    std::vector<std::pair<int, QString>> changed;
    for (const auto& [index, text] : texts) {
        if (m_book.chapter(index).text != text)
            changed.emplace_back(index, text);
    }
    RunFiles(int(changed.size()), [&](const CWorkingFiles::Progress& progress) {
        m_files.WriteTexts(changed, progress);
    });
    // Noted in the loop and acted on once after it, when the book has all the new texts.
    bool current = false;
    for (const auto& [index, text] : changed) {
        m_book.setChapterText(index, text);
        current = current || index == m_nCurrentChapter;
    }
    if (current)
        Follow();
}

void CBookState::SetChapterTitle(int index, const QString& title) {
    // Titles live in the book only; the chapter files hold the texts.
    m_book.setChapterTitle(index, title);
}

void CBookState::SetValues(const BookValues& values) {
    m_book.setValues(values);
}

void CBookState::Reset(BookContent content) {
    // The files first, so that a cancel leaves the last book whole; a file
    // that fails while taking its place leaves the new book in place.
    std::optional<CFileException> failed;
    // Only CFileException is held back until the new book is shown; anything else thrown leaves
    // before the book is touched. The job reads content by reference, so content is moved from
    // only after this block.
    try {
        RunFiles(int(content.chapters.size()), [&](const CWorkingFiles::Progress& progress) {
            m_files.Reset(
                int(content.chapters.size()),
                [&content](int i) { return content.chapters[size_t(i)].text; }, progress);
        });
    } catch (const CFileException& error) {
        failed = error;
    }
    m_book.reset(std::move(content));
    // No chapter of the last book may count as shown, or Follow and Show could match its id
    // against the new book.
    m_nShownId = 0;
    Show(0);
    if (failed)
        throw *failed;
}
