#pragma once

#include "JarManifest.h"

#include <QString>

// What is wrong with an archive a make finished, as the make checks it
// (packagecheck::FindFault); the window and the command line word it.
struct ArchiveFault {
    enum class Kind {
        None,
        NotArchive,            // detail: libzip's words
        NoReader,              // entry: the reader's class
        EntryMissing,          // entry
        EntrySize,             // entry has `size` bytes where `expected` were due
        NoManifest,            // entry: the manifest's name
        ManifestUnreadable,    // manifest: why
        OwnManifestUnreadable, // the make's own manifest; manifest: why
        AttributeDiffers,      // entry: the attribute, detail: the value it should have
    };
    Kind kind = Kind::None;
    QString entry;
    QString detail;
    qint64 size = 0;
    qint64 expected = 0;
    jarmanifest::Fault manifest;

    explicit operator bool() const { return kind != Kind::None; }
};
