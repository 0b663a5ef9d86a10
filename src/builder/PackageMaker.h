#pragma once

#include "BookState.h"
#include "TitleSource.h"

// The make operation: turns the book into NAME.jar and NAME.jad in the
// current (working) folder, from the template ".\ebook.jar" and the chapter
// files, reporting every result through AfxMessageBox.
//
// Returns true when the package was made. A file error outside the handled
// cases leaves as CFileException, for the caller to report (RunCommand).
bool MakePackage(const CBookState& book, const CTitleSource& titles);
