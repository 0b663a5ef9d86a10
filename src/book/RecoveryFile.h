#pragma once

#include "Book.h"
#include "BookFileFault.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The recovery file of a book with unsaved changes, written on a thread of
// its own so that the window never waits for it. A write takes the book as
// it stands; the first one writes it whole into a new file put in place of
// any earlier, later ones only the chapters and values that changed since
// the last. A write asked for while one runs waits for it; of several
// waiting, only the newest is written. Each write is whole or not at all:
// after a crash the file holds what the last write that ended wrote.
class CRecoveryFile : public QObject {
    Q_OBJECT
public:
    CRecoveryFile();
    // A write still waiting is done first.
    ~CRecoveryFile() override;

    // Asks for the book, standing in for the book file origin (empty for a
    // new book), to be written to path. Returns at once.
    void Write(const QString& path, BookContent book, const QString& origin);
    // Drops a write still waiting, waits for one running and removes the
    // file.
    void Remove(const QString& path);

    // Reads a recovery file as the last write that ended left it.
    static std::optional<BookContent> Read(const QString& path, BookFileFault* error,
                                           QString* origin);

    // Runs on the writing thread before each write (a test holds it there).
    void SetWriteHook(std::function<void()> hook);

signals:
    // After each write, on the writing thread: how many chapters it wrote,
    // and why it failed (none when it did not).
    void written(int chapters, const BookFileFault& error);

private:
    struct Job {
        QString path;
        BookContent book;
        QString origin;
    };
    void Run();
    void WriteNow(const Job& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_bBusy = false;
    bool m_bStop = false;
    std::function<void()> m_writeHook;
    // What the file at m_held->path holds; used by the writing thread while
    // it is busy, by Remove only while it is not.
    std::optional<Job> m_held;
    std::unique_ptr<QThread> m_pThread;
};
