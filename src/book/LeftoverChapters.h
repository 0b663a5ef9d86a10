#pragma once

#include "Book.h"

#include <QString>

#include <optional>

// Chapter files (".//N.dat") found in the working folder at start-up: left by
// a run that did not end normally. They are moved aside, never overwritten.
namespace leftoverchapters {

// Why the chapter files could not be moved aside or read.
struct Fault {
    enum class Kind {
        None,
        FolderNotMade, // `folder` could not be made
        NotMoved,      // `file` could not be moved into `folder`
        NotRead,       // `file` could not be read
    };
    Kind kind = Kind::None;
    QString file{};
    QString folder{};
    QString cause{}; // the system's words
};

// Moves every chapter file of the working folder into a new folder beside
// them and returns its path; empty when there were none. False and the fault
// when one could not be moved.
bool MoveAside(QString* folder, Fault* error);

// How many chapter files the folder holds.
int Count(const QString& folder);

// The chapter files of the folder as a book, in the order of their numbers,
// titled by those numbers. Nothing and the fault when one cannot be read.
std::optional<BookContent> Read(const QString& folder, Fault* error);

// Removes the folder and the chapter files in it.
void Remove(const QString& folder);

} // namespace leftoverchapters
