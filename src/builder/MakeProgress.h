#pragma once

#include <functional>

// Where a make stands: the package (volume) being made and the entries of it
// written so far. A volume make may make a volume again with fewer chapters,
// so the count can go back.
struct MakeStep {
    int volume = 0;  // counted from 0
    int volumes = 1; // the packages the make plans
    int done = 0;    // entries of this package written
    int entries = 0; // its chapters and the closing notice; done == entries
                     // while the archive is written and checked
};

// Told on the make's own thread as it goes; it must return quickly.
using MakeProgress = std::function<void(const MakeStep&)>;
