#pragma once

#include "Chapter.h"
#include "MakeChoices.h"

#include <QString>

#include <vector>

struct CBookState;

// The make as the window and vellix-make run it: in a private working folder
// inside outputDir, so that no file of the user's working folder is touched.
// The template (templatePath, or the one templatelocation finds when it is
// empty) and the chapters are copied there and the make runs there; only a
// make that succeeded moves NAME.jar and NAME.jad into outputDir, replacing
// earlier ones. The success message names outputDir.
//
// The book name, file name and comment come from values; its chapter fields
// are not used; choices says how the archive is written. Raises
// CFileException like MakePackage, for the caller to report (RunCommand).
bool MakePackageInFolder(const CBookState& values, const std::vector<Chapter>& chapters,
                         const QString& templatePath, const QString& outputDir,
                         const CMakeChoices& choices = CMakeChoices());
