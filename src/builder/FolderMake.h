#pragma once

#include "Chapter.h"
#include "MakeChoices.h"
#include "MakeOutcome.h"
#include "OutputFolder.h"

#include <QString>

#include <vector>

struct BookValues;

// The make as the window and vellix-make run it: in a private working folder
// inside outputDir, so that no file of the user's working folder is touched.
// The template (templatePath, or the one templatelocation finds when it is
// empty) and the chapters are copied there and the make runs there; only a
// make that succeeded moves NAME.jar and NAME.jad into outputDir, replacing
// earlier ones (ones that are not packages of ours only with replace's
// consent). Returns what it did. What killed makes left in
// outputDir is removed first.
//
// The book name, file name and comment come from values; its chapter fields
// are not used; choices says how the archive is written. Raises
// CFileException like MakePackage, for the caller to report (RunCommand).
// firstChapterNumber is the number of the first chapter in the book's list
// (a volume's is not 1), for the outcome.
MakeOutcome MakePackageInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                                const QString& templatePath, const QString& outputDir,
                                const ReplaceConsent& replace = {}, int firstChapterNumber = 1,
                                const CMakeChoices& choices = CMakeChoices());
