#pragma once

#include "Chapter.h"
#include "MakeChoices.h"
#include "MakeOutcome.h"
#include "OutputFolder.h"

#include <QString>

#include <vector>

struct BookValues;

// The make with the book's archive limit, as the window and vellix-make run
// it, above MakePackageInFolder; returns what it did.
//
// Without a limit (maxJarKb 0) it is that make; the outcome tells the
// archive's size and whether it is over the size some phones refuse.
//
// With a limit the book is cut into as few volumes of consecutive chapters
// as keep every archive within maxJarKb KB: FILE_1.jar/.jad, FILE_2… named
// "NAME (1/3)", … (a book that fits whole is FILE.jar as usual). Each volume
// is a complete book with its own index and notice. A chapter too large for
// a package alone (or over the reader's chapter limit) is cut at paragraph
// ends into parts "TITLE (1)", "TITLE (2)", … in the packages only, and the
// outcome lists it; without choices.cutChapters the make is refused naming
// every such chapter. The volumes are made in a private folder inside
// outputDir and every archive is measured; one that is over makes the plan
// give that volume fewer chapters and the volumes are made again. Only a set
// that is whole and within the limit moves into outputDir, all files under
// the folder's lock, together: when one cannot be placed, every file there
// is as it was. Every volume also stays within the reader's limits on
// entries and table of contents; without a limit, a book beyond them is
// refused with the number of volumes it needs.
//
// ArchiveTool::Auto writes volumes with the built-in writer and one package
// with jar, or with the built-in writer when no jar tool is installed (the
// outcome says so).
//
// Files of the names it makes that are not packages of ours are replaced
// only with replace's consent.
MakeOutcome MakeBookInFolder(const BookValues& values, const std::vector<Chapter>& chapters,
                             const QString& templatePath, const QString& outputDir, int maxJarKb,
                             const ReplaceConsent& replace = {},
                             const CMakeChoices& choices = CMakeChoices());

// Whether a jar tool is on the PATH.
bool JarToolInstalled();
