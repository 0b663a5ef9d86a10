#pragma once

#include <QString>

// Thrown out of a long job of the text layer (splitting, replacing) when it
// cannot or may not go on: a user's regular expression ran past its step
// budget (`cancelled` false; `reason` says which and where), or the caller
// asked it to stop (Ctrl-C, the dialog's cancel; `cancelled` true).
struct TextJobStopped {
    QString reason;
    bool cancelled = false;
};
