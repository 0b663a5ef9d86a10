#pragma once

#include "Chapter.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A book written back out as one text file: each chapter's title on a line of
// its own, then its text, chapters separated by a blank line, lines ended by
// CR LF. A book titled by headings (第N章 …) reads back into the same
// chapters through the heading split.
namespace textexport {

enum class Encoding { Utf8, Gb18030 };

QByteArray ExportText(const std::vector<Chapter>& chapters, Encoding encoding);

// Writes the export to `path`, replacing a file there only once the export is
// whole (WriteFileAtomically); raises CFileException naming `path`.
void WriteExport(const QString& path, const std::vector<Chapter>& chapters, Encoding encoding);

} // namespace textexport
