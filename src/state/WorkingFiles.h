#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The working chapter files of the book being edited: chapter i's text in
// ".//i.dat" (chapterfile). The window's one writer of these files.
//
// Every change either completes or leaves the files as they were: a step
// that fails puts back what the change had done so far and raises the
// CFileException. A chapter's position changes by renaming its file; a file
// is written only when its chapter's text is new or changed.
//
// The changes of many files take a progress function, told the files done
// of all; when it returns false the change puts back what it had done and
// raises CJobCancelled. They may run on a thread other than the window's,
// one at a time.
class CWorkingFiles {
public:
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // Runs of chapters, each (first, count): ascending, apart, none empty.
    using Runs = std::vector<std::pair<int, int>>;

    // The files of chapters 0 … count - 1 are this object's.
    int Count() const { return m_nCount; }

    // Writes every text as the files of a book just opened (count files)
    // and removes this object's files past them. The texts are written
    // under working names first: until all are, a cancel or a failure
    // leaves the earlier files as they were.
    void Reset(int count, const std::function<QString(int)>& text, const Progress& progress = {});
    // Rewrites the file of chapter index with text.
    void Write(int index, const QString& text);
    // Rewrites the files of many chapters (index, text), all or none: the
    // texts are written under working names first and then take their
    // places.
    void WriteTexts(const std::vector<std::pair<int, QString>>& texts,
                    const Progress& progress = {});
    // Makes room at index for texts.size() chapters (the files from index on
    // move up) and writes their files.
    void Insert(int index, const std::vector<QString>& texts, const Progress& progress = {});
    // Makes room for texts.size() chapters at the runs (places in the order
    // after), every other file moving up once, and writes their files in
    // order.
    void InsertRuns(const Runs& runs, const std::vector<QString>& texts,
                    const Progress& progress = {});
    // Removes the files of count chapters from index; the files after them
    // move down.
    void Remove(int index, int count, const Progress& progress = {});
    // Removes the files of the runs' chapters at once, every file after the
    // first moving down once: a selection of many rows apart is one pass.
    void RemoveRuns(const Runs& runs, const Progress& progress = {});
    // Moves the files of count chapters from first so that the first of them
    // stands at to (a position of the order after the move); the files
    // between move the other way.
    void Move(int first, int count, int to);
    // Removes every file of this object, tolerating failures (the window
    // goes away).
    void RemoveAll();
    // Lets the files go without removing them (another window's folder).
    void Forget() { m_nCount = 0; }

    // How many files were written and renamed since the start: the
    // benchmark counts the rewrites of texts that did not change, and the
    // renames a step takes.
    long long FilesWritten() const { return m_nFilesWritten; }
    long long FilesRenamed() const { return m_nFilesRenamed; }

private:
    // Renames done so far in one change, undone in reverse order when a
    // later step fails. A file is named by its slot: a chapter index, or
    // Parked(k) for a file taken out of the numbered order.
    class CRenames {
    public:
        explicit CRenames(long long& counter) : m_nCounter(counter) {}
        void Do(int from, int to);
        void Undo() noexcept;

    private:
        long long& m_nCounter;
        std::vector<std::pair<int, int>> m_done;
    };
    static constexpr int Parked(int k) { return -1 - k; }
    void WriteFile(int slot, const QString& text);
    // Writes texts(k) into Parked(k) for k < count; on a cancel or a
    // failure removes them and raises.
    void WriteParked(int count, const std::function<QString(int)>& text, const Progress& progress);

    int m_nCount = 0;
    long long m_nFilesWritten = 0;
    long long m_nFilesRenamed = 0;
};
