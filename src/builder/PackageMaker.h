#pragma once

#include "BookState.h"
#include "ChapterTexts.h"
#include "MakeChoices.h"
#include "TitleSource.h"

#include <QString>

// Where a make reads and puts what is not in its working folder, and how it
// writes the archive.
struct CPackagePlace {
    // The template archive, read and copied.
    QString templatePath = QStringLiteral(".\\ebook.jar");
    // The folder that receives NAME.jar and NAME.jad.
    QString outputDir = QStringLiteral(".");
    // The chapters' texts; the working folder's chapter files when null.
    CChapterTexts* texts = nullptr;
    // The archive tool, and where the messages tell the user to choose it.
    CMakeChoices choices;
};

// The make operation: turns the book into NAME.jar and NAME.jad, working in
// the current (working) folder, reporting every result through
// AfxMessageBox. A book the reader could not open is refused before
// anything is written; the finished archive is checked before it replaces an
// earlier package, and the pair is replaced together or not at all.
//
// Returns true when the package was made. A file error outside the handled
// cases leaves as CFileException, for the caller to report (RunCommand).
// SIGINT, SIGTERM or SIGHUP during the make end the archive tool, remove the
// make's working files and are then passed on (see CInterruptGuard).
bool MakePackage(const CBookState& book, const CTitleSource& titles,
                 const CPackagePlace& place = CPackagePlace());
