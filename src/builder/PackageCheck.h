#pragma once

#include "ArchiveFault.h"
#include "JarManifest.h"

#include <QByteArray>
#include <QString>

#include <vector>

// What the make checks in the archives it reads and makes, through libzip.
namespace packagecheck {

// The archive entry of the reader's MIDlet class, which MIDlet-1 names.
QByteArray MidletClassEntry();

// The attributes of a manifest's or a descriptor's main section: "Name:
// value" lines up to the first empty line, a line that starts with a blank
// continuing the one before. Unlike jarmanifest::Parse it takes lines of any
// length, as a descriptor has them, and skips what it cannot read.
jarmanifest::Attributes MainAttributes(const QByteArray& manifest);

// Raises MakeRefused unless the template at `path` is a readable zip that
// holds the reader's MIDlet class.
void CheckTemplate(const QString& path);

struct ExpectedEntry {
    QByteArray name;
    qint64 size;
};

// What is wrong with a finished archive that must hold the reader's class,
// every expected entry at its size, and a manifest whose main section carries
// every attribute of `manifest` (the make's own MANIFEST.MF); none when
// nothing is.
ArchiveFault FindFault(const QString& path, const std::vector<ExpectedEntry>& entries,
                       const QByteArray& manifest);

// Whether the file is a package a make of ours wrote (an archive or a
// descriptor whose MIDlet-1 names the reader and whose MIDlet-Vendor is
// ours, as every make has written them), which a make may replace without
// asking. Anything else there (another program, a link, a folder, an
// unreadable or damaged file) is the user's.
bool IsOurPackage(const QString& path);

} // namespace packagecheck
