#pragma once

#include "MakeOptions.h"

// Makes the book the options describe in a private working folder and moves
// FILE.jar and FILE.jad into the output folder. Returns the exit status:
// 0 made, 1 refused or failed.
int RunCommandLineMake(const MakeOptions& options);
