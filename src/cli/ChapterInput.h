#pragma once

#include "BookInfo.h"
#include "Chapter.h"
#include "MakeOptions.h"

#include <vector>

// The chapters the command line's text files give, in order. Each file is
// read and decoded by the text layer (the named encoding, else detected; bad
// bytes refused or replaced and listed on stderr, as --bad-bytes says), the
// --replace replacements are applied, and with --split it is split into
// chapters titled by its headings, else it is one chapter titled by its
// --title or file name. `found` gets the first file's name and author. A
// file that is refused (bytes that do not decode, a NUL, too large, a
// pattern that ran away) is reported to the user and the result is false;
// so is a signal, silently. Raises CFileException when a file cannot be
// read.
bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters,
                      bookinfo::Found* found = nullptr);
