#pragma once

#include "MakeOutcome.h"
#include "MakeOutcomeText.h"

// Tells a make's outcome as the window does (to the message handler, where a
// MessageRecorder records it) and returns whether it made the package: for
// tests that look at the words a make ends with.
inline bool Told(const MakeOutcome& outcome, AdviceFor reader = AdviceFor::Window) {
    if (outcome.kind != MakeOutcome::Kind::Interrupted)
        RaiseMessage(MakeOutcomeMessage(outcome, reader));
    return outcome.IsMade();
}
