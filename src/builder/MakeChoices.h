#pragma once

#include <QString>

#include <functional>

// What writes a package's archive.
enum class ArchiveTool {
    // The batch file and the JDK's jar tool ("jar ufmv").
    Jar,
    // The writer inside the program (ArchiveWriter): no Java needed, the
    // same book gives the same bytes.
    Builtin,
};

// Where a make is, for a progress display (the window's dialog, the command
// line's bar). Volumes and chapters count from 1; a volume make that finds a
// volume over its limit makes it again, so the numbers can go back.
struct MakeProgress {
    enum class Stage {
        // Chapter `chapter` is being written into its entry.
        Packing,
        // The archive tool runs over the volume's entries.
        Archiving,
        // The finished package (all volumes) replaces the earlier files.
        Placing,
    };
    Stage stage = Stage::Packing;
    int volume = 1;
    // 1 while the book is made as one package.
    int volumes = 1;
    // The chapter's number in the whole book; 0 before the first.
    int chapter = 0;
    // The whole book's chapters.
    int chapters = 0;
};

// Called on the make's thread at every step; it must return soon. Stopping
// is the business of InterruptSignal (a signal, or a CJobStop).
using MakeProgressFunction = std::function<void(const MakeProgress&)>;

// What the caller of a make chooses: the archive tool, and the words its
// messages use to tell the user where to change a choice, fitting the place
// they are shown (a window dialog, or a command-line option).
struct CMakeChoices {
    ArchiveTool archiveTool = ArchiveTool::Jar;
    // How to ask for volumes, ending the message of a book the reader's
    // table of contents cannot hold in one package.
    QString volumeAdvice = QStringLiteral("请在“设置书名”中设置“每个包不超过 … KB”");
    // Where to choose the built-in writer, added to the message of a make
    // that found no jar tool; empty adds nothing.
    QString builtinAdvice;
    // Told where the make is; none when empty.
    MakeProgressFunction progress;
};
