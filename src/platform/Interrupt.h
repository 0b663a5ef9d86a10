#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// While a CInterruptGuard lives, SIGINT, SIGTERM, SIGHUP and SIGXFSZ do not end the
// process on the spot: the signal is noted, the process group named by
// SetInterruptGroup (a running tool and all it started) is killed at once,
// and blocking waits that look at InterruptSignal() return, so the work in
// progress can clean up before the process ends. A signal the process
// ignored before stays ignored. Guards nest; the outermost one installs and
// restores the handlers.
class CInterruptGuard {
public:
    CInterruptGuard();
    ~CInterruptGuard();
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

    // Hands a noted signal on to what handled it before this guard: for the
    // outermost guard that restores the earlier handling and raises the
    // signal again (by default it ends the process); an inner guard leaves it
    // to the guard around it.
    void PassOn();

private:
    bool m_bOutermost;
};

// The signal noted since the outermost guard was made; 0 when none, and once
// that guard is gone; kStopRequested when none was but the calling thread's
// job was asked to stop (CJobStop).
int InterruptSignal();

// The process group to kill when a signal is noted, or when the job stop
// bound to the calling thread is asked for; 0 for none.
void SetInterruptGroup(pid_t group);

// What InterruptSignal() gives on a thread whose job was asked to stop.
constexpr int kStopRequested = -1;

// A stop the program asks of one job itself (the window's "取消"), where no
// signal comes: once Stop() is called, InterruptSignal() on every thread a
// CJobStopScope binds to it gives kStopRequested, and the process group such
// a thread runs (SetInterruptGroup) is killed at once. Other threads go on as
// they were, and a guard has nothing to pass on.
class CJobStop {
public:
    // From any thread.
    void Stop();
    bool IsStopped() const { return m_bStopped.load(); }

    // Blocks the calling thread until `done(IsStopped())` is true; it is
    // asked again at Stop() and at every Wake(). For a waiter that has
    // nothing to look at but the stop and what Wake() announces.
    void Wait(const std::function<bool(bool stopped)>& done) const;
    // Has the waiters look at their condition again (it may have changed).
    void Wake() const;

private:
    friend void SetInterruptGroup(pid_t group);
    std::atomic<bool> m_bStopped{false};
    std::atomic<pid_t> m_nGroup{0};
    mutable std::mutex m_waitMutex;
    mutable std::condition_variable m_woken;
};

// Binds a job stop (or none) to the calling thread while it lives; the one
// bound before comes back after.
class CJobStopScope {
public:
    explicit CJobStopScope(CJobStop* stop);
    ~CJobStopScope();
    CJobStopScope(const CJobStopScope&) = delete;
    CJobStopScope& operator=(const CJobStopScope&) = delete;

private:
    CJobStop* m_pPrevious;
};

// The job stop bound to the calling thread, for the threads it hands work
// to; null when none.
CJobStop* CurrentJobStop();

// Raised by a job that stopped because it was asked to (the window's
// "取消"), after it put back what it had done.
struct CJobCancelled {};
