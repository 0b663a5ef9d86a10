#pragma once

#include "MakeOutcome.h"
#include "Messages.h"

// Who reads a make's outcome: the advice names a dialog in the window and an
// option on the command line; everything else reads the same.
enum class AdviceFor { Window, CommandLine };

// The make's outcome in the user's words: what was made or why not, with
// the advice that fits the reader. An interrupted make has no text.
UserMessage MakeOutcomeMessage(const MakeOutcome& outcome, AdviceFor reader);
