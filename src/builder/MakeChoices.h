#pragma once

#include "MakeProgress.h"

#include <QCoreApplication>
#include <QString>

// Where a package stands among the volumes of a book: its number (from 1),
// the number of volumes and the next volume's name (empty for the last).
// A book in one package is volume 0 of 0.
struct PackageVolume {
    int number = 0;
    int count = 0;
    QString nextName;
};

// What writes a package's archive.
enum class ArchiveTool {
    // One package with the JDK's jar tool, volumes with the built-in writer
    // (one jar run a volume costs a JVM start each); one package with the
    // built-in writer too when no jar tool is installed.
    Auto,
    // The batch file and the JDK's jar tool ("jar ufmv").
    Jar,
    // The writer inside the program (ArchiveWriter): no Java needed, the
    // same book gives the same bytes.
    Builtin,
};

// What the caller of a make chooses: the archive tool, whether a chapter
// too large for a package alone is cut into parts, and where the make's
// progress goes.
struct CMakeChoices {
    ArchiveTool archiveTool = ArchiveTool::Jar;
    // With a package limit: a chapter over it alone is cut at paragraph ends
    // into parts "TITLE (1)", "TITLE (2)", … (in the packages only); false
    // refuses the make, naming every such chapter.
    bool cutChapters = true;
    // Where the make stands, as it goes; none told when empty.
    MakeProgress progress;
    // Set by the make of volumes for each; the manifest names it and the
    // next, for the reader.
    PackageVolume volume;
};
