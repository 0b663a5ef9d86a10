#pragma once

#include "Interrupt.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;
class QWidget;

// The window's runner of long jobs: "run this off the window's thread with
// progress and 取消". The open, the find, the book-wide steps of the history
// and the import's chapter files go through it modally; the import's
// preview and the make (CMakeJob) run a CJobThread beside the window.
namespace jobprogress {

// Told by the job as it goes: the work done so far of the whole. Returns
// false once the user asked the job to stop.
using Progress = std::function<bool(qint64 done, qint64 total)>;

using Job = std::function<void(const Progress& progress)>;

} // namespace jobprogress

// One job of the runner on a thread of its own, bound to a job stop of its
// own (CJobStop): what Run() shows modally, and what a dialog that keeps
// taking input while it works (the import's preview) runs beside it.
class CJobThread : public QObject {
    Q_OBJECT
public:
    explicit CJobThread(jobprogress::Job job, QObject* parent = nullptr);
    // Stops the job and waits for its end.
    ~CJobThread() override;

    void Start();
    // From any thread; the job sees it through its progress and its stop.
    void Stop() { m_stop.Stop(); }
    bool IsStopped() const { return m_stop.IsStopped(); }
    bool IsFinished() const { return m_bFinished; }
    // Waits for the job's thread to end.
    void Wait();
    // Once finished: what the job raised, or null.
    std::exception_ptr Raised() const { return m_raised; }

signals:
    // The work done so far, in thousandths, whenever it changes.
    void progressed(int permille);
    // The job has ended (its thread is about to).
    void finished();

private:
    jobprogress::Job m_job;
    CJobStop m_stop;
    std::atomic<bool> m_bFinished{false};
    std::exception_ptr m_raised;
    std::unique_ptr<QThread> m_pThread;
};

namespace jobprogress {

// Runs `job` on a thread of its own and waits for it; the window takes no
// input meanwhile but keeps painting. A job that takes longer than a moment
// shows a modal progress dialog (`title`, `label`) whose "取消" makes
// `progress` return false and stops the job stop bound to the job's thread
// (CJobStop: a tool it runs is killed, a pattern being matched stops); the
// window stays blocked until the job has ended, so no second job starts
// beside a stopping one and no thread outlives the window. False when the
// user cancelled and the job stopped by raising (whatever it raised); a job
// that ended its work all the same is done. Else what the job raises is
// raised again here, on the window's thread.
bool Run(QWidget* parent, const QString& title, const QString& label, const Job& job);

// Tests hold a job open: while set, every job's thread (Run's and every
// CJobThread's) calls `hold` before
// the job, with the job's stop, and the job starts once it returns.
void SetHoldForTests(std::function<void(const CJobStop& stop)> hold);

} // namespace jobprogress
