#pragma once

#include "ArchiveFault.h"
#include "ArchiveWriter.h"
#include "FileException.h"
#include "FontEntry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a make did, or why it made nothing: a kind and the file, folder,
// chapter and numbers it is about. The window and the command line word it
// (MakeOutcomeText); the make itself says nothing to the user.
struct MakeOutcome {
    enum class Kind {
        Made,
        // A signal or a stop ended it; nothing is said.
        Interrupted,
        // The book's values.
        NoNames,
        BookNameBlank,
        BookNameEdgeBlank,
        BookNameBadCharacter,
        BookNameTooLong, // size, limit (bytes)
        FileNameNotPlain,
        FileNameNotAscii, // fileName, detail: the phone preset's name
        FileNameTooLong,  // size, limit
        FileNameTemp,
        // The reader's table of contents; volumesNeeded > 1 when volumes
        // would hold it.
        TooManyEntries, // count, limit
        CommentTooLong, // size, limit
        TitleControl,   // chapter, title (escaped)
        TitleTooLong,   // chapter, size, limit
        // A book too long for the reader's whole index, whose list of groups
        // is too much for the reader as well.
        GroupsTooLarge, // count, size (groups), heapBytes, limit
        ElementTooLong, // size, limit
        // A chapter.
        ChapterZero,    // chapter, title, line
        ChapterTooLong, // chapter, title, size, atLeast
        // The same, found before volumes are planned.
        VolumeChapterTooLong, // chapter, title, size
        ChaptersUnfit,        // unfit, limitKb: chapters over the package limit
        ChapterIndexUnfit,    // chapter, title, limit: its title alone is too much
        // Files and folders.
        TemplateNotFound,     // names: the places looked at
        TemplateUnopenable,   // fileError
        TemplateNotArchive,   // file, detail
        TemplateNoReader,     // file, detail: the class entry
        TemplateManifestCase, // file, detail: the name written, expected: ours
        OutputIsTemplate,     // names: {file in the folder}, file: the template
        WorkFolderFailed,     // folder, detail
        FolderUnusable,       // fileError
        FolderUnlockable,     // fileError
        ForeignFiles,         // folder, names
        ReplaceDeclined,      // detail: the answer of the caller's consent
        InstallFailed,        // fileError; names, left
        // The archive tool.
        ToolNotStarted, // detail: the batch
        ToolFailed,     // detail: the batch, toolOutput; toolMissing
        BuiltinFailed,  // builtinFailure: why
        ArchiveFaulty,  // detail: the batch (empty: the built-in writer), archiveFault
        // Volumes.
        NoRoom, // limitKb, size (measured when `measured`)
        // The carried font.
        FontNoChinese,     // no font file chosen and none installed has Chinese
        FontUnreadable,    // file: not a font FreeType reads
        FontTooManyGlyphs, // count glyphs, limit: the reader's most
        FontOverLimit,     // count glyphs, size: deflated bytes, limitKb
    };

    Kind kind = Kind::Made;
    QString bookName;
    QString fileName;
    QString folder;
    QString file;
    QString title;
    QString detail;
    QString expected;
    QString toolOutput;
    archivewriter::Failure builtinFailure;
    QStringList names;
    // The system's failure on a file, where that is why.
    std::optional<CFileException> fileError;
    // What is wrong with the archive made (ArchiveFaulty).
    ArchiveFault archiveFault;
    qint64 chapter = 0; // in the book's list, from 1
    qint64 size = 0;
    qint64 limit = 0;
    qint64 count = 0;
    qint64 line = 0;
    qint64 heapBytes = 0;
    int limitKb = 0;
    int volumesNeeded = 0;
    bool atLeast = false;
    bool measured = false;
    bool toolMissing = false;

    // What could not be undone when placing failed.
    struct Left {
        QString name;
        CFileException why;
        QString keptAt; // the earlier file's place; empty: a new file stayed
    };
    std::vector<Left> left;

    // A chapter over the package limit: by its number and title, and its
    // size alone in a package.
    struct Chapter {
        qint64 number = 0;
        QString title;
        qint64 size = 0;
        int parts = 0; // the parts it was cut into
    };
    std::vector<Chapter> unfit;

    // Made: each package, the chapters cut into parts, the packages of an
    // earlier make left beside them, and whether the built-in writer stood in
    // for a jar tool that is not installed.
    struct Package {
        QString fileName;
        qint64 size = 0;
        // Its first and last chapter: titles and numbers in the book's list
        // (a title is empty for a package without chapters).
        QString first;
        QString last;
        qint64 firstNumber = 0;
        qint64 lastNumber = 0;
    };
    std::vector<Package> packages;
    std::vector<Chapter> cut;
    QStringList earlier;
    bool builtinForMissingJar = false;
    // Made: what the carried font could not show: the characters the font
    // file has no glyph for, and those the preset's (phonePreset, its key)
    // phones likely lack, each where it first stands; a make of volumes
    // joins its volumes' lists.
    QString phonePreset;
    QString fontFile;
    std::vector<char32_t> fontMissing;
    std::vector<fontentry::Lacking> lacking;
    // One package over the size many phones refuse.
    bool overPhoneSize = false;

    bool IsMade() const { return kind == Kind::Made; }
};
