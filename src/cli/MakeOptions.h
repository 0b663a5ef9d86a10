#pragma once

#include "ChapterSplit.h"
#include "MakeChoices.h"
#include "TextExport.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the command line asks vellix-make to do.
struct MakeOptions {
    struct Chapter {
        QString path;
        QString title;
    };
    QString bookName;
    QString fileName;
    QString comment;
    // Which of the three were given; they override a loaded book's values.
    bool bookNameSet = false;
    bool fileNameSet = false;
    bool commentSet = false;
    // --max-jar-kb: the largest archive in KB (0: no limit); takes the place
    // of the book's own setting.
    std::optional<int> maxJarKb;
    // --archive-tool: the JDK's jar (the default) or the built-in writer.
    ArchiveTool archiveTool = ArchiveTool::Jar;
    QString bookPath;     // --book: the chapters and values from a book file
    QString saveBookPath; // --save-book: the book is written there
    QString templatePath; // empty: look for it
    QString outputDir;    // empty: the current folder
    QByteArray encoding;  // empty: detect
    std::vector<Chapter> chapters;
    // Absent: each file is one chapter, as given. Present: each file is split
    // and titled by its headings.
    std::optional<chaptersplit::Options> split;
    bool listChapters = false; // print the chapters, make nothing
    QString exportPath;        // write the chapters as one text file
    textexport::Encoding exportEncoding = textexport::Encoding::Utf8;
    bool make = true; // false with --no-make, or when only listing or exporting
    bool help = false;
};

// Parses the arguments after the program name. Returns false and sets
// `error` on a usage error.
bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error);

QString MakeUsage();
