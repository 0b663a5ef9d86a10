#pragma once

#include "Book.h"
#include "WorkingFiles.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CChapterEditor;

// The book state: the book being edited, the current chapter the editor
// shows, and the working chapter files, kept in step. Every change of the
// book's chapters goes through it: the files first (a file that fails puts
// the files back and raises CFileException, with book and editor as they
// were), then the book, whose signals move the views, then the editor.
// The undo steps of the document are made of these changes.
//
// A save point (a chapter switch, any step, a save or a make) first takes
// the editor's typing into the book (TypedText) as a step of its own.
//
// A change of many chapter files hands the files' work to the job runner
// (the window's runs it off its thread with progress and "取消") and changes
// the book only once the files are written; a cancel raises CJobCancelled
// with files, book and editor as they were.
class CBookState : public QObject {
    Q_OBJECT
public:
    using FilesJob = std::function<void(const CWorkingFiles::Progress& progress)>;
    // Runs the job and waits for it; raises what it raised, and
    // CJobCancelled when it was cancelled.
    using JobRunner = std::function<void(const FilesJob& job)>;
    // Changes of fewer files than this are done at once: a thread and a
    // progress dialog would cost more than they save.
    static constexpr int kFilesForRunner = 64;

    explicit CBookState(Book& book, QObject* parent = nullptr);

    // The runner of the changes of many files; none runs them at once.
    void SetJobRunner(JobRunner runner) { m_runner = std::move(runner); }
    // While false, a change cannot be cancelled (a step putting back what
    // it had done).
    void SetCancellable(bool cancellable) { m_bCancellable = cancellable; }

    Book& GetBook() const { return m_book; }
    int ChapterCount() const { return m_book.chapterCount(); }
    // The chapter the editor shows; 0 while the book has none.
    int CurrentChapter() const { return m_nCurrentChapter; }
    const CWorkingFiles& Files() const { return m_files; }

    // The editor shows the current chapter from now on; nullptr lets it go.
    void SetEditor(CChapterEditor* editor);
    CChapterEditor* GetEditor() const { return m_pEditor; }

    // How many times the editor was given a text to show: its typing history
    // reaches back to the last of these only.
    quint64 EditorShows() const { return m_nEditorShows; }
    // The editor's text when it differs from its chapter's in the book:
    // typed since the last save point. Nothing without a chapter.
    std::optional<QString> TypedText() const;
    // The book as it stands, with the editor's text as its current chapter's.
    BookContent Snapshot() const;

    // The chapter switch: the editor shows chapter index. What was typed
    // must have gone into the book first.
    void SetCurrentChapter(int index);

    // The changes of the book. The chapter the editor shows stays current
    // wherever it goes; when it is removed, the one at its place (or the
    // last) is shown.
    void InsertChapters(int index, std::vector<Chapter> chapters, std::vector<quint64> ids);
    std::vector<Chapter> RemoveChapters(int index, int count, std::vector<quint64>* ids);
    // The same for rows apart: runs (first, count) as the order after an
    // insert and before a remove has them, the files of all in one job;
    // the chapters (and ids) in book order.
    void InsertChapterRuns(const CWorkingFiles::Runs& runs, std::vector<Chapter> chapters,
                           std::vector<quint64> ids);
    std::vector<Chapter> RemoveChapterRuns(const CWorkingFiles::Runs& runs,
                                           std::vector<quint64>* ids);
    void MoveChapters(int first, int count, int to);
    void SetChapterText(int index, const QString& text);
    // New texts of many chapters (index, text) at once.
    void SetChapterTexts(const std::vector<std::pair<int, QString>>& texts);
    void SetChapterTitle(int index, const QString& title);
    void SetValues(const BookValues& values);
    // A book loaded in place of the last: its chapter files are written and
    // the editor shows its first chapter. A cancel (CJobCancelled) leaves
    // the last book and its files; a failure raises CFileException after the
    // book took its place (the files that took theirs stay).
    void Reset(BookContent content);

    // The window goes: its chapter files are removed, or only let go when
    // the working folder is not this window's.
    void RemoveFiles() { m_files.RemoveAll(); }
    void ForgetFiles() { m_files.Forget(); }

signals:
    // The current chapter changed (its row must show so).
    void currentChapterChanged(int previous, int current);

private:
    // Makes chapter current the current one, showing its text when the
    // editor does not show it already.
    void Show(int current);
    // After a change: the chapter shown stays current where it is now.
    void Follow();
    // The files' part of a change of `files` files.
    void RunFiles(int files, const FilesJob& job);

    Book& m_book;
    CWorkingFiles m_files;
    CChapterEditor* m_pEditor = nullptr;
    int m_nCurrentChapter = 0;
    quint64 m_nEditorShows = 0;
    // The id of the chapter whose text the editor shows; 0 for none.
    quint64 m_nShownId = 0;
    JobRunner m_runner;
    bool m_bCancellable = true;
};
