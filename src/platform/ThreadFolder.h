#pragma once

#include <QString>

namespace threadfolder {

// Gives the calling thread a current folder (and file mode mask) of its own,
// starting where the process's is: a job that works in a folder of its own
// by relative names (the make) can then change it while the window's thread
// keeps working where it was. Threads and processes the calling thread starts
// afterwards share its folder. Empty when done, else why not.
QString UseOwnCurrentFolder();

} // namespace threadfolder
