#pragma once

#include "BookInfo.h"
#include "Chapter.h"
#include "MakeOptions.h"

#include <vector>

// The chapters the command line's files give, in order, each imported by
// the import pipeline. A text file is decoded (the named encoding, else
// detected; bad bytes refused or replaced and listed on stderr, as
// --bad-bytes says), the --replace replacements are applied, and with
// --split it is split into chapters titled by its headings, else it is one
// chapter titled by its --title or file name. A book (EPUB, FB2) or web page
// gives its own chapters; what was left out of it is told on stderr.
// `found` gets the first file's name and author when it is split or a book
// (else it stays empty). A file that is refused (cannot be read, bytes that
// do not decode, a NUL, too large, DRM, a pattern that ran away) is reported
// to the user and the result is false; so is a signal, silently.
bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters,
                      bookinfo::Found* found = nullptr);
