#pragma once

#include "BookValues.h"
#include "ChapterTexts.h"
#include "MakeChoices.h"
#include "MakeOutcome.h"
#include "OutputFolder.h"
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
    // Asked before NAME.jar or NAME.jad that are not packages of ours are
    // replaced; without it the make refuses to replace them.
    ReplaceConsent replace;
    // The number the book's list shows for the first chapter: a volume's
    // make names a chapter in a message as the whole book does.
    int firstChapterNumber = 1;
    // The archive tool (not Auto) and where the progress goes.
    CMakeChoices choices;
};

// The make operation: turns the book into NAME.jar and NAME.jad, working in
// the current (working) folder, and returns what it did. A book the reader could not open is
// refused before anything is written; the finished archive is checked before it replaces an earlier
// package, and the pair is replaced together or not at all.
//
// A file error outside the handled
// cases leaves as CFileException, for the caller to report (RunCommand); one
// on the make's own working files names the package and the user's folder.
// SIGINT, SIGTERM or SIGHUP during the make end the archive tool, remove the
// make's working files and are then passed on (see CInterruptGuard).
MakeOutcome MakePackage(const BookValues& book, int chapterCount, const CTitleSource& titles,
                        const CPackagePlace& place = CPackagePlace());
