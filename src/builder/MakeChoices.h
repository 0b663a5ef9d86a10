#pragma once

#include "MakeProgress.h"

#include <QCoreApplication>
#include <QString>

// What writes a package's archive.
enum class ArchiveTool {
    // The batch file and the JDK's jar tool ("jar ufmv").
    Jar,
    // The writer inside the program (ArchiveWriter): no Java needed, the
    // same book gives the same bytes.
    Builtin,
};

// What the caller of a make chooses: the archive tool, the words its
// messages use to tell the user where to change a choice, fitting the place
// they are shown (a window dialog, or a command-line option), and where the
// make's progress goes. The defaults are the window's words.
struct CMakeChoices {
    ArchiveTool archiveTool = ArchiveTool::Jar;
    // How to ask for volumes, ending the message of a book the reader's
    // table of contents cannot hold in one package.
    QString volumeAdvice =
        QCoreApplication::translate("MakeChoices", "请在“设置书名”中设置“每个包不超过 … KB”");
    // Where to choose the built-in writer, added to the message of a make
    // that found no jar tool; empty adds nothing.
    QString builtinAdvice;
    // Where the make stands, as it goes; none told when empty.
    MakeProgress progress;
    // How to ask for smaller packages, ending the success message of one
    // over the size some phones refuse.
    QString sizeAdvice = QCoreApplication::translate("MakeChoices", "可在设置书名中设置分卷");
    // Where to set the book's name and file name, ending the refusal of a
    // book without them.
    QString nameAdvice = QCoreApplication::translate("MakeChoices", "请在“操作”→“设置书名”中设置");
};
