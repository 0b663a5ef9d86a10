#pragma once

#include "Chapter.h"
#include "MakeOptions.h"

#include <vector>

// The chapters the command line's text files give, in order. Each file is
// read and decoded by the text layer (the named encoding, else detected);
// with --split it is split into chapters titled by its headings, else it is
// one chapter titled by its --title or file name. A file that is refused
// (bytes that do not decode, a NUL, too large) is reported to the user and
// the result is false. Raises CFileException when a file cannot be read.
bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters);
