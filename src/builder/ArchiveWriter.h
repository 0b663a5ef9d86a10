#pragma once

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

// Empty when the archive was written; else why not, and the archive is as
// it was. A signal noted by CInterruptGuard stops it early, the archive as it
// was, raising MakeInterrupted.
QString Update(const QString& archivePath, const QByteArray& manifest, const QStringList& files);

// The size of `data` deflated as Update deflates an entry.
qint64 DeflatedSize(const QByteArray& data);

} // namespace archivewriter
