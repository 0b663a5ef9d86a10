#pragma once

#include "BookFont.h"
#include "ChapterSplit.h"
#include "ChineseConvert.h"
#include "MakeChoices.h"
#include "ReaderLanguage.h"
#include "TextDecode.h"
#include "TextExport.h"
#include "TextReplace.h"

#include <QSize>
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
    // --preset: a phone preset's key ("custom" for 自定义); it sets the limit
    // unless --max-jar-kb is given too, and the file-name rule.
    std::optional<QString> preset;
    bool listPresets = false; // print the presets, make nothing
    // --reader-language: the language of the reader's own words; takes the
    // place of the book's own setting.
    std::optional<ReaderLanguage> readerLanguage;
    // --font phone|embedded|auto: which glyphs draw the text on the phone;
    // without it the book's choice, or the preset's.
    std::optional<BookFont> font;
    // --font-file: the desktop font the carried glyphs are rendered from.
    std::optional<QString> fontFile;
    // --render-page CHAPTER[:PAGE] ... OUT.png (the last file named): a page
    // as the preview shows it, instead of a make (chapter and page from 1).
    struct RenderPage {
        int chapter = 1;
        int page = 1;
        QString outPath;
        QSize screen{176, 208};
        std::optional<int> textSize; // the preset's without --text-size
        bool night = false;
    };
    std::optional<RenderPage> renderPage;
    // --archive-tool: auto (the default: jar for one package, the built-in
    // writer for volumes), the JDK's jar, or the built-in writer.
    ArchiveTool archiveTool = ArchiveTool::Auto;
    // --no-cut-chapters: a chapter too large for a package alone refuses
    // the make instead of being cut into parts.
    bool cutChapters = true;
    QString bookPath;     // --book: the chapters and values from a book file
    QString saveBookPath; // --save-book: the book is written there
    QString templatePath; // empty: look for it
    QString outputDir;    // empty: the current folder
    // --overwrite: FILE.jar and FILE.jad there may be replaced even when they
    // are not packages of ours.
    bool overwrite = false;
    QByteArray encoding; // empty: detect
    textdecode::BadBytes badBytes = textdecode::BadBytes::Refuse;
    // --replace PATTERN REPLACEMENT, in order, on each file's text before it
    // is split.
    std::vector<textreplace::Replacement> replacements;
    std::vector<Chapter> chapters;
    // Absent: each file is one chapter, as given. Present: each file is split
    // and titled by its headings, and without --book-name the book's name
    // (and without --comment its author) come from the first file.
    // Simplified ↔ traditional conversion of what is imported.
    chineseconvert::Direction convert = chineseconvert::Direction::None;
    std::optional<chaptersplit::Options> split;
    bool listChapters = false; // print the chapters, make nothing
    QString exportPath;        // write the chapters as one text file
    textexport::Encoding exportEncoding = textexport::Encoding::Utf8;
    bool make = true; // false with --no-make, or when only listing or exporting
    // --serve [ADDRESS:]PORT: after the make, send the packages to phones
    // until Ctrl-C; --serve-only: the packages already made, no make.
    QString serve;
    bool serveOnly = false;
    // --serve-all: every book's packages in the output folder, not only
    // this book's.
    bool serveAll = false;
    bool help = false;
    bool version = false; // --version: print the version and exit
    // --quiet: nothing but errors (no progress, no success message).
    bool quiet = false;
};

// Parses the arguments after the program name. Returns false and sets
// `error` to one line on a usage error.
bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error);

QString MakeUsage();
// The phone presets, one a line: key, name, limit, screen, file-name rule.
QString PresetList();
