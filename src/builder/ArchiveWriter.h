#pragma once

#include "JarManifest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The archive tool inside the program: what "jar ufm ARCHIVE MANIFEST FILE..."
// does to an archive, written with libzip.
//
// The archive's entries stay in their order and keep their compressed data
// as it is; the manifest is merged as the jar tool merges it (JarManifest)
// and stays where it was (after the new entries when there was none); each
// FILE, named in the current folder, replaces the entry of its name where
// that stands or is added after the others, in the order given. New entries
// are deflated (libdeflate, at the jar tool's level) on all cores, and dated by
// SOURCE_DATE_EPOCH (UTC) when it is set, else 1980-01-01 00:00, so the same
// input gives the same bytes. The archive holds no data descriptors, no
// zip64 records and no extra fields.
namespace archivewriter {

// Why the archive could not be written; the window and the command line
// word it.
struct Failure {
    enum class Kind {
        None,
        EntryUnreadable,      // the file of `entry` could not be read: `reason`
        EntryUncompressible,  // `entry` could not be deflated (no compressor)
        BadSourceDateEpoch,   // SOURCE_DATE_EPOCH is `reason`, not seconds
        ManifestUnreadable,   // the archive's manifest is too large or unreadable
        ManifestFaulty,       // a manifest the jar tool would refuse: `manifest`
        ArchiveUnwritable,    // libzip's `reason`
    };
    Kind kind = Kind::None;
    QString entry;
    QString reason; // the system's or libzip's words, or the value refused
    jarmanifest::Fault manifest;

    explicit operator bool() const { return kind != Kind::None; }
};

// None when the archive was written; else why not, and the archive is as
// it was. A signal noted by CInterruptGuard stops it early, the archive as it
// was, raising MakeInterrupted.
Failure Update(const QString& archivePath, const QByteArray& manifest, const QStringList& files);

// The size of `data` deflated as Update deflates an entry.
qint64 DeflatedSize(const QByteArray& data);

} // namespace archivewriter
