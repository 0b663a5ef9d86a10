#include "Interrupt.h"

#include <atomic>
#include <csignal>

namespace {

// SIGXFSZ: a write past the file-size limit (ulimit -f); the write fails
// and the work cleans up as for the others.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Touched by the handler: lock-free atomics only.
std::atomic<int> g_signal{0};
std::atomic<pid_t> g_group{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

int g_depth = 0;
thread_local CJobStop* t_jobStop = nullptr;
struct sigaction g_previous[kSignalCount];

void OnSignal(int signal) {
    int none = 0;
    g_signal.compare_exchange_strong(none, signal);
    const pid_t group = g_group.load();
    if (group > 0)
        ::kill(-group, SIGKILL);
}

void RestorePrevious() {
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

} // namespace

CInterruptGuard::CInterruptGuard() : m_bOutermost(g_depth++ == 0) {
    if (!m_bOutermost)
        return;
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    // No SA_RESTART: a wait in a system call returns and looks at the signal.
    action.sa_flags = 0;
    for (int i = 0; i < kSignalCount; ++i) {
        ::sigaction(kSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

CInterruptGuard::~CInterruptGuard() {
    --g_depth;
    if (!m_bOutermost)
        return;
    RestorePrevious();
    // Checks made later, outside any guard (the window's save), must not
    // stop for a signal that was this guard's.
    g_signal = 0;
}

void CInterruptGuard::PassOn() {
    const int signal = g_signal.load();
    if (!m_bOutermost || signal == 0)
        return;
    RestorePrevious();
    ::raise(signal);
}

int InterruptSignal() {
    if (const int signal = g_signal.load())
        return signal;
    return t_jobStop && t_jobStop->IsStopped() ? kStopRequested : 0;
}

void SetInterruptGroup(pid_t group) {
    g_group = group;
    if (t_jobStop)
        t_jobStop->m_nGroup = group;
}

void CJobStop::Stop() {
    // Noted before the group is looked at: a group set after this sees the
    // stop (the runner looks at InterruptSignal once the group is set).
    m_bStopped = true;
    const pid_t group = m_nGroup.load();
    if (group > 0)
        ::kill(-group, SIGKILL);
    Wake();
}

void CJobStop::Wait(const std::function<bool(bool stopped)>& done) const {
    std::unique_lock lock(m_waitMutex);
    m_woken.wait(lock, [&] { return done(IsStopped()); });
}

void CJobStop::Wake() const {
    // Taken so that a waiter between its look and its sleep cannot miss it.
    { const std::lock_guard lock(m_waitMutex); }
    m_woken.notify_all();
}

CJobStopScope::CJobStopScope(CJobStop* stop) : m_pPrevious(t_jobStop) {
    t_jobStop = stop;
}

CJobStopScope::~CJobStopScope() {
    t_jobStop = m_pPrevious;
}

CJobStop* CurrentJobStop() {
    return t_jobStop;
}
