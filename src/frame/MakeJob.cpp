/*
 * Runs a make on a job thread and carries data between it and the window's thread under one mutex.
 * Run makes the book and leaves its results in members; OnThreadEnded, queued to the window's
 * thread, turns them into messages and emits ended, then finished. A replace question goes the
 * other way: the make's thread blocks in AskOnWindowThread until Answer or Cancel wakes it.
 */
#include "frame/MakeJob.h"

#include "FileErrorReport.h"
#include "frame/JobProgress.h"
#include "MakeOutcomeText.h"
#include "MakeRefused.h"
#include "ThreadFolder.h"
#include "VolumeMake.h"

#include <QCoreApplication>

CMakeJob::CMakeJob(Order order, QObject* parent)
    : QObject(parent), m_order(std::move(order)),
      m_pJob(std::make_unique<CJobThread>([this](const jobprogress::Progress&) { Run(); })) {
    // Queued: the job's thread says it has ended; the outcome is worded here.
    connect(m_pJob.get(), &CJobThread::finished, this, &CMakeJob::OnThreadEnded,
            Qt::QueuedConnection);
}

CMakeJob::~CMakeJob() {
    // A make waiting for the window's answer must hear the cancel before
    // the job's end is waited for; an ended make's stop is left alone.
    if (!m_pJob->IsFinished())
        Cancel();
    m_pJob.reset();
}

void CMakeJob::Start() {
    m_bRunning = true;
    m_pJob->Start();
}

bool CMakeJob::IsCancelled() const { return m_pJob->IsStopped(); }

void CMakeJob::Cancel() {
    m_pJob->Stop();
    // A make waiting for the window's answer goes on to its end.
    const std::lock_guard lock(m_mutex);
    // Notifying under the mutex after the stop is set means a waiter either sees the stop in its
    // check or is already waiting, so the wake-up cannot be lost.
    m_answered.notify_all();
}

MakeStep CMakeJob::Progress() const {
    const std::lock_guard lock(m_mutex);
    return m_progress;
}

void CMakeJob::Run() {
    MakeOutcome outcome;
    std::optional<CFileException> fileError;
    const QString folderError = threadfolder::UseOwnCurrentFolder();
    if (folderError.isEmpty()) {
        CMakeChoices choices = m_order.choices;
        // Wraps the caller's progress function, which runs after the lock is released, so it may
        // call Progress itself without deadlock.
        choices.progress = [this, also = m_order.choices.progress](const MakeStep& step) {
            {
                const std::lock_guard lock(m_mutex);
                m_progress = step;
            }
            if (also)
                also(step);
        };
        const ReplaceConsent replace = [this](const QString& folder, const QStringList& names) {
            return AskOnWindowThread(folder, names);
        };
        try {
            outcome = MakeBookInFolder(m_order.values, m_order.chapters, m_order.templatePath,
                                       m_order.outputDir, m_order.maxJarKb, replace, choices);
        } catch (const CFileException& error) {
            fileError = error;
        }
    }
    const std::lock_guard lock(m_mutex);
    m_outcome = std::move(outcome);
    m_fileError = std::move(fileError);
    m_strFolderError = folderError;
}

QString CMakeJob::AskOnWindowThread(const QString& folder, const QStringList& names) {
    std::unique_lock lock(m_mutex);
    m_question = Question{folder, names, QString(), true, false};
    QMetaObject::invokeMethod(this, &CMakeJob::Answer, Qt::QueuedConnection);
    m_answered.wait(lock, [this] { return m_question.answered || IsCancelled(); });
    // A cancel leaves the answer empty, and an empty answer means consent to replace, so it must
    // not be returned here.
    if (!m_question.answered)
        throw MakeInterrupted{};
    return m_question.answer;
}

void CMakeJob::Answer() {
    QString folder;
    QStringList names;
    {
        const std::lock_guard lock(m_mutex);
        // This call was queued, so a cancel may have come first; the user is then not asked.
        if (!m_question.asked || m_question.answered || IsCancelled())
            return;
        folder = m_question.folder;
        names = m_question.names;
    }
    // Asked without the mutex, because Cancel and Progress take it and may be called while the
    // question is open.
    const QString answer =
        m_order.replace
            ? m_order.replace(folder, names)
            : QCoreApplication::translate("MakeJob", "没有替换 %1").arg(names.join(u'、'));
    const std::lock_guard lock(m_mutex);
    m_question.answer = answer;
    m_question.answered = true;
    m_answered.notify_all();
}

void CMakeJob::OnThreadEnded() {
    // Once the thread has ended nothing else writes m_outcome, so it is read below without the
    // lock.
    m_pJob->Wait();
    std::optional<CFileException> fileError;
    QString folderError;
    {
        const std::lock_guard lock(m_mutex);
        fileError = m_fileError;
        folderError = m_strFolderError;
    }
    // A cancel that comes after the package was placed still gives made true, so its message is
    // shown; a cancel before that shows none and ends with finished(false).
    const bool made = m_outcome.IsMade() && !fileError && folderError.isEmpty();
    // Cleared before either signal, so slots of ended already see IsRunning return false.
    m_bRunning = false;
    emit ended();
    // What a stopped make says is of its stopping; a package that took its
    // place all the same is told.
    if (made || !IsCancelled()) {
        if (!folderError.isEmpty())
            AfxMessageBox(
                QCoreApplication::translate("MakeJob", "无法开始制作：%1").arg(folderError));
        else if (fileError)
            ReportFileError(*fileError);
        else if (m_outcome.kind != MakeOutcome::Kind::Interrupted)
            RaiseMessage(MakeOutcomeMessage(m_outcome, AdviceFor::Window));
    }
    emit finished(made);
}
