#pragma once

#include "BookInfo.h"
#include "Chapter.h"
#include "ChapterSplit.h"
#include "ChineseConvert.h"
#include "ImportRefusal.h"
#include "SourceBook.h"
#include "SourceFormat.h"
#include "TextReplace.h"

#include <optional>
#include <vector>

// One import for every source, in three stages:
//   decode   the source's reader gives a plain text or its own sections;
//   clean up simplified ↔ traditional conversion and the user's
//            replacements on the plain text, or on each section's title and
//            text;
//   split    a plain text at its headings (chaptersplit); a source's own
//            sections become chapters, parts as volume headings.
// The window and the command line both import through ImportFile.
namespace bookimport {

struct Options {
    ReadOptions read;
    // Simplified ↔ traditional, before the replacements.
    chineseconvert::Direction convert = chineseconvert::Direction::None;
    std::vector<textreplace::Replacement> replacements;
    // Applied to the titles the split found (or the book's own), after it.
    std::vector<textreplace::Replacement> titleReplacements;
    // How a plain text is split, and what becomes of volume headings and
    // the clean-up of every source. Absent: a plain text is one chapter
    // titled `title` (else the file's name); a book keeps its chapters.
    std::optional<chaptersplit::Options> split;
    // Given, even empty, it is the title the user chose.
    std::optional<QString> title;
};

// What the import changed or left out, besides the text's decoding.
struct Report {
    sourceformat::Format format = sourceformat::Format::Text;
    int pictures = 0;       // left as a mark (or, in FB2, their data passed over)
    int leftOut = 0;        // documents of a book that are no text
    qsizetype replaced = 0; // matches the replacements replaced
    qsizetype titlesReplaced = 0; // matches the title replacements replaced
    // The lines the site clean-up dropped or stripped of HTML tags.
    textcleanup::Dropped siteLines;
    // A text file's decoding: its encoding and the places that did not
    // decode (never its text); also set when the decoder refused it.
    textdecode::Result decode;
};

struct Result {
    ImportRefusal refusal;
    std::vector<Chapter> chapters;
    bookinfo::Found found; // the book's name (never empty) and author
    Report report;

    bool ok() const { return !refusal; }
};

// Imports one file. Raises nothing: a file that cannot be read is refused
// (Unreadable).
Result ImportFile(const QString& path, const Options& options);

// The stages, for those who need one alone.
ImportRefusal Decode(const QString& path, const Options& options, SourceBook& book,
                     Report& report);
void CleanUp(SourceBook& book, const Options& options, Report& report);
// `name` titles a plain text that is not split, or has no heading.
std::vector<Chapter> Split(SourceBook book, const QString& name, const Options& options);

// The file's name without its extensions (.txt, .epub, .fb2.zip).
QString BaseName(const QString& path);

} // namespace bookimport
