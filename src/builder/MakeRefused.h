#pragma once

#include "Interrupt.h"
#include "MakeOutcome.h"

#include <utility>

// Raised inside the make when it refuses to go on; the make ends without a
// package and returns the outcome.
struct MakeRefused {
    MakeOutcome outcome;
};

// A refusal of `kind`, its details filled in by `fill`.
template <typename Fill> MakeRefused Refusal(MakeOutcome::Kind kind, Fill&& fill) {
    MakeRefused refused{};
    refused.outcome.kind = kind;
    std::forward<Fill>(fill)(refused.outcome);
    return refused;
}

inline MakeRefused Refusal(MakeOutcome::Kind kind) {
    return Refusal(kind, [](MakeOutcome&) {});
}

// Raised inside the make when a signal ends it (see CInterruptGuard): the
// make removes its working files and passes the signal on.
struct MakeInterrupted {};

// Ends the make once a signal is noted.
inline void ThrowIfInterrupted() {
    if (InterruptSignal())
        throw MakeInterrupted{};
}
