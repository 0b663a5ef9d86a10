#include "RecoveryFile.h"

#include "BookFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CRecoveryFile::CRecoveryFile() {
    m_pThread.reset(QThread::create([this] { Run(); }));
    m_pThread->start();
}

CRecoveryFile::~CRecoveryFile() {
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_one();
    m_pThread->wait();
}

void CRecoveryFile::Write(const QString& path, BookContent book, const QString& origin) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Job{path, std::move(book), origin};
    }
    m_wake.notify_one();
}

void CRecoveryFile::Remove(const QString& path) {
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    m_idle.wait(lock, [this] { return !m_bBusy; });
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    m_held.reset();
}

void CRecoveryFile::SetWriteHook(std::function<void()> hook) {
    const std::lock_guard lock(m_mutex);
    m_writeHook = std::move(hook);
}

std::optional<BookContent> CRecoveryFile::Read(const QString& path, BookFileFault* error,
                                               QString* origin) {
    if (!bookfile::Settle(path, error))
        return std::nullopt;
    return bookfile::Load(path, error, origin);
}

void CRecoveryFile::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_bStop; });
        if (!m_pending)
            return;
        const Job job = std::move(*m_pending);
        m_pending.reset();
        m_bBusy = true;
        const std::function<void()> hook = m_writeHook;
        lock.unlock();
        if (hook)
            hook();
        WriteNow(job);
        lock.lock();
        m_bBusy = false;
        m_idle.notify_all();
    }
}

void CRecoveryFile::WriteNow(const Job& job) {
    BookFileFault error;
    int chapters = 0;
    if (m_held && m_held->path == job.path &&
        bookfile::Update(job.path, m_held->book, m_held->origin, job.book, job.origin, &chapters,
                         &error)) {
        m_held = job;
        emit written(chapters, BookFileFault());
        return;
    }
    // The first write, or one after a failure (the file may be gone, or not
    // what was last written): the whole book, in place of any earlier file.
    m_held.reset();
    error = {};
    QDir().mkpath(QFileInfo(job.path).absolutePath());
    // A journal left by a write a crash cut short belongs to the file it
    // replaces: SQLite would put its pages into the new one.
    const QString journal = job.path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !bookfile::Settle(job.path, &error))
        QFile::remove(journal);
    error = {};
    if (bookfile::Save(job.path, job.book, &error, job.origin)) {
        m_held = job;
        chapters = int(job.book.chapters.size());
    }
    emit written(chapters, error);
}
