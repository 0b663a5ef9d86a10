#pragma once

#include "FileException.h"
#include "TextDecode.h"
#include "TextJobStopped.h"

#include <QString>

#include <optional>

// Why a source was not imported. The import layer only names the case and
// its particulars; the window and the command line word it.
struct ImportRefusal {
    enum class Kind {
        None,
        Cancelled,       // the caller stopped it
        Unreadable,      // the file cannot be read; `file` says why
        Text,            // a text file the decoder refused; `text` says why
        Split,           // a heading or replace pattern ran away: `stopped` says where
        Unsupported,     // a zip archive that is neither an EPUB nor an FB2
        BrokenArchive,   // not a zip that can be read
        BrokenContainer, // META-INF/container.xml missing or not readable
        BrokenPackage,   // the package file (or the FB2 itself) missing or not XML
        Drm,             // encrypted with something other than font obfuscation
        NoText,          // nothing but pictures or blanks
        UnsafeName,      // an entry named outside the archive ("..", "/…")
        TooManyEntries,  // more entries than any book has
        TooLarge,        // an entry or the whole larger than the bound
        Bomb,            // an entry that inflates far beyond its compressed size
        TooDeep,         // a document nested deeper than any book's
    };
    Kind kind = Kind::None;
    QString entry;  // the archive entry concerned, when there is one
    QString detail; // a parser's message
    textdecode::Refusal text{};
    TextJobStopped stopped{};
    std::optional<CFileException> file{};

    explicit operator bool() const { return kind != Kind::None; }
};
