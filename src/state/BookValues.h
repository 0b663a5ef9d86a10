#pragma once

#include "ReaderLanguage.h"
#include "BookFont.h"

#include <QString>

// The book-wide values: what the make needs besides the chapters, and what
// the book file keeps of the book besides them. The book holds the one copy
// the window edits; the make and vellix-make take it as it is.
struct BookValues {
    QString bookName;
    QString fileName; // without extension
    QString comment;
    // Where the finished NAME.jar and NAME.jad go; empty for the book file's
    // folder (or the working folder while the book has no file).
    QString outputFolder;
    // Largest archive a phone of this book's readers installs, in KB; 0 for
    // no limit. Over it the make cuts the book into volumes.
    int maxJarKb = 0;
    // The key of the phone preset the book is made for (PhonePreset); empty
    // for 自定义. The preset set maxJarKb when it was chosen; the make takes
    // its file-name rule from it.
    QString phonePreset{};
    // The language of the reader's menus and prompts in the packages.
    ReaderLanguage readerLanguage = ReaderLanguage::Chinese;
    // Which glyphs draw the text on the phone; books saved before the choice
    // existed use the phone's font.
    BookFont font = BookFont::Phone;
    // The desktop font file the carried glyphs are rendered from; empty for
    // the system's Chinese font.
    QString fontFile{};
    bool operator==(const BookValues& other) const {
        return bookName == other.bookName && fileName == other.fileName &&
               comment == other.comment && outputFolder == other.outputFolder &&
               maxJarKb == other.maxJarKb && phonePreset == other.phonePreset &&
               readerLanguage == other.readerLanguage &&
               font == other.font && fontFile == other.fontFile;
    }
    bool operator!=(const BookValues& other) const { return !(*this == other); }
};
