#pragma once

#include <sys/types.h>

// While a CInterruptGuard lives, SIGINT, SIGTERM and SIGHUP do not end the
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
// that guard is gone.
int InterruptSignal();

// The process group to kill when a signal is noted; 0 for none.
void SetInterruptGroup(pid_t group);
