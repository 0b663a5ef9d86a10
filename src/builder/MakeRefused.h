#pragma once

#include "Interrupt.h"

#include <QString>

// Raised inside the make when it refuses to go on; the make shows the
// message and ends without a package.
struct MakeRefused {
    QString message;
};

// Raised inside the make when a signal ends it (see CInterruptGuard): the
// make removes its working files and passes the signal on.
struct MakeInterrupted {};

// Ends the make once a signal is noted.
inline void ThrowIfInterrupted() {
    if (InterruptSignal())
        throw MakeInterrupted{};
}
