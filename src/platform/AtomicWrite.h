#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file so that it takes the place of the one at `path` (or
// appears there) only when complete: the bytes go to a new file beside it,
// which is synced and then renamed over it. A link is followed and its target
// replaced. A replaced file keeps its permissions; a new one gets those of a
// created file. On failure (a full disk, a signal noted while writing) the
// earlier file is as it was, the new one is removed, and CFileException is
// raised naming `path`. A device or pipe at `path` is written into as it is.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
